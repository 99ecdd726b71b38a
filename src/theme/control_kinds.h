#pragma once

class QObject;

namespace tavik {

// The kinds of control the theme walk tells apart, and which Qt widgets fall
// in each. The kinds do not overlap, so one test per control is enough; the
// walk's order of tests matters only for a control that is none of them.
//
//   Backdrop       QGroupBox, and a plain QFrame (exactly that class: a
//                  panel or a rule). QFrame's own subclasses — QLabel and
//                  the scroll areas behind the text and item views — are
//                  not backdrop.
//   EditFirst      QLineEdit, and the multi-line text edits QTextEdit and
//                  QPlainTextEdit (QTextBrowser with them).
//   Label          QLabel.
//   Button         ZkButton.
//   Slider         HProp.
//   EditSecond     QComboBox, and the item views (QAbstractItemView: list,
//                  tree and table widgets and views).
//   Other          everything else, e.g. picture boxes and other widgets.

enum class ControlKind { Backdrop, EditFirst, Label, Button, Slider, EditSecond, Other };

ControlKind KindOf(const QObject& control);

}  // namespace tavik
