#pragma once
// Byte planes of the canvas. A plane is indexed (x, y) with x the column from
// the left and y the row from the top; x varies fastest in memory, so each
// row is contiguous.
#include <cstddef>
#include <cstdint>
#include <vector>

struct Plane {
  int32_t width = 0;
  int32_t height = 0;
  std::vector<uint8_t> bytes;

  Plane() = default;
  Plane(int32_t w, int32_t h, uint8_t fill = 0);

  uint8_t& at(int32_t x, int32_t y) { return bytes[index(x, y)]; }
  uint8_t at(int32_t x, int32_t y) const { return bytes[index(x, y)]; }
  uint8_t* row(int32_t y) { return bytes.data() + index(0, y); }
  const uint8_t* row(int32_t y) const { return bytes.data() + index(0, y); }
  uint8_t* data() { return bytes.data(); }
  const uint8_t* data() const { return bytes.data(); }
  bool empty() const { return width <= 0 || height <= 0; }

 private:
  size_t index(int32_t x, int32_t y) const {
    return static_cast<size_t>(y) * static_cast<size_t>(width) + static_cast<size_t>(x);
  }
};

// The image planes, all ImageWidth x ImageHeight, and the paper grain.
struct CanvasPlanes {
  int32_t ImageWidth = 0;
  int32_t ImageHeight = 0;
  Plane RPlane, GPlane, BPlane;        // the working image
  Plane FXBuffer;                      // coverage of the stroke being drawn
  Plane RPreview, GPreview, BPreview;  // what the canvas shows during a stroke
  int32_t PaperWidth = 0;
  int32_t PaperHeight = 0;
  Plane PaperTexture;  // at least PaperWidth x PaperHeight
};

// Makes the seven image planes, all 0. Sizes of 0 or less, or too large to
// hold, are an out-of-memory error.
void AllocatePlanes(CanvasPlanes& planes);

// RPreview, GPreview, BPreview := copies of RPlane, GPlane, BPlane.
void CopyToPreview(CanvasPlanes& planes);

// The working planes become white, the coverage 0, and the preview follows.
void clearbuffer(CanvasPlanes& planes);

// Clears the coverage of a rectangle given by two corners in any order, with
// fractions; both corners are included.
void ClearFXbuffer(CanvasPlanes& planes, float x1, float y1, float x2, float y2);

// Swaps a and b when a > b; equal or unordered (NaN) values stay.
void OrderPair(float& a, float& b);
