#pragma once
// Benchmarks of widgets need a QApplication; the offscreen platform shows
// them without a display. Made once, on first need, and kept to the end.
#include <QApplication>

namespace tavik {

inline void NeedApplication() {
  static int argc = 1;
  static char name[] = "tavik_bench";
  static char* argv[] = {name, nullptr};
  static const QApplication* app = [] {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    return new QApplication(argc, argv);
  }();
  (void)app;
}

}  // namespace tavik
