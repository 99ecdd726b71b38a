// A journal is data: only the lines that paint, and only pictures in its
// own folder. Any other line refuses the whole journal before any of it
// runs, wherever it stands.
#include "script/journal_rules.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include "script/journal_replay.h"

namespace tavik {

namespace {

struct RefusedCase {
  const char* name;
  const char* journal;
  const char* refused;  // the start of the refusal
  const char* names;    // what it names
};

class JournalRefused : public ::testing::TestWithParam<RefusedCase> {};

// The journal's folder: a picture, and a link to one outside it.
QTemporaryDir& Folder() {
  static QTemporaryDir folder;
  static const bool made = [] {
    QImage(4, 4, QImage::Format_RGB32).save(folder.filePath("start.png"));
    return QFile::link("/etc/hostname", folder.filePath("link.png"));
  }();
  (void)made;
  return folder;
}

}  // namespace

TEST_P(JournalRefused, RefusesTheWholeJournal) {
  const RefusedCase& c = GetParam();
  const JournalRead read = ReadJournalText(c.journal, Folder().path().toStdString());
  EXPECT_EQ(read.refused.rfind(c.refused, 0), 0u) << read.refused;
  EXPECT_NE(read.refused.find(c.names), std::string::npos) << read.refused;
  EXPECT_TRUE(read.lines.empty());
  EXPECT_EQ(read.strokes, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, JournalRefused,
    ::testing::Values(
        RefusedCase{"Save", "host new 8 8\nstart\ndown 1 1\nup 2 2\nsave /tmp/x.png\n",
                    "line 5:", "'save'"},
        RefusedCase{"Remember", "remember /tmp/settings.conf\nhost new 8 8\nstart\n",
                    "line 1:", "'remember'"},
        RefusedCase{"HostImage", "host image /tmp/x.png\nstart\nclose yes\n",
                    "line 1:", "'host image'"},
        RefusedCase{"HostWallpaper", "host wallpaper /tmp/x.png\nstart\n",
                    "line 1:", "'host wallpaper'"},
        RefusedCase{"HostFail", "host fail qrv_Refresh\nstart\n", "line 1:", "'host fail'"},
        RefusedCase{"HostResize", "start\nhost resize 9 9\nclose yes\n",
                    "line 2:", "'host resize'"},
        RefusedCase{"Settings", "settings Form2.BackColor 0\nstart\n", "line 1:", "'settings'"},
        RefusedCase{"Print", "start\nprint Pixel:0:0\n", "line 2:", "'print'"},
        RefusedCase{"Expect", "start\nexpect Running 1\n", "line 2:", "'expect'"},
        RefusedCase{"PictureOutside", "host picture /etc/x.png\nstart\n", "line 1:", "/etc/x.png"},
        RefusedCase{"PaperOutside", "host paper ../../x.png\nstart\n", "line 1:", "../../x.png"},
        RefusedCase{"PictureAfterStart", "start\nhost picture /home/x/get-1.png\n",
                    "line 2:", "/home/x/get-1.png"},
        RefusedCase{"PictureLinkedOut", "host picture link.png\nstart\n", "line 1:", "a link"},
        RefusedCase{"PictureParent", "host picture ..\nstart\n", "line 1:", "'..'"},
        RefusedCase{"BackdropOutside", "host backdrop start.png /etc/x.png normal 1\nstart\n",
                    "line 1:", "/etc/x.png"},
        RefusedCase{"BackdropLinkedOut", "start\nhost backdrop link.png none normal 1\n",
                    "line 2:", "a link"},
        RefusedCase{"LastOfMany", "start\ndown 1 1\nup 2 2\ndown 3 3\nup 4 4\nexpect Running 1\n",
                    "line 6:", "'expect'"}),
    [](const auto& info) { return info.param.name; });

// What a journal holds is taken: every line that paints, and its pictures
// by their names in its folder, a path that is gone (a folder that moved)
// standing for the one of its file name there.
TEST(JournalRules, TakesEveryLineThatPaints) {
  const std::string folder = Folder().path().toStdString();
  const JournalRead read = ReadJournalText(
      "host new 8 8 1 2 3\nhost paper 16 16 7\nhost paper none\nhost tempdir C:\\x y\n"
      "screen 800 600\ntablet present 100 100 1024\nhost picture start.png\nstart\n"
      "client 8 8\norigin 0 0\nview 2 0 0\npen 1 1 3 3 0.5 1\nfeel 0 0 0.25 0.5 0.75 1 0\n"
      "proximity -1\npacket 5 5 500 900\nslider HProp1 3\npress zk_button6\nclick zk_button3\n"
      "menu ModeXor\nhue 3 3 1\ntriangle 3 3 1\ndrag zk_button14 down 1 1\npalette paint\n"
      "picker paint\nstabiliser 10\npressure soft 0\nkeydown 187\nkeyup 187\nkeypress u\n"
      "paint\nwait 20\ndown 1 1\nmove 2 2\nup 3 3\n"
      "host picture /gone/sessions/20260101-000000-1/start.png\n"
      "host backdrop none start.png multiply-legacy 0.5\nhost backdrop none\nclose no\n",
      folder);
  EXPECT_EQ(read.refused, "");
  EXPECT_EQ(read.damage, "");
  EXPECT_EQ(read.strokes, 1);
  EXPECT_EQ(read.lastStrokeMs, 20);
  EXPECT_EQ(StartPictureOf(read), folder + "/start.png");
  EXPECT_EQ(read.lines[read.lines.size() - 4].words[2], folder + "/start.png");
  const std::vector<std::string>& backdrop = read.lines[read.lines.size() - 3].words;
  EXPECT_EQ(backdrop[2], "none");
  EXPECT_EQ(backdrop[3], folder + "/start.png");
}

}  // namespace tavik
