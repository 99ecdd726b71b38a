#pragma once

#include <string>

namespace tavik {

// Tavik's own per-user state: $XDG_STATE_HOME/tavik (else ~/.local/state/tavik),
// created with mode 700 when missing and tightened to 700 when found looser.
// Holds session journals and rescue copies, never in the shared temporary folder.
// Returns the folder's path, or "" with `why` filled when it cannot be made
// (no home, a file in the way, a link, no right to create it).
std::string StateFolder(std::string* why = nullptr);

// The same, below a base folder given in place of the environment (tests).
std::string StateFolderUnder(const std::string& base, std::string* why = nullptr);

}  // namespace tavik
