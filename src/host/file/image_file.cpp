#include "host/file/image_file.h"

#include <sys/stat.h>

#include <QPainter>
#include <algorithm>
#include <cerrno>
#include <string_view>
#include <utility>

#include "host/file/jpeg_blocks.h"
#include "host/file/picture_backups.h"
#include "host/file/picture_encoding.h"
#include "host/file/picture_file.h"
#include "host/file/png_file.h"
#include "host/file/regular_file.h"
#include "host/picture_budget.h"
#include "host/picture_merge.h"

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

std::array<std::optional<PlanePrint>, 4> PrintsOf(const Plane& red, const Plane& green,
                                                  const Plane& blue, const Plane* alpha) {
  return {PrintOf(red), PrintOf(green), PrintOf(blue),
          alpha ? std::optional<PlanePrint>(PrintOf(*alpha)) : std::nullopt};
}

// "dir/photo.jpg", ".jpg", 1 -> "dir/photo.tavik.jpg"; 2 -> "dir/photo.tavik-2.jpg".
std::string BesidePath(const std::string& path, const std::string& suffix, int number) {
  const std::string stem = path.substr(0, SuffixStart(path)) + ".tavik";
  return (number > 1 ? stem + "-" + std::to_string(number) : stem) + suffix;
}

// The mode and owner a file beside the picture takes: the picture's.
FileMode ModeBeside(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return PrivateFileMode();
  return FileMode{st.st_mode & 0777, st.st_uid, st.st_gid};
}

}  // namespace

ImageFile::ImageFile(const std::string& path, FileOps ops) : path_(path), ops_(std::move(ops)) {
  RemoveStaleTemporaries(path_);
  RemoveStaleTemporaries(BackupPath());
  known_ = Current().bytes;
  found_ = VersionOnDisk(known_);
}

// bytes read from the file now, with its mode; nothing when it went.
std::optional<ImageFile::Version> ImageFile::VersionOnDisk(const QByteArray& bytes) const {
  struct stat st {};
  if (::stat(path_.c_str(), &st) != 0) return std::nullopt;
  return Version{bytes, FileMode{st.st_mode & 07777, st.st_uid, st.st_gid}};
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
    writer.Write(std::string_view(bytes.constData(), bytes.size()));
    if (!writer.CommitIfAbsent()) continue;
    auto image = std::make_unique<ImageFile>(path);
    image->found_.reset();  // made by this run: nothing to back up
    return image;
  }
  throw RunError(errors::DeviceIOError,
                 "Cannot make a new picture in " + folder + ": every name tried is taken");
}

const Picture& ImageFile::Current() {
  const Picture& picture = cache_.Read(path_);
  format_ = picture.format;
  return picture;
}

const Picture* ImageFile::CurrentIfReadable() {
  try {
    return &Current();
  } catch (const RunError&) {
    return nullptr;
  }
}

QSize ImageFile::Size() {
  const QSize size = cache_.Size(path_);
  format_ = cache_.Format();
  return size;
}

std::optional<QSize> ImageFile::SizeIfReadable() {
  try {
    return Size();
  } catch (const RunError&) {
    return std::nullopt;
  }
}

Plane ImageFile::PlaneOf(Channel channel) {
  Plane plane = cache_.PlaneOf(path_, channel);
  format_ = cache_.Format();
  known_ = cache_.Bytes();
  lastSeen_[IndexOf(channel)] = PrintOf(plane);
  seenIn_[IndexOf(channel)] = known_;
  return plane;
}

bool ImageFile::HasAlpha() {
  const bool alpha = cache_.HasAlpha(path_);
  format_ = cache_.Format();
  return alpha;
}

// Without an alpha plane only the colours are compared: the file's alpha
// then stays where the colours stay.
bool ImageFile::SamePlanesAsLastSeen(const Prints& prints) const {
  return prints[3] ? prints == lastSeen_
                   : std::equal(prints.begin(), prints.begin() + 3, lastSeen_.begin());
}

