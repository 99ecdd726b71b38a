/*
 * Builds small test planes from text grids, writes planes as binary PGM files, and compares two
 * planes value by value, writing both to disk when they differ.
 */
#include "test_images.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace tavik {

Plane PlaneFromGrid(const std::vector<std::string>& rows) {
  // Width comes from the first row and height from the row count; an empty grid throws from at(0).
  Plane plane(static_cast<int32_t>(rows.at(0).size()), static_cast<int32_t>(rows.size()));
  for (int32_t y = 0; y < plane.height; ++y)
    for (int32_t x = 0; x < plane.width; ++x) {
      const char c = rows[y][x];
      // Digits give 0 to 252 in steps of 28. Any character other than '#' or a digit gives 0, not
      // only '.'.
      plane.At(x, y) = c == '#' ? 255 : (c >= '0' && c <= '9') ? (c - '0') * 28 : 0;
    }
  return plane;
}

std::string WritePgm(const Plane& plane, const std::string& name) {
  const char* dir = std::getenv("TEST_OUTPUT_DIR");
  const std::filesystem::path folder =
      dir ? dir : std::filesystem::temp_directory_path() / "tavik-test-output";
  std::filesystem::create_directories(folder);
  std::string path = (folder / (name + ".pgm")).string();
  // If the file cannot be opened nothing is written, yet the path is still returned.
  if (FILE* f = std::fopen(path.c_str(), "wb")) {
    std::fprintf(f, "P5\n%d %d\n255\n", plane.width, plane.height);
    std::fwrite(plane.Data(), 1, plane.bytes.size(), f);
    std::fclose(f);
  }
  return path;
}

int CountDifferences(const Plane& actual, const Plane& expected, int tolerance,
                     const std::string& name) {
  // A size mismatch returns -1 instead of a count and writes no files.
  if (actual.width != expected.width || actual.height != expected.height) return -1;
  int count = 0;
  for (size_t i = 0; i < actual.bytes.size(); ++i)
    if (std::abs(int(actual.bytes[i]) - int(expected.bytes[i])) > tolerance) ++count;
  if (count > 0) {
    std::fprintf(stderr, "images differ: %s and %s\n", WritePgm(actual, name + ".actual").c_str(),
                 WritePgm(expected, name + ".expected").c_str());
  }
  return count;
}

}  // namespace tavik
