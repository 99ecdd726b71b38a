#pragma once
// What a window asks of the window manager's frame, beyond Qt's flags.
class QWidget;

namespace tavik {

// A title bar and a border, without minimise and maximise buttons, so that
// a narrow tool window's whole caption fits in its title bar. Only X11
// window managers are asked (Qt itself asks them for functions only);
// elsewhere nothing happens.
void AskForTitleAndBorderOnly(QWidget& window);

}  // namespace tavik
