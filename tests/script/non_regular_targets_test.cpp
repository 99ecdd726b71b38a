// Every file a run writes is written only where a regular file or nothing
// stands: a FIFO, a folder, a device or a link to one in its place is
// refused in one line and left exactly as it was. One case a writer and a
// kind of thing in the way.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <csignal>
#include <fstream>
#include <functional>
#include <sstream>

#include "journal/session_journal.h"
#include "script/journal_replay.h"
#include "script/script_runner.h"
#include "script/script_text.h"
#include "script/timelapse.h"

namespace tavik {

namespace {

enum class Kind { Fifo, Folder, Device, LinkToDevice, LinkToFifo };

// The outcome of one writer's run: its status and everything it said.
struct Outcome {
  int status = 0;
  std::string said;
};

// A writer writes the file at path (in a folder of its own) by running
// what the user would run.
using Writer = std::function<Outcome(const std::string& path, const QTemporaryDir& dir)>;

Outcome RunCapturing(const std::function<int(std::ostream& err)>& run) {
  std::ostringstream err;
  ::testing::internal::CaptureStderr();
  const int status = run(err);
  return {status, err.str() + ::testing::internal::GetCapturedStderr()};
}

Outcome RunWith(const std::string& text, SessionOptions options) {
  return RunCapturing([&](std::ostream& err) {
    std::ostringstream out;
    return RunScriptText(text, out, err, nullptr, nullptr, false, std::move(options));
  });
}

Outcome RunFile(ScriptOptions options, const QTemporaryDir& dir) {
  options.script = dir.filePath("run.tavik").toStdString();
  std::ofstream(options.script) << "host new 20 15\nstart\n";
  return RunCapturing([&](std::ostream&) { return RunScript(options); });
}

const Writer kRemember = [](const std::string& path, const QTemporaryDir&) {
  return RunWith("remember " + path + "\nhost new 20 15\nstart\nclose yes\n", {});  // kept at close
};

const Writer kSave = [](const std::string& path, const QTemporaryDir&) {
  return RunWith("host new 20 15\nstart\nsave " + path + "\n", {});
};

const Writer kTrace = [](const std::string& path, const QTemporaryDir& dir) {
  ScriptOptions options;
  options.trace = path;
  return RunFile(options, dir);
};

const Writer kHostLog = [](const std::string& path, const QTemporaryDir& dir) {
  ScriptOptions options;
  options.hostLog = path;
  return RunFile(options, dir);
};

const Writer kRecord = [](const std::string& path, const QTemporaryDir& dir) {
  SessionOptions options;
  options.journalSessions = dir.filePath("sessions").toStdString();
  options.recordTo = path;
  return RunWith("host new 20 15\nstart\n", std::move(options));
};

// A time-lapse of a one-stroke session into the folder of path, whose
// first frame is path.
const Writer kFrame = [](const std::string& path, const QTemporaryDir& dir) {
  SessionOptions options;
  options.journalSessions = dir.filePath("sessions").toStdString();
  std::string folder;
  {
    std::ostringstream out;
    ScriptSession session(out, nullptr, nullptr, options);
    for (const ScriptLine& line :
         SplitScript("host new 20 15\nstart\ndown 2 2\nmove 9 9\nup 12 12\n"))
      session.Execute(line);
    folder = session.Journal()->Folder();
  }
  std::string report;
  const int frames = WriteTimelapse(ReadJournal(JournalFileOf(folder)),
                                    path.substr(0, path.rfind('/')), TimelapseOptions{}, report);
  return Outcome{frames, report};
};

struct Case {
  const char* name;
  const Writer* writer;
  Kind kind;
  int status;  // of the run: it goes on where it can
};

// What stands at path (and at what a link names), to tell that it stayed.
struct Standing {
  mode_t type = 0;
  ino_t inode = 0;
  bool operator==(const Standing&) const = default;
};

Standing StandingAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  return {st.st_mode & S_IFMT, st.st_ino};
}

class NonRegularTargetTest : public ::testing::TestWithParam<Case> {
 protected:
  void TearDown() override {
    if (reader_ >= 0) ::close(reader_);
  }

  // Makes the thing in the way at path; false when this user cannot.
  bool Make(Kind kind, const std::string& path) {
    const std::string node = dir_.filePath("node").toStdString();
    const std::string pipe = dir_.filePath("pipe").toStdString();
    switch (kind) {
      case Kind::Fifo: return MakeFifo(path);
      case Kind::Folder: return ::mkdir(path.c_str(), 0700) == 0;
      case Kind::Device: return MakeNode(path);
      case Kind::LinkToDevice:
        target_ = node;
        return MakeNode(node) && ::symlink(node.c_str(), path.c_str()) == 0;
      case Kind::LinkToFifo:
        target_ = pipe;
        return MakeFifo(pipe) && ::symlink(pipe.c_str(), path.c_str()) == 0;
    }
    return false;
  }

