#pragma once
// What the command line does with session journals: the paintings a run
// left unsaved (listed, offered at the start, recovered), a journal shown
// in time, and a time-lapse of one. The QApplication exists already.
#include <optional>
#include <string>

#include "app/session_folders.h"
#include "core/message_sink.h"

namespace tavik {

// tavik --recover: one line per unsaved painting; status 0.
int ListUnsavedPaintings(MessageSink& messages);
// tavik --recover ID: the journal replayed onto the picture it started
// from, with its undo history, in a run the user goes on with and sends
// as usual. Its own journal replaces the old one once the replay is done.
int RecoverPainting(const std::string& id, const std::string& recordTo, MessageSink& messages);
int RecoverPainting(const SessionInfo& session, const std::string& recordTo,
                    MessageSink& messages);

// At an interactive start: the newest unsaved painting, offered. Returns
// the session to recover, or none (discarded, left for later, or none found).
std::optional<SessionInfo> OfferUnsavedPainting();

// tavik --replay JOURNAL: the session shown as it was painted, `speed`
// times as fast (0: no waiting), then left on the screen until closed.
int ReplayJournal(const std::string& path, double speed, MessageSink& messages);

// tavik --timelapse JOURNAL DIR.
int WriteTimelapseFrames(const std::string& path, const std::string& dir, int every, int width,
                         int height, MessageSink& messages);

}  // namespace tavik
