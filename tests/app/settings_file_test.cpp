/*
 * Tests for reading and writing the painter settings file: a full round trip, damaged lines,
 * missing or foreign files, writes that cannot be made, and paths that are no regular file. Each
 * test gets a fresh temporary folder from SettingsFolder and either writes settings through
 * WritePainterSettings or puts raw bytes in place with Write, then checks what ReadPainterSettings
 * gives back.
 */
#include "app/settings_file.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QFile>
#include <QTemporaryDir>

namespace tavik {

namespace {

struct SettingsFolder {
  QTemporaryDir dir;
  // The default path lies in a "tavik" subfolder that does not exist yet, so a write there must
  // make the folder first.
  std::string Path(const char* name = "tavik/tavik.conf") const {
    return dir.filePath(name).toStdString();
  }
  void Write(const std::string& path, const QByteArray& text) const {
    QFile file(QString::fromStdString(path));
    // A failed ASSERT here returns from Write only; the calling test carries on.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(text);
  }
};

TEST(SettingsFile, WhatIsWrittenIsReadBackAndItsFolderIsMade) {
  SettingsFolder folder;
  PainterSettings kept;
  kept.tool = 3;
  kept.size = 17;
  kept.press = 200;
  kept.opacity = 1;
  kept.step = 100;
  kept.paper = 0;
  kept.blendMode = 10;
  kept.color = std::array<int32_t, 3>{255, 0, 7};
  // The negative canvas and palette values check that signs survive the round trip.
  kept.canvas = std::array<int32_t, 4>{-20, 30, 800, 600};
  kept.paletteOffset = std::array<int32_t, 2>{-150, 0};
  ASSERT_EQ(WritePainterSettings(folder.Path(), kept), "");
  const PainterSettings read = ReadPainterSettings(folder.Path());
  EXPECT_EQ(read.tool, kept.tool);
  EXPECT_EQ(read.size, kept.size);
  EXPECT_EQ(read.press, kept.press);
  EXPECT_EQ(read.opacity, kept.opacity);
  EXPECT_EQ(read.step, kept.step);
  EXPECT_EQ(read.paper, kept.paper);
  EXPECT_EQ(read.blendMode, kept.blendMode);
  EXPECT_EQ(read.color, kept.color);
  EXPECT_EQ(read.canvas, kept.canvas);
  EXPECT_EQ(read.paletteOffset, kept.paletteOffset);
}

// Damage leaves out the settings it touches and nothing else.
TEST(SettingsFile, DamagedLinesLeaveOnlyTheirSettingOut) {
  struct Case {
    const char* text;
    bool sizeRead;
  };
  // Only a name, "=", and one plain decimal integer, with optional spaces and a trailing CRLF,
  // count; an overflowing value, hex, a missing name, a missing "=" or a garbage prefix each drop
  // size.
  const Case cases[] = {
      {"size = 5\n", true},     {"  size=5  \r\n", true},
      {"size = 5x\n", false},   {"size = 5 6\n", false},
      {"size =\n", false},      {"size = 99999999999999999999\n", false},
      {"size = 0x10\n", false}, {"= 5\n", false},
      {"size 5\n", false},      {"\xff\xfe garbage size = 5\n", false},
  };
  SettingsFolder folder;
  for (const Case& c : cases) {
    const std::string path = folder.Path("damaged.conf");
    // "mode = 4" follows each damaged line, so reading blendMode as 4 shows damage stays on its
    // own line.
    folder.Write(path, QByteArray(c.text) + "mode = 4\n");
    const PainterSettings read = ReadPainterSettings(path);
    EXPECT_EQ(read.size.has_value(), c.sizeRead) << c.text;
    EXPECT_EQ(read.blendMode, 4) << c.text;
    EXPECT_FALSE(read.tool) << c.text;
  }
}

TEST(SettingsFile, AMissingFolderOrForeignFileGivesTheDefaults) {
  SettingsFolder folder;
  const PainterSettings none = ReadPainterSettings(folder.Path("missing/tavik.conf"));
  EXPECT_FALSE(none.size || none.color || none.canvas);
  EXPECT_FALSE(ReadPainterSettings(folder.dir.path().toStdString()).size) << "a folder";
  const std::string big = folder.Path("big.conf");
  // A valid line followed by 100 KiB of '#' is refused whole, not read up to the excess.
  folder.Write(big, "size = 5\n" + QByteArray(100 * 1024, '#'));
  EXPECT_FALSE(ReadPainterSettings(big).size) << "far larger than a settings file";
  EXPECT_FALSE(ReadPainterSettings("").size);
}

TEST(SettingsFile, AWriteThatCannotBeMadeSaysWhyAndLeavesTheOldFile) {
  SettingsFolder folder;
  const std::string blocker = folder.Path("file");
  folder.Write(blocker, "size = 5\n");
  EXPECT_NE(WritePainterSettings(blocker + "/tavik.conf", PainterSettings{}), "");
  // The blocker still reads as size 5, so the failed write left it as it was.
  EXPECT_EQ(ReadPainterSettings(blocker).size, 5);
  EXPECT_NE(WritePainterSettings("", PainterSettings{}), "");
}

// A FIFO named as the settings file is refused at once, never waited on
// (nothing writes into it), and so is a folder; the refusal says why.
TEST(SettingsFile, WhatIsNoRegularFileIsRefusedAtOnceAndSaidWhy) {
  SettingsFolder folder;
  const std::string fifo = folder.Path("fifo.conf");
  // Nothing ever opens the FIFO for writing, so a blocking open would hang the test.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const struct {
    std::string path;
    const char* kind;
  } cases[] = {{fifo, "a FIFO"}, {folder.dir.path().toStdString(), "a folder"}};
  for (const auto& c : cases) {
    std::string refused;
    EXPECT_FALSE(ReadPainterSettings(c.path, &refused).size);
    EXPECT_NE(refused.find(c.path + ": it is " + c.kind + ", not a regular file"),
              std::string::npos)
        << refused;
  }
  std::string refused;
  // A missing file leaves the refusal text empty.
  ReadPainterSettings(folder.Path("missing.conf"), &refused);
  EXPECT_EQ(refused, "") << "no file is no refusal";
}

}  // namespace

}  // namespace tavik
