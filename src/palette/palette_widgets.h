#pragma once
// The palette's plain controls besides the buttons, sliders and picture boxes:
// labels, separator lines and the hidden image that holds the wallpaper. Each
// is a kind of its own, so that the theme walk can tell them apart.
#include <QImage>
#include <QLabel>
#include <QWidget>
#include <cstdint>

namespace tavik {

// A right-aligned label with a transparent background.
class PaletteLabel : public QLabel {
  Q_OBJECT
  Q_PROPERTY(QString Caption READ text WRITE setText)
  Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)

 public:
  PaletteLabel(QWidget* parent, const QString& caption);
  int32_t ForeColor() const { return foreColor_; }
  void SetForeColor(int32_t color);

 private:
  int32_t foreColor_ = 0;
};

// A one-pixel horizontal line in one colour.
class SeparatorLine : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BorderColor READ BorderColor)

 public:
  SeparatorLine(QWidget* parent, int32_t color);
  int32_t BorderColor() const { return color_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  int32_t color_;
};

// An image control: holds a picture, shown only when visible.
class ImageBox : public QWidget {
  Q_OBJECT

 public:
  explicit ImageBox(QWidget* parent) : QWidget(parent) {}
  const QImage& Picture() const { return picture_; }
  void SetPicture(const QImage& picture);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace tavik
