/*
 * Tests ParseCommandLine: an image and its options in any order, options valid only with --script
 * or --timelapse, "--" ending the options, and refusals whose error text names the reason. Parse
 * puts the program name in front as argv[0], so each case lists only the user's arguments. The
 * parameterized suites pair argument lists with the image expected, or with a phrase the error
 * must contain.
 */
#include "main/command_line.h"

#include <gtest/gtest.h>

#include <vector>

namespace tavik {

namespace {

// args is taken by value, so inserting "tavik" leaves the caller's vector as it was; args.data()
// serves as the const char** argv.
std::optional<CommandLine> Parse(std::vector<const char*> args, std::string& error) {
  args.insert(args.begin(), "tavik");
  return ParseCommandLine(int(args.size()), args.data(), error);
}

TEST(CommandLine, TakesTheImageAndItsOptionsInAnyOrder) {
  std::string error;
  // Options sit both before and after the image, and their values are not taken as images.
  const auto line = Parse({"--wallpaper", "tile.png", "photo.png", "--paper", "grain.png"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->image, "photo.png");
  EXPECT_EQ(line->paper, "grain.png");
  EXPECT_EQ(line->wallpaper, "tile.png");
  EXPECT_TRUE(line->script.empty());
}

TEST(CommandLine, AScriptTakesItsOwnOptions) {
  std::string error;
  const auto line =
      Parse({"--script", "s.tavik", "--trace", "t", "--host-log", "h", "--bench"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->script, "s.tavik");
  EXPECT_EQ(line->trace, "t");
  EXPECT_EQ(line->hostLog, "h");
  EXPECT_TRUE(line->bench);
}

struct ImageCase {
  std::vector<const char*> args;
  const char* image;
};

class ImageNamed : public ::testing::TestWithParam<ImageCase> {};

// "--" ends the options: what follows is the image's name, dash or not.
TEST_P(ImageNamed, AfterTheOptionsEnd) {
  std::string error;
  const auto line = Parse(GetParam().args, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->image, GetParam().image);
}

// After "--", a second "--" is the image; a lone "-" is an image, not an option; "--" with nothing
// after leaves the image empty; and "-p.png" right after --paper is taken as its file.
INSTANTIATE_TEST_SUITE_P(
    Lines, ImageNamed,
    ::testing::Values(ImageCase{{"--", "-x.png"}, "-x.png"},
                      ImageCase{{"--paper", "g.png", "--", "--help"}, "--help"},
                      ImageCase{{"--", "--"}, "--"}, ImageCase{{"-"}, "-"}, ImageCase{{"--"}, ""},
                      ImageCase{{"--paper", "-p.png", "a.png"}, "a.png"}));

struct BadCase {
  std::vector<const char*> args;
  const char* says;
};

class BadCommandLine : public ::testing::TestWithParam<BadCase> {};

TEST_P(BadCommandLine, IsRefusedWithAReason) {
  std::string error;
  EXPECT_FALSE(Parse(GetParam().args, error));
  EXPECT_NE(error.find(GetParam().says), std::string::npos) << error;
}

// --trace without --script is refused; "--" does not lift the one-image limit on either side; both
// 641 (odd) and 0 fail the even-size rule; and --timelapse refuses an empty output name.
INSTANTIATE_TEST_SUITE_P(Lines, BadCommandLine,
                         ::testing::Values(BadCase{{"--paper"}, "needs a file"},
                                           BadCase{{"--frobnicate"}, "unknown option"},
                                           BadCase{{"a.png", "b.png"}, "only one image"},
                                           BadCase{{"--trace", "t"}, "go with --script"},
                                           BadCase{{"--", "a.png", "b.png"}, "only one image"},
                                           BadCase{{"a.png", "--", "-b.png"}, "only one image"},
                                           BadCase{{"-x.png"}, "unknown option -x.png"},
                                           BadCase{{""}, "name is empty"},
                                           BadCase{{"--size", "641x480"}, "even numbers"},
                                           BadCase{{"--size", "0x0"}, "even numbers"},
                                           BadCase{{"--hold", "-1"}, "seconds"},
                                           BadCase{{"--format", "avi"}, "mp4, webm or gif"},
                                           BadCase{{"--timelapse", "j"}, "video file or folder"},
                                           BadCase{{"--timelapse", "", "o.mp4"}, "an empty name"}));

TEST(CommandLine, ATimelapseTakesItsOwnOptions) {
  std::string error;
  auto line = Parse({"--timelapse", "j", "out.gif"}, error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->timelapseOut, "out.gif");
  // 1920x1080 frames and a 3-second hold apply when --size and --hold are absent.
  EXPECT_EQ(line->frameWidth, 1920);  // what a painter can post, unless asked
  EXPECT_EQ(line->frameHeight, 1080);
  EXPECT_EQ(line->hold, 3);
  EXPECT_FALSE(line->frames || line->withUndone);
  // line is reassigned by a second parse that sets every timelapse option at once. The size's
  // "640x480" is split into width and height, and "--hold" accepts a fraction.
  line = Parse({"--timelapse", "j", "o", "--size", "640x480", "--hold", "0.5", "--format", "webm",
                "--frames", "--with-undone", "--every", "4"},
               error);
  ASSERT_TRUE(line) << error;
  EXPECT_EQ(line->frameWidth, 640);
  EXPECT_EQ(line->frameHeight, 480);
  EXPECT_EQ(line->hold, 0.5);
  EXPECT_EQ(line->format, "webm");
  EXPECT_TRUE(line->frames && line->withUndone);
  EXPECT_EQ(line->every, 4);
}

}  // namespace

}  // namespace tavik
