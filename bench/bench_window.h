#pragma once
// A canvas window for benchmarks: a screen-sized client area that accepts
// every request and draws nothing beyond the display surface.
#include "view/canvas_window.h"

namespace tavik {

class BenchWindow : public CanvasWindow {
 public:
  int32_t clientWidth = 1920, clientHeight = 1080;
  int32_t ClientWidth() const override { return clientWidth; }
  int32_t ClientHeight() const override { return clientHeight; }
  bool IsWindowVisible() const override { return true; }
  bool IsNormalState() const override { return true; }
  void SetCaption(const std::string&) override {}
  void ShowSurfaceRect(int32_t, int32_t, int32_t, int32_t) override {}
  void FillMargins() override {}
  void SetClientSize(int32_t w, int32_t h) override {
    clientWidth = w;
    clientHeight = h;
  }
};

}  // namespace tavik
