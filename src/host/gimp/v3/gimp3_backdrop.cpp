// The backdrop over libgimp 3.0: what GIMP shows on one side of a layer is
// rendered by GIMP itself, in a copy of the image with the layer and the
// other side hidden, so every mode, mask and group shows as GIMP shows it.
#include <libgimp/gimp.h>

#include <algorithm>
#include <vector>

#include "host/gimp/v3/gimp3_backend.h"

namespace tavik {

namespace {

// A NULL-terminated array GIMP handed over, as a vector; the array freed.
template <typename T>
std::vector<GimpItem*> Items(T** array) {
  std::vector<GimpItem*> items;
  for (T** at = array; at && *at; ++at) items.push_back(GIMP_ITEM(*at));
  g_free(array);
  return items;
}

// The items beside item in its group, or in the image's top level, the
// topmost first.
std::vector<GimpItem*> Siblings(GimpImage* image, GimpItem* item) {
  GimpItem* parent = gimp_item_get_parent(item);
  return parent ? Items(gimp_item_get_children(parent)) : Items(gimp_image_get_layers(image));
}

// Calls visit(sibling) for each item on that side of item, in its group
// and in every group around it.
template <typename Visit>
void ForEachOnSide(GimpImage* image, GimpItem* item, GimpStackSide side, Visit visit) {
  for (; item; item = gimp_item_get_parent(item)) {
    const std::vector<GimpItem*> siblings = Siblings(image, item);
    const auto at = std::find(siblings.begin(), siblings.end(), item);
    if (side == GimpStackSide::Over) std::for_each(siblings.begin(), at, visit);
    else if (at != siblings.end()) std::for_each(at + 1, siblings.end(), visit);
  }
}

bool AnyVisibleOnSide(GimpImage* image, GimpItem* layer, GimpStackSide side) {
  bool any = false;
  ForEachOnSide(image, layer, side,
                [&any](GimpItem* item) { any = any || gimp_item_get_visible(item); });
  return any;
}

// The layer's place: its position in each group, from the top level down.
std::vector<int> PlaceOf(GimpImage* image, GimpItem* layer) {
  std::vector<int> place;
  for (GimpItem* item = layer; item; item = gimp_item_get_parent(item))
    place.insert(place.begin(), gimp_image_get_item_position(image, item));
  return place;
}

// The item at that place in an image of the same stack (a copy); null if none.
GimpItem* ItemAt(GimpImage* image, const std::vector<int>& place) {
  GimpItem* item = nullptr;
  for (size_t level = 0; level < place.size(); ++level) {
    const std::vector<GimpItem*> items =
        level == 0 ? Items(gimp_image_get_layers(image)) : Items(gimp_item_get_children(item));
    if (place[level] < 0 || size_t(place[level]) >= items.size()) return nullptr;
    item = items[size_t(place[level])];
  }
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

std::vector<uint8_t> Gimp3Backend::VisibleLayers(int32_t layer, GimpStackSide side,
                                                 const QRect& rect) {
  GimpItem* item = gimp_item_get_by_id(layer);
  GimpImage* image = item ? gimp_item_get_image(item) : nullptr;
  if (!image || rect.isEmpty() || !AnyVisibleOnSide(image, item, side)) return {};
  GimpImage* copy = gimp_image_duplicate(image);
  if (!copy) return {};
  gimp_image_undo_disable(copy);
  std::vector<uint8_t> bytes;
  if (GimpItem* twin = ItemAt(copy, PlaceOf(image, item))) {
    const GimpStackSide other =
        side == GimpStackSide::Under ? GimpStackSide::Over : GimpStackSide::Under;
    ForEachOnSide(copy, twin, other,
                  [](GimpItem* hidden) { gimp_item_set_visible(hidden, FALSE); });
    gimp_item_set_visible(twin, FALSE);
    GimpLayer* shown = gimp_layer_new_from_visible(copy, copy, "Tavik backdrop");
    if (shown && gimp_image_insert_layer(copy, shown, nullptr, 0)) {
      bytes.resize(size_t(rect.width()) * size_t(rect.height()) * 4);
      ReadPixels(gimp_item_get_id(GIMP_ITEM(shown)), rect, GimpPixelLayout::Rgba8, bytes.data());
    }
  }
  gimp_image_delete(copy);
  return bytes;
}

LayerLook Gimp3Backend::LayerLookOf(int32_t layer) {
  LayerLook look;
  GimpLayer* found = gimp_layer_get_by_id(layer);
  if (!found) return look;
  look.opacity = float(std::clamp(gimp_layer_get_opacity(found) / 100.0, 0.0, 1.0));
  const GimpLayerMode mode = gimp_layer_get_mode(found);
  for (const ModeMix& known : kModeMixes)
    if (known.mode == mode) {
      look.mix = known.mix;
      look.legacy = known.legacy;
    }
  return look;
}

}  // namespace tavik
