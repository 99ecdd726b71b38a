/*
 * Reads picture files into memory and writes them back. Reading opens a regular file and takes its
 * bytes under a size cap in ReadOpenFile. ReadPixels then checks the format, the PNG chunk bounds
 * and the header's size against the budget before any decode, and treats decoder warnings of
 * damage as failure. Writing asks WhyFormatLosesImage whether the format can hold the image and
 * encodes it in memory. On any reason not to, it writes a PNG at FallbackPngPath and leaves the
 * file untouched.
 */
#include "host/file/picture_file.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QStringList>
#include <unistd.h>

#include <cerrno>

#include "host/file/png_file.h"
#include "host/file/pnm_file.h"

namespace tavik {

namespace {

// A lossy picture is written only where the painting changed it, but then
// at a quality that loses little more.
constexpr int kLossyQuality = 95;

// Qt's own decode limit, in MiB: room for the budget at 8 bytes a pixel
// (16-bit channels). It is a second guard only, since an environment
// variable can lift it; the budget is checked before decoding.
constexpr int kDecodeLimitMiB = static_cast<int>(kMaxPicturePixels * 8 >> 20);

// The decoders' own warnings about damaged data, gathered while a picture
// is decoded: Qt reports a truncated or corrupt JPEG only this way, filling
// the missing part with grey.
class DamageReports {
 public:
  // The handler in place before is kept, so every message that is not a damage report still
  // reaches it.
  DamageReports() {
    previous_ = qInstallMessageHandler(&DamageReports::Take);
    reports_ = this;
  }
  ~DamageReports() {
    qInstallMessageHandler(previous_);
    reports_ = nullptr;
  }
  DamageReports(const DamageReports&) = delete;
  DamageReports& operator=(const DamageReports&) = delete;
  const QStringList& Found() const { return found_; }

 private:
  static bool TellsOfDamage(const QString& text) {
    // "Corrupt JPEG data: N extraneous bytes before marker" is common in
    // sound files from some cameras and costs no pixel.
    return (text.startsWith("Corrupt JPEG data") && !text.contains("extraneous bytes")) ||
           text.startsWith("Premature end of JPEG file");
  }
  static void Take(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    // Only warnings are examined. A damage report is swallowed rather than printed, and kept for
    // the failure raised after the decode.
    if (reports_ && type == QtWarningMsg && TellsOfDamage(text)) {
      reports_->found_ << text;
      return;
    }
    if (reports_ && reports_->previous_) reports_->previous_(type, context, text);
  }

  static inline DamageReports* reports_ = nullptr;  // the one decode under way
  QtMessageHandler previous_ = nullptr;
  QStringList found_;
};

QImage ReadPixels(const QByteArray& bytes, const std::string& path, QByteArray& format) {
  // The limit is set before each read because it is a process-wide setting of QImageReader.
  QImageReader::setAllocationLimit(kDecodeLimitMiB);
  QBuffer device;
  device.setData(bytes);
  device.open(QIODevice::ReadOnly);
  QImageReader reader(&device);
  reader.setAutoTransform(false);  // pixels stay where the file has them, for writing back
  if (!reader.canRead())
    throw RunError(errors::InvalidPicture,
                   "Cannot read " + path + ": it is not a picture in a format this program reads");
  // Checked before decoding, so a PNG with a truncated chunk is refused rather than decoded
  // partly.
  if (PngChunkRunsPastEnd(bytes))
    throw RunError(errors::InvalidPicture,
                   "Cannot read " + path +
                       ": the picture is damaged (a chunk runs past the end of the file); it is "
                       "left as it was");
  // The size comes from the header, so the budget is checked before any pixel memory is allocated.
  const QSize size = reader.size();
  if (!size.isValid())
    throw RunError(errors::InvalidPicture,
                   "Cannot read " + path + ": its size cannot be told before decoding it");
  CheckPictureSize(size.width(), size.height(), path);
  format = reader.format();
  // Qt narrows 16-bit samples to 8 bits: such files are read here.
  if (IsDeepPnm(bytes)) return DecodeDeepPnm(bytes, path);
  QImage image;
  // Created just before the read, so only this decode's warnings are gathered. Leaving scope
  // restores the previous handler, also when an error is thrown.
  const DamageReports damage;
  if (!reader.read(&image))
    throw RunError(errors::InvalidPicture,
                   "Cannot read " + path + ": " + reader.errorString().toStdString());
  if (!damage.Found().isEmpty())
    throw RunError(errors::InvalidPicture, "Cannot read " + path + ": the picture is damaged (" +
                                               damage.Found().first().toStdString() +
                                               "); it is left as it was");
  // Checked again after the decode because the decoded image may be larger than its header said.
  CheckPictureSize(image.width(), image.height(), path);  // a header that told less
  return image;
}

bool AllBlackOrWhite(const QImage& image) {
  // ARGB32 makes every pixel one 32-bit word, and the mask drops alpha. Transparent black (0) and
  // opaque white pass, while grey 0x808080 fails.
  const QImage pixels = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < pixels.height(); ++y) {
    const auto* row = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = 0; x < pixels.width(); ++x) {
      const QRgb p = row[x] & 0xFFFFFF;
      if (p != 0 && p != 0xFFFFFF) return false;
    }
  }
  return true;
}

}  // namespace

