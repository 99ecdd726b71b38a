#pragma once
// Moving pixels between a QImage and the byte planes the program paints on.
#include <QImage>
#include <QSize>
#include <array>
#include <cstddef>
#include <optional>
#include <string>

#include "core/plane.h"

namespace tavik {

enum class Channel { Red, Green, Blue, Alpha };

inline size_t IndexOf(Channel channel) { return static_cast<size_t>(channel); }

// image in format; memory that runs out is an OutOfMemory error that says
// what was `doing` ("merging the painting"). No copy when already in format.
QImage ConvertedOrThrow(const QImage& image, QImage::Format format, const std::string& doing);

// Where each channel sits in a pixel of four 8-bit channels.
struct ByteOrder {
  int red, green, blue, alpha;
};
// The byte order of image's pixels when they are four 8-bit channels
// (Format_RGBA8888, RGBX8888, ARGB32, RGB32), else nothing.
std::optional<ByteOrder> FourByteOrder(const QImage& image);

// One channel of image, any format, as a plane of its size (an empty plane
// for an empty image).
Plane ChannelPlane(const QImage& image, Channel channel);

// The grey value of each pixel (Qt's weighting of red, green and blue).
Plane GreyPlane(const QImage& image);

// The three colour planes of image (any format; four-byte layouts are read
// as they are, others converted first), made in one pass. An empty image
// gives empty planes.
std::array<Plane, 3> SplitColors(const QImage& image);

// SplitColours, and the alpha plane as the fourth when image has an alpha
// channel (else the fourth is empty), in the same pass.
std::array<Plane, 4> SplitChannels(const QImage& image);

// An opaque image (Format_RGB32) of three whole planes of one size (else
// InvalidCall); with an alpha plane of that size, one with alpha
// (Format_ARGB32, not premultiplied).
QImage ImageFromPlanes(const Plane& red, const Plane& green, const Plane& blue,
                       const Plane* alpha = nullptr);

// Raises InvalidCall unless the plane has a size and holds that many bytes;
// `what` names it in the message.
void CheckPlaneIsWhole(const Plane& plane, const std::string& what);

// Raises InvalidCall unless the plane is whole and of the image's size.
void CheckPlaneFits(const Plane& plane, QSize imageSize, const std::string& what);

}  // namespace tavik
