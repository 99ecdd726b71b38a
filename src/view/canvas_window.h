#pragma once
// The canvas window as the display and the view controls see it.
#include <cstdint>
#include <limits>
#include <string>
#include <utility>

namespace tavik {

class CanvasWindow {
 public:
  virtual ~CanvasWindow() = default;
  virtual int32_t ClientWidth() const = 0;  // client area, pixels
  virtual int32_t ClientHeight() const = 0;
  virtual bool IsWindowVisible() const = 0;
  virtual bool IsNormalState() const = 0;  // neither minimised nor maximised
  virtual void SetCaption(const std::string& caption) = 0;
  // Copies the display surface's window rectangle (x, y, w, h in client
  // pixels) to the screen.
  virtual void ShowSurfaceRect(int32_t x, int32_t y, int32_t w, int32_t h) = 0;
  // Fills the client area outside the image with the background colour.
  virtual void FillMargins() = 0;
  // Makes the client area exactly w x h pixels by resizing the window.
  virtual void SetClientSize(int32_t w, int32_t h) = 0;
  // The largest client area whose window stays wholly on the screen's
  // available area; without a screen, no limit.
  virtual std::pair<int32_t, int32_t> LargestClientSize() const {
    return {std::numeric_limits<int32_t>::max(), std::numeric_limits<int32_t>::max()};
  }
};

}  // namespace tavik
