#pragma once
// JPEG files for the write-back tests, made and taken apart with libjpeg:
// a picture encoded with a chosen sampling, coding and markers; its DCT
// coefficients block by block; its APPn and COM markers as they stand.
#include <QByteArray>
#include <QImage>
#include <cstdio>
#include <cstring>
#include <utility>
#include <vector>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

namespace tavik {

namespace jpeg_test {

struct JpegRecipe {
  int hSampling = 2, vSampling = 2;  // of the luma; chroma is 1 x 1
  bool progressive = false;
  bool arithmetic = false;
  bool grey = false;
  int quality = 85;
  std::vector<std::pair<int, QByteArray>> markers;  // written after the header
};

inline QByteArray MakeJpeg(const QImage& image, const JpegRecipe& recipe) {
  const QImage rgb =
      image.convertToFormat(recipe.grey ? QImage::Format_Grayscale8 : QImage::Format_RGB888);
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &bytes, &size);
  info.image_width = static_cast<JDIMENSION>(rgb.width());
  info.image_height = static_cast<JDIMENSION>(rgb.height());
  info.input_components = recipe.grey ? 1 : 3;
  info.in_color_space = recipe.grey ? JCS_GRAYSCALE : JCS_RGB;
  jpeg_set_defaults(&info);
  jpeg_set_quality(&info, recipe.quality, TRUE);
  if (!recipe.grey) {
    info.comp_info[0].h_samp_factor = recipe.hSampling;
    info.comp_info[0].v_samp_factor = recipe.vSampling;
  }
  if (recipe.progressive) jpeg_simple_progression(&info);
  info.arith_code = recipe.arithmetic ? TRUE : FALSE;
  jpeg_start_compress(&info, TRUE);
  for (const auto& [marker, data] : recipe.markers)
    jpeg_write_marker(&info, marker, reinterpret_cast<const JOCTET*>(data.constData()),
                      static_cast<unsigned>(data.size()));
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(rgb.constScanLine(static_cast<int>(info.next_scanline)));
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray result(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
  std::free(bytes);
  return result;
}

// A CMYK or YCCK JPEG (space JCS_CMYK or JCS_YCCK) of width x height, its
// inks in Adobe's inverted form and a K of their own (not derived from the
// colour), with the Adobe marker libjpeg writes for them. Sampling of the
// first component h x v, the others 1 x 1.
inline QByteArray MakeCmykJpeg(int width, int height, J_COLOR_SPACE space, int h, int v) {
  std::vector<unsigned char> inks(static_cast<size_t>(width) * height * 4);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      unsigned char* ink = &inks[(static_cast<size_t>(y) * width + x) * 4];
      ink[0] = static_cast<unsigned char>(x * 7 + y);
      ink[1] = static_cast<unsigned char>(255 - y * 5);
      ink[2] = static_cast<unsigned char>((x * y) & 0xFF);
      ink[3] = static_cast<unsigned char>(160 + (x + y) % 90);
    }
  jpeg_compress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_compress(&info);
  unsigned char* bytes = nullptr;
  unsigned long size = 0;
  jpeg_mem_dest(&info, &bytes, &size);
  info.image_width = static_cast<JDIMENSION>(width);
  info.image_height = static_cast<JDIMENSION>(height);
  info.input_components = 4;
  info.in_color_space = JCS_CMYK;
  jpeg_set_defaults(&info);
  jpeg_set_colorspace(&info, space);
  jpeg_set_quality(&info, 90, TRUE);
  info.comp_info[0].h_samp_factor = h;
  info.comp_info[0].v_samp_factor = v;
  jpeg_start_compress(&info, TRUE);
  while (info.next_scanline < info.image_height) {
    JSAMPROW row = &inks[static_cast<size_t>(info.next_scanline) * width * 4];
    jpeg_write_scanlines(&info, &row, 1);
  }
  jpeg_finish_compress(&info);
  jpeg_destroy_compress(&info);
  QByteArray result(reinterpret_cast<const char*>(bytes), static_cast<qsizetype>(size));
  std::free(bytes);
  return result;
}

// How a JPEG's frame is coded: its colour space as libjpeg reads it, its
// components, and the transform its Adobe marker names (-1 without one).
struct JpegColourCoding {
  J_COLOR_SPACE space = JCS_UNKNOWN;
  int components = 0;
  int adobeTransform = -1;
  bool operator==(const JpegColourCoding&) const = default;
};

inline JpegColourCoding ColourCodingOf(const QByteArray& jpeg) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  const JpegColourCoding coding{info.jpeg_color_space, info.num_components,
                                info.saw_Adobe_marker ? info.Adobe_transform : -1};
  jpeg_destroy_decompress(&info);
  return coding;
}

