#include "script/script_file.h"

#include <sys/stat.h>

#include <QTemporaryDir>
#include <fstream>

#include <gtest/gtest.h>

#include "script/journal_replay.h"

namespace tavik {

namespace {

// Small limits, so that the edges are cheap to write: files of at most 32
// bytes, lines of at most 8.
constexpr ScriptFileLimits kSmall{32, 8};

struct FileCase {
  const char* name;
  std::string content;  // written to a file of that name; "" for none
  const char* refusal;  // a part of the refusal, or "" when it is read
};

class ScriptFileTest : public ::testing::TestWithParam<FileCase> {};

TEST_P(ScriptFileTest, ReadsOrRefusesInOneLine) {
  const FileCase& c = GetParam();
  QTemporaryDir dir;
  const std::string path = dir.filePath(c.name).toStdString();
  if (!c.content.empty()) std::ofstream(path, std::ios::binary) << c.content;
  std::string text = "stale";
  const std::string refusal = ReadScriptFile(path, text, kSmall);
  if (*c.refusal == 0) {
    EXPECT_EQ(refusal, "");
    EXPECT_EQ(text, c.content);
    return;
  }
  EXPECT_NE(refusal.find(c.refusal), std::string::npos) << refusal;
  EXPECT_NE(refusal.find(path), std::string::npos) << "names the file: " << refusal;
  EXPECT_EQ(refusal.find('\n'), std::string::npos) << refusal;
  EXPECT_TRUE(text.empty()) << "nothing of a refused file is kept";
}

INSTANTIATE_TEST_SUITE_P(
    Files, ScriptFileTest,
    ::testing::Values(FileCase{"plain", "start\nup 1 2\n", ""},
                      FileCase{"missing", "", "cannot read"},
                      FileCase{"line_at_limit", "start\n12345678\n", ""},
                      FileCase{"line_over", "start\n123456789\n", "line 2 is longer than 8 bytes"},
                      FileCase{"last_line_over", "start\n123456789", "line 2 is longer"},
                      FileCase{"file_at_limit",
                               std::string(4, '\n') + std::string(7, 'a') + std::string(21, '\n'),
                               ""},
                      FileCase{"file_over", std::string(33, '\n'), "at most 32 bytes"}));

TEST(ScriptFile, AFolderIsNoScript) {
  QTemporaryDir dir;
  std::string text;
  const std::string refusal = ReadScriptFile(dir.path().toStdString(), text);
  EXPECT_NE(refusal.find("is a folder"), std::string::npos) << refusal;
}

// An endless file is refused at its first long line, without reading on.
TEST(ScriptFile, AnEndlessFileIsRefusedAtItsFirstLongLine) {
  std::string text;
  const std::string refusal = ReadScriptFile("/dev/zero", text);
  EXPECT_NE(refusal.find("line 1 is longer than 64 KiB"), std::string::npos) << refusal;
  EXPECT_TRUE(text.empty());
}

// A journal is a file a run wrote: a FIFO or device in its place is refused
// at once, before anything waits on it or reads it.
TEST(ScriptFile, AJournalThatIsNoRegularFileIsRefusedAtOnce) {
  QTemporaryDir dir;
  const std::string fifo = dir.filePath("journal.tavik").toStdString();
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);  // no writer: an ordinary open waits forever
  const struct {
    std::string path;
    const char* kind;
  } cases[] = {{fifo, "a FIFO"}, {"/dev/zero", "a device"}};
  for (const auto& c : cases) {
    const JournalRead read = ReadJournal(c.path);
    EXPECT_NE(read.damage.find(std::string(c.kind) + ", not a regular file"), std::string::npos)
        << read.damage;
    EXPECT_NE(read.damage.find(c.path), std::string::npos) << read.damage;
    EXPECT_TRUE(read.lines.empty());
  }
}

}  // namespace

}  // namespace tavik
