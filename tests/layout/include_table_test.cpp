// Every #include under src/ points down the table of src/README.md: a file
// includes its own folder, a folder its row names (and what those use in
// turn), and Qt only where the row says Qt. No file includes itself through
// a circle of others.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

struct FolderRow {
  std::set<std::string> uses;  // folders named in the row
  bool qt = false;
};

using Table = std::map<std::string, FolderRow>;

// Rows such as: | `app/` | 3 | holds ... | `engine/`, `host/file/`, Qt |
// A sub-folder (host/file/) is a folder of its own, with its own row.
Table ReadTable(std::istream& readme) {
  Table table;
  const std::regex rowPattern(R"(^\|\s*`([a-z_0-9/]+)/`\s*\|[^|]*\|[^|]*\|([^|]*)\|\s*$)");
  const std::regex usePattern(R"(`([a-z_0-9/]+)/`)");
  std::string line;
  while (std::getline(readme, line)) {
    std::smatch row;
    if (!std::regex_match(line, row, rowPattern)) continue;
    FolderRow& folder = table[row[1]];
    const std::string uses = row[2];
    for (std::sregex_iterator it(uses.begin(), uses.end(), usePattern), end; it != end; ++it)
      folder.uses.insert((*it)[1]);
    folder.qt = uses.find("Qt") != std::string::npos;
  }
  return table;
}

// The folders a folder may include: itself and all it uses, directly or not.
std::set<std::string> Reachable(const Table& table, const std::string& folder) {
  std::set<std::string> seen{folder};
  std::vector<std::string> todo{folder};
  while (!todo.empty()) {
    const std::string next = todo.back();
    todo.pop_back();
    const auto row = table.find(next);
    if (row == table.end()) continue;
    for (const std::string& used : row->second.uses)
      if (seen.insert(used).second) todo.push_back(used);
  }
  return seen;
}

struct Include {
  std::string target;  // as written between the quotes or brackets
  bool quoted = false;
  int line = 0;
};

std::vector<Include> ReadIncludes(const fs::path& file) {
  std::vector<Include> includes;
  const std::regex includePattern(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
  std::ifstream in(file);
  std::string text;
  for (int number = 1; std::getline(in, text); ++number) {
    std::smatch match;
    if (std::regex_search(text, match, includePattern))
      includes.push_back({match[2], match[1] == "\"", number});
  }
  return includes;
}

// The folder of a path under src/: all of it up to the last slash.
std::string FolderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? "" : path.substr(0, slash);
}

// A problem per include that points where its folder's row does not allow.
std::vector<std::string> CheckTree(const fs::path& src, const Table& table) {
  std::vector<std::string> problems;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".h" && file.extension() != ".cpp") continue;
    const std::string relative = fs::relative(file, src).generic_string();
    const std::string folder = FolderOf(relative);
    const auto row = table.find(folder);
    if (row == table.end()) {
      problems.push_back(relative + ": folder " + folder + " has no row in src/README.md");
      continue;
    }
    const std::set<std::string> allowed = Reachable(table, folder);
    for (const Include& include : ReadIncludes(file)) {
      const std::string where = relative + ":" + std::to_string(include.line) + ": ";
      if (include.quoted) {
        const std::string target = FolderOf(include.target);
        if (target.empty() || !allowed.count(target))
          problems.push_back(where + folder + "/ may not include \"" + include.target + "\"");
      } else if (include.target.rfind('Q', 0) == 0 && !row->second.qt) {
        problems.push_back(where + folder + "/ may not use Qt (<" + include.target + ">)");
      }
    }
  }
  return problems;
}

