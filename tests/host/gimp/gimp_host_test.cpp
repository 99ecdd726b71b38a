// The GIMP host's sends over a layer kept in memory: what a send reads from
// and writes to the layer is the rectangle the painting changed since the
// planes were taken or last sent, and the layer ends as the painting.
#include "host/gimp/gimp_host.h"

#include <gtest/gtest.h>

#include "core/run_error.h"
#include "host/gimp/gimp_layer_pixels.h"
#include "memory_layer_backend.h"

namespace tavik {
namespace {

constexpr QSize kSize(64, 48);

// A layer of a few colours, its planes taken as a run takes them.
struct TakenLayer {
  explicit TakenLayer(bool deep) : gimp(kSize, false, deep), host(gimp, 1, 0) {
    for (int y = 0; y < kSize.height(); ++y)
      for (int x = 0; x < kSize.width(); ++x)
        for (int c = 0; c < 3; ++c)
          gimp.Value(x, y, c) = uint16_t((x * 3 + y * 5 + c * 70) % 256 * (deep ? 257 : 1));
    planes = {host.Qrv_GetRBuffer(), host.Qrv_GetGBuffer(), host.Qrv_GetBBuffer()};
    gimp.reads.clear();
  }
  void Send() {
    host.Qrv_SetRbuffer(planes[0]);
    host.Qrv_SetGbuffer(planes[1]);
    host.Qrv_SetBbuffer(planes[2]);
    host.qrv_Refresh();
  }
  // Every pixel of the layer read back is the painting's.
  void ExpectLayerIsThePainting() {
    const std::array<Plane, 4> now = ReadGimpLayerColors(gimp, 1, kSize, false);
    for (int c = 0; c < 3; ++c) EXPECT_EQ(now[c].bytes, planes[c].bytes) << "channel " << c;
  }

  MemoryLayerBackend gimp;
  GimpHost host;
  std::array<Plane, 3> planes;
};

class GimpHostSend : public ::testing::TestWithParam<bool> {};  // 16-bit or 8-bit

TEST_P(GimpHostSend, ReadsAndWritesOnlyTheRectangleThePaintingChanged) {
  TakenLayer layer(GetParam());
  layer.planes[0].At(10, 5) = 1;  // red at the top left of the change
  layer.planes[2].At(20, 9) = 2;  // blue at its bottom right
  layer.Send();
  const QRect changed(10, 5, 11, 5);
  EXPECT_EQ(layer.gimp.writes, std::vector<QRect>{changed});
  for (const QRect& read : layer.gimp.reads)
    EXPECT_TRUE(changed.contains(read)) << read.x() << "," << read.y();
  layer.ExpectLayerIsThePainting();
}

TEST_P(GimpHostSend, ASecondSendCarriesOnlyWhatChangedSinceTheFirst) {
  TakenLayer layer(GetParam());
  layer.planes[0].At(3, 3) = 9;
  layer.Send();
  layer.planes[1].At(60, 40) = 9;
  layer.Send();
  EXPECT_EQ(layer.gimp.writes, (std::vector<QRect>{QRect(3, 3, 1, 1), QRect(60, 40, 1, 1)}));
  layer.Send();  // nothing changed since
  EXPECT_EQ(layer.gimp.writes.size(), 2u);
  layer.ExpectLayerIsThePainting();
}

// A painting undone back to the layer as sent changes nothing: no write.
TEST_P(GimpHostSend, APaintingBackAsItWasSentWritesNothing) {
  TakenLayer layer(GetParam());
  const uint8_t was = layer.planes[0].At(30, 30);
  layer.planes[0].At(30, 30) = uint8_t(was + 1);
  layer.planes[0].At(30, 30) = was;
  layer.Send();
  EXPECT_TRUE(layer.gimp.writes.empty());
}

INSTANTIATE_TEST_SUITE_P(EightAndSixteenBits, GimpHostSend, ::testing::Bool());

// A layer scaled in GIMP since the planes were taken is not written over;
// the painting stays to be sent once the canvas has the layer's size again.
TEST(GimpHostSendRefusal, ALayerScaledMeanwhileIsLeftAlone) {
  TakenLayer layer(false);
  layer.planes[0].At(1, 1) = 0;
  layer.gimp.ScaleTo(QSize(32, 24));
  try {
    layer.Send();
    FAIL() << "the send went through";
  } catch (const RunError& error) {
    EXPECT_NE(error.Text().find("64 x 48 but the host's image is 32 x 24"), std::string::npos)
        << error.Text();
  }
  EXPECT_TRUE(layer.gimp.writes.empty());
}

}  // namespace
}  // namespace tavik
