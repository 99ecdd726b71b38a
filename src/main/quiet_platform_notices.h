#pragma once
// A session script runs on Qt's offscreen platform, often without a user
// session. Qt then says on standard error what that platform cannot do
// (raise a window, grab the keyboard) and that the runtime folder is unset:
// notices about the setting, not about the script, which would bury what
// the script prints.

namespace tavik {

// From now on those notices are dropped; every other message of Qt goes on
// to the handler that was in place.
void QuietPlatformNotices();

}  // namespace tavik