// A file that cannot be read is judged by its bytes too: garbage or
// another format put in the picture's place is someone's version. A file
// that is gone is no one's.
std::string ImageFile::ChangedByOthers(const Plane& red, const Plane& green, const Plane& blue,
                                       const Plane* alpha) {
  if (SamePlanesAsLastSeen(PrintsOf(red, green, blue, alpha))) return "";
  std::optional<QByteArray> now;
  try {
    now = ReadFileIfPresent(path_);
  } catch (const RunError&) {
    return "";  // the write says what is wrong
  }
  if (!now || *now == known_) return "";
  return NameOf(path_) + " has changed on disk since Tavik last read or wrote it: another "
                         "program, or another Tavik, saved it";
}

void ImageFile::ReplaceColors(const Plane& red, const Plane& green, const Plane& blue,
                              const Plane* alpha) {
  const OtherVersion decision = std::exchange(decision_, OtherVersion::Undecided);
  // Planes as they were read or last written change nothing, even where
  // another program has rewritten the file since.
  Prints prints = PrintsOf(red, green, blue, alpha);
  if (SamePlanesAsLastSeen(prints) || decision == OtherVersion::Cancel) return;
  const std::optional<QByteArray> onDisk = ReadFileIfPresent(path_);
  const bool theirs = onDisk && *onDisk != known_;
  if (theirs && decision == OtherVersion::Undecided)
    throw RunError(errors::ChangedByOthers,
                   "Cannot write " + path_ +
                       ": it has changed on disk since Tavik last read or "
                       "wrote it, and nobody said to write over it; it is left as it was");
  if (theirs && decision == OtherVersion::KeepTheirs) SaveBesideTheirs(red, green, blue, alpha);
  else if (theirs || alpha || !WroteChangedCells(red, green, blue, prints, onDisk))
    Overwrite(red, green, blue, alpha, theirs ? VersionOnDisk(*onDisk) : std::nullopt);
  lastSeen_ = std::move(prints);  // without alpha, the file's is not known now
  seenIn_.fill(known_);
}

// A JPEG in three colours, on disk as the run last read or wrote it and
// painted in its colours alone: the MCUs holding cells whose print changed
// since then are encoded anew from the planes, the rest kept, and nothing
// is decoded but the file's coefficients. False where that cannot be; the
// merge into the decoded picture writes it then.
bool ImageFile::WroteChangedCells(const Plane& red, const Plane& green, const Plane& blue,
                                  const Prints& prints, const std::optional<QByteArray>& onDisk) {
  if (!IsJpeg(format_.toLower()) || !onDisk) return false;
  for (size_t i = 0; i < 3; ++i)
    if (!lastSeen_[i] || lastSeen_[i]->width != prints[i]->width ||
        lastSeen_[i]->height != prints[i]->height || seenIn_[i] != *onDisk)
      return false;
  const CellMap cells = ChangedCells({&*prints[0], &*prints[1], &*prints[2]},
                                     {&*lastSeen_[0], &*lastSeen_[1], &*lastSeen_[2]});
  std::string why;
  const std::optional<QByteArray> bytes =
      RewriteChangedCells(*onDisk, {&red, &green, &blue}, cells, why);
  if (!bytes) return false;
  if (*bytes != *onDisk) Commit(*bytes, std::nullopt);
  cache_.RememberUndecoded(path_, QSize(red.width, red.height), false, format_, *bytes);
  return true;
}

// The painting merged into the file on disk: untouched pixels keep it as it
// is. A file that cannot be read now (gone, or not a picture any more) is
// replaced by the planes, which are what the user painted.
// theirs: another's version, kept as a backup before it is replaced.
void ImageFile::Overwrite(const Plane& red, const Plane& green, const Plane& blue,
                          const Plane* alpha, const std::optional<Version>& theirs) {
  const Picture* picture = CurrentIfReadable();
  if (!picture) {
    Write(ImageFromPlanes(red, green, blue, alpha), nullptr, theirs);
    return;
  }
  for (const Plane* plane : {&red, &green, &blue, alpha})
    if (plane) CheckPlaneFits(*plane, picture->image.size(), "A plane of the painting");
  if (std::optional<QImage> merged = MergePainting(picture->image, red, green, blue, alpha))
    Write(*merged, picture, theirs);
  else known_ = picture->bytes;  // it already shows the painting
}

