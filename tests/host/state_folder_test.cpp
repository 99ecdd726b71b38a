// The state folder is private to the user and never a link someone planted.
#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <sys/stat.h>

#include "host/state_folder.h"

namespace tavik {

namespace {

mode_t ModeOf(const std::string& path) {
  struct stat st {};
  // lstat reports a symlink's own mode, not its target's, so a planted link cannot pass as a
  // private folder.
  lstat(path.c_str(), &st);
  return st.st_mode & 0777;
}

TEST(StateFolder, MadePrivateBelowMissingParents) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString() + "/deep/state";
  // Neither "deep" nor "state" exists yet, so the call must create the missing parents before the
  // private folder below them.
  const std::string folder = StateFolderUnder(base);
  EXPECT_EQ(folder, base + "/tavik");
  EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(StateFolder, LooseFolderTightened) {
  QTemporaryDir dir;
  const std::string folder = dir.path().toStdString() + "/tavik";
  // The folder already exists with 0755, and the call must narrow it to 0700 rather than refuse
  // it.
  ASSERT_EQ(mkdir(folder.c_str(), 0755), 0);
  EXPECT_EQ(StateFolderUnder(dir.path().toStdString()), folder);
  EXPECT_EQ(ModeOf(folder), 0700u);
}

TEST(StateFolder, RefusesWhatIsNotItsFolder) {
  QTemporaryDir dir;
  const std::string base = dir.path().toStdString();
  struct Case {
    const char* name;
    // A lambda with no captures converts to this plain function pointer, which lets the cases sit
    // in a constant array.
    void (*plant)(const std::string& folder, const std::string& base);
  };
  const Case cases[] = {
      {"a file in the way",
       [](const std::string& f, const std::string&) { fclose(fopen(f.c_str(), "w")); }},
      {"a link to another folder",
       [](const std::string& f, const std::string& b) {
         mkdir((b + "/elsewhere").c_str(), 0755);
         symlink((b + "/elsewhere").c_str(), f.c_str());
       }},
  };
  for (const Case& c : cases) {
    // Each case gets its own base, named after the case, so the planted file and link never meet.
    const std::string caseBase = base + "/" + c.name;
    mkdir(caseBase.c_str(), 0700);
    c.plant(caseBase + "/tavik", caseBase);
    std::string why;
    EXPECT_EQ(StateFolderUnder(caseBase, &why), "") << c.name;
    EXPECT_FALSE(why.empty()) << c.name;
  }
  std::string why;
  // An empty base is refused as well, and a reason is still given.
  EXPECT_EQ(StateFolderUnder("", &why), "");
  EXPECT_FALSE(why.empty());
}

}  // namespace

}  // namespace tavik
