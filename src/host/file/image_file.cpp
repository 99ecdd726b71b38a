#include "host/file/image_file.h"

#include <sys/stat.h>

#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <functional>
#include <string_view>

#include "host/picture_budget.h"
#include "host/file/picture_file.h"
#include "host/picture_merge.h"
#include "host/file/regular_file.h"

namespace tavik {

namespace {

std::string NewFileName(const QDateTime& now, int attempt) {
  std::string name = "tavik-" + now.toString("yyyyMMdd-HHmmss").toStdString();
  if (attempt > 1) name += "-" + std::to_string(attempt);
  return name + ".png";
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  return folder.back() == '/' ? folder + name : folder + "/" + name;
}

bool NameTaken(const std::string& path) {
  struct stat st {};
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
  if (image.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while making a picture");
  image.fill(Qt::white);
  return image;
}

size_t Fingerprint(const Plane& plane) {
  return std::hash<std::string_view>{}(std::string_view(
      reinterpret_cast<const char*>(plane.bytes.data()), plane.bytes.size()));
}

}  // namespace

ImageFile::ImageFile(const std::string& path, FileOps ops) : path_(path), ops_(ops) {
  RemoveStaleTemporaries(path_);
  RemoveStaleTemporaries(backupPath());
  current();
  keepOriginal();
}

// Held open, the file as found stays readable after an atomic write has
// replaced it under its name.
void ImageFile::keepOriginal() {
  try {
    original_ = OpenRegularFile(path_);
  } catch (const RunError&) {
    original_ = UniqueFd();  // it went since it was read: nothing to keep
  }
}

std::unique_ptr<ImageFile> ImageFile::CreateNew(const std::string& folder, int32_t width,
                                                int32_t height, const QDateTime& now) {
  CheckPictureSize(width, height, "The new picture");
  RequireFolder(folder);
  const QByteArray bytes = EncodePicture(WhiteImage(width, height, QImage::Format_RGB32), "png");
  constexpr int kMaxAttempts = 10000;
  for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
    const std::string path = JoinPath(folder, NewFileName(now, attempt));
    if (NameTaken(path)) continue;
    AtomicFileWriter writer(path);
    writer.write(std::string_view(bytes.constData(), bytes.size()));
    if (!writer.commitIfAbsent()) continue;
    auto image = std::make_unique<ImageFile>(path);
    image->original_ = UniqueFd();  // made by this run: nothing to back up
    return image;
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

QSize ImageFile::size() {
  const QSize size = cache_.size(path_);
  format_ = cache_.format();
  return size;
}

std::optional<QSize> ImageFile::sizeIfReadable() {
  try {
    return size();
  } catch (const RunError&) {
    return std::nullopt;
  }
}

Plane ImageFile::channel(Channel channel) {
  Plane plane = cache_.channel(path_, channel);
  format_ = cache_.format();
  lastSeen_[IndexOf(channel)] = Fingerprint(plane);
  return plane;
}

bool ImageFile::hasAlpha() {
  const bool alpha = cache_.hasAlpha(path_);
  format_ = cache_.format();
  return alpha;
}

void ImageFile::replaceColours(const Plane& red, const Plane& green, const Plane& blue,
                               const Plane* alpha) {
  // Planes as they were read or last written change nothing, even where
  // another program has rewritten the file since.
  std::array<std::optional<size_t>, 4> prints = {Fingerprint(red), Fingerprint(green),
                                                 Fingerprint(blue), std::nullopt};
  if (alpha) prints[3] = Fingerprint(*alpha);
  const bool seen = alpha ? prints == lastSeen_
                          : std::equal(prints.begin(), prints.begin() + 3, lastSeen_.begin());
  if (seen) return;
  // A file that cannot be read now (gone, or half-written by another
  // program) is replaced: the planes are what the user painted.
  if (const Picture* picture = currentIfReadable()) {
    for (const Plane* plane : {&red, &green, &blue, alpha})
      if (plane) CheckPlaneFits(*plane, picture->image.size(), "A plane of the painting");
    if (std::optional<QImage> merged = MergePainting(picture->image, red, green, blue, alpha))
      write(*merged);
  } else {
    write(ImageFromPlanes(red, green, blue, alpha));
  }
  lastSeen_ = prints;  // without an alpha plane, the file's alpha is not known now
}

void ImageFile::resize(int32_t width, int32_t height) {
  CheckPictureSize(width, height, "The host's resized image");
  const Picture* old = currentIfReadable();
  const bool alpha = old && old->image.hasAlphaChannel();
  QImage image = WhiteImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (old) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, old->image);
  }
  write(image);
}

std::string ImageFile::backupPath() const {
  const size_t suffix = SuffixStart(path_);
  return path_.substr(0, suffix) + ".backup" + path_.substr(suffix);
}

void ImageFile::write(const QImage& image) {
  // The backup comes first: without it the file as found would be lost.
  if (!backupMade_ && original_.valid()) {
    CopyOpenFileAtomically(original_.get(), path_, backupPath(), ops_);
    backupMade_ = true;
    original_ = UniqueFd();
  }
  const std::string written = SavePictureAtomically(image, path_, format_, ops_);
  if (written != path_) {
    path_ = written;
    format_ = "png";
  }
  // A PNG reads back as written: the next send merges into it undecoded.
  if (format_.toLower() == "png")
    cache_.remember(path_, image, format_);
  else
    cache_.forget();
}

}  // namespace tavik
