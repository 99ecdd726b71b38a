#include "host/file/picture_cache.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include "host/image_planes.h"

namespace tavik {

namespace {

QImage Picture5x4(int shade) {
  QImage image(5, 4, QImage::Format_ARGB32);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x)
      image.setPixel(x, y, qRgba(shade + x, shade + 9 * y, 250 - shade - x * y, 40 * y + x));
  return image;
}

// Channels asked in any order and any number of times, also after the
// decoded picture was let go, and after the file changed on disk: each is
// the channel of the file as it is now.
TEST(PictureCacheTest, EveryChannelIsTheFilesAsItIsNowWhateverTheOrder) {
  QTemporaryDir folder;
  const std::string path = folder.filePath("p.png").toStdString();
  ASSERT_TRUE(Picture5x4(10).save(QString::fromStdString(path)));
  const Channel order[] = {Channel::Red,  Channel::Green, Channel::Blue,  Channel::Red,
                           Channel::Blue, Channel::Alpha, Channel::Green, Channel::Green,
                           Channel::Red,  Channel::Blue};
  PictureCache cache;
  int shade = 10;
  for (size_t i = 0; i < std::size(order); ++i) {
    if (i == 7) {  // another program rewrites the file between two fetches
      shade = 70;
      ASSERT_TRUE(Picture5x4(shade).save(QString::fromStdString(path)));
    }
    EXPECT_EQ(cache.PlaneOf(path, order[i]).bytes, ChannelPlane(Picture5x4(shade), order[i]).bytes)
        << "fetch " << i;
    EXPECT_EQ(cache.Size(path), QSize(5, 4));
  }
  EXPECT_EQ(cache.Read(path).image.pixel(4, 3), Picture5x4(shade).pixel(4, 3));
}

}  // namespace

}  // namespace tavik
