#include "theme/theme_keys.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <array>
#include <string>

#include "theme/theme_store.h"
#include "theme/theme_test_store.h"
#include "widgets/color_number.h"

namespace tavik {

namespace {

TEST(ThemeKeys, AnEmptyOrMissingStoreGivesTheDefaults) {
  struct Expected {
    int32_t ThemeValues::*field;
    int32_t value;
  };
  const Expected defaults[] = {
      {&ThemeValues::Shine_Color, ColorNumber(224, 224, 224)},
      {&ThemeValues::Shadow_Color, ColorNumber(32, 32, 32)},
      {&ThemeValues::Button_Fill_Color, ColorNumber(192, 192, 192)},
      {&ThemeValues::Scroll_Fill_Color, ColorNumber(143, 149, 158)},
      {&ThemeValues::Scroll_Bar_Color, ColorNumber(255, 255, 255)},
      {&ThemeValues::Textbox_Fill_Color, ColorNumber(85, 85, 102)},
      {&ThemeValues::Textbox_Text_Color, ColorNumber(255, 238, 136)},
      {&ThemeValues::Special_Tool_Color, ColorNumber(201, 190, 193)},
      {&ThemeValues::Special_Setting_Color, ColorNumber(182, 197, 197)},
      {&ThemeValues::Special_Action_Color, ColorNumber(189, 191, 181)},
      {&ThemeValues::Borderless_Buttons, 0},
      {&ThemeValues::Borderless_Scrollers, 0},
  };
  TestThemeFile missing;
  TestThemeFile empty;
  empty.Write("");
  for (const ThemeValues& values :
       {DefaultThemeValues(), ReadThemeKeys(missing.Store()), ReadThemeKeys(empty.Store())})
    for (size_t i = 0; i < std::size(defaults); ++i)
      EXPECT_EQ(values.*defaults[i].field, defaults[i].value) << kThemeKeys[i].name;
}

// Every key lands in its own field: each stored value is told apart.
TEST(ThemeKeys, EachKeyIsReadIntoItsOwnField) {
  TestThemeFile file;
  std::string lines;
  for (size_t i = 0; i < kThemeKeys.size(); ++i)
    lines += std::string(kThemeKeys[i].name) + "=" + std::to_string(1000 + i) + "\n";
  file.WriteStartup(lines);
  const ThemeValues values = ReadThemeKeys(file.Store());
  for (size_t i = 0; i < kThemeKeys.size(); ++i)
    EXPECT_EQ(values.*kThemeKeys[i].field, int32_t(1000 + i)) << kThemeKeys[i].name;
  EXPECT_EQ(values.Shine_Color, 1000);
  EXPECT_EQ(values.Special_Action_Color, 1009);
  EXPECT_EQ(values.Borderless_Scrollers, 1011);
}

// A value that is not a whole number within 32 bits takes the key's default,
// as INI text, so the file's own quoting and lists are part of the case.
TEST(ThemeKeys, TextThatIsNotAWholeNumberTakesTheDefault) {
  constexpr int32_t kDefault = 14737632;
  const struct {
    const char* stored;
    int32_t expected;
  } cases[] = {
      {"255", 255},
      {"  77  ", 77},
      {"\" 7 \"", 7},
      {"-1", -1},
      {"+5", 5},
      {"0", 0},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", kDefault},
      {"12.5", kDefault},
      {"1e3", kDefault},
      {"0x10", kDefault},
      {"&HFF", kDefault},
      {"pink", kDefault},
      {"", kDefault},
      {"1,2", kDefault},  // a list in INI terms
      {"\"1,2\"", kDefault},
      {"1 2", kDefault},
      {"@Invalid()", kDefault},
  };
  TestThemeFile file;
  for (const auto& c : cases) {
    file.WriteStartup("Shine_Color=" + std::string(c.stored) + "\nShadow_Color=5\n");
    const ThemeValues values = ReadThemeKeys(file.Store());
    EXPECT_EQ(values.Shine_Color, c.expected) << "stored: " << c.stored;
    EXPECT_EQ(values.Shadow_Color, 5) << "the next key is read still";
  }
}

TEST(ThemeKeys, OnlyTheExactKeyInTheStartupSectionCounts) {
  const char* const files[] = {
      "[Startup]\nshine_color=5\nSHINE_COLOR=5\n",
      "[startup]\nShine_Color=5\n",
      "[General]\nShine_Color=5\n",
      "Shine_Color=5\n",
      "[Startup/Sub]\nShine_Color=5\n",
      "[Startup]\n Shine_Color_ =5\n",
  };
  TestThemeFile file;
  for (const char* text : files) {
    file.Write(text);
    EXPECT_EQ(ReadThemeKeys(file.Store()).Shine_Color, 14737632) << text;
  }
}

// The store is only ever read, and each reading sees the file as it is now.
TEST(ThemeKeys, ReadingLeavesTheFileAloneAndSeesLaterChanges) {
  TestThemeFile file;
  const ThemeStore store = file.Store();
  ReadThemeKeys(store);
  EXPECT_FALSE(QFileInfo::exists(file.Path())) << "no file is made";

  file.WriteStartup("Button_Fill_Color=1\n");
  EXPECT_EQ(ReadThemeKeys(store).Button_Fill_Color, 1);
  file.WriteStartup("Button_Fill_Color=2\nScroll_Bar_Color=3\n");
  const ThemeValues later = ReadThemeKeys(store);
  EXPECT_EQ(later.Button_Fill_Color, 2);
  EXPECT_EQ(later.Scroll_Bar_Color, 3);
}

// The cleaned copy QSettings reads is gone as soon as it is read: a run
// killed later leaves nothing in the temporary folder.
TEST(ThemeKeys, NoCopyOfTheSettingsStaysInTheTemporaryFolder) {
  QTemporaryDir temp;
  const QByteArray oldTemp = qgetenv("TMPDIR");
  qputenv("TMPDIR", temp.path().toUtf8());
  TestThemeFile file;
  file.WriteStartup("Button_Fill_Color=7\n");
  const ThemeStore store = file.Store();
  const int filesWhileHeld = int(QDir(temp.path()).entryList(QDir::Files | QDir::Hidden).size());
  const int value = ReadThemeKeys(store).Button_Fill_Color;
  qputenv("TMPDIR", oldTemp);
  EXPECT_EQ(value, 7);
  EXPECT_EQ(filesWhileHeld, 0);
}

// A FIFO would block QSettings' read for ever: it is an empty store.
TEST(ThemeKeys, ASettingsFileThatIsNotARegularFileIsAnEmptyStore) {
  QTemporaryDir folder;
  const QString fifo = folder.filePath("quorvane.conf");
  ASSERT_EQ(::mkfifo(QFile::encodeName(fifo).constData(), 0600), 0);
  const ThemeStore store(fifo);
  EXPECT_EQ(ReadThemeKeys(store).Button_Fill_Color, DefaultThemeValues().Button_Fill_Color);
  EXPECT_EQ(store.Text("Button_Fill_Color"), std::nullopt);
}

// A serialized variant whose count would make Qt's decoder allocate 64 GB
// takes its default, however it is spelt; plain numbers and comments stay.
TEST(ThemeKeys, EncodedValuesTakeTheirDefaults) {
  QTemporaryDir folder;
  const QString path = folder.filePath("quorvane.conf");
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  file.write("[Startup]\n"
             "Button_Fill_Color=@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"
             "Scroll_Bar_Color=\\x40Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\n"
             "Shadow_Color=\"1\", \"@Variant(\\0\\0\\0\\t\\x7f\\xff\\xff\\xff)\"\n"
             "Shine_Color=5 ; a note @ home\n"
             "Textbox_Fill_Color=7\n");
  file.close();
  const ThemeValues values = ReadThemeKeys(ThemeStore(path));
  const ThemeValues defaults = DefaultThemeValues();
  EXPECT_EQ(values.Button_Fill_Color, defaults.Button_Fill_Color);
  EXPECT_EQ(values.Scroll_Bar_Color, defaults.Scroll_Bar_Color);
  EXPECT_EQ(values.Shadow_Color, defaults.Shadow_Color);
  EXPECT_EQ(values.Shine_Color, 5);
  EXPECT_EQ(values.Textbox_Fill_Color, 7);
}

// The user's store is the host's file in the user's configuration folder.
TEST(ThemeKeys, TheUsersStoreIsQuorvaneConfInTheConfigFolder) {
  EXPECT_EQ(
      ThemeStore::User().FileName(),
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quorvane.conf");
}

}  // namespace

}  // namespace tavik