  // A FIFO with a reader, so that a writer never blocks on it: whatever is
  // written into it can be read back.
  bool MakeFifo(const std::string& path) {
    if (::mkfifo(path.c_str(), 0600) != 0) return false;
    reader_ = ::open(path.c_str(), O_RDONLY | O_NONBLOCK);
    return reader_ >= 0;
  }

  // A device of its own, the null device's numbers: never a device of the
  // machine, whatever a writer does to it. Only root may make one.
  static bool MakeNode(const std::string& path) {
    return ::mknod(path.c_str(), S_IFCHR | 0666, makedev(1, 3)) == 0;
  }

  // Bytes written into the FIFO, if any.
  ssize_t BytesInFifo() const {
    if (reader_ < 0) return 0;
    char byte;
    return std::max<ssize_t>(::read(reader_, &byte, 1), 0);
  }

  QTemporaryDir dir_;
  std::string target_;
  int reader_ = -1;
};

TEST_P(NonRegularTargetTest, IsRefusedInOneLineAndLeftAsItWas) {
  const Case& c = GetParam();
  const std::string path = dir_.filePath("frame-00001.png").toStdString();
  if (!Make(c.kind, path)) GTEST_SKIP() << "needs root to make a device";
  const Standing before = StandingAt(path), targetBefore = StandingAt(target_);
  qputenv("XDG_STATE_HOME", dir_.filePath("state").toLocal8Bit());
  const Outcome outcome = (*c.writer)(path, dir_);
  qunsetenv("XDG_STATE_HOME");
  EXPECT_EQ(outcome.status, c.status) << outcome.said;
  EXPECT_EQ(StandingAt(path), before);
  if (!target_.empty()) {
    EXPECT_EQ(StandingAt(target_), targetBefore);
  }
  EXPECT_EQ(BytesInFifo(), 0) << "written into the FIFO";
  // Said in a line that names what is in the way, or the link to it.
  const auto says = [&](const std::string& name) {
    return !name.empty() &&
           outcome.said.find("Cannot write " + name + ": it is a") != std::string::npos;
  };
  EXPECT_TRUE(says(path) || says(target_)) << outcome.said;
  EXPECT_NE(outcome.said.find("not a regular file"), std::string::npos) << outcome.said;
}

std::vector<Case> AllCases() {
  const struct {
    const char* name;
    const Writer* writer;
    int status;
  } writers[] = {{"Remember", &kRemember, 0}, {"Save", &kSave, 2},     {"Trace", &kTrace, 2},
                 {"HostLog", &kHostLog, 2},   {"Record", &kRecord, 0}, {"Frame", &kFrame, 0}};
  const struct {
    const char* name;
    Kind kind;
  } kinds[] = {{"Fifo", Kind::Fifo},
               {"Folder", Kind::Folder},
               {"Device", Kind::Device},
               {"LinkToDevice", Kind::LinkToDevice},
               {"LinkToFifo", Kind::LinkToFifo}};
  static std::vector<std::string> names;
  names.reserve(std::size(writers) * std::size(kinds));
  std::vector<Case> cases;
  for (const auto& w : writers)
    for (const auto& k : kinds) {
      names.push_back(std::string(w.name) + k.name);
      cases.push_back({names.back().c_str(), w.writer, k.kind, w.status});
    }
  return cases;
}

INSTANTIATE_TEST_SUITE_P(Writers, NonRegularTargetTest, ::testing::ValuesIn(AllCases()),
                         [](const ::testing::TestParamInfo<Case>& info) {
                           return info.param.name;
                         });

// A script's save on a disk that is full, or into the full device: the old
// file stays whole, no half-written file is left, and the run says so and
// ends with status 2.
TEST(ScriptSave, OnAFullDiskFailsLeavingTheOldFileWhole) {
  QTemporaryDir dir;
  const std::string path = dir.filePath("painting.png").toStdString();
  std::ofstream(path) << "the old painting";
  struct rlimit was {};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &was), 0);
  const auto previous = std::signal(SIGXFSZ, SIG_IGN);
  struct rlimit full = was;
  full.rlim_cur = 0;  // every write to a file fails as on a full disk
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &full), 0);
  const ScriptResult r = RunText("host new 20 15\nstart\nsave " + path + "\n");
  ::setrlimit(RLIMIT_FSIZE, &was);
  std::signal(SIGXFSZ, previous);
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("Cannot write " + path), std::string::npos) << r.err;
  std::ifstream in(path);
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "the old painting");
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"painting.png"});

  const ScriptResult device = RunText("host new 20 15\nstart\nsave /dev/full\n");
  EXPECT_EQ(device.status, 2);
  EXPECT_NE(device.err.find("/dev/full"), std::string::npos) << device.err;
}

}  // namespace

}  // namespace tavik
