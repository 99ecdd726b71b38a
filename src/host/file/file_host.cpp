/*
 * FileHost answers host calls from one HostImage, either an image in memory or a picture file,
 * swapped in by ReplaceImage. Plane reads go straight to that image, while the Set calls only
 * check a plane and hold it in staged_. qrv_Refresh then hands the staged planes, with unstaged
 * colours fetched fresh, to ReplaceColors and clears them. ChangedByOthers and DecideOtherVersion
 * sit between the staging and that refresh. Swapping or resizing the image drops everything
 * staged.
 */
#include "host/file/file_host.h"

#include <QDir>
#include <QFileInfo>

#include "host/file/image_file.h"
#include "host/file/memory_image.h"

namespace tavik {

namespace {

// Size of the white in-memory image the constructor starts with.
constexpr int32_t kDefaultWidth = 640;
constexpr int32_t kDefaultHeight = 480;

}  // namespace

FileHost::FileHost() { NewImage(kDefaultWidth, kDefaultHeight); }

FileHost::~FileHost() = default;

void FileHost::SetMessages(MessageSink& sink) {
  HostApp::SetMessages(sink);
  image_->SetMessages(sink);
}

void FileHost::ReplaceImage(std::unique_ptr<HostImage> image) {
  image_ = std::move(image);
  image_->SetMessages(Messages());
  // Staged planes were checked against the old image's size and content; kept, a refresh would
  // write them into the new one.
  for (auto& plane : staged_) plane.reset();
}

void FileHost::NewImage(int32_t width, int32_t height, uint8_t red, uint8_t green, uint8_t blue) {
  ReplaceImage(std::make_unique<MemoryImage>(width, height, red, green, blue));
}

void FileHost::BindToFile(const std::string& path, const FileOps& ops) {
  ReplaceImage(std::make_unique<ImageFile>(path, ops));
}

std::string FileHost::BindToNewFile(const std::string& folder, int32_t width, int32_t height,
                                    const QDateTime& now) {
  ReplaceImage(ImageFile::CreateNew(folder, width, height, now));
  // The path CreateNew settled on, which may carry a number when the first name was taken.
  return image_->Path();
}

std::unique_ptr<FileHost> FileHost::BoundToFile(const std::string& path) {
  auto host = std::make_unique<FileHost>();
  host->BindToFile(path);
  return host;
}

std::unique_ptr<FileHost> FileHost::CreateNewFile(const std::string& folder, int32_t width,
                                                  int32_t height) {
  auto host = std::make_unique<FileHost>();
  host->BindToNewFile(folder, width, height);
  return host;
}

void FileHost::Resize(int32_t width, int32_t height) {
  image_->Resize(width, height);
  // Planes staged at the old size no longer fit, so they are dropped.
  for (auto& plane : staged_) plane.reset();
}

std::string FileHost::PictureName() const {
  const std::string path = ImagePath();
  // An in-memory image has an empty path and takes the base name; "dir/photo.jpg" gives
  // "photo.jpg".
  return path.empty() ? HostApp::PictureName()
                      : QFileInfo(QString::fromStdString(path)).fileName().toStdString();
}

std::string FileHost::Qrv_GetTempDir() {
  // An empty text set by SetTempDir is returned as it is; only a never-set folder falls back to
  // the system's.
  return tempDir_ ? *tempDir_ : QDir::tempPath().toStdString();
}

void FileHost::Qrv_SendFormObject(FormObject& form, int16_t& /*mode*/) { form.ShowForm(); }

void FileHost::Qrv_SetRbuffer(const Plane& plane) { Stage(Channel::Red, plane, "Qrv_SetRbuffer"); }
void FileHost::Qrv_SetGbuffer(const Plane& plane) {
  Stage(Channel::Green, plane, "Qrv_SetGbuffer");
}
void FileHost::Qrv_SetBbuffer(const Plane& plane) { Stage(Channel::Blue, plane, "Qrv_SetBbuffer"); }
void FileHost::Qrv_SetAbuffer(const Plane& plane) {
  Stage(Channel::Alpha, plane, "Qrv_SetAbuffer");
}

void FileHost::Stage(Channel channel, const Plane& plane, const char* method) {
  // Names the Set call in error text, such as "The plane passed to Qrv_SetRbuffer".
  const std::string what = std::string("The plane passed to ") + method;
  // A file that cannot be read now has no size to hold the plane to;
  // qrv_Refresh checks again in any case.
  if (const std::optional<QSize> size = image_->SizeIfReadable())
    CheckPlaneFits(plane, *size, what);
  else CheckPlaneIsWhole(plane, what);
  // A second Set for the same channel replaces the plane staged before it.
  staged_[IndexOf(channel)] = plane;
}

// The returned pointers point into staged_ or into fetched, so fetched must outlive every use of
// them.
std::array<const Plane*, 3> FileHost::StagedPlanes(std::array<Plane, 3>& fetched) {
  std::array<const Plane*, 3> planes{};
  for (Channel channel : {Channel::Red, Channel::Green, Channel::Blue}) {
    const size_t i = IndexOf(channel);
    if (!staged_[i]) fetched[i] = image_->PlaneOf(channel);
    planes[i] = staged_[i] ? &*staged_[i] : &fetched[i];
  }
  return planes;
}

std::string FileHost::ChangedByOthers() {
  // Alpha staged alone still counts, and the three colours are then fetched from the image.
  if (!staged_[0] && !staged_[1] && !staged_[2] && !staged_[3]) return "";
  std::array<Plane, 3> fetched;
  const std::array<const Plane*, 3> planes = StagedPlanes(fetched);
  const std::optional<Plane>& alpha = staged_[IndexOf(Channel::Alpha)];
  // A null alpha makes the image compare and write the colours only.
  return image_->ChangedByOthers(*planes[0], *planes[1], *planes[2], alpha ? &*alpha : nullptr);
}

void FileHost::DecideOtherVersion(OtherVersion choice) {
  image_->DecideOtherVersion(choice);
  // Other choices keep the staged planes, so the next qrv_Refresh writes them as chosen.
  if (choice == OtherVersion::Cancel)
    for (auto& plane : staged_) plane.reset();
}

void FileHost::qrv_Refresh() {
  if (!staged_[0] && !staged_[1] && !staged_[2] && !staged_[3]) return;
  std::array<Plane, 3> fetched;
  const std::array<const Plane*, 3> planes = StagedPlanes(fetched);
  // A different path after ReplaceColors means the painting went to a new file beside the picture.
  const std::string pathBefore = image_->Path();
  const std::optional<Plane>& alpha = staged_[IndexOf(Channel::Alpha)];
  image_->ReplaceColors(*planes[0], *planes[1], *planes[2], alpha ? &*alpha : nullptr);
  // A format it cannot write, or a version someone else saved, kept as it is.
  if (image_->Path() != pathBefore) keptElsewhere_ = image_->Path();
  // Reached only when ReplaceColors returns; if it throws, the planes stay staged for another
  // refresh after DecideOtherVersion.
  for (auto& plane : staged_) plane.reset();
}

}  // namespace tavik
