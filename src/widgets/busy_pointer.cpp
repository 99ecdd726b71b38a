#include "widgets/busy_pointer.h"

#include <QCursor>
#include <QGuiApplication>

namespace tavik {

// The window system is told at once (X11 flushes a cursor change), so the
// pointer changes before the step blocks.
BusyPointer::BusyPointer() { QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor)); }

BusyPointer::~BusyPointer() { QGuiApplication::restoreOverrideCursor(); }

}  // namespace tavik
