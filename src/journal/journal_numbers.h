#pragma once
// Numbers as a journal writes them: decimal without an exponent (what a
// session script reads), and exact: read back into the same type, they give
// the same bits.
#include <string>

namespace tavik {

std::string JournalNumber(float value);
std::string JournalNumber(double value);
// Appends the number's text, with no string made on the way.
void AppendJournalNumber(std::string& text, float value);

}  // namespace tavik
