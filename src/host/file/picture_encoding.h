#pragma once
// The bytes a write-back puts in a picture file, keeping what the file's
// format can keep of the version it replaces: a JPEG's untouched blocks and
// markers (jpeg_blocks.h), a PNG's metadata chunks (png_file.h), a BMP's
// alpha (bmp_file.h), a PNM's 16-bit depth and header (pnm_file.h).
#include <QByteArray>
#include <QImage>
#include <string>

#include "core/message_sink.h"
#include "host/file/picture_file.h"

namespace tavik {

// image in format, over `base` (the picture the image was merged into, or
// nullptr when there is none). A JPEG whose blocks cannot be kept is
// encoded whole, and a note to the user says so naming path; but a CMYK
// one raises InvalidPicture, since a whole new encoding would not be CMYK.
QByteArray EncodeKeeping(const QImage& image, const QByteArray& format, const Picture* base,
                         const std::string& path, MessageSink& notes);

}  // namespace tavik
