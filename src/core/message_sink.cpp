/*
 * Writes messages as flushed prefixed lines, with errors worded by ErrorReportText.
 */
#include "core/message_sink.h"

#include <iostream>
#include <utility>

#include "core/error_text.h"

namespace tavik {

LineSink::LineSink(std::ostream& out, std::string prefix) : out_(out), prefix_(std::move(prefix)) {}

void LineSink::Note(const std::string& text) { out_ << prefix_ << text << std::endl; }

void LineSink::Report(const std::exception& error) { Note(ErrorReportText(error)); }

MessageSink& StandardErrorLines() {
  // Made on the first call and shared by every later caller, with the default prefix.
  static LineSink lines(std::cerr);
  return lines;
}

}  // namespace tavik
