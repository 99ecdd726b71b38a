#pragma once
// The session folders a run leaves behind when it does not end cleanly:
// finding them for recovery, and keeping them within bounds.
#include <cstdint>
#include <string>
#include <vector>

#include "journal/gimp_place.h"

namespace tavik {

struct SessionInfo {
  std::string id;       // the folder's name
  std::string folder;   // its path
  std::string picture;  // what the run painted on, as its journal names it
  GimpPlace gimp;       // inside GIMP: the image and layer it painted on
  std::string started;  // when, as the journal's header says (ISO 8601)
  // When its last finished stroke ended (ISO 8601), or "" when not known.
  std::string lastStroke;
  int64_t bytes = 0;  // what the folder holds
};

// StateFolder()/sessions; "" with `why` filled when there is no state folder.
std::string SessionsFolder(std::string* why = nullptr);

// The sessions in `sessions` that no live run holds, newest first.
std::vector<SessionInfo> UnfinishedSessions(const std::string& sessions);

// The session named `id` among them, or none.
const SessionInfo* FindSession(const std::vector<SessionInfo>& sessions, const std::string& id);

// Removes the oldest unfinished sessions beyond `keep` of them or beyond
// `maxBytes` in all; the newest is always kept.
void BoundSessions(const std::string& sessions, size_t keep = 20,
                   int64_t maxBytes = int64_t(1) << 30);

// Removes a session's folder.
void DiscardSession(const SessionInfo& session);

}  // namespace tavik
