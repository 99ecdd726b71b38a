/*
 * Splits a session script into lines of words and checks every line before anything runs.
 * SplitScript drops comments and blank lines. CheckLine sends `host` lines to their own checker,
 * because their words depend on the second word, and every other line to the first CommandRule
 * with its name across the four command groups. The number helpers turn words the checker passed
 * into values, held within their target ranges.
 */
#include "script/script_parser.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <cstdlib>
#include <set>
#include <sstream>

#include "core/backdrop.h"
#include "script/script_names.h"
#include "script/script_rules.h"

namespace tavik {

namespace {

// The method names `host fail` accepts, matched exactly, case included.
const std::set<std::string>& HostMethods() {
  static const std::set<std::string> names = {
      "Qrv_GetTempDir",  "Qrv_GetPaperWidth",  "qrv_GetPaperHeight", "Qrv_GetPaper",
      "Qrv_BufferWidth", "Qrv_BufferHeight",   "Qrv_GetRBuffer",     "Qrv_GetGBuffer",
      "Qrv_GetBBuffer",  "Qrv_SendFormObject", "Qrv_SaveUndo",       "Qrv_SetRbuffer",
      "Qrv_SetGbuffer",  "Qrv_SetBbuffer",     "qrv_Refresh",        "Qrv_WallpaperFilename"};
  return names;
}

// Checks the words from index `from` to the end; for example, `host resize 800 x` gives "'x' is
// not a number".
std::string CheckNumbers(const std::vector<std::string>& words, size_t from) {
  for (size_t i = from; i < words.size(); ++i) {
    double v;
    if (!ParseNumber(words[i], v)) return "'" + words[i] + "' is not a number";
  }
  return {};
}

// `host backdrop none`, or UNDER OVER MODE OPACITY (a side's file or none).
std::string CheckBackdropLine(const std::vector<std::string>& w) {
  // Either three words ending in none, or six words whose mode and opacity LayerLookNamed judges
  // together.
  if (w.size() == 3 && w[2] == "none") return "";
  double opacity = 0;
  if (w.size() != 6 || !ParseNumber(w[5], opacity))
    return "host backdrop takes none, or UNDER OVER MODE OPACITY";
  if (!LayerLookNamed(w[4], float(opacity)))
    return "'" + w[4] + " " + w[5] + "' is no layer mode and opacity (0 to 1) of a backdrop";
  return "";
}

// The order matters: resize and fill need the start, picture, selection and backdrop fit either
// phase, and paper takes one word after start. Any other word after start is refused before its
// own checks run.
std::string CheckHostLine(const std::vector<std::string>& w, bool started) {
  if (w.size() < 2) return "host needs what to set";
  const std::string& what = w[1];
  if (what == "resize") {
    if (!started) return "host resize comes after start";
    return w.size() == 4 ? CheckNumbers(w, 2) : "host resize takes W H";
  }
  if (what == "fill") {
    if (!started) return "host fill comes after start";
    return w.size() == 9 ? CheckNumbers(w, 2) : "host fill takes X Y W H R G B";
  }
  if (what == "picture") return w.size() == 3 ? "" : "host picture takes one file name";
  if (what == "selection") return w.size() == 3 ? "" : "host selection takes one file name or none";
  if (what == "backdrop") return CheckBackdropLine(w);
  if (what == "paper" && started)
    return w.size() == 3 ? "" : "host paper after start takes FILE or none";
  if (started) return "host " + what + " is a set-up line and comes before start";
  if (what == "new") {
    if (w.size() != 4 && w.size() != 7) return "host new takes W H [R G B]";
    return CheckNumbers(w, 2);
  }
  if (what == "image" || what == "wallpaper")
    return w.size() == 3 ? "" : "host " + what + " takes one file name";
  if (what == "paper") {
    if (w.size() == 5) return CheckNumbers(w, 2);
    return w.size() == 3 ? "" : "host paper takes W H SEED, FILE or none";
  }
  if (what == "tempdir") return "";
  // `host fail METHOD [N]`; N must be a number when given.
  if (what == "fail") {
    if (w.size() != 3 && w.size() != 4) return "host fail takes METHOD [N]";
    if (!HostMethods().count(w[2])) return "no host method '" + w[2] + "'";
    return CheckNumbers(w, 3);
  }
  return "unknown host set-up '" + what + "'";
}

// args counts the words after the command name.
std::string CheckRule(const CommandRule& rule, const std::vector<std::string>& w, bool started) {
  const size_t args = w.size() - 1;
  if (args < rule.minArgs || args > rule.maxArgs)
    return "wrong number of words for " + std::string(rule.name);
  if (rule.phase == ScriptPhase::SetUp && started)
    return std::string(rule.name) + " is a set-up line and comes before start";
  if (rule.phase == ScriptPhase::Running && !started)
    return std::string(rule.name) + " comes after start";
  // Positions past the line's last word are optional numbers that were left out, so they are
  // skipped.
  for (size_t position : rule.numbers) {
    double v;
    if (position <= args && !ParseNumber(w[position], v))
      return "'" + w[position] + "' is not a number";
  }
  // The extra check runs only after the counts pass, so it may read any word up to minArgs.
  return rule.check ? rule.check(w) : "";
}

// Groups are searched in this order, so a name in two groups takes its first rule.
const CommandRule* FindRule(const std::string& name) {
  for (const auto* rules : {&CanvasRules(), &TabletRules(), &PaletteRules(), &JournalRules()})
    for (const CommandRule& rule : *rules)
      if (name == rule.name) return &rule;
  return nullptr;
}

}  // namespace

// Words are separated by spaces and tabs; for example, ("print  a  b", 1) gives "a  b", and a line
// with fewer words gives "".
std::string RestOfLine(const std::string& text, size_t count) {
  size_t i = 0;
  for (size_t word = 0; word < count; ++word) {
    while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
    while (i < text.size() && text[i] != ' ' && text[i] != '\t') ++i;
  }
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  return text.substr(i);
}

std::vector<ScriptLine> SplitScript(const std::string& text) {
  std::vector<ScriptLine> lines;
  std::istringstream in(text);
  std::string raw;
  // Every line counts, blank or comment-only included, so the numbers in messages match the file.
  for (int number = 1; std::getline(in, raw); ++number) {
    // Drops the carriage return of CRLF files.
    if (!raw.empty() && raw.back() == '\r') raw.pop_back();
    // Everything from the first '#' on is a comment, even inside a word; raw keeps the whole line.
    const std::string content = raw.substr(0, raw.find('#'));
    std::istringstream words(content);
    ScriptLine line{number, {}, raw};
    for (std::string word; words >> word;) line.words.push_back(word);
    if (!line.words.empty()) lines.push_back(std::move(line));
  }
  return lines;
}

int16_t ToInt16(double value) {
  // NaN, the only value unequal to itself, becomes 0; the clamp keeps the cast in range, so 40000
  // gives 32767.
  return static_cast<int16_t>(std::clamp(value == value ? value : 0.0, -32768.0, 32767.0));
}

bool ParseNumber(const std::string& word, double& value) {
  if (word.empty()) return false;
  // Only digits, dots and signs pass, so exponents, hex, "inf" and "nan", which strtod would read,
  // are refused.
  for (char c : word)
    if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
      return false;
  char* end = nullptr;
  value = std::strtod(word.c_str(), &end);
  // strtod must take the whole word; "1.5.2" stops at its second dot and fails.
  return end == word.c_str() + word.size();
}

// Stays 0 for an empty word or one with other characters.
double Number(const std::string& word) {
  double value = 0;
  ParseNumber(word, value);
  return value;
}

// Clamped before the cast, so "3000000000" gives 2147483647; the cast drops fractions toward zero,
// 2.7 giving 2.
int Int(const std::string& word) {
  return static_cast<int>(std::clamp(Number(word), -2147483648.0, 2147483647.0));
}

// The fallback applies only when the word is missing; a present word goes through Number.
float FloatAt(const std::vector<std::string>& words, size_t i, float fallback) {
  return i < words.size() ? static_cast<float>(Number(words[i])) : fallback;
}

std::string CheckLine(const ScriptLine& line, bool started) {
  const std::vector<std::string>& w = line.words;
  // w[0] always exists, because SplitScript keeps only lines with words.
  if (w[0] == "host") return CheckHostLine(w, started);
  if (const CommandRule* rule = FindRule(w[0])) return CheckRule(*rule, w, started);
  return "unknown command '" + w[0] + "'";
}

}  // namespace tavik
