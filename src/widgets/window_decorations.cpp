/*
 * Writes the Motif window manager hints property on the widget's native X11 window, so that the
 * frame offers a title and a border while the window can still be moved and resized. When the
 * application is not on X11, has no connection, or the atom cannot be had, the call does nothing;
 * builds without XCB get an empty function.
 */
#include "widgets/window_decorations.h"

#include <QGuiApplication>
#include <QWidget>
#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#ifdef TAVIK_HAS_XCB
#include <xcb/xcb.h>
#endif

namespace tavik {

#ifdef TAVIK_HAS_XCB
namespace {

// The Motif window manager hints: which fields count, the functions the
// window allows, the decorations it wants.
constexpr uint32_t kFunctionsCount = 1, kDecorationsCount = 2;
constexpr uint32_t kResize = 2, kMove = 4;
constexpr uint32_t kBorder = 2, kTitle = 8;

// Interns the atom by name, creating it when absent (only_if_exists is 0); a failed request gives
// a null reply and so XCB_ATOM_NONE. The reply is allocated by XCB and released with free.
xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, uint16_t(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
  std::free(reply);
  return atom;
}

}  // namespace

void AskForTitleAndBorderOnly(QWidget& window) {
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  if (!x11 || !x11->connection()) return;
  xcb_connection_t* connection = x11->connection();
  const xcb_atom_t hints = Atom(connection, "_MOTIF_WM_HINTS");
  if (hints == XCB_ATOM_NONE) return;
  // Five 32-bit fields in Motif order: the flags saying that functions and decorations are given,
  // the functions, the decorations, then two zeroed fields.
  const std::array<uint32_t, 5> wanted = {kFunctionsCount | kDecorationsCount, kResize | kMove,
                                          kBorder | kTitle, 0, 0};
  // The property's type is the hints atom itself; replace mode writes all five fields at once.
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, xcb_window_t(window.winId()), hints, hints,
                      32, uint32_t(wanted.size()), wanted.data());
  // Flushed so that the request reaches the server now rather than with a later batch.
  xcb_flush(connection);
}
#else
void AskForTitleAndBorderOnly(QWidget&) {}
#endif

}  // namespace tavik
