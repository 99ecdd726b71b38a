/*
 * Keeps a picture file on disk as an editable image. Reads go through cache_, which current()
 * fills from path_ and which also sets format_. Writes go through write(), which saves in format_
 * and then clears cache_ so the next read sees the file as written. CreateNew makes a fresh white
 * PNG under a name not yet taken, and keepUndoState copies the file beside itself.
 */
#include "host/image_file.h"

#include <sys/stat.h>

#include <QPainter>
#include <cerrno>

#include "host/picture_budget.h"
#include "host/picture_file.h"
#include "host/regular_file.h"

namespace tavik {

namespace {

std::string NewFileName(const QDateTime& now, int attempt) {
  std::string name = "tavik-" + now.toString("yyyyMMdd-HHmmss").toStdString();
  // Attempt 1 gives "tavik-<stamp>.png" and attempt 2 gives "tavik-<stamp>-2.png", with the stamp
  // in yyyyMMdd-HHmmss.
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".png";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  // An empty folder leaves the bare name; "pics/" and "pics" both give "pics/name".
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool NameTaken(const std::string& path) {
  struct stat st {};
  // lstat does not follow links, so a link, even a broken one, counts as a taken name.
  return ::lstat(path.c_str(), &st) == 0;
}

void RequireFolder(const std::string& folder) {
  struct stat st {};
  const std::string action = "Cannot make a new picture in " + folder;
  if (::stat(folder.c_str(), &st) != 0) ThrowSystemError(errno, action);
  if (!S_ISDIR(st.st_mode)) throw RunError(errors::PathNotFound, action + ": it is not a folder");
}

QImage WhiteImage(int32_t width, int32_t height, QImage::Format format) {
  QImage image(width, height, format);
  // A null QImage here means the pixels could not be allocated.
  if (image.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while making a picture");
  image.fill(Qt::white);
  return image;
}

}  // namespace

ImageFile::ImageFile(const std::string& path, FileOps ops) : path_(path), ops_(ops) { current(); }

std::unique_ptr<ImageFile> ImageFile::CreateNew(const std::string& folder, int32_t width,
                                                int32_t height, const QDateTime& now) {
  CheckPictureSize(width, height, "The new picture");
  RequireFolder(folder);
  const QByteArray bytes = EncodePicture(WhiteImage(width, height, QImage::Format_RGB32), "png");
  // The bytes are encoded once and up to 10000 names are tried. A name that exists, or whose
  // commitIfAbsent returns false, moves on to the next attempt.
  constexpr int kMaxAttempts = 10000;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::string path = JoinPath(folder, NewFileName(now, attempt));
    if (NameTaken(path)) continue;
    AtomicFileWriter writer(path);
    writer.write(std::string_view(bytes.constData(), bytes.size()));
    if (writer.commitIfAbsent()) return std::make_unique<ImageFile>(path);
  }
  throw RunError(errors::DeviceIOError,
                 "Cannot make a new picture in " + folder + ": every name tried is taken");
}

const Picture& ImageFile::current() {
  const Picture& picture = cache_.read(path_);
  format_ = picture.format;
  return picture;
}

const Picture* ImageFile::currentIfReadable() {
  try {
    return &current();
  } catch (const RunError&) {
    return nullptr;
  }
}

QSize ImageFile::size() { return current().image.size(); }

std::optional<QSize> ImageFile::sizeIfReadable() {
  const Picture* picture = currentIfReadable();
  if (!picture) return std::nullopt;
  return picture->image.size();
}

Plane ImageFile::channel(Channel channel) { return ChannelPlane(current().image, channel); }

void ImageFile::replaceColours(const Plane& red, const Plane& green, const Plane& blue) {
  // A file that cannot be read now (gone, or half-written by another
  // program) is replaced: the planes are what the user painted.
  QImage alphaSource;
  // When the file reads, the planes must match its size and its image goes along as alphaSource.
  // Otherwise an empty QImage goes along and no size is checked.
  if (const Picture* picture = currentIfReadable()) {
    for (const Plane* plane : {&red, &green, &blue})
      CheckPlaneFits(*plane, picture->image.size(), "A colour plane");
    alphaSource = picture->image;
  }
  write(ImageFromPlanes(red, green, blue, alphaSource));
}

void ImageFile::keepUndoState() {
  // With no file there is nothing to keep, so no backup is written.
  if (!NameTaken(path_)) return;
  CopyFileAtomically(path_, backupPath(), ops_);
}

void ImageFile::resize(int32_t width, int32_t height) {
  CheckPictureSize(width, height, "The host's resized image");
  const Picture* old = currentIfReadable();
  const bool alpha = old && old->image.hasAlphaChannel();
  QImage image = WhiteImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (old) {
    QPainter painter(&image);
    // Source mode copies the old pixels, alpha included, rather than blending them onto the white.
    // Whatever lies beyond the new size is cut off.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, old->image);
  }
  write(image);
}

std::string ImageFile::backupPath() const {
  const size_t nameStart = path_.rfind('/') == std::string::npos ? 0 : path_.rfind('/') + 1;
  const size_t dot = path_.rfind('.');
  // "/a/pic.png" gives "/a/pic.backup.png". "/a/pic", "/a.b/pic" and ".hidden" have no dot after
  // the name's first character, so ".backup" is appended to them.
  if (dot == std::string::npos || dot <= nameStart) return path_ + ".backup";
  return path_.substr(0, dot) + ".backup" + path_.substr(dot);
}

void ImageFile::write(const QImage& image) {
  const std::string written = SavePictureAtomically(image, path_, format_, ops_);
  // When the picture was saved under another path, the object follows that path and treats it as
  // PNG from then on.
  if (written != path_) {
    path_ = written;
    format_ = "png";
  }
  cache_.forget();
}

}  // namespace tavik
