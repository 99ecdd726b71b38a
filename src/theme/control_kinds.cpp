/*
 * Sorts a widget into one ControlKind by testing it against each kind's Qt classes in a fixed
 * order and returning the first match.
 */
#include "theme/control_kinds.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>

#include "widgets/hprop.h"
#include "widgets/zk_button.h"

namespace tavik {

namespace {

template <class... Widgets>
bool IsOneOf(const QObject& control) {
  // A fold over ||: stops at the first class the control is, or derives from.
  return (... || (qobject_cast<const Widgets*>(&control) != nullptr));
}

}  // namespace

ControlKind KindOf(const QObject& control) {
  // Comparing meta-objects matches a plain QFrame only, so QFrame subclasses such as QLabel fall
  // through to later tests.
  if (IsOneOf<QGroupBox>(control) || control.metaObject() == &QFrame::staticMetaObject)
    return ControlKind::Backdrop;
  if (IsOneOf<QLineEdit, QTextEdit, QPlainTextEdit>(control)) return ControlKind::EditFirst;
  if (IsOneOf<QLabel>(control)) return ControlKind::Label;
  if (IsOneOf<ZkButton>(control)) return ControlKind::Button;
  if (IsOneOf<HProp>(control)) return ControlKind::Slider;
  if (IsOneOf<QComboBox, QAbstractItemView>(control)) return ControlKind::EditSecond;
  return ControlKind::Other;
}

}  // namespace tavik
