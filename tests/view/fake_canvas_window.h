/*
 * Stands in for the real window in tests. Each query returns a public field the test may set
 * beforehand, and each call the display makes is recorded in a field the test reads back
 * afterwards, such as every rectangle it asked to show, in order.
 */
#pragma once
// A canvas window that records what the display asks of it.
#include <string>
#include <vector>

#include "view/canvas_window.h"

namespace tavik {

struct ShownRect {
  int32_t x, y, w, h;
  bool operator==(const ShownRect&) const = default;
};

class FakeCanvasWindow : public CanvasWindow {
 public:
  int32_t clientWidth = 640, clientHeight = 480;
  bool visible = true, normal = true;
  // The default of 1 << 30 on each side puts the reported largest client size far above any size a
  // test asks for.
  std::pair<int32_t, int32_t> largest{1 << 30, 1 << 30};
  std::string caption = "Tavik";
  std::vector<ShownRect> shown;
  int marginFills = 0;

  int32_t ClientWidth() const override { return clientWidth; }
  int32_t ClientHeight() const override { return clientHeight; }
  bool IsWindowVisible() const override { return visible; }
  bool IsNormalState() const override { return normal; }
  void SetCaption(const std::string& text) override { caption = text; }
  void ShowSurfaceRect(int32_t x, int32_t y, int32_t w, int32_t h) override {
    shown.push_back({x, y, w, h});
  }
  // Only counts calls and draws nothing, so a test can check how often the margins were filled but
  // not where.
  void FillMargins() override { ++marginFills; }
  std::pair<int32_t, int32_t> LargestClientSize() const override { return largest; }
  void SetClientSize(int32_t w, int32_t h) override {
    clientWidth = w;
    clientHeight = h;
  }
};

}  // namespace tavik
