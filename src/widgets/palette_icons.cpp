/*
 * Paints each palette icon with QPainter into a transparent, antialiased 29 x 29 image:
 * PaletteIcon makes the image, and Draw picks one drawing routine by id, each working in fixed
 * coordinates on that grid. Shared pieces (Stroke, Arrow, Drop, Magnifier, Tray) give the same pen
 * caps, arrow heads and shapes wherever they recur. Each routine sets the pen and brush it needs
 * before drawing, and a fresh painter is made for every image.
 */
#include "widgets/palette_icons.h"

#include <QLineF>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

namespace tavik {

namespace {

const QColor kInk(30, 30, 40);
const QColor kBlue(40, 90, 200);
const QColor kWater(70, 160, 230);
const QColor kWood(150, 95, 45);
const QColor kGreen(60, 170, 90);
const QColor kRed(200, 40, 40);

// Round caps and joins: a thick line ends in a half circle that reaches past its end point by half
// the width.
QPen Stroke(const QColor& color, double width) {
  return QPen(color, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// A line with a filled head at `to`.
void Arrow(QPainter& p, QPointF from, QPointF to, const QColor& color, double head = 4.5) {
  p.setPen(Stroke(color, 2.5));
  const QLineF shaft(from, to);
  const QLineF back = QLineF(to, from).unitVector();
  // The shaft stops head units short of the tip, so its round cap ends inside the filled head;
  // from and to must differ, as the length divides here.
  p.drawLine(QLineF(from, shaft.pointAt(1 - head / shaft.length())));
  QLineF side1 = back, side2 = back;
  side1.setLength(head * 1.4);
  side2.setLength(head * 1.4);
  // The head's sides leave the tip 28 degrees either side of the shaft, 1.4 times head long: with
  // head 4.5 that is 6.3 units.
  side1.setAngle(back.angle() + 28);
  side2.setAngle(back.angle() - 28);
  p.setPen(Qt::NoPen);
  p.setBrush(color);
  p.drawPolygon(QPolygonF{to, side1.p2(), side2.p2()});
}

// A drop hanging from tip: a circle of the radius centred two radii below it, and straight sides
// from the tip to the circle's points 30 degrees either side of its top; radius 3.5 at (21, 14)
// puts the centre at (21, 21) and the bottom at 24.5.
void Drop(QPainter& p, QPointF tip, double radius, const QColor& color) {
  QPainterPath drop(tip);
  const QPointF centre(tip.x(), tip.y() + 2 * radius);
  drop.lineTo(centre.x() + radius * 0.87, centre.y() - radius * 0.5);
  drop.arcTo(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius), 30, -240);
  drop.closeSubpath();
  p.setPen(Qt::NoPen);
  p.fillPath(drop, color);
}

void DrawPen(QPainter& p) {
  p.setPen(Stroke(kInk, 1));
  p.setBrush(kBlue);
  p.drawPolygon(QPolygonF{{19, 3}, {26, 10}, {12, 24}, {5, 17}});
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF{{5, 17}, {12, 24}, {3, 26}});
}

void DrawWaterBrush(QPainter& p) {
  p.setPen(Stroke(kWood, 3));
  p.drawLine(QPointF(25, 3), QPointF(13, 15));
  p.setPen(Stroke(kInk, 1));
  p.setBrush(QColor(90, 90, 100));
  p.drawPolygon(QPolygonF{{11, 13}, {15, 17}, {8, 22}, {3, 25}, {6, 19}});
  Drop(p, QPointF(21, 14), 3.5, kWater);
}

void DrawInk(QPainter& p) {
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawRect(QRectF(11, 4, 7, 6));
  p.drawRoundedRect(QRectF(6, 10, 17, 16), 3, 3);
  p.setBrush(QColor(235, 235, 235));
  p.drawRect(QRectF(9, 15, 11, 6));
}

void DrawGel(QPainter& p) {
  p.setPen(Stroke(QColor(30, 110, 55), 1.5));
  p.setBrush(kGreen);
  p.drawEllipse(QRectF(3, 7, 23, 16));
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(225, 255, 230));
  p.drawEllipse(QRectF(8, 10, 9, 4));
}

void DrawPan(QPainter& p) {
  // 14.5 is the middle of the 29-pixel grid, so all four arrows are the same length.
  const QPointF centre(14.5, 14.5);
  for (const QPointF end :
       {QPointF(14.5, 2), QPointF(14.5, 27), QPointF(2, 14.5), QPointF(27, 14.5)})
    Arrow(p, centre, end, kInk);
}

void Magnifier(QPainter& p) {
  // The handle is drawn first so that the lens's fill covers its round inner end.
  p.setPen(Stroke(kInk, 4));
  p.drawLine(QPointF(18, 18), QPointF(25, 25));
  p.setPen(Stroke(kInk, 2.5));
  p.setBrush(QColor(220, 235, 255));
  p.drawEllipse(QPointF(12, 12), 8, 8);
}

void DrawZoom(QPainter& p) {
  Magnifier(p);
  p.setPen(Stroke(kInk, 2));
  p.drawLine(QPointF(8, 12), QPointF(16, 12));
  p.drawLine(QPointF(12, 8), QPointF(12, 16));
}

// "1:1" on a page.
void DrawZoom100(QPainter& p) {
  p.setPen(Stroke(kInk, 1));
  p.setBrush(Qt::white);
  // Half-pixel coordinates put a one-pixel outline on one pixel row and column instead of across
  // two.
  p.drawRect(QRectF(2.5, 4.5, 24, 20));
  p.setPen(Stroke(kInk, 2.5));
  p.drawLine(QPointF(8, 9), QPointF(8, 20));
  p.drawLine(QPointF(21, 9), QPointF(21, 20));
  p.drawLine(QPointF(6, 11), QPointF(8, 9));
  p.drawLine(QPointF(19, 11), QPointF(21, 9));
  // A 2.5-wide round-capped pen draws each point as a round dot, so the two make the colon.
  p.drawPoint(QPointF(14.5, 11.5));
  p.drawPoint(QPointF(14.5, 17.5));
}

// A picture stretched out to its frame.
void DrawFit(QPainter& p) {
  p.setPen(Stroke(kInk, 1.5));
  p.setBrush(Qt::NoBrush);
  p.drawRect(QRectF(1.5, 1.5, 26, 26));
  p.setPen(Stroke(kInk, 1));
  p.setBrush(kWater);
  p.drawRect(QRectF(10.5, 10.5, 8, 8));
  // Each arrow runs from a corner of the small square out to the frame's matching corner, with a
  // smaller head.
  const QPointF corners[][2] = {
      {{10, 10}, {4, 4}}, {{19, 10}, {25, 4}}, {{10, 19}, {4, 25}}, {{19, 19}, {25, 25}}};
  for (const auto& [from, to] : corners) Arrow(p, from, to, kBlue, 3.5);
}

void Tray(QPainter& p) {
  p.setPen(Stroke(kInk, 2.5));
  // An open-topped tray; the image icons differ only in the arrow over it.
  p.drawPolyline(QPolygonF{{3, 17}, {3, 25}, {26, 25}, {26, 17}});
}

void DrawGetImage(QPainter& p) {
  Tray(p);
  Arrow(p, QPointF(14.5, 2), QPointF(14.5, 21), kGreen, 6);
}

void DrawSendImage(QPainter& p) {
  Tray(p);
  Arrow(p, QPointF(14.5, 21), QPointF(14.5, 2), kBlue, 6);
}

void DrawUndo(QPainter& p) {
  QPainterPath turn(QPointF(22, 24));
  // arcTo first draws a straight line from (22, 24) to the arc's start at -60 degrees, near (19.5,
  // 22.8), then sweeps 150 degrees anticlockwise to the circle's top at (15, 6), where the
  // left-pointing head sits.
  turn.arcTo(QRectF(6, 6, 18, 18), -60, 150);
  p.setPen(Stroke(kInk, 2.5));
  p.setBrush(Qt::NoBrush);
  p.drawPath(turn);
  p.setPen(Qt::NoPen);
  p.setBrush(kInk);
  p.drawPolygon(QPolygonF{{8, 6}, {15, 1.5}, {15, 10.5}});
}

void DrawClear(QPainter& p) {
  p.setPen(Stroke(kInk, 1));
  p.setBrush(Qt::white);
  p.drawRect(QRectF(4.5, 2.5, 20, 24));
  p.setPen(Stroke(kRed, 3));
  p.drawLine(QPointF(9, 8), QPointF(20, 21));
  p.drawLine(QPointF(20, 8), QPointF(9, 21));
}

void Draw(QPainter& p, PaletteIconId id) {
  // An id that matches no enumerator draws nothing and leaves the image transparent.
  switch (id) {
    case PaletteIconId::Pen: return DrawPen(p);
    case PaletteIconId::WaterBrush: return DrawWaterBrush(p);
    case PaletteIconId::Ink: return DrawInk(p);
    case PaletteIconId::Gel: return DrawGel(p);
    case PaletteIconId::Pan: return DrawPan(p);
    case PaletteIconId::Zoom: return DrawZoom(p);
    case PaletteIconId::Zoom100: return DrawZoom100(p);
    case PaletteIconId::Fit: return DrawFit(p);
    case PaletteIconId::GetImage: return DrawGetImage(p);
    case PaletteIconId::SendImage: return DrawSendImage(p);
    case PaletteIconId::Undo: return DrawUndo(p);
    case PaletteIconId::Clear: return DrawClear(p);
  }
}

}  // namespace

QImage PaletteIcon(PaletteIconId id) {
  QImage icon(kPaletteIconSize, kPaletteIconSize, QImage::Format_ARGB32_Premultiplied);
  // A new QImage's pixels are not set, so they are cleared to transparent before anything is
  // drawn.
  icon.fill(Qt::transparent);
  QPainter painter(&icon);
  painter.setRenderHint(QPainter::Antialiasing);
  Draw(painter, id);
  return icon;
}

}  // namespace tavik
