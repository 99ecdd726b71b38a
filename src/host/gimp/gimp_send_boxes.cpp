#include "host/gimp/gimp_send_boxes.h"

#include <algorithm>

namespace tavik {

namespace {

// The painted pixels' bounds in each tile the rectangle touches, tile
// by tile, row after row; an empty rectangle for a tile with none.
struct TileGrid {
  int firstColumn = 0, firstRow = 0, columns = 0, rows = 0;
  std::vector<QRect> bounds;
  QRect& At(int column, int row) { return bounds[size_t(row) * columns + column]; }
};

int TileOf(int coordinate) { return coordinate / kGimpTileSide; }

TileGrid PaintedTiles(const Plane& painted, QPoint at) {
  TileGrid grid;
  grid.firstColumn = TileOf(at.x());
  grid.firstRow = TileOf(at.y());
  grid.columns = TileOf(at.x() + painted.width - 1) - grid.firstColumn + 1;
  grid.rows = TileOf(at.y() + painted.height - 1) - grid.firstRow + 1;
  grid.bounds.resize(size_t(grid.columns) * grid.rows);
  for (int y = 0; y < painted.height; ++y) {
    const uint8_t* row = painted.Row(y);
    for (int x = 0; x < painted.width; ++x)
      if (row[x]) {
        QRect& tile =
            grid.At(TileOf(at.x() + x) - grid.firstColumn, TileOf(at.y() + y) - grid.firstRow);
        tile |= QRect(at.x() + x, at.y() + y, 1, 1);
      }
  }
  return grid;
}

// The bounds of the painted tiles that touch the one at (column, row),
// side or corner, each taken once.
QRect TouchingGroup(TileGrid& grid, int column, int row) {
  QRect box;
  std::vector<QPoint> pending = {QPoint(column, row)};
  while (!pending.empty()) {
    const QPoint tile = pending.back();
    pending.pop_back();
    QRect& bounds = grid.At(tile.x(), tile.y());
    if (bounds.isEmpty()) continue;
    box |= bounds;
    bounds = QRect();
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const QPoint next = tile + QPoint(dx, dy);
        if (next.x() >= 0 && next.y() >= 0 && next.x() < grid.columns && next.y() < grid.rows)
          pending.push_back(next);
      }
  }
  return box;
}

}  // namespace

std::vector<QRect> GimpSendBoxes(const Plane& painted, QPoint at) {
  if (painted.Empty()) return {};
  TileGrid grid = PaintedTiles(painted, at);
  std::vector<QRect> boxes;
  for (int row = 0; row < grid.rows; ++row)
    for (int column = 0; column < grid.columns; ++column)
      if (!grid.At(column, row).isEmpty()) boxes.push_back(TouchingGroup(grid, column, row));
  if (boxes.size() <= kMostSendBoxes) return boxes;
  QRect all;
  for (const QRect& box : boxes) all |= box;
  return {all};
}

}  // namespace tavik
