#pragma once
// Small helpers for tests that compare planes: tiny expected images written
// inline as pixel grids, and the actual image written beside the expected
// one when they differ.
#include <string>
#include <vector>

#include "core/plane.h"

namespace tavik {

// A plane from rows of text, one character a pixel: '.' is 0, '#' is 255,
// a digit d is d * 28.
Plane PlaneFromGrid(const std::vector<std::string>& rows);

// Writes the plane as a binary PGM file; returns the path written.
std::string WritePgm(const Plane& plane, const std::string& name);

// Counts the pixels whose values differ by more than tolerance. When any do,
// writes both planes under the test output folder as NAME.actual.pgm and
// NAME.expected.pgm.
int CountDifferences(const Plane& actual, const Plane& expected, int tolerance,
                     const std::string& name);

}  // namespace tavik
