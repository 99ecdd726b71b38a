/*
 * Tests HostRecorder standing in front of a FileHost. It writes each HostApp call's name as a line
 * to an optional stream, adding "failed" when the call raises, and passes results and errors on
 * unchanged. FailFrom makes the nth and later calls of one named method raise HostCallFailed
 * without reaching the host. StubHost lets the paper call fail and counts the calls that get
 * through, and Lines splits the log so it can be compared line by line.
 */
#include "host/host_recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <stdexcept>

#include "core/run_error.h"
#include "host/file/file_host.h"

namespace tavik {

namespace {

// A host whose every call succeeds, except the paper when told.
class StubHost : public FileHost {
 public:
  // The failure is raised before FileHost is reached. paperCalls counts only calls that arrive
  // here, so it shows whether the recorder forwarded them.
  bool paperFails = false;
  int paperCalls = 0;
  Plane Qrv_GetPaper() override {
    ++paperCalls;
    if (paperFails) throw RunError(errors::FileNotFound, "paper gone");
    return FileHost::Qrv_GetPaper();
  }
  // Exposes the sink the host now holds, so a test can compare addresses.
  MessageSink& Voice() const { return Messages(); }
};

// getline drops the text after the last newline when it is empty, so no blank line is added.
std::vector<std::string> Lines(const std::ostringstream& log) {
  std::vector<std::string> lines;
  std::istringstream in(log.str());
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class HostRecorderTest : public ::testing::Test {
 protected:
  StubHost host;
  std::ostringstream log;
  // Declared after host and log, so both are built before the recorder that refers to them.
  HostRecorder recorder{host, &log};
};

// The run hands its voice to the host it sees, the recorder: the host
// behind must speak with it too.
TEST_F(HostRecorderTest, HandsTheRunsVoiceToTheHostBehind) {
  std::ostringstream said;
  LineSink voice(said);
  // The voice is set through the HostApp interface, as a run would set it.
  static_cast<HostApp&>(recorder).SetMessages(voice);
  EXPECT_EQ(&host.Voice(), &voice);
}

TEST_F(HostRecorderTest, LogsEveryCallByItsNameAndPassesResultsThrough) {
  // Set on the host directly, so nothing is logged. By the checks below, the planes are 3 x 2, red
  // is filled with 9 and blue with 7.
  host.NewImage(3, 2, 9, 8, 7);
  host.SetTempDir("T");
  struct NoForm : FormObject {
    void ShowForm() override {}
  } form;
  int16_t mode = 0;
  HostApp& app = recorder;
  EXPECT_EQ(app.Qrv_GetTempDir(), "T");
  app.Qrv_GetPaperWidth();
  app.qrv_GetPaperHeight();
  app.Qrv_GetPaper();
  EXPECT_EQ(app.Qrv_BufferWidth(), 3);
  EXPECT_EQ(app.Qrv_BufferHeight(), 2);
  EXPECT_EQ(app.Qrv_GetRBuffer().bytes, std::vector<uint8_t>(6, 9));
  app.Qrv_GetGBuffer();
  const Plane blue = app.Qrv_GetBBuffer();
  app.Qrv_SendFormObject(form, mode);
  app.Qrv_WallpaperFilename();
  app.Qrv_SaveUndo();
  app.Qrv_SetRbuffer(blue);
  app.Qrv_SetGbuffer(blue);
  app.Qrv_SetBbuffer(blue);
  app.qrv_Refresh();
  // Read from the host itself to see the blue plane's 7s arrive in red, without adding a log line.
  EXPECT_EQ(host.Qrv_GetRBuffer().bytes, std::vector<uint8_t>(6, 7));

  // One line per recorder call, in call order, with the names spelled as the methods are.
  const std::vector<std::string> expected = {
      "Qrv_GetTempDir",  "Qrv_GetPaperWidth",  "qrv_GetPaperHeight",    "Qrv_GetPaper",
      "Qrv_BufferWidth", "Qrv_BufferHeight",   "Qrv_GetRBuffer",        "Qrv_GetGBuffer",
      "Qrv_GetBBuffer",  "Qrv_SendFormObject", "Qrv_WallpaperFilename", "Qrv_SaveUndo",
      "Qrv_SetRbuffer",  "Qrv_SetGbuffer",     "Qrv_SetBbuffer",        "qrv_Refresh"};
  EXPECT_EQ(Lines(log), expected);
}

TEST_F(HostRecorderTest, ACallThatRaisesIsLoggedAsFailedAndTheErrorPassesOn) {
  host.paperFails = true;
  try {
    recorder.Qrv_GetPaper();
    ADD_FAILURE() << "no error";
  } catch (const RunError& e) {
    EXPECT_EQ(e.Number(), errors::FileNotFound);
  }
  // A raising call leaves a single line, its name followed by "failed".
  EXPECT_EQ(Lines(log), std::vector<std::string>{"Qrv_GetPaper failed"});
}

// The first call passes. Calls 2 and 3 fail, and paperCalls staying at 1 shows they never reached
// the host.
TEST_F(HostRecorderTest, FailFromMakesTheNthAndLaterCallsFailWithoutReachingTheHost) {
  recorder.FailFrom("Qrv_GetPaper", 2);
  recorder.Qrv_GetPaper();
  for (int call = 2; call <= 3; ++call) {
    try {
      recorder.Qrv_GetPaper();
      ADD_FAILURE() << "call " << call << " went through";
    } catch (const RunError& e) {
      EXPECT_EQ(e.Number(), errors::HostCallFailed);
      EXPECT_NE(e.Text().find("Qrv_GetPaper"), std::string::npos) << e.Text();
    }
  }
  recorder.Qrv_GetPaperWidth();  // other methods are not touched
  EXPECT_EQ(host.paperCalls, 1);
  EXPECT_EQ(Lines(log), (std::vector<std::string>{"Qrv_GetPaper", "Qrv_GetPaper failed",
                                                  "Qrv_GetPaper failed", "Qrv_GetPaperWidth"}));
}

// Without a count, the first call already fails. Names must match case exactly, and a count of 0
// is rejected.
TEST_F(HostRecorderTest, FailFromTakesOnlyHostMethodsAndCountsFromOne) {
  recorder.FailFrom("qrv_Refresh");
  EXPECT_THROW(recorder.qrv_Refresh(), RunError);
  EXPECT_THROW(recorder.FailFrom("Qrv_Refresh"), std::invalid_argument);  // spelled otherwise
  EXPECT_THROW(recorder.FailFrom("Qrv_GetPaper", 0), std::invalid_argument);
  EXPECT_TRUE(HostRecorder::IsMethodName("qrv_GetPaperHeight"));
  EXPECT_FALSE(HostRecorder::IsMethodName("Qrv_GetPaperHeight"));
}

// The canvas load runs inside Qrv_SendFormObject and asks for the
// wallpaper: the log keeps the order in which the calls began.
TEST_F(HostRecorderTest, CallsMadeInsideACallAreLoggedAfterIt) {
  // ShowForm calls back into the recorder, so one host call is made inside another.
  struct LoadingForm : FormObject {
    HostApp* host = nullptr;
    bool fail = false;
    void ShowForm() override {
      host->Qrv_WallpaperFilename();
      if (fail) throw RunError(errors::OutOfMemory, "load failed");
    }
  } form;
  form.host = &recorder;
  int16_t mode = 0;
  recorder.Qrv_SendFormObject(form, mode);
  form.fail = true;
  EXPECT_THROW(recorder.Qrv_SendFormObject(form, mode), RunError);
  // The outer call's name is logged when it begins, before the call made inside it. Its "failed"
  // line comes only once it ends.
  EXPECT_EQ(Lines(log), (std::vector<std::string>{"Qrv_SendFormObject", "Qrv_WallpaperFilename",
                                                  "Qrv_SendFormObject", "Qrv_WallpaperFilename",
                                                  "Qrv_SendFormObject failed"}));
}

TEST(HostRecorderWithoutLog, StillPassesThroughAndFails) {
  FileHost host;
  HostRecorder recorder(host);
  // With no stream given, calls still go through. A fresh FileHost answers 640.
  EXPECT_EQ(recorder.Qrv_BufferWidth(), 640);
  recorder.FailFrom("Qrv_BufferWidth");
  EXPECT_THROW(recorder.Qrv_BufferWidth(), RunError);
}

}  // namespace

}  // namespace tavik
