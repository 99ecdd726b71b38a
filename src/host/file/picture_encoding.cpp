/*
 * Chooses how a write-back is encoded from the lower-cased format name. In turn it tries the
 * format-specific encoders that reuse base's bytes, then falls back to EncodePicture. Only the
 * JPEG path also needs base's decoded image. The others use only the original bytes, which are
 * empty when base is null.
 */
#include "host/file/picture_encoding.h"

#include "core/run_error.h"
#include "host/file/bmp_file.h"
#include "host/file/jpeg_blocks.h"
#include "host/file/png_file.h"
#include "host/file/pnm_file.h"

namespace tavik {

namespace {

bool IsDeep(const QImage& image) {
  // Depth 64 covers the 16-bit-per-channel RGB formats; 16-bit grey has depth 16, so it is matched
  // by its format.
  return image.depth() == 64 || image.format() == QImage::Format_Grayscale16;
}

}  // namespace

QByteArray EncodeKeeping(const QImage& image, const QByteArray& format, const Picture* base,
                         const std::string& path, MessageSink& notes) {
  const QByteArray name = format.toLower();
  const QByteArray original = base ? base->bytes : QByteArray();
  if (IsJpeg(name) && base && !original.isEmpty()) {
    std::string why;
    if (std::optional<QByteArray> bytes = RewriteChangedBlocks(original, base->image, image, why))
      return *bytes;
    if (IsFourColourJpeg(original))
      throw RunError(errors::InvalidPicture,
                     "its CMYK blocks cannot be encoded anew (" + why + ")");
    notes.Note(path +
               " is encoded anew as a whole, at quality 95, since its untouched blocks "
               "cannot be kept: " +
               why);
    // Even when the whole image is encoded anew, the original's metadata is carried over by
    // WithMetadataOf.
    return WithMetadataOf(original, EncodePicture(image, name));
  }
  if (name == "png")
    return original.isEmpty() ? EncodePng(image) : EncodePngKeeping(image, original);
  // A PNM stays 16-bit only when both the image and the original file are deep; otherwise it falls
  // through to EncodePicture.
  if ((name == "pgm" || name == "ppm") && IsDeep(image) && IsDeepPnm(original))
    return EncodeDeepPnm(image, original);
  // EncodeBmpKeeping32 gets the first chance. When it yields nothing, a BMP with alpha still goes
  // to EncodeBmpWithAlpha and one without goes to EncodePicture.
  if (name == "bmp")
    if (std::optional<QByteArray> kept = EncodeBmpKeeping32(image, original)) return *kept;
  if (name == "bmp" && image.hasAlphaChannel()) return EncodeBmpWithAlpha(image, original);
  return EncodePicture(image, name);
}

}  // namespace tavik
