#pragma once
// The voice of a run a person may watch, and its top-level error handler:
// an error that no step catches ends the run with an error report and
// status 1.
#include <exception>
#include <string>

#include "core/message_sink.h"

namespace tavik {

// Lines on standard error, and with boxes set (a screen someone sees) a
// message box for what the user must know and for an error report.
class MessageBoxSink : public LineSink {
 public:
  explicit MessageBoxSink(bool boxes);
  void Tell(const std::string& text) override;
  void Report(const std::exception& error) override;

 private:
  const bool boxes_;
};

[[noreturn]] void EndRunWithError(const std::exception& error, MessageSink& sink);

}  // namespace tavik
