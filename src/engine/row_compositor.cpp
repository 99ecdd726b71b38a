#include "engine/row_compositor.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/rounding.h"
#include "engine/blend_modes.h"
#include "engine/paint_over.h"

namespace tavik {

namespace {

// The rows one pass reads and writes. The neighbour rows and the paper rows
// are set only when the pass needs them.
struct RowView {
  const uint8_t* fx = nullptr;
  const uint8_t* fxAbove = nullptr;  // row y - 1, for the gel
  const uint8_t* fxBelow = nullptr;  // row y + 1, for the gel
  const uint8_t* paper = nullptr;    // paper rows of y, y - 1, y + 1
  const uint8_t* paperAbove = nullptr;
  const uint8_t* paperBelow = nullptr;
  int32_t paperWidth = 1;
  const uint8_t* base[3] = {};
  uint8_t* out[3] = {};
  const uint8_t* baseAlpha = nullptr;  // set only for planes with alpha
  uint8_t* outAlpha = nullptr;
  const uint8_t* selection = nullptr;  // set only with a selection
};

// The selection's share of a weight, rounded: 0 outside, a itself inside.
inline int Selected(int a, int selection) { return (a * selection + 127) / 255; }

// Paper columns of x - 1, x and x + 1, walked along a row without a modulo
// per pixel.
struct PaperColumn {
  int32_t at = 0, width = 1;
  int32_t Before() const { return at == 0 ? width - 1 : at - 1; }
  int32_t After() const { return at + 1 == width ? 0 : at + 1; }
  void Advance() {
    if (++at == width) at = 0;
  }
};

template <bool kPaper>
int Coverage(const RowCompositor::Tables& t, const uint8_t* fxRow, const uint8_t* paperRow,
             int32_t x, int32_t paperX) {
  const int c = fxRow[x];
  if constexpr (kPaper) return std::max(c - int(t.paperLoss[paperRow[paperX]]), 0);
  return c;
}

// The pixel's result were it opaque, laid over its alpha (paint_over.h).
template <bool kGel>
void PaintPixelOver(const RowCompositor::Tables& t, const RowView& v, int32_t x, int a, int alpha,
                    int g) {
  if (alpha == 0) {  // an empty pixel takes the paint, its weight as alpha: no division
    for (int ch = 0; ch < 3; ++ch) v.out[ch][x] = uint8_t(std::clamp(t.paint[ch] + g, 0, 255));
    v.outAlpha[x] = uint8_t(a);
    return;
  }
  const PaintOver over(alpha, a);
  for (int ch = 0; ch < 3; ++ch) {
    const int b = v.base[ch][x];
    int r = ((255 - a) * b + a * t.source[ch][b]) / 255;
    if constexpr (kGel) r = std::clamp(r + g, 0, 255);
    v.out[ch][x] = over.Color(r, std::clamp(t.paint[ch] + g, 0, 255));
  }
  v.outAlpha[x] = over.Alpha();
}

template <bool kPaper, bool kGel, bool kAlpha, bool kMasked>
void CompositePixel(const RowCompositor::Tables& t, const RowView& v, int32_t x,
                    const PaperColumn& paperX) {
  int a = t.weight[Coverage<kPaper>(t, v.fx, v.paper, x, paperX.at)];
  if constexpr (kMasked) a = Selected(a, v.selection[x]);
  if (a == 0) return;
  int g = 0;
  if constexpr (kGel) {
    const int below = Coverage<kPaper>(t, v.fxBelow, v.paperBelow, x + 1, paperX.After());
    const int above = Coverage<kPaper>(t, v.fxAbove, v.paperAbove, x - 1, paperX.Before());
    g = below - above;
  }
  // Where the pixel is opaque (always, without alpha) the result is written
  // as it is made.
  const int alpha = kAlpha ? v.baseAlpha[x] : 255;
  if (alpha == 255) {
    for (int ch = 0; ch < 3; ++ch) {
      const int b = v.base[ch][x];
      // Full weight, common inside a stroke, is the blended value itself.
      int r = a == 255 ? t.source[ch][b] : ((255 - a) * b + a * t.source[ch][b]) / 255;
      if constexpr (kGel) r = std::clamp(r + g, 0, 255);
      v.out[ch][x] = static_cast<uint8_t>(r);
    }
    if constexpr (kAlpha) v.outAlpha[x] = 255;
    return;
  }
  if constexpr (kAlpha) PaintPixelOver<kGel>(t, v, x, a, alpha, g);
}

// The first column from x on with coverage, or last + 1.
int32_t SkipUncovered(const uint8_t* fx, int32_t x, int32_t last) {
  for (; x + 8 <= last + 1; x += 8) {
    uint64_t eight;
    std::memcpy(&eight, fx + x, 8);
    if (eight != 0) break;
  }
  while (x <= last && fx[x] == 0) ++x;
  return x;
}

// Composites the covered runs of columns first..last.
template <bool kPaper, bool kGel, bool kAlpha, bool kMasked>
void CompositeSpan(const RowCompositor::Tables& t, const RowView& view, int32_t first,
                   int32_t last) {
  // A local copy: the byte stores cannot reach it, so its pointers stay in
  // registers instead of being read again after every store.
  const RowView v = view;
  int32_t x = first;
  while ((x = SkipUncovered(v.fx, x, last)) <= last) {
    PaperColumn paperX{kPaper ? x % v.paperWidth : 0, v.paperWidth};
    for (; x <= last && v.fx[x] != 0; ++x) {
      CompositePixel<kPaper, kGel, kAlpha, kMasked>(t, v, x, paperX);
      if constexpr (kPaper) paperX.Advance();
    }
  }
}

template <bool kPaper, bool kAlpha, bool kMasked>
void CompositeSpanWithGel(const RowCompositor::Tables& t, const RowView& v, int32_t first,
                          int32_t last, bool gelRow, int32_t imageWidth) {
  constexpr auto plain = CompositeSpan<kPaper, false, kAlpha, kMasked>;
  if (!gelRow) return plain(t, v, first, last);
  // The gel reaches only columns 2 .. imageWidth - 3.
  const int32_t gelFirst = std::max(first, 2), gelLast = std::min(last, imageWidth - 3);
  if (gelFirst > gelLast) return plain(t, v, first, last);
  plain(t, v, first, gelFirst - 1);
  CompositeSpan<kPaper, true, kAlpha, kMasked>(t, v, gelFirst, gelLast);
  plain(t, v, gelLast + 1, last);
}

template <bool kAlpha, bool kMasked>
void CompositeRowView(const RowCompositor::Tables& t, const RowView& v, bool paper, int32_t first,
                      int32_t last, bool gelRow, int32_t imageWidth) {
  if (paper) CompositeSpanWithGel<true, kAlpha, kMasked>(t, v, first, last, gelRow, imageWidth);
  else CompositeSpanWithGel<false, kAlpha, kMasked>(t, v, first, last, gelRow, imageWidth);
}

// a = round(c * opacity) div 255, limited to 0..255. With a whole opacity
// the product is a whole number already.
uint8_t Weight(int c, float opacity, bool wholeOpacity) {
  const double product = double(c) * double(opacity);
  const double rounded = wholeOpacity ? product : RoundHalfEven(product);
  if (!(rounded > 0)) return 0;
  if (rounded >= 255.0 * 256) return 255;
  return static_cast<uint8_t>(std::min<int64_t>(static_cast<int64_t>(rounded) / 255, 255));
}

// (paper value * PaperSetting) div 255; anything from 255 on takes all.
uint8_t PaperLoss(int value, int32_t paperSetting) {
  return static_cast<uint8_t>(std::min<int64_t>(int64_t(value) * paperSetting / 255, 255));
}

const uint8_t* ProfileRow(const LookupTables& tables, int32_t brushProfile) {
  return brushProfile == 1 || brushProfile == 2 ? tables.ProfileRow(brushProfile) : nullptr;
}

const uint8_t* BlendLayer(const LookupTables& tables, int32_t blendMode) {
  const bool tableMode = blendMode >= 1 && blendMode <= kTableBlendModes;
  if (!tableMode || tables.BlendTable.size() < size_t(kTableBlendModes) * 65536) return nullptr;
  return tables.BlendLayer(blendMode);
}

int PaintValue(float channel, float penAltitude) {
  if (penAltitude < 0) return 255;  // the pen's eraser end paints white
  const double rounded = RoundHalfEven(channel);
  if (!(rounded >= 0)) return 0;
  return static_cast<int>(std::min(rounded, 255.0));
}

bool HasPaper(const CanvasPlanes& p, int32_t paperSetting) {
  return paperSetting > 0 && p.PaperWidth > 0 && p.PaperHeight > 0 &&
         p.PaperTexture.width >= p.PaperWidth && p.PaperTexture.height >= p.PaperHeight;
}

// A selection of another size than the image (never set so) counts as none.
bool HasSelection(const CanvasPlanes& p) {
  return !p.Selection.Empty() && p.Selection.width == p.ImageWidth &&
         p.Selection.height == p.ImageHeight;
}

}  // namespace

RowCompositor::RowCompositor(CompositeTarget target, const EngineContext& ctx)
    : planes_(ctx.planes),
      toPreview_(Writes(target, PreviewTarget)),
      toImage_(Writes(target, ImageTarget)),
      paper_(HasPaper(ctx.planes, ctx.tools.PaperSetting)),
      gel_(ctx.tools.GelShading > 0),
      alpha_(ctx.planes.HasAlpha()),
      masked_(HasSelection(ctx.planes)) {
  const ToolSettings& tools = ctx.tools;
  const uint8_t* profile = ProfileRow(ctx.tables, tools.BrushProfile);
  const bool wholeOpacity = tools.OpacitySetting == std::floor(tools.OpacitySetting);
  bool painted = false, rising = true;
  for (int c = 0; c < 256; ++c) {
    tables_.weight[c] = Weight(profile ? profile[c] : c, tools.OpacitySetting, wholeOpacity);
    if (painted && tables_.weight[c] == 0) weightStaysPositive_ = false;
    if (c > 0 && tables_.weight[c] < tables_.weight[c - 1]) rising = false;
    painted |= tables_.weight[c] > 0;
  }
  // A soft selection value can round a falling weight down to 0; a weight
  // that only rises keeps its selected share above 0 once there.
  if (masked_ && !rising) weightStaysPositive_ = false;
  if (paper_)
    for (int value = 0; value < 256; ++value)
      tables_.paperLoss[value] = PaperLoss(value, tools.PaperSetting);
  const uint8_t* layer = BlendLayer(ctx.tables, tools.BlendMode);
  const float color[3] = {ctx.color.ColorR, ctx.color.ColorG, ctx.color.ColorB};
  for (int ch = 0; ch < 3; ++ch) {
    const int paint = PaintValue(color[ch], ctx.PenAltitude);
    tables_.paint[ch] = static_cast<uint8_t>(paint);
    for (int b = 0; b < 256; ++b)
      tables_.source[ch][b] = static_cast<uint8_t>(layer ? layer[b * 256 + paint] : paint);
  }
}

void RowCompositor::CompositeRow(int32_t y, int32_t first, int32_t last) const {
  // Preview first: the image pass changes the base that both read.
  if (toPreview_) {
    Plane* const out[4] = {&planes_.RPreview, &planes_.GPreview, &planes_.BPreview,
                           &planes_.APreview};
    CompositeInto(out, y, first, last);
  }
  if (toImage_) {
    Plane* const out[4] = {&planes_.RPlane, &planes_.GPlane, &planes_.BPlane, &planes_.APlane};
    CompositeInto(out, y, first, last);
  }
}

void RowCompositor::CompositeRect(const PixelRect& rect) const {
  for (int32_t y = rect.top; y <= rect.bottom; ++y) CompositeRow(y, rect.left, rect.right);
}

void RowCompositor::CompositeInto(Plane* const out[4], int32_t y, int32_t first,
                                  int32_t last) const {
  const CanvasPlanes& p = planes_;
  const int32_t width = p.ImageWidth, height = p.ImageHeight;
  const bool gelRow = gel_ && y > 1 && y < height - 2;
  RowView v;
  v.fx = p.FXBuffer.Row(y);
  if (gelRow) {
    v.fxAbove = p.FXBuffer.Row(y - 1);
    v.fxBelow = p.FXBuffer.Row(y + 1);
  }
  if (paper_) {
    const int32_t rows = p.PaperHeight;
    v.paperWidth = p.PaperWidth;
    v.paper = p.PaperTexture.Row(y % rows);
    if (gelRow) {
      v.paperAbove = p.PaperTexture.Row((y - 1) % rows);
      v.paperBelow = p.PaperTexture.Row((y + 1) % rows);
    }
  }
  const Plane* base[3] = {&p.RPlane, &p.GPlane, &p.BPlane};
  for (int ch = 0; ch < 3; ++ch) {
    v.base[ch] = base[ch]->Row(y);
    v.out[ch] = out[ch]->Row(y);
  }
  if (masked_) v.selection = p.Selection.Row(y);
  if (alpha_) {
    v.baseAlpha = p.APlane.Row(y);
    v.outAlpha = out[3]->Row(y);
  }
  // Direct calls, so that the opaque path is inlined as it always was.
  if (!alpha_ && !masked_)
    CompositeRowView<false, false>(tables_, v, paper_, first, last, gelRow, width);
  else if (!masked_) CompositeRowView<true, false>(tables_, v, paper_, first, last, gelRow, width);
  else if (!alpha_) CompositeRowView<false, true>(tables_, v, paper_, first, last, gelRow, width);
  else CompositeRowView<true, true>(tables_, v, paper_, first, last, gelRow, width);
}

}  // namespace tavik
