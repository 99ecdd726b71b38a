#pragma once
// The picture of one file as it is on disk now, decoded again only when the
// file's stamp shows that it changed: the three channel fetches of one
// image read the file once, and split it into its colour planes once.
#include <QSize>
#include <array>
#include <optional>
#include <string>

#include "host/file/picture_file.h"
#include "host/image_planes.h"

namespace tavik {

class PictureCache {
 public:
  // The picture at path, its image as decoded (depth and alpha as the file
  // has them). Raises as ReadPicture does. The reference holds until the next call.
  const Picture& Read(const std::string& path);
  // Its size and format, without decoding an unchanged file again.
  QSize Size(const std::string& path);
  const QByteArray& Format() const { return picture_->format; }
  // The bytes of the file last read or remembered.
  const QByteArray& Bytes() const { return picture_->bytes; }
  // One channel of the picture at path. The colour planes, and alpha for a
  // picture with alpha, are split from one decode in one pass and each
  // handed out once; once all are out, the decoded image is let go rather
  // than kept beside them (a later look decodes the file again). Alpha of a
  // picture without is all 255.
  Plane PlaneOf(const std::string& path, Channel channel);
  // Whether the picture at path has an alpha channel, without decoding an
  // unchanged file again.
  bool HasAlpha(const std::string& path);
  // Takes image as the picture just written to path in format as bytes, so
  // that the next look needs no decode. Only for a format that gives back
  // exactly the pixels written; the file's stamp, taken now, tells of any
  // later change.
  void Remember(const std::string& path, const QImage& image, const QByteArray& format,
                const QByteArray& bytes);
  // The same for a picture whose pixels are not at hand: its size and alpha
  // are known at once, its pixels decoded on first need.
  void RememberUndecoded(const std::string& path, QSize size, bool alpha, const QByteArray& format,
                         const QByteArray& bytes);
  void Forget();

 private:
  bool Holds(const std::string& path) const;  // the file is unchanged since it was read

  std::string path_;
  std::optional<Picture> picture_;  // its image is null once let go
  QSize size_;
  bool alpha_ = false;                            // the picture has an alpha channel
  std::array<std::optional<Plane>, 4> channels_;  // split, not yet handed out
};

}  // namespace tavik
