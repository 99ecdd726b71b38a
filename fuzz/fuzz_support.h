#pragma once
// What every fuzz target shares: Qt started offscreen and quiet, a private
// folder for the files a target writes, and the picture readers driven as
// a run drives them (read, paint a little, write back keeping the file).
#include <QByteArray>
#include <QByteArrayList>
#include <cstddef>
#include <cstdint>
#include <string>

namespace tavik::fuzz {

// Makes the application once, offscreen: widgets for the targets that
// run the windows, a plain GUI application for the rest. Qt's messages
// are dropped but fatal ones, which end the run as a crash.
void StartQt(bool widgets);

// A folder of this process's own, made once and removed at exit.
const std::string& WorkFolder();

// Writes bytes to path whole; false when it cannot.
bool WriteBytes(const std::string& path, const QByteArray& bytes);

inline QByteArray BytesOf(const uint8_t* data, size_t size) {
  return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

// Whether the picture in bytes is small enough to decode quickly, or so
// large that the budget refuses it before decoding: decoding pictures of
// millions of pixels would spend the fuzzer's time on memory instead of on
// parsing.
bool SmallEnoughToDecode(const QByteArray& bytes);
// Whether the picture in bytes tells its size and it is small enough to
// decode quickly: for a reader a run reaches only with a picture Qt has
// decoded, within the budget, and that checks no size itself.
bool KnownSmallSize(const QByteArray& bytes);

// bytes read as a picture file; when Qt takes them as a picture of
// one of `formats`, a few pixels are painted and the picture written back as a run
// writes it, keeping what the format keeps of the original. Refusals
// (RunError) are the expected answer to most inputs.
void ReadPaintWriteBack(const QByteArray& bytes, const QByteArrayList& formats);

}  // namespace tavik::fuzz
