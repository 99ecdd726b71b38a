#pragma once
// The window Menus: never shown, it only owns the blend-mode menu ModeMenu,
// which the palette pops up at the pointer. Its items are the blend modes in
// the order of blend_modes.h, with no check marks and none disabled.
#include <QWidget>
#include <functional>
#include <string_view>

#include "engine/blend_modes.h"

class QAction;
class QMenu;

namespace tavik {

class Menus : public QWidget {
  Q_OBJECT
 public:
  Menus();
  ~Menus() override;

  QMenu* ModeMenu;

  // The item of that name (ModeDefault ... ModeXor), or null.
  QAction* Item(std::string_view name) const;

  // Click of a ModeMenu item.
  std::function<void(const BlendModeInfo& mode)> onModeItem;

  // Closes the menu should it be open, and the window.
  void Unload();
};

}  // namespace tavik