// The painting merged into the version this run knew, saved as a new file
// beside theirs, which the image lives in from now on.
void ImageFile::SaveBesideTheirs(const Plane& red, const Plane& green, const Plane& blue,
                                 const Plane* alpha) {
  const Picture known = DecodePicture(known_, path_);
  for (const Plane* plane : {&red, &green, &blue, alpha})
    if (plane) CheckPlaneFits(*plane, known.image.size(), "A plane of the painting");
  const QImage image = MergePainting(known.image, red, green, blue, alpha).value_or(known.image);
  if (!WhyFormatLosesImage(known.format, image).empty()) {
    WriteBeside(EncodePng(image), ".png");
    format_ = "png";
    return;
  }
  WriteBeside(EncodeKeeping(image, known.format, &known, path_, Messages()),
              path_.substr(SuffixStart(path_)));
  format_ = known.format;
}

std::string ImageFile::BackupPath() const { return OriginalBackupPath(path_); }

void ImageFile::Resize(int32_t width, int32_t height) {
  CheckPictureSize(width, height, "The host's resized image");
  const Picture* old = CurrentIfReadable();
  const bool alpha = old && old->image.hasAlphaChannel();
  QImage image = WhiteImage(width, height, alpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
  if (old) {
    QPainter painter(&image);
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(0, 0, old->image);
  }
  Write(image, nullptr, std::nullopt);
}

// The new file is made and filled first, then the backups, then it takes
// the picture's name: a write refused or failed on the way leaves nothing.
// theirs: another's version, to keep as a backup too.
void ImageFile::Write(const QImage& image, const Picture* base,
                      const std::optional<Version>& theirs) {
  std::string whyNot = WhyFormatLosesImage(format_, image);
  QByteArray bytes;
  if (whyNot.empty()) {
    try {
      bytes = EncodeKeeping(image, format_, base, path_, Messages());
    } catch (const RunError& error) {  // e.g. an icon larger than icons may be
      whyNot = error.Text();
    }
  }
  if (!whyNot.empty()) {
    const std::string picture = path_;
    WriteBeside(EncodePng(image), ".png");
    format_ = "png";
    Messages().Note(picture + " is left as it was (" + whyNot + "); the image is saved as " +
                    path_);
    return;
  }
  Commit(bytes, theirs);
  // A PNG reads back as written: the next send merges into it undecoded.
  if (format_.toLower() == "png") cache_.Remember(path_, image, format_, bytes);
  else cache_.Forget();
}

void ImageFile::Commit(const QByteArray& bytes, const std::optional<Version>& theirs) {
  AtomicFileWriter writer(path_, ops_);
  writer.Write(std::string_view(bytes.constData(), bytes.size()));
  KeepBackups(theirs);
  writer.Commit();
  known_ = bytes;
}

void ImageFile::KeepBackups(const std::optional<Version>& theirs) {
  const auto keep = [this](const Version& version) {
    KeepBackup(std::string_view(version.bytes.constData(), version.bytes.size()), version.mode,
               path_, ops_);
  };
  // The file as found comes first: without it that version would be lost.
  if (found_) {
    keep(*found_);
    found_.reset();
  }
  if (theirs) keep(*theirs);
}

// A new name is taken, never an existing file: "photo.tavik.jpg", else
// "photo.tavik-2.jpg", ...
void ImageFile::WriteBeside(const QByteArray& bytes, const std::string& suffix) {
  constexpr int kAttempts = 1000;
  for (int number = 1; number <= kAttempts; ++number) {
    const std::string target = BesidePath(path_, suffix, number);
    if (NameTaken(target)) continue;
    AtomicFileWriter writer(target, ModeBeside(path_), ops_);
    writer.Write(std::string_view(bytes.constData(), bytes.size()));
    if (!writer.CommitIfAbsent()) continue;
    path_ = target;
    known_ = bytes;
    found_.reset();  // made by this run: nothing to back up
    cache_.Forget();
    return;
  }
  throw RunError(errors::DeviceIOError,
                 "Cannot save the painting beside " + path_ + ": every name tried is taken");
}

}  // namespace tavik
