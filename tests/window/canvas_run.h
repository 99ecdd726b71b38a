#pragma once
// A whole run on a small white picture held in memory: the canvas window
// loaded and shown (offscreen), its palette, and its client area.
#include <QCoreApplication>
#include <QKeyEvent>
#include <QWheelEvent>
#include <memory>

#include "app/main_sequence.h"
#include "host/file/file_host.h"
#include "window/canvas_area.h"
#include "window/form1.h"

namespace tavik {

struct CanvasRun {
  Run run;
  Form1 form{run};
  CanvasArea* area = nullptr;

  // settingsFile: where the painter's settings are kept; none by default.
  explicit CanvasRun(int32_t width = 60, int32_t height = 40,
                     const std::string& settingsFile = "") {
    form.settingsFile = settingsFile;
    auto host = std::make_unique<FileHost>();
    host->NewImage(width, height);
    Main(run, std::move(host), form, form);
    area = form.findChild<CanvasArea*>();
  }

  void Key(QWidget& target, QEvent::Type type, int key, Qt::KeyboardModifiers modifiers,
           const QString& text = {}) {
    QKeyEvent event(type, key, modifiers, text);
    QCoreApplication::sendEvent(&target, &event);
  }

  void Wheel(QPointF at, QPoint angleDelta, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWheelEvent event(at, area->mapToGlobal(at), QPoint(), angleDelta, Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(area, &event);
  }

  // The working planes, to tell whether anything was painted.
  std::vector<uint8_t> Picture() const {
    const CanvasPlanes& p = run.planes;
    std::vector<uint8_t> all;
    for (const Plane* plane : {&p.RPlane, &p.GPlane, &p.BPlane})
      for (int32_t y = 0; y < p.ImageHeight; ++y)
        for (int32_t x = 0; x < p.ImageWidth; ++x) all.push_back(plane->At(x, y));
    return all;
  }
};

}  // namespace tavik
