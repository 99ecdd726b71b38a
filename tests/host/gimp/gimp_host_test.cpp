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
  explicit TakenLayer(bool deep, bool showSends = true)
      : gimp(kSize, false, deep), host(gimp, 1, 0, showSends) {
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

// The painter changes the layer in GIMP between two sends, inside the box
// of the painting's next change: the send writes only the pixels the
// painting changed, so GIMP's edit stays; where both changed a pixel, the
// painting's wins.
TEST_P(GimpHostSend, AnEditInGimpBetweenSendsStaysWhereThePaintingLeftThePixel) {
  TakenLayer layer(GetParam());
  const uint16_t scale = GetParam() ? 257 : 1;
  layer.planes[0].At(2, 2) = 1;
  layer.Send();
  for (int x = 10; x <= 30; ++x) layer.gimp.Value(x, 20, 1) = uint16_t(7 * scale);  // GIMP's edit
  layer.planes[0].At(10, 10) = 200;  // the painting's change, its box over GIMP's edit
  layer.planes[2].At(30, 30) = 201;
  layer.planes[1].At(20, 20) = 99;  // both changed this one
  layer.Send();
  EXPECT_EQ(layer.gimp.Value(10, 10, 0), 200 * scale);
  EXPECT_EQ(layer.gimp.Value(30, 30, 2), 201 * scale);
  EXPECT_EQ(layer.gimp.Value(20, 20, 1), 99 * scale) << "the painting wins where both changed";
  for (int x = 10; x <= 30; ++x)
    if (x != 20) {
      EXPECT_EQ(layer.gimp.Value(x, 20, 1), 7 * scale) << x;
    }
  EXPECT_EQ(layer.gimp.Value(2, 2, 0), 1 * scale) << "the first send's pixel";
}

INSTANTIATE_TEST_SUITE_P(EightAndSixteenBits, GimpHostSend, ::testing::Bool());

// Changes far apart are written as a box each, each the painted pixels'
// bounds: the undo step GIMP keeps holds those, not the box around both.
TEST(GimpHostSendBoxes, ChangesInTilesApartAreWrittenAsBoxesOfTheirOwn) {
  MemoryLayerBackend gimp(QSize(300, 200), false, false);
  GimpHost host(gimp, 1, 0);
  std::array<Plane, 3> planes = {host.Qrv_GetRBuffer(), host.Qrv_GetGBuffer(),
                                 host.Qrv_GetBBuffer()};
  planes[0].At(5, 6) = 9;
  planes[0].At(40, 10) = 9;  // the same tile as (5, 6)
  planes[1].At(250, 190) = 9;
  host.Qrv_SetRbuffer(planes[0]);
  host.Qrv_SetGbuffer(planes[1]);
  host.Qrv_SetBbuffer(planes[2]);
  host.qrv_Refresh();
  EXPECT_EQ(gimp.writes, (std::vector<QRect>{QRect(5, 6, 36, 5), QRect(250, 190, 1, 1)}));
}

// A send is shown on GIMP's displays unless the run leaves that to its
// caller (a non-interactive run); nothing written, nothing shown.
TEST(GimpHostSendShown, DisplaysAreFlushedWhenShowingSendsAndSomethingWasWritten) {
  struct Case {
    bool showSends, painted;
    int flushes;
  };
  for (const Case& c : {Case{true, true, 1}, Case{false, true, 0}, Case{true, false, 0}}) {
    TakenLayer layer(false, c.showSends);
    if (c.painted) layer.planes[1].At(5, 6) = uint8_t(layer.planes[1].At(5, 6) + 1);
    layer.Send();
    EXPECT_EQ(layer.gimp.writes.size(), c.painted ? 1u : 0u) << "painted " << c.painted;
    EXPECT_EQ(layer.gimp.flushes, c.flushes) << "shows " << c.showSends << " painted " << c.painted;
  }
}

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
