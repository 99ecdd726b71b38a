// The palette's script commands and names, as the checker sees them.
#include <gtest/gtest.h>

#include <sstream>

#include "script/script_text.h"

namespace tavik {

namespace {

class PaletteBadLineTest : public ::testing::TestWithParam<const char*> {};

// A control, property or item that does not exist stops the script before
// anything of it runs.
TEST_P(PaletteBadLineTest, StopsBeforeAnythingRuns) {
  const ScriptResult r = RunText(std::string("host new 8 8\nstart\nprint Zoom\n") + GetParam());
  EXPECT_EQ(r.status, 2);
  EXPECT_EQ(r.err.substr(0, 7), "line 4:") << r.err;
  EXPECT_EQ(r.out, "");
}

// Unknown controls, properties and items: a button number past the palette's set, an action a
// control does not take, a wrong argument count or type, and properties or pixels asked of the
// wrong kind of name.
INSTANTIATE_TEST_SUITE_P(Lines, PaletteBadLineTest,
                         ::testing::Values("click zk_button16\n", "press HProp1\n",
                                           "slider zk_button1 3\n", "slider HProp1\n",
                                           "drag zk_button13 sideways 1 2\n",
                                           "drag zk_button13 down 1\n", "menu ModeNothing\n",
                                           "menu zk_button15\n", "hue 1 2\n", "triangle 1 2 x\n",
                                           "palette show\n", "print zk_button99.Value\n",
                                           "print HProp1.Caption\n", "print Picker.Value\n",
                                           "print Form2.Caption\n", "print Picture3:1:1\n",
                                           "expect Label1.Text Size\n"));

TEST(PaletteNames, PrintAsTheirKindsDo) {
  const ScriptResult r = RunText(
      "host new 8 8\nstart\n"
      "print zk_button8.Value zk_button5.Gradient zk_button15.Tag HProp1.Value Label6.Caption "
      "HProp6.Value HProp7.Value Picker.ScaleHeight Picture2:80:0 Picker:81:0\n");
  ASSERT_EQ(r.status, 0) << r.err;
  // Each name prints as name=value on its own line, in the order asked. Booleans print as True,
  // floats such as Gradient exactly as 1.2, and Tag and Caption as text. Picture and Picker pixels
  // print as numbers.
  EXPECT_EQ(r.out, "zk_button8.Value=True\nzk_button5.Gradient=1.2\nzk_button15.Tag=Setting\n"
                   "HProp1.Value=2\nLabel6.Caption=Step\nHProp6.Value=15\nHProp7.Value=0\n"
                   "Picker.ScaleHeight=81\nPicture2:80:0=0\nPicker:81:0=-1\n");
}

}  // namespace

}  // namespace tavik
