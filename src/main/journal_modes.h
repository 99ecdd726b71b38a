#pragma once
// What the command line does with session journals: the paintings a run
// left unsaved (listed, offered at the start, recovered), a journal shown
// in time, and a time-lapse of one. The QApplication exists already.
#include <memory>
#include <optional>
#include <string>

#include "core/message_sink.h"
#include "host/host.h"
#include "journal/session_folders.h"
#include "script/journal_replay.h"

namespace tavik {

// tavik --recover: one line per unsaved painting; status 0.
int ListUnsavedPaintings(MessageSink& messages);
// tavik --recover ID: the journal replayed onto the picture it started
// from, with its undo history, in a run the user goes on with and sends
// as usual. Its own journal replaces the old one once the replay is done.
// A painting of a picture file goes to that file, or to a new one beside
// where it was when it is gone; one made inside GIMP goes to a new file.
int RecoverPainting(const std::string& id, const std::string& recordTo, MessageSink& messages);
int RecoverPainting(const SessionInfo& session, const std::string& recordTo, MessageSink& messages);

// Where a recovered painting goes: the host, and what the new run's
// journal names as its picture.
struct RecoveryTarget {
  std::unique_ptr<HostApp> host;
  std::string picture;
  GimpPlace gimp;
};
// The journal `read` (of `session`) replayed onto its start's picture, then
// the run goes on with the target's host.
int RecoverPainting(const SessionInfo& session, const JournalRead& read, RecoveryTarget target,
                    const std::string& recordTo, MessageSink& messages);

// Asks about one unsaved painting: "Recover / Discard / Later". Returns the
// session to recover, or none (discarded: its folder is removed; later).
std::optional<SessionInfo> OfferUnsavedPainting(const SessionInfo& session);
// At an interactive start: the newest unsaved painting of a picture file
// (those made inside GIMP are offered there), offered.
std::optional<SessionInfo> OfferUnsavedPainting();

// tavik --replay JOURNAL: the session shown as it was painted, `speed`
// times as fast (0: no waiting), then left on the screen until closed.
int ReplayJournal(const std::string& path, double speed, MessageSink& messages);

}  // namespace tavik
