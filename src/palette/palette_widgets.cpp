/*
 * Implements the palette's label, separator and image controls, each painting from one stored
 * value. The label uses its palette's WindowText colour, the line fills its rect, and the image
 * box draws its picture at the origin.
 */
#include "palette/palette_widgets.h"

#include <QPainter>

#include "widgets/color_number.h"

namespace tavik {

PaletteLabel::PaletteLabel(QWidget* parent, const QString& caption) : QLabel(caption, parent) {
  setAlignment(Qt::AlignRight | Qt::AlignTop);
  setWordWrap(true);  // "Color triangle" takes two lines
  setAutoFillBackground(false);
  SetForeColor(0);
}

void PaletteLabel::SetForeColor(int32_t color) {
  foreColor_ = color;
  QPalette colors = palette();
  colors.setColor(QPalette::WindowText, ColorFromNumber(color));
  setPalette(colors);
}

SeparatorLine::SeparatorLine(QWidget* parent, int32_t color) : QWidget(parent), color_(color) {}

void SeparatorLine::paintEvent(QPaintEvent*) {
  QPainter(this).fillRect(rect(), ColorFromNumber(color_));
}

void ImageBox::SetPicture(const QImage& picture) {
  picture_ = picture;
  // A null picture keeps the box's size and paints nothing.
  if (!picture.isNull()) resize(picture.size());
  update();
}

void ImageBox::paintEvent(QPaintEvent*) {
  if (!picture_.isNull()) QPainter(this).drawImage(0, 0, picture_);
}

}  // namespace tavik
