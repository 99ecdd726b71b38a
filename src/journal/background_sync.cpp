/*
 * A worker thread waits until requested_ passes done_, runs fdatasync outside the lock, then marks
 * every request counted before that sync as done and wakes the waiters. The destructor sets stop_
 * and joins.
 */
#include "journal/background_sync.h"

#include <unistd.h>

namespace tavik {

BackgroundSync::BackgroundSync(int fd) : fd_(fd), thread_([this] { Loop(); }) {}

BackgroundSync::~BackgroundSync() {
  {
    const std::lock_guard lock(mutex_);
    stop_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void BackgroundSync::Request() {
  {
    const std::lock_guard lock(mutex_);
    ++requested_;
  }
  changed_.notify_all();
}

void BackgroundSync::WaitDone() {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return done_ >= requested_ || stop_; });
}

// One fdatasync serves every request made before it began.
void BackgroundSync::Loop() {
  std::unique_lock lock(mutex_);
  while (true) {
    changed_.wait(lock, [this] { return stop_ || requested_ > done_; });
    if (stop_) return;
    // Requests that arrive during this sync raise requested_ past serving, so the loop runs
    // another pass for them.
    const uint64_t serving = requested_;
    lock.unlock();
    fdatasync(fd_);
    lock.lock();
    done_ = serving;
    changed_.notify_all();
  }
}

}  // namespace tavik
