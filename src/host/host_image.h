#pragma once
// The image the file host holds: in memory (memory_image.h) or a picture
// file on disk (image_file.h).
#include <QSize>
#include <cstdint>
#include <optional>
#include <string>

#include "core/plane.h"
#include "host/host.h"
#include "host/image_planes.h"

namespace tavik {

class HostImage {
 public:
  virtual ~HostImage() = default;

  // The size now; raises when the image cannot be read.
  virtual QSize Size() = 0;
  // The size now, or nothing when the image cannot be read at the moment.
  virtual std::optional<QSize> SizeIfReadable() = 0;
  virtual Plane PlaneOf(Channel channel) = 0;
  // Whether the image has an alpha channel now; raises as Size() does.
  virtual bool HasAlpha() = 0;
  // Three whole planes of the image's size become its colours (InvalidCall
  // for another size), and an alpha plane, when given, its alpha. Without
  // one, alpha stays where the colours stay and a changed pixel is opaque.
  virtual void ReplaceColors(const Plane& red, const Plane& green, const Plane& blue,
                             const Plane* alpha = nullptr) = 0;
  // The image becomes width x height: what fits stays at the top left, the
  // rest is white.
  virtual void Resize(int32_t width, int32_t height) = 0;
  // The picture file holding the image, or "" for one in memory.
  virtual std::string Path() const { return ""; }
  // When writing these planes would replace a version of the image that
  // someone else saved since it was last read or written, a sentence
  // saying so; else "".
  virtual std::string ChangedByOthers(const Plane& /*red*/, const Plane& /*green*/,
                                      const Plane& /*blue*/, const Plane* /*alpha*/ = nullptr) {
    return "";
  }
  // What the next replaceColours does with such a version.
  virtual void DecideOtherVersion(OtherVersion /*choice*/) {}

  // Where the image's notes to the user go: its host's voice.
  void SetMessages(MessageSink& sink) { messages_ = &sink; }

 protected:
  MessageSink& Messages() const { return *messages_; }

 private:
  MessageSink* messages_ = &StandardErrorLines();
};

}  // namespace tavik
