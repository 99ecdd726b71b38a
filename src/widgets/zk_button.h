#pragma once
// The palette's button: a push button or a toggle button, drawn from its
// colour properties. The property names are the ones the theme walk writes
// by name (QObject::setProperty) and the palette sets.
//
// Look: a vertical gradient from BackColor x Gradient at the top (each
// channel held within 0..255) to BackColor at the bottom; a one-pixel bevel,
// Highlight on top and left, Shadow on bottom and right, unless Borderless.
// Shown pressed, the bevel and the gradient are swapped and the icon and
// caption move 1 pixel right and down. The icon and the caption (in
// ForeColor) are centred; tooltip, pointer shape and font are QWidget's own.
//
// Pressed state: a toggle button shows its Value and nothing else; it never
// changes Value by itself, its handlers do (the tool buttons are a radio group
// their handlers maintain). A push button shows pressed while the left button
// is held on it with the pointer inside.
//
// Events: onMouseDown, onMouseMove and onMouseUp for every mouse button, and
// onMouseMove also while none is held (button 0); onClick on a left-button
// release inside after a left press on the button, after onMouseUp.
#include <QImage>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

#include "widgets/event_args.h"
#include "widgets/themed_control.h"

namespace tavik {

class ZkButton : public ThemedControl {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ Caption WRITE SetCaption)
  Q_PROPERTY(int ButtonType READ ButtonType WRITE SetButtonType)
  Q_PROPERTY(bool Value READ Value WRITE SetValue)
  Q_PROPERTY(double Gradient READ Gradient WRITE SetGradient)
  Q_PROPERTY(bool Borderless READ Borderless WRITE SetBorderless)

 public:
  enum Type { Push = 0, Toggle = 1 };

  explicit ZkButton(QWidget* parent = nullptr);

  QString Caption() const { return caption_; }
  void SetCaption(const QString& caption);
  int ButtonType() const { return buttonType_; }
  void SetButtonType(int type);
  bool Value() const { return value_; }
  void SetValue(bool pressed);
  double Gradient() const { return gradient_; }
  void SetGradient(double factor);
  bool Borderless() const { return borderless_; }
  void SetBorderless(bool borderless);
  const QImage& Icon() const { return icon_; }
  void SetIcon(const QImage& icon);

  // Whether the button is drawn pressed at this moment.
  bool ShownPressed() const;

  // The handlers the event overrides call with translated arguments.
  void MouseDown(int16_t button, int16_t shift, float x, float y);
  void MouseMove(int16_t button, int16_t shift, float x, float y);
  void MouseUp(int16_t button, int16_t shift, float x, float y);

  std::function<void()> onClick;
  MouseHandler onMouseDown, onMouseMove, onMouseUp;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  bool Contains(float x, float y) const;
  void PaintFace(QPainter& painter, bool pressed) const;

  QString caption_;
  int buttonType_ = Push;
  bool value_ = false;
  double gradient_ = 1.0;
  bool borderless_ = false;
  QImage icon_;
  bool leftHeld_ = false;       // a left press on the button not yet released
  bool pointerInside_ = false;  // where the held pointer is
};

}  // namespace tavik
