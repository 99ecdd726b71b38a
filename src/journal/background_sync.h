#pragma once
// fdatasync of one file on a thread of its own, so that the end of a stroke
// does not wait for the disk: the caller asks, goes on, and waits only where
// it must know that all it asked for is done.
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>

namespace tavik {

class BackgroundSync {
 public:
  explicit BackgroundSync(int fd);
  ~BackgroundSync();  // waits for the sync under way, leaves the rest
  BackgroundSync(const BackgroundSync&) = delete;
  BackgroundSync& operator=(const BackgroundSync&) = delete;

  // What was written to the file so far is made durable soon.
  void Request();
  // Returns once every request made so far is done.
  void WaitDone();

 private:
  void Loop();

  int fd_;
  std::mutex mutex_;
  std::condition_variable changed_;
  uint64_t requested_ = 0, done_ = 0;
  bool stop_ = false;
  std::thread thread_;
};

}  // namespace tavik
