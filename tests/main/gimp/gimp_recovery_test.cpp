// Which unsaved painting a run of the plug-in offers, over a GIMP of the
// test's own that has a few images open: the newest of the image painted
// on now, else the newest whose image is gone (closed, or its id now given
// to another image after GIMP started again); never one of another image
// still open.
#include "main/gimp_recovery.h"

#include <gtest/gtest.h>

#include <map>

#include "host/gimp/memory_layer_backend.h"

namespace tavik {

namespace {

// Only the images' names and ids matter here; the layer is the memory
// backend's own.
class OpenImages : public MemoryLayerBackend {
 public:
  explicit OpenImages(std::map<int32_t, std::string> images)
      : MemoryLayerBackend(QSize(1, 1), false, false), images_(std::move(images)) {}

  bool ImageExists(int32_t image) override { return images_.count(image) > 0; }
  std::string ImageName(int32_t image) override {
    return images_.count(image) ? images_[image] : "";
  }
  int32_t ImageOf(int32_t) override { return 0; }

 private:
  std::map<int32_t, std::string> images_;
};

SessionInfo Session(const char* id, const char* picture, int32_t image) {
  SessionInfo session;
  session.id = id;
  session.picture = picture;
  session.gimp = {image, image * 10};
  return session;
}

struct OfferCase {
  const char* name;
  int32_t runOn;                      // the image the plug-in runs on
  std::vector<SessionInfo> sessions;  // newest first
  const char* offered;                // the id offered, or "" for none
};

class GimpOffer : public ::testing::TestWithParam<OfferCase> {};

TEST_P(GimpOffer, OffersTheRightPainting) {
  // GIMP has a.png as image 1, b.png as 2 and an unnamed image as 3.
  OpenImages gimp({{1, "a.png"}, {2, "b.png"}, {3, ""}});
  const SessionInfo* offered = GimpPaintingToOffer(gimp, GetParam().runOn, GetParam().sessions);
  EXPECT_EQ(offered ? offered->id : "", GetParam().offered);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GimpOffer,
    ::testing::Values(
        OfferCase{"ThisImage", 1, {Session("b", "b.png", 2), Session("a", "a.png", 1)}, "a"},
        OfferCase{"OtherOpenImageLeft", 1, {Session("b", "b.png", 2)}, ""},
        OfferCase{"ThisImageBeforeAGoneOne",
                  1,
                  {Session("gone", "c.png", 7), Session("a", "a.png", 1)},
                  "a"},
        OfferCase{"GoneImageOnAnyRun",
                  2,
                  {Session("a", "a.png", 1), Session("gone", "c.png", 7)},
                  "gone"},
        // GIMP started again gave id 1 to another image: a.png's run is of a gone image.
        OfferCase{"IdNowAnotherImage", 2, {Session("old", "x.png", 1)}, "old"},
        OfferCase{"UnnamedImage", 3, {Session("u", "untitled", 3)}, "u"},
        OfferCase{"FileHostSessionsNotOffered", 1, {Session("file", "/tmp/p.png", 0)}, ""},
        OfferCase{"NoSessions", 1, {}, ""}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tavik
