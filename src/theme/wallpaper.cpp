/*
 * Turns a decoded picture into the tile kept for the run and fills that tile from the file the
 * host names. Failures come back as text instead of exceptions.
 */
#include "theme/wallpaper.h"

#include <exception>

#include "host/file/picture_file.h"
#include "host/host.h"

namespace tavik {

void WallpaperImage::SetPicture(const QImage& picture) {
  if (picture.width() <= 0 || picture.height() <= 0) return Clear();
  picture_ = picture.convertToFormat(picture.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied
                                                               : QImage::Format_RGB32);
}

std::string LoadWallpaper(HostApp& host, WallpaperImage& Image1) {
  Image1.Clear();
  try {
    const std::string path = host.Qrv_WallpaperFilename();
    if (path.empty()) return "the host names no wallpaper";
    Image1.SetPicture(LoadPicture(path));
    // SetPicture clears on a zero-size picture and does not throw, so this check is the only place
    // that case is told apart.
    if (!Image1.HasPicture()) return path + " holds a picture of size 0";
    return "";
  } catch (const std::exception& error) {  // Image1 was cleared before anything could fail
    return error.what();
  } catch (...) {
    return "the wallpaper could not be loaded";
  }
}

}  // namespace tavik