// Every block of every component, with where it sits.
struct Coefficients {
  struct Block {
    int component, column, row;
    std::vector<JCOEF> values;
  };
  std::vector<Block> blocks;
  int mcuWidth = 0, mcuHeight = 0;            // pixels
  std::vector<std::pair<int, int>> sampling;  // h, v of each component
  bool progressive = false, arithmetic = false;
};

inline Coefficients ReadCoefficients(const QByteArray& jpeg) {
  jpeg_decompress_struct info{};
  jpeg_error_mgr errors{};
  info.err = jpeg_std_error(&errors);
  jpeg_create_decompress(&info);
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  jvirt_barray_ptr* arrays = jpeg_read_coefficients(&info);
  Coefficients result;
  result.mcuWidth = info.max_h_samp_factor * DCTSIZE;
  result.mcuHeight = info.max_v_samp_factor * DCTSIZE;
  result.progressive = info.progressive_mode;
  result.arithmetic = info.arith_code;
  for (int c = 0; c < info.num_components; ++c) {
    const jpeg_component_info& comp = info.comp_info[c];
    result.sampling.emplace_back(comp.h_samp_factor, comp.v_samp_factor);
    for (JDIMENSION by = 0; by < comp.height_in_blocks; ++by) {
      JBLOCKARRAY row = (*info.mem->access_virt_barray)(reinterpret_cast<j_common_ptr>(&info),
                                                        arrays[c], by, 1, FALSE);
      for (JDIMENSION bx = 0; bx < comp.width_in_blocks; ++bx)
        result.blocks.push_back({c, static_cast<int>(bx), static_cast<int>(by),
                                 std::vector<JCOEF>(row[0][bx], row[0][bx] + DCTSIZE2)});
    }
  }
  jpeg_finish_decompress(&info);
  jpeg_destroy_decompress(&info);
  return result;
}

// The APPn and COM segments before the first scan, in order: marker and payload.
inline std::vector<std::pair<int, QByteArray>> MetadataMarkers(const QByteArray& jpeg) {
  std::vector<std::pair<int, QByteArray>> found;
  qsizetype at = 2;  // past SOI
  while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
    const int marker = static_cast<uint8_t>(jpeg[at + 1]);
    const int length =
        (static_cast<uint8_t>(jpeg[at + 2]) << 8) | static_cast<uint8_t>(jpeg[at + 3]);
    if (marker == 0xDA) break;  // start of scan
    if ((marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE)
      found.emplace_back(marker, jpeg.mid(at + 4, length - 2));
    at += 2 + length;
  }
  return found;
}

// An EXIF block (APP1 payload) that says the picture is stored turned:
// orientation 6, shown turned 90 degrees clockwise.
inline QByteArray ExifWithOrientation(uint16_t orientation) {
  QByteArray exif("Exif\0\0", 6);
  exif += QByteArray("MM\0\x2a\0\0\0\x08", 8);        // big-endian TIFF, first IFD at 8
  exif += QByteArray("\0\x01", 2);                    // one entry
  exif += QByteArray("\x01\x12\0\x03\0\0\0\x01", 8);  // Orientation, SHORT, one
  exif += static_cast<char>(orientation >> 8);
  exif += static_cast<char>(orientation & 0xFF);
  exif += QByteArray("\0\0", 2);
  exif += QByteArray("\0\0\0\0", 4);  // no next IFD
  return exif;
}

}  // namespace jpeg_test

}  // namespace tavik