// A problem per file that reaches itself through its quoted includes.
std::vector<std::string> FindCycles(const fs::path& src) {
  std::map<std::string, std::vector<std::string>> edges;
  for (const auto& entry : fs::recursive_directory_iterator(src)) {
    const fs::path& file = entry.path();
    if (file.extension() != ".h" && file.extension() != ".cpp") continue;
    auto& out = edges[fs::relative(file, src).generic_string()];
    for (const Include& include : ReadIncludes(file))
      if (include.quoted) out.push_back(include.target);
  }
  std::vector<std::string> problems;
  std::map<std::string, int> state;  // 1 on the path, 2 done
  std::vector<std::string> path;
  std::function<void(const std::string&)> visit = [&](const std::string& file) {
    state[file] = 1;
    path.push_back(file);
    for (const std::string& next : edges[file]) {
      if (state[next] == 1) {
        std::string circle;
        for (auto it = std::find(path.begin(), path.end(), next); it != path.end(); ++it)
          circle += *it + " -> ";
        problems.push_back(circle + next);
      } else if (state[next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[file] = 2;
  };
  for (const auto& [file, targets] : edges)
    if (state[file] == 0) visit(file);
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\n";
  return text;
}

Table ParseTable(const std::string& text) {
  std::istringstream in(text);
  return ReadTable(in);
}

const fs::path kSource = fs::path(TAVIK_SOURCE_DIR) / "src";

TEST(IncludeTable, EveryIncludeUnderSrcPointsDownTheTable) {
  std::ifstream readme(kSource / "README.md");
  ASSERT_TRUE(readme) << "src/README.md not found";
  const Table table = ReadTable(readme);
  ASSERT_GE(table.size(), 10u) << "the folder table of src/README.md was not read";
  const std::vector<std::string> problems = CheckTree(kSource, table);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

TEST(IncludeTable, TheTableItselfHasNoCircle) {
  std::ifstream readme(kSource / "README.md");
  const Table table = ReadTable(readme);
  for (const auto& [folder, row] : table)
    for (const std::string& used : row.uses)
      EXPECT_FALSE(Reachable(table, used).count(folder))
          << folder << "/ and " << used << "/ use each other";
}

TEST(IncludeTable, NoFileIncludesItselfThroughOthers) {
  const std::vector<std::string> problems = FindCycles(kSource);
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// The checker against a tiny tree: an upward include, a header-only one
// included, Qt where the row says std only, a circle of two files, and a
// sub-folder that is not its parent: each has its own row, and a file
// directly in a folder is not in its sub-folder.
TEST(IncludeTable, CatchesWrongArrowsInATinyTree) {
  const fs::path root = fs::temp_directory_path() / ("tavik-layout-" + std::to_string(::getpid()));
  fs::remove_all(root);
  const auto write = [&](const std::string& name, const std::string& text) {
    fs::create_directories((root / name).parent_path());
    std::ofstream(root / name) << text;
  };
  write("low/a.h", "#include \"high/b.h\"\n#include <QImage>\n");
  write("low/c.h", "#include \"low/d.h\"\n");
  write("low/d.h", "#include \"low/c.h\"\n");
  write("high/b.h", "#include \"low/c.h\"\n#include <QImage>\n");
  write("high/sub/e.h", "#include \"high/b.h\"\n#include \"low/c.h\"\n");
  write("high/f.h", "#include \"high/sub/e.h\"\n");
  const Table table = ParseTable("| `low/` | 0 | x | std only |\n"
                                 "| `high/` | 1 | y | `low/`, Qt |\n"
                                 "| `high/sub/` | 2 | z | `high/` |\n");
  const std::vector<std::string> problems = CheckTree(root, table);
  ASSERT_EQ(problems.size(), 3u) << Joined(problems);
  EXPECT_NE(Joined(problems).find("low/ may not include \"high/b.h\""), std::string::npos);
  EXPECT_NE(Joined(problems).find("low/ may not use Qt"), std::string::npos);
  EXPECT_NE(Joined(problems).find("high/f.h:1: high/ may not include \"high/sub/e.h\""),
            std::string::npos);
  EXPECT_EQ(FindCycles(root).size(), 1u);
  fs::remove_all(root);
}

}  // namespace
