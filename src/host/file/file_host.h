#pragma once
// The embedded host: answers every host call from a picture file or an
// image in memory, a paper, a wallpaper file name and a temporary folder.
//
// The image's planes are fetched from the image as it is now; the Set calls
// stage planes, which qrv_Refresh writes into the image at once (a picture
// file atomically, keeping its alpha, metadata and format). The first write
// keeps the file as this run found it as a backup beside it; a file someone
// else changed meanwhile is written over only as DecideOtherVersion says.
#include <QDateTime>
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "host/file/atomic_file.h"
#include "host/file/host_paper.h"
#include "host/host.h"
#include "host/host_image.h"

namespace tavik {

class FileHost : public HostApp {
 public:
  // A new white 640 x 480 image in memory, the built-in paper, no
  // wallpaper, the system's temporary folder.
  FileHost();
  ~FileHost() override;

  // The image: a new one in memory, a picture file, or a new white picture
  // written to a new file in folder (see ImageFile::CreateNew), whose path
  // is returned. A file that cannot be read, or a size over the budget, is
  // refused with a RunError and leaves the host as it was.
  void NewImage(int32_t width, int32_t height, uint8_t red = 255, uint8_t green = 255,
                uint8_t blue = 255);
  void BindToFile(const std::string& path, const FileOps& ops = {});
  std::string BindToNewFile(const std::string& folder, int32_t width, int32_t height,
                            const QDateTime& now = QDateTime::currentDateTime());
  // The same, as a new host.
  static std::unique_ptr<FileHost> BoundToFile(const std::string& path);
  static std::unique_ptr<FileHost> CreateNewFile(const std::string& folder, int32_t width = 800,
                                                 int32_t height = 600);
  // The picture file, or "" for an image in memory. It changes when the
  // image had to be written as a PNG beside a file of another format.
  std::string ImagePath() const { return image_->Path(); }
  std::string PictureName() const override;
  // Its image says what it did through the same voice.
  void SetMessages(MessageSink& sink) override;
  // The image changes size from now on; what fits stays, the rest is white.
  void Resize(int32_t width, int32_t height);

  void SetPaperGrain(int32_t width, int32_t height, uint64_t seed) {
    paper_.UseGrain(width, height, seed);
  }
  void SetPaperFile(const std::string& path) { paper_.UseFile(path); }
  void SetNoPaper() { paper_.UseNone(); }
  void SetWallpaper(const std::string& path) { wallpaper_ = path; }
  // The text returned as the temporary folder, kept exactly.
  void SetTempDir(const std::string& text) { tempDir_ = text; }

  std::string Qrv_GetTempDir() override;
  int32_t Qrv_GetPaperWidth() override { return paper_.Width(); }
  int32_t qrv_GetPaperHeight() override { return paper_.Height(); }
  Plane Qrv_GetPaper() override { return paper_.PaperPlane(); }
  int32_t Qrv_BufferWidth() override { return image_->Size().width(); }
  int32_t Qrv_BufferHeight() override { return image_->Size().height(); }
  Plane Qrv_GetRBuffer() override { return image_->PlaneOf(Channel::Red); }
  Plane Qrv_GetGBuffer() override { return image_->PlaneOf(Channel::Green); }
  Plane Qrv_GetBBuffer() override { return image_->PlaneOf(Channel::Blue); }
  Plane Qrv_GetABuffer() override { return image_->PlaneOf(Channel::Alpha); }
  bool HasAlpha() override { return image_->HasAlpha(); }
  // Shows the window it is handed; the mode is not used.
  void Qrv_SendFormObject(FormObject& form, int16_t& mode) override;
  // The first write makes the backup; nothing more to keep before a send.
  void Qrv_SaveUndo() override {}
  void Qrv_SetRbuffer(const Plane& plane) override;
  void Qrv_SetGbuffer(const Plane& plane) override;
  void Qrv_SetBbuffer(const Plane& plane) override;
  void Qrv_SetAbuffer(const Plane& plane) override;
  // Writes the staged planes into the image; colour channels not staged
  // since the last refresh are taken from the image as it is now, and alpha
  // not staged stays where the colours stay. Nothing staged, nothing
  // written.
  void qrv_Refresh() override;
  std::string Qrv_WallpaperFilename() override { return wallpaper_; }
  std::string TakePaintingKeptElsewhere() override { return std::exchange(keptElsewhere_, ""); }
  std::string ChangedByOthers() override;
  void DecideOtherVersion(OtherVersion choice) override;

 private:
  void Stage(Channel channel, const Plane& plane, const char* method);
  // The staged planes, those not staged fetched from the image into fetched.
  std::array<const Plane*, 3> StagedPlanes(std::array<Plane, 3>& fetched);
  void ReplaceImage(std::unique_ptr<HostImage> image);

  std::unique_ptr<HostImage> image_;
  std::array<std::optional<Plane>, 4> staged_;  // red, green, blue, alpha
  HostPaper paper_;
  std::string wallpaper_;
  std::optional<std::string> tempDir_;
  std::string keptElsewhere_;  // the PNG a send wrote beside a picture it could not write
};

}  // namespace tavik
