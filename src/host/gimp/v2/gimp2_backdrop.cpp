// The backdrop over libgimp 2.0: what GIMP shows on one side of a layer is
// rendered by GIMP itself, in a copy of the image with the layer and the
// other side hidden, so every mode, mask and group shows as GIMP shows it.
#include <libgimp/gimp.h>

#include <algorithm>
#include <vector>

#include "host/gimp/v2/gimp2_backend.h"

namespace tavik {

namespace {

// The items beside item in its group, or in the image's top level, the
// topmost first.
std::vector<int32_t> Siblings(int32_t image, int32_t item) {
  gint count = 0;
  const int32_t parent = gimp_item_get_parent(item);
  gint* ids =
      parent > 0 ? gimp_item_get_children(parent, &count) : gimp_image_get_layers(image, &count);
  std::vector<int32_t> items(ids, ids + std::max(count, 0));
  g_free(ids);
  return items;
}

// Calls visit(sibling) for each item on that side of item, in its group
// and in every group around it.
template <typename Visit>
void ForEachOnSide(int32_t image, int32_t item, GimpStackSide side, Visit visit) {
  for (; item > 0; item = gimp_item_get_parent(item)) {
    const std::vector<int32_t> siblings = Siblings(image, item);
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    if (side == GimpStackSide::Over) std::for_each(siblings.begin(), at, visit);
    else if (at != siblings.end()) std::for_each(at + 1, siblings.end(), visit);
  }
}

bool AnyVisibleOnSide(int32_t image, int32_t layer, GimpStackSide side) {
  bool any = false;
  ForEachOnSide(image, layer, side,
                [&any](int32_t item) { any = any || gimp_item_get_visible(item); });
  return any;
}

// The layer's place: its position in each group, from the top level down.
std::vector<int> PlaceOf(int32_t image, int32_t layer) {
  std::vector<int> place;
  for (int32_t item = layer; item > 0; item = gimp_item_get_parent(item))
    place.insert(place.begin(), gimp_image_get_item_position(image, item));
  return place;
}

// The item at that place in an image of the same stack (a copy); 0 if none.
int32_t ItemAt(int32_t image, const std::vector<int>& place) {
  gint count = 0;
  gint* ids = gimp_image_get_layers(image, &count);
  int32_t item = 0;
  for (size_t level = 0; level < place.size(); ++level) {
    item = place[level] >= 0 && place[level] < count ? ids[place[level]] : 0;
    g_free(ids);
    ids = nullptr;
    count = 0;
    if (item <= 0) return 0;
    if (level + 1 < place.size()) ids = gimp_item_get_children(item, &count);
  }
  g_free(ids);
  return item;
}

// GIMP's modes that a LayerMix names; the others are shown as normal.
struct ModeMix {
  GimpLayerMode mode;
  LayerMix mix;
  bool legacy;
};
constexpr ModeMix kModeMixes[] = {
    {GIMP_LAYER_MODE_NORMAL, LayerMix::Normal, false},
    {GIMP_LAYER_MODE_NORMAL_LEGACY, LayerMix::Normal, true},
    {GIMP_LAYER_MODE_MULTIPLY, LayerMix::Multiply, false},
    {GIMP_LAYER_MODE_MULTIPLY_LEGACY, LayerMix::Multiply, true},
    {GIMP_LAYER_MODE_SCREEN, LayerMix::Screen, false},
    {GIMP_LAYER_MODE_SCREEN_LEGACY, LayerMix::Screen, true},
    {GIMP_LAYER_MODE_OVERLAY, LayerMix::Overlay, false},
    {GIMP_LAYER_MODE_DIFFERENCE, LayerMix::Difference, false},
    {GIMP_LAYER_MODE_DIFFERENCE_LEGACY, LayerMix::Difference, true},
    {GIMP_LAYER_MODE_ADDITION, LayerMix::Addition, false},
    {GIMP_LAYER_MODE_ADDITION_LEGACY, LayerMix::Addition, true},
    {GIMP_LAYER_MODE_SUBTRACT, LayerMix::Subtract, false},
    {GIMP_LAYER_MODE_SUBTRACT_LEGACY, LayerMix::Subtract, true},
    {GIMP_LAYER_MODE_DARKEN_ONLY, LayerMix::DarkenOnly, false},
    {GIMP_LAYER_MODE_DARKEN_ONLY_LEGACY, LayerMix::DarkenOnly, true},
    {GIMP_LAYER_MODE_LIGHTEN_ONLY, LayerMix::LightenOnly, false},
    {GIMP_LAYER_MODE_LIGHTEN_ONLY_LEGACY, LayerMix::LightenOnly, true},
    {GIMP_LAYER_MODE_HARDLIGHT, LayerMix::HardLight, false},
    {GIMP_LAYER_MODE_HARDLIGHT_LEGACY, LayerMix::HardLight, true},
};

}  // namespace

std::vector<uint8_t> Gimp2Backend::VisibleLayers(int32_t layer, GimpStackSide side,
                                                 const QRect& rect) {
  const int32_t image = gimp_item_get_image(layer);
  if (image <= 0 || rect.isEmpty() || !AnyVisibleOnSide(image, layer, side)) return {};
  const int32_t copy = gimp_image_duplicate(image);
  if (copy <= 0) return {};
  gimp_image_undo_disable(copy);
  std::vector<uint8_t> bytes;
  const int32_t twin = ItemAt(copy, PlaceOf(image, layer));
  if (twin > 0) {
    const GimpStackSide other =
        side == GimpStackSide::Under ? GimpStackSide::Over : GimpStackSide::Under;
    ForEachOnSide(copy, twin, other, [](int32_t item) { gimp_item_set_visible(item, FALSE); });
    gimp_item_set_visible(twin, FALSE);
    const int32_t shown = gimp_layer_new_from_visible(copy, copy, "Tavik backdrop");
    if (shown > 0 && gimp_image_insert_layer(copy, shown, 0, 0)) {
      bytes.resize(size_t(rect.width()) * size_t(rect.height()) * 4);
      ReadPixels(shown, rect, GimpPixelLayout::Rgba8, bytes.data());
    }
  }
  gimp_image_delete(copy);
  return bytes;
}

LayerLook Gimp2Backend::LayerLookOf(int32_t layer) {
  LayerLook look;
  look.opacity = float(std::clamp(gimp_layer_get_opacity(layer) / 100.0, 0.0, 1.0));
  const GimpLayerMode mode = gimp_layer_get_mode(layer);
  for (const ModeMix& known : kModeMixes)
    if (known.mode == mode) {
      look.mix = known.mix;
      look.legacy = known.legacy;
    }
  return look;
}

}  // namespace tavik
