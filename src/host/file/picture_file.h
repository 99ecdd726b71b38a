#pragma once
// Picture files. Reading takes only a regular file whose picture fits the
// budget of picture_budget.h, checked from its header before any pixel is
// decoded. Writing is atomic (atomic_file.h) and keeps the file's own format
// where Qt can write it and the format can hold the image.
#include <QByteArray>
#include <QImage>
#include <optional>
#include <string>

#include "core/message_sink.h"
#include "host/file/atomic_file.h"
#include "host/file/regular_file.h"
#include "host/picture_budget.h"

namespace tavik {

struct Picture {
  QImage image;       // as decoded
  QByteArray format;  // as Qt names it: "png", "jpeg", "gif", "bmp", ...
  FileStamp stamp;    // of the file that was read
  QByteArray bytes;   // the file's content, as read
};

// The most bytes a picture file may hold: room for the largest picture at
// 8 bytes a pixel, uncompressed, with its metadata.
constexpr int64_t kMaxFileBytes = kMaxPicturePixels * 8 + (int64_t{64} << 20);

// All of a file held open, from where it stands; `path` names it in messages.
QByteArray ReadOpenFile(int fd, const std::string& path);
// All of the regular file at path, or nothing when there is no file there.
// Raises as OpenRegularFile does for the rest.
std::optional<QByteArray> ReadFileIfPresent(const std::string& path);

// Raises FileNotFound, PermissionDenied, BadFile (not a regular file),
// OutOfMemory (over the budget, naming both sizes) or InvalidPicture.
Picture ReadPicture(const std::string& path);
QImage LoadPicture(const std::string& path);
// The picture in bytes once read from path (named in messages); no stamp.
Picture DecodePicture(const QByteArray& bytes, const std::string& path);

// Writes image to path in format, atomically. When that cannot keep the
// image (Qt does not write the format or fails to, or a grey or
// black-and-white format is given colours), a PNG is written beside the file
// instead, the file itself is left alone, and a note to the user says so.
// Returns the path written.
std::string SavePictureAtomically(const QImage& image, const std::string& path,
                                  const QByteArray& format, const FileOps& ops = {},
                                  MessageSink& notes = StandardErrorLines());

// Why writing image in format would not keep it, or "" when it would.
std::string WhyFormatLosesImage(const QByteArray& format, const QImage& image);

// The PNG beside a file that cannot be written in its own format:
// "dir/photo.gif" gives "dir/photo.tavik.png".
std::string FallbackPngPath(const std::string& path);
// Where the file name's suffix (".png") begins in path, or its length when
// the name has none.
size_t SuffixStart(const std::string& path);

// The file's bytes in format, made in memory; InvalidPicture if Qt fails.
// A PNG is made by png_file.h, smaller than Qt's.
QByteArray EncodePicture(const QImage& image, const QByteArray& format);

// Whether format is one of JPEG's names.
bool IsJpeg(const QByteArray& format);

}  // namespace tavik
