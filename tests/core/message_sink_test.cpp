#include "core/message_sink.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "core/run_error.h"

namespace tavik {

namespace {

// Every kind of message is one line after the one prefix; an error report
// carries the program's error number where the error has one.
TEST(LineSink, SaysEveryKindOfMessageAsOneLineAfterThePrefix) {
  std::ostringstream out;
  LineSink lines(out);
  lines.Note("The run is recorded in a.tavik");
  lines.Tell("Clear is refused.");
  lines.Report(RunError(errors::FileNotFound, "File not found"));
  lines.Report(std::runtime_error("no memory for the script"));
  EXPECT_EQ(out.str(), "Tavik: The run is recorded in a.tavik\n"
                       "Tavik: Clear is refused.\n"
                       "Tavik: run-time error 53: File not found\n"
                       "Tavik: run-time error: no memory for the script\n");
}

TEST(LineSink, TakesThePrefixOfTheProgramItSpeaksFor) {
  std::ostringstream out;
  LineSink(out, "tavik-gimp: ").Note("The layer is left as it was.");
  EXPECT_EQ(out.str(), "tavik-gimp: The layer is left as it was.\n");
}

}  // namespace

}  // namespace tavik
