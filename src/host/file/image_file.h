#pragma once
// An image that is a picture file. Every look reads the file as it is on
// disk now (another program may have changed it; an unchanged file is not
// decoded again). Every change is written atomically, in the file's own
// format where that keeps the image, else as a PNG beside it, which the
// image then lives in. Only pixels the painting changed are written: the
// rest keep their depth, alpha and values, and planes that change nothing
// leave the file untouched. Before the first write of the run, the file as
// the run first found it is kept as backupPath().
#include <QDateTime>
#include <QImage>
#include <array>
#include <memory>

#include "host/file/atomic_file.h"
#include "host/host_image.h"
#include "host/file/picture_cache.h"
#include "host/file/regular_file.h"

namespace tavik {

class ImageFile : public HostImage {
 public:
  // Binds to a picture file, reading it once now: one that cannot be read
  // is refused at once.
  explicit ImageFile(const std::string& path, FileOps ops = {});

  // A new white image written to a file in folder that did not exist:
  // "tavik-YYYYMMDD-HHMMSS.png" at the time now, or with "-2", "-3", ...
  // before ".png" when that name is taken.
  static std::unique_ptr<ImageFile> CreateNew(const std::string& folder, int32_t width,
                                              int32_t height, const QDateTime& now);

  QSize size() override;
  std::optional<QSize> sizeIfReadable() override;
  Plane channel(Channel channel) override;
  bool hasAlpha() override;
  void replaceColours(const Plane& red, const Plane& green, const Plane& blue,
                      const Plane* alpha = nullptr) override;
  void resize(int32_t width, int32_t height) override;
  std::string path() const override { return path_; }

  // "photo.png" -> "photo.backup.png"; "photo" -> "photo.backup".
  std::string backupPath() const;

 private:
  const Picture& current();
  const Picture* currentIfReadable();
  void write(const QImage& image);
  void keepOriginal();

  std::string path_;
  // The file as this run first found it, held open until its backup is made.
  UniqueFd original_;
  bool backupMade_ = false;
  // Fingerprints of the planes last read from or written to the file: red,
  // green, blue, alpha.
  std::array<std::optional<size_t>, 4> lastSeen_;
  QByteArray format_;  // of the file when last read or written
  PictureCache cache_;
  FileOps ops_;
};

}  // namespace tavik
