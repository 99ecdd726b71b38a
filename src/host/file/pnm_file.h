#pragma once
// 16-bit PNM pictures (binary PGM "P5" and PPM "P6" whose largest value is
// over 255), which Qt narrows to 8 bits: read into 16-bit images and
// written back at the file's own largest value.
#include <QByteArray>
#include <QImage>
#include <string>

namespace tavik {

// Whether bytes are a binary PGM or PPM with samples of two bytes.
bool IsDeepPnm(const QByteArray& bytes);

// A Grayscale16 (PGM) or RGBX64 (PPM) image, samples scaled from the
// file's largest value to 65535; raises InvalidPicture naming path when
// the file is damaged.
QImage DecodeDeepPnm(const QByteArray& bytes, const std::string& path);

// image in the kind and largest value of the PNM `original` (a deep one):
// a value read and not changed is written back exactly as it was. A PGM
// given colours is written as a PPM of the same largest value; otherwise
// the header is the original's, comments included.
QByteArray EncodeDeepPnm(const QImage& image, const QByteArray& original);

}  // namespace tavik
