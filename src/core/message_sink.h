#pragma once
// The one voice to the user. Every message goes through a sink: one line on
// standard error after one prefix, and where a person watches the run a
// message box as well. Texts are plain: what happened, what was kept, what
// to do, with the program's error number where there is one.
#include <exception>
#include <ostream>
#include <string>

namespace tavik {

class MessageSink {
 public:
  virtual ~MessageSink() = default;
  // For the record: the line only (where the run is recorded, a refused zoom).
  virtual void Note(const std::string& text) = 0;
  // What the user must know at once: the line, and a box where one is seen.
  virtual void Tell(const std::string& text) = 0;
  // An error that ends the run: its report as a line, and as a box where
  // one is seen.
  virtual void Report(const std::exception& error) = 0;
};

// Lines only, each the prefix and the text, flushed: the voice of a run
// nobody watches (a session script), and of what runs before a run.
class LineSink : public MessageSink {
 public:
  explicit LineSink(std::ostream& out, std::string prefix = "Tavik: ");
  void Note(const std::string& text) override;
  void Tell(const std::string& text) override { Note(text); }
  void Report(const std::exception& error) override;

 private:
  std::ostream& out_;
  const std::string prefix_;
};

// Lines on standard error. It keeps nothing between messages, so one is
// shared by whoever has been given no other.
MessageSink& StandardErrorLines();

}  // namespace tavik
