#pragma once
// Moving pixels between a QImage and the byte planes the program paints on.
#include <QImage>
#include <QSize>
#include <string>

#include "core/plane.h"

namespace tavik {

enum class Channel { Red, Green, Blue, Alpha };

// One channel of image, any format, as a plane of its size (an empty plane
// for an empty image).
Plane ChannelPlane(const QImage& image, Channel channel);

// The grey value of each pixel (Qt's weighting of red, green and blue).
Plane GreyPlane(const QImage& image);

// An image of three whole planes of one size (else InvalidCall). Where alphaSource has an alpha
// channel and the same size, its alpha is kept (Format_ARGB32); otherwise
// the image is opaque (Format_RGB32).
QImage ImageFromPlanes(const Plane& red, const Plane& green, const Plane& blue,
                       const QImage& alphaSource = QImage());

// Raises InvalidCall unless the plane has a size and holds that many bytes;
// `what` names it in the message.
void CheckPlaneIsWhole(const Plane& plane, const std::string& what);

// Raises InvalidCall unless the plane is whole and of the image's size.
void CheckPlaneFits(const Plane& plane, QSize imageSize, const std::string& what);

}  // namespace tavik
