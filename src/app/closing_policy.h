#pragma once
// What closing the canvas window decides: the painting is sent back to the
// host, or kept in Tavik's own folder where the host fails, or the window
// stays open at the painter's word. The window asks the questions it is
// handed and does the closing; the decision is made here.
#include <functional>
#include <string>

#include "app/run.h"

namespace tavik {

extern const char* const kProgramTitle;

// Asks the painter a question; true for Yes.
using AskYesNo = std::function<bool(const std::string& title, const std::string& text)>;

// The closing question when the host's picture changed size.
std::string SizeChangedQuestion(const std::string& hostName);
// Asked at closing when the painting could be written nowhere; `what` says
// what failed.
std::string NothingWrittenQuestion(const std::string& what);

// The size test and the send talk to the host; a failure there skips the
// rest of them and keeps the painting in a rescue file. Returns whether the
// window may close: false where the painter chose to keep painting (a No
// to a question, a cancelled send over a picture someone else changed).
bool ReadyToClose(Run& run, const AskYesNo& ask);

}  // namespace tavik
