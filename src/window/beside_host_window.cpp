/*
 * Chooses the frame's top-left corner from a list of candidates: the kept place first, if any,
 * then places beside and over the host window, each pushed onto the available area. Each candidate
 * costs the area it covers of the host's canvas, then of the host's window. std::min_element keeps
 * the first of equal minima, so the list's order breaks ties.
 */
#include "window/beside_host_window.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace tavik {

namespace {

int64_t Area(const QRect& rect) {
  // Empty rectangles, such as a non-overlapping intersection, count as zero; int64 keeps width
  // times height from overflowing int.
  return rect.isEmpty() ? 0 : int64_t{rect.width()} * rect.height();
}

// The corner moved so that the frame lies on the available area (at its
// top left when the frame is larger).
QPoint OnArea(QPoint corner, QSize frame, const QRect& available) {
  // Clamps start into low..low+size-length; a frame longer than the area has its upper bound
  // lowered to low. With low 0 and size 1000, a 300-long frame at 850 moves to 700, and a
  // 1200-long one goes to 0.
  const auto within = [](int start, int length, int low, int size) {
    return std::clamp(start, low, std::max(low, low + size - length));
  };
  return QPoint(within(corner.x(), frame.width(), available.left(), available.width()),
                within(corner.y(), frame.height(), available.top(), available.height()));
}

// Beside each side of the window, and over each of its edges and corners
// (where docks are), each moved onto the area.
std::vector<QPoint> Candidates(QSize frame, const QRect& window, const QRect& available) {
  const int w = frame.width(), h = frame.height();
  const int left = window.left(), top = window.top();
  // Exclusive edges (left plus width), unlike QRect::right(), so a frame placed at right touches
  // the window without overlapping it.
  const int right = window.left() + window.width(), bottom = window.top() + window.height();
  // Beside right, left, below and above, then over the window's top-right, top-left, bottom-right
  // and bottom-left corners, then the area's top-right and top-left.
  const std::vector<QPoint> corners = {{right, top},
                                       {left - w, top},
                                       {left, bottom},
                                       {left, top - h},
                                       {right - w, top},
                                       {left, top},
                                       {right - w, bottom - h},
                                       {left, bottom - h},
                                       {available.left() + available.width() - w, available.top()},
                                       available.topLeft()};
  std::vector<QPoint> placed;
  placed.reserve(corners.size());
  for (const QPoint& corner : corners) placed.push_back(OnArea(corner, frame, available));
  return placed;
}

}  // namespace

QPoint CanvasFrameBesideHost(QSize frame, const HostWindowParts& host, const QRect& available,
                             std::optional<QPoint> kept) {
  std::vector<QPoint> candidates;
  if (kept) candidates.push_back(OnArea(*kept, frame, available));
  const std::vector<QPoint> around = Candidates(frame, host.window, available);
  candidates.insert(candidates.end(), around.begin(), around.end());
  const auto cost = [&](QPoint corner) {
    const QRect placed(corner, frame);
    // std::pair compares lexicographically: canvas overlap first, window overlap only among
    // equals.
    return std::pair(Area(placed & host.canvas), Area(placed & host.window));
  };
  return *std::min_element(candidates.begin(), candidates.end(),
                           [&](QPoint a, QPoint b) { return cost(a) < cost(b); });
}

}  // namespace tavik
