#pragma once
// An image that is a picture file. Every look reads the file as it is on
// disk now (another program may have changed it; an unchanged file is not
// decoded again). Every change is written atomically, in the file's own
// format keeping what that format can keep of it (picture_encoding.h), else
// as a PNG beside it, which the image then lives in. Only pixels the
// painting changed are written: the rest keep their depth, alpha and
// values, and planes that change nothing leave the file untouched.
//
// The file's content as this run last read or wrote it is held: a file
// that differs from it now was saved by someone else, and is written over
// only when the user said so (DecideOtherVersion), its version kept as a
// backup; or it is left as it is and the painting saved beside it. Before
// the first write of the run, the file as the run first found it is kept as
// a backup (picture_backups.h). A write that is refused or fails leaves no
// file behind, backup included.
#include <QDateTime>
#include <QImage>
#include <array>
#include <memory>
#include <optional>

#include "host/file/atomic_file.h"
#include "host/file/picture_cache.h"
#include "host/file/plane_cells.h"
#include "host/file/regular_file.h"
#include "host/host_image.h"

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

  QSize Size() override;
  std::optional<QSize> SizeIfReadable() override;
  Plane PlaneOf(Channel channel) override;
  bool HasAlpha() override;
  // A file someone else changed raises ChangedByOthers unless the choice
  // for this write says what to do with it.
  void ReplaceColors(const Plane& red, const Plane& green, const Plane& blue,
                     const Plane* alpha = nullptr) override;
  void Resize(int32_t width, int32_t height) override;
  std::string Path() const override { return path_; }
  std::string ChangedByOthers(const Plane& red, const Plane& green, const Plane& blue,
                              const Plane* alpha = nullptr) override;
  void DecideOtherVersion(OtherVersion choice) override { decision_ = choice; }

  // "photo.png" -> "photo.backup.png"; "photo" -> "photo.backup".
  std::string BackupPath() const;

 private:
  // Prints of red, green, blue and alpha (when given).
  using Prints = std::array<std::optional<PlanePrint>, 4>;
  const Picture& Current();
  const Picture* CurrentIfReadable();
  bool SamePlanesAsLastSeen(const Prints& prints) const;
  bool WroteChangedCells(const Plane& red, const Plane& green, const Plane& blue,
                         const Prints& prints, const std::optional<QByteArray>& onDisk);
  // A version of the file to keep as a backup: its bytes and mode.
  struct Version {
    QByteArray bytes;
    FileMode mode;
  };
  void Overwrite(const Plane& red, const Plane& green, const Plane& blue, const Plane* alpha,
                 const std::optional<Version>& theirs);
  void SaveBesideTheirs(const Plane& red, const Plane& green, const Plane& blue,
                        const Plane* alpha);
  void Write(const QImage& image, const Picture* base, const std::optional<Version>& theirs);
  void Commit(const QByteArray& bytes, const std::optional<Version>& theirs);
  void WriteBeside(const QByteArray& bytes, const std::string& suffix);
  void KeepBackups(const std::optional<Version>& theirs);
  std::optional<Version> VersionOnDisk(const QByteArray& bytes) const;

  std::string path_;
  // The file as this run first found it, until its backup is made: held in
  // memory, since another program may rewrite the file in place.
  std::optional<Version> found_;
  // Prints of the planes last read from or written to the file: red,
  // green, blue, alpha; and the file's content each was read from or
  // written to.
  Prints lastSeen_;
  std::array<QByteArray, 4> seenIn_;
  QByteArray format_;  // of the file when last read or written
  QByteArray known_;   // the file's content as this run last read or wrote it
  OtherVersion decision_ = OtherVersion::Undecided;  // for the next write only
  PictureCache cache_;
  FileOps ops_;
};

}  // namespace tavik
