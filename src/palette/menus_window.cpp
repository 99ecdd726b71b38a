/*
 * Builds the hidden window's blend-mode menu from kBlendModes and sends each item's click to
 * onModeItem. Item looks an item up by the object name set here.
 */
#include "palette/menus_window.h"

#include <QAction>
#include <QMenu>

#include "core/guarded_call.h"
#include "palette/control_names.h"
#include "palette/form2_layout.h"

namespace tavik {

Menus::Menus() {
  setWindowTitle("Form3");
  resize(4680 / kTwipsPerPixel, 3090 / kTwipsPerPixel);
  ModeMenu = new QMenu("Mode", this);
  ModeMenu->setObjectName(names::kModeMenu);
  for (const BlendModeInfo& mode : kBlendModes) {
    QAction* item = ModeMenu->addAction(mode.menuCaption);
    item->setObjectName(mode.item);
    // The handler reads onModeItem when the click arrives, so it may be set after construction.
    // While it is unset, a click does nothing.
    connect(item, &QAction::triggered, this, [this, &mode] {
      CallGuarded([this, &mode] {
        if (onModeItem) onModeItem(mode);
      });
    });
  }
}

Menus::~Menus() = default;

QAction* Menus::Item(std::string_view name) const {
  for (QAction* item : ModeMenu->actions())
    if (item->objectName().toStdString() == name) return item;
  return nullptr;
}

void Menus::Unload() {
  ModeMenu->close();
  close();
}

}  // namespace tavik
