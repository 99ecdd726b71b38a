#pragma once
// Reading a session script: lines into words, and the check that every line
// can be understood before any of them runs.
#include <cstdint>
#include <string>
#include <vector>

namespace tavik {

struct ScriptLine {
  int number = 0;                  // 1-based line number in the file
  std::vector<std::string> words;  // the line without its comment, split at blanks
  std::string raw;                 // the whole line as written
};

// The rest of a line after its first `count` words and the blanks after them.
std::string RestOfLine(const std::string& text, size_t count);

// Splits a script into its non-blank lines.
std::vector<ScriptLine> SplitScript(const std::string& text);

// A script's number as a 16-bit event argument (buttons, shift states),
// held within that range.
int16_t ToInt16(double value);

// Parses a decimal number with an optional fraction; false if it is not one.
bool ParseNumber(const std::string& word, double& value);

// A word the checker has passed as a number, as that number (0 otherwise).
double Number(const std::string& word);
// A whole number of a script line, held within the range of an int.
int Int(const std::string& word);
// Word i as a float, or the fallback when the line has no word i.
float FloatAt(const std::vector<std::string>& words, size_t i, float fallback);

// Checks one line: the empty text when it can be understood, else what is
// wrong. `started` tells whether a `start` line came before it.
std::string CheckLine(const ScriptLine& line, bool started);

}  // namespace tavik