QByteArray ReadOpenFile(int fd, const std::string& path) {
  QByteArray bytes;
  char chunk[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, chunk, sizeof chunk);
    // A read interrupted by a signal is retried; any other failure raises with errno.
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) ThrowSystemError(errno, "Cannot read " + path);
    if (got == 0) return bytes;
    // Checked before appending, so the buffer never grows past kMaxFileBytes. The message states
    // the cap in MiB.
    if (bytes.size() + got > kMaxFileBytes)
      throw RunError(errors::OutOfMemory, "Cannot read " + path + ": the file is larger than " +
                                              std::to_string(kMaxFileBytes >> 20) +
                                              " MiB, more than any picture this program takes in");
    bytes.append(chunk, got);
  }
}

std::optional<QByteArray> ReadFileIfPresent(const std::string& path) {
  UniqueFd fd;
  try {
    fd = OpenRegularFile(path);
  } catch (const RunError& error) {
    // Only a missing file becomes nothing. Permission and not-a-regular-file errors still
    // propagate.
    if (error.Number() == errors::FileNotFound) return std::nullopt;
    throw;
  }
  return ReadOpenFile(fd.Get(), path);
}

Picture ReadPicture(const std::string& path) {
  FileStamp stamp;
  // The stamp is taken when the file is opened, before its bytes are read, and is attached only
  // after a successful decode.
  const UniqueFd fd = OpenRegularFile(path, &stamp);
  Picture picture = DecodePicture(ReadOpenFile(fd.Get(), path), path);
  picture.stamp = stamp;
  return picture;
}

Picture DecodePicture(const QByteArray& bytes, const std::string& path) {
  Picture picture;
  picture.bytes = bytes;
  picture.image = ReadPixels(bytes, path, picture.format);
  return picture;
}

QImage LoadPicture(const std::string& path) { return ReadPicture(path).image; }

std::string WhyFormatLosesImage(const QByteArray& format, const QImage& image) {
  const QByteArray name = format.toLower();
  // An empty reason means the image is kept, so an unknown format must return a non-empty one.
  if (name.isEmpty()) return "its format is not known";
  if (!QImageWriter::supportedImageFormats().contains(name))
    return "this program cannot write " + name.toUpper().toStdString() + " files";
  // Grey-only formats refuse colour, and PBM and XBM further need pure black and white; e.g. a 300
  // x 200 ICO fails on the size test.
  if ((name == "pgm" || name == "pbm" || name == "xbm") && !image.allGray())
    return "a " + name.toUpper().toStdString() + " file holds no colours";
  if ((name == "pbm" || name == "xbm") && !AllBlackOrWhite(image))
    return "a " + name.toUpper().toStdString() + " file holds only black and white";
  if ((name == "ico" || name == "cur") && (image.width() > 256 || image.height() > 256))
    return "an icon holds at most 256 x 256 pixels";
  return "";
}

size_t SuffixStart(const std::string& path) {
  // The dot must come after the last slash, so a dot in a folder name is not a suffix. In
  // "dir/.hidden" the dot is the name's first character, and the whole length is returned.
  const size_t nameStart = path.rfind('/') == std::string::npos ? 0 : path.rfind('/') + 1;
  const size_t dot = path.rfind('.');
  return dot != std::string::npos && dot > nameStart ? dot : path.size();
}

std::string FallbackPngPath(const std::string& path) {
  // "photo" has no suffix and gives "photo.tavik.png".
  return path.substr(0, SuffixStart(path)) + ".tavik.png";
}

bool IsJpeg(const QByteArray& format) {
  const QByteArray name = format.toLower();
  return name == "jpeg" || name == "jpg";
}

QByteArray EncodePicture(const QImage& image, const QByteArray& format) {
  // PNG is built by the program's own encoder, never by Qt's writer.
  if (format.toLower() == "png") return EncodePng(image);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (IsJpeg(format) || format == "webp") writer.setQuality(kLossyQuality);
  if (!writer.write(image))
    throw RunError(errors::InvalidPicture, "Cannot make a " + format.toUpper().toStdString() +
                                               " picture: " + writer.errorString().toStdString());
  return bytes;
}

std::string SavePictureAtomically(const QImage& image, const std::string& path,
                                  const QByteArray& format, const FileOps& ops,
                                  MessageSink& notes) {
  std::string whyNot = WhyFormatLosesImage(format, image);
  QByteArray bytes;
  if (whyNot.empty()) {
    try {
      bytes = EncodePicture(image, format.toLower());
    } catch (const RunError& error) {  // e.g. an icon larger than icons may be
      // An encoding failure becomes a reason to fall back, just like a failed format check.
      whyNot = error.Text();
    }
  }
  std::string target = whyNot.empty() ? path : FallbackPngPath(path);
  // The fallback PNG goes through EncodePng. If that also fails it throws before anything is
  // written.
  if (!whyNot.empty()) bytes = EncodePicture(image, "png");
  WriteFileAtomically(target, std::string_view(bytes.constData(), bytes.size()), ops);
  if (!whyNot.empty())
    notes.Note(path + " is left as it was (" + whyNot + "); the image is saved as " + target);
  return target;
}

}  // namespace tavik
