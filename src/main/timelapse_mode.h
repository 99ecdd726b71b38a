#pragma once
// tavik --timelapse JOURNAL OUT: a journal made a video (by ffmpeg), or PNG
// frames with --frames, with a progress line while it is made.
#include "core/message_sink.h"
#include "main/command_line.h"

namespace tavik {

// Status 0 when the video or frames were made; 1 when nothing could be
// (a journal that cannot be replayed, no ffmpeg, a target refused); 2 for
// a line the journal may not hold.
int MakeTimelapseFromCommandLine(const CommandLine& line, MessageSink& messages);

}  // namespace tavik
