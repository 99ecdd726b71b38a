/*
 * Every message and report goes to standard error as lines; with boxes set, Tell also shows a
 * warning box and Report a critical box. EndRunWithError reports through any sink, then exits with
 * status 1.
 */
#include "app/error_report.h"

#include <QMessageBox>
#include <cstdlib>
#include <iostream>

#include "core/error_text.h"

namespace tavik {

MessageBoxSink::MessageBoxSink(bool boxes) : LineSink(std::cerr), boxes_(boxes) {}

void MessageBoxSink::Tell(const std::string& text) {
  Note(text);
  if (boxes_) QMessageBox::warning(nullptr, "Tavik", QString::fromStdString(text));
}

void MessageBoxSink::Report(const std::exception& error) {
  LineSink::Report(error);
  if (boxes_)
    QMessageBox::critical(nullptr, "Tavik", QString::fromStdString(ErrorReportText(error)));
}

void EndRunWithError(const std::exception& error, MessageSink& sink) {
  sink.Report(error);
  std::exit(1);
}

}  // namespace tavik
