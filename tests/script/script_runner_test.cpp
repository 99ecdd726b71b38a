/*
 * Exercises the script runner through RunText, which returns the status, printed output, error
 * text and host log. The tests cover which temp folder gives the short undo history, how
 * unparseable lines are refused before anything runs, what a failed expect reports, how values
 * print, and how a host failure at start ends a run. The statuses seen are 0 for a clean run, 1
 * for a run-time failure, 2 for a refused line and 3 for a failed expect.
 */
#include "script/script_text.h"

#include <gtest/gtest.h>

#include <sstream>

namespace tavik {

namespace {

struct TempDirCase {
  const char* line;
  int undoLimit;
};

class TempDirTest : public ::testing::TestWithParam<TempDirCase> {};

// Only the host's own folder, exactly as it spells it, gives the short history.
TEST_P(TempDirTest, DecidesTheUndoLimit) {
  const TempDirCase c = GetParam();
  const ScriptResult r = RunText(std::string(c.line) + "\nhost new 8 8\nstart\nprint UndoLimit\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "UndoLimit=" + std::to_string(c.undoLimit) + "\n");
}

// Only the exact spelling gives 64. A different letter case, a trailing backslash or space, an
// extra leading space, an empty folder, or no tempdir line at all (only a comment) each give 1024.
INSTANTIATE_TEST_SUITE_P(
    Folders, TempDirTest,
    ::testing::Values(TempDirCase{"host tempdir C:\\Program Files\\quorvane", 64},
                      TempDirCase{"host tempdir c:\\program files\\quorvane", 1024},
                      TempDirCase{"host tempdir C:\\Program Files\\quorvane\\", 1024},
                      TempDirCase{"host tempdir C:\\Program Files\\quorvane ", 1024},
                      TempDirCase{"host tempdir  C:\\Program Files\\quorvane", 1024},
                      TempDirCase{"host tempdir ", 1024},
                      TempDirCase{"# the system's own folder", 1024}));

struct BadLineCase {
  const char* script;
  const char* message;
};

class BadLineTest : public ::testing::TestWithParam<BadLineCase> {};

// A line that cannot be understood stops the script before any line runs.
TEST_P(BadLineTest, StopsWithTheLineNumberBeforeAnythingRuns) {
  const BadLineCase c = GetParam();
  const ScriptResult r = RunText(c.script);
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, r.err.find(':') + 1), std::string(c.message));
  EXPECT_EQ(r.out, "") << "nothing of the script ran";
  // An empty host log shows the host was never asked for anything.
  EXPECT_EQ(r.hostLog, "");
}

// The cases are an unknown command, too few arguments, a word where a number belongs, an unknown
// print name, and a host line after start (a comment line between them changes nothing). They also
// cover an action before start, an unknown host function to fail, and close with a word other than
// yes or no.
INSTANTIATE_TEST_SUITE_P(Lines, BadLineTest,
                         ::testing::Values(BadLineCase{"start\nprint Zoom\nfly 1 2\n", "line 3:"},
                                           BadLineCase{"start\ndown 1\n", "line 2:"},
                                           BadLineCase{"start\ndown 1 x\n", "line 2:"},
                                           BadLineCase{"start\nprint Zoom NoSuchName\n", "line 2:"},
                                           BadLineCase{"start\n# note\nhost new 4 4\n", "line 3:"},
                                           BadLineCase{"down 1 2\nstart\n", "line 1:"},
                                           BadLineCase{"host fail Qrv_Nothing\nstart\n", "line 1:"},
                                           BadLineCase{"start\nclose maybe\n", "line 2:"}));

// Each line breaks a rule of argument count, range, number type or place before or after start.
// For example, 1.5 is not a whole number and 3000000000 does not fit a 32-bit int.
INSTANTIATE_TEST_SUITE_P(
    TabletLines, BadLineTest,
    ::testing::Values(BadLineCase{"tablet present 2000 1500\nstart\n", "line 1:"},
                      BadLineCase{"tablet maybe\nstart\n", "line 1:"},
                      BadLineCase{"tablet present -1 1500 1023\nstart\n", "line 1:"},
                      BadLineCase{"tablet present 2000 1500 -1\nstart\n", "line 1:"},
                      BadLineCase{"screen 0 768\nstart\n", "line 1:"},
                      BadLineCase{"start\nscreen 800 600\n", "line 2:"},
                      BadLineCase{"origin 1 2\nstart\n", "line 1:"},
                      BadLineCase{"start\npacket 1.5 2 3 4\n", "line 2:"},
                      BadLineCase{"start\npacket 1 2 3\n", "line 2:"},
                      BadLineCase{"start\npacket 1 2 3 3000000000\n", "line 2:"},
                      BadLineCase{"start\nproximity 32768\n", "line 2:"}));

// Stabiliser is refused before start, at 101 or -1, as 12.5 and with no value. The pressure word
// is matched case-sensitively, and its number must be present and whole.
INSTANTIATE_TEST_SUITE_P(OptionLines, BadLineTest,
                         ::testing::Values(BadLineCase{"stabiliser 10\nstart\n", "line 1:"},
                                           BadLineCase{"start\nstabiliser 101\n", "line 2:"},
                                           BadLineCase{"start\nstabiliser -1\n", "line 2:"},
                                           BadLineCase{"start\nstabiliser 12.5\n", "line 2:"},
                                           BadLineCase{"start\nstabiliser\n", "line 2:"},
                                           BadLineCase{"start\npressure soft\n", "line 2:"},
                                           BadLineCase{"start\npressure Soft 10\n", "line 2:"},
                                           BadLineCase{"start\npressure medium 10\n", "line 2:"},
                                           BadLineCase{"start\npressure hard 100.5\n", "line 2:"},
                                           BadLineCase{"start\npressure hard ten\n", "line 2:"}));

TEST(ScriptRunner, FailedExpectSaysWhatItWantedAndGot) {
  const ScriptResult r = RunText("host new 8 8\nstart\nexpect Zoom 2\nprint Zoom\n");
  EXPECT_EQ(r.status, 3);
  EXPECT_EQ(r.err, "line 3: expected Zoom = 2, got 1\n");
  EXPECT_EQ(r.out, "") << "the script stops at the failed expect";
}

TEST(ScriptRunner, PrintsFloatsExactlyAndBooleansAsWords) {
  const ScriptResult r =
      RunText("host new 8 8\nstart\nkeydown 188\nprint PickColorMode PenPressure Zoom\n");
  ASSERT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "PickColorMode=True\nPenPressure=1\nZoom=1\n");
}

TEST(ScriptRunner, AHostThatFailsAtStartEndsTheRunWithAnErrorReport) {
  const ScriptResult r = RunText("host fail Qrv_GetRBuffer\nstart\nprint Running\n");
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("run-time error"), std::string::npos) << r.err;
  // Searching back from size-2 skips the log's final newline, so the substring is the last logged
  // line. The host's last act must be the failure of Qrv_GetRBuffer.
  EXPECT_EQ(r.hostLog.substr(r.hostLog.rfind('\n', r.hostLog.size() - 2) + 1),
            "Qrv_GetRBuffer failed\n");
}

}  // namespace

}  // namespace tavik
