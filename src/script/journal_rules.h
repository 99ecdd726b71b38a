#pragma once
// What a journal may hold. A journal is data, shared as a picture is: its
// lines paint and set what painting reads, and the pictures it names are
// the ones in its own folder. It writes no file and reads none elsewhere.
// A script is a program its user runs on purpose and keeps its whole
// language.
#include <string>

#include "script/script_parser.h"

namespace tavik {

// "" when a journal may hold the line (one the checker has passed), else
// why it may not.
std::string RefusedInJournal(const ScriptLine& line);

// The file that a journal's picture name stands for: the one of its file
// name in `folder`. A name with a folder part stands for the one of its
// file name there too (a session folder that moved); when there is none,
// or the one there is a link, `refused` says why and "" is returned.
std::string PictureInFolder(const std::string& name, const std::string& folder,
                            std::string& refused);

}  // namespace tavik
