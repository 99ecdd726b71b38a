#pragma once
// Picture files. Reading takes only a regular file whose picture fits the
// budget of picture_budget.h, checked from its header before any pixel is
// decoded. Writing is atomic (atomic_file.h) and keeps the file's own format
// where Qt can write it and the format can hold the image.
#include <QByteArray>
#include <QImage>
#include <string>

#include "host/file/atomic_file.h"
#include "host/picture_budget.h"
#include "host/file/regular_file.h"

namespace tavik {

struct Picture {
  QImage image;       // as decoded
  QByteArray format;  // as Qt names it: "png", "jpeg", "gif", "bmp", ...
  FileStamp stamp;    // of the file that was read
};

// Raises FileNotFound, PermissionDenied, BadFile (not a regular file),
// OutOfMemory (over the budget, naming both sizes) or InvalidPicture.
Picture ReadPicture(const std::string& path);
QImage LoadPicture(const std::string& path);

// Writes image to path in format, atomically. When that cannot keep the
// image (Qt does not write the format or fails to, or a grey or
// black-and-white format is given colours), a PNG is written beside the file
// instead, the file itself is left alone, and standard error says so.
// Returns the path written.
std::string SavePictureAtomically(const QImage& image, const std::string& path,
                                  const QByteArray& format, const FileOps& ops = {});

// Why writing image in format would not keep it, or "" when it would.
std::string WhyFormatLosesImage(const QByteArray& format, const QImage& image);

// The PNG beside a file that cannot be written in its own format:
// "dir/photo.gif" gives "dir/photo.tavik.png".
std::string FallbackPngPath(const std::string& path);
// Where the file name's suffix (".png") begins in path, or its length when
// the name has none.
size_t SuffixStart(const std::string& path);

// The file's bytes in format, made in memory; InvalidPicture if Qt fails.
QByteArray EncodePicture(const QImage& image, const QByteArray& format);

}  // namespace tavik
