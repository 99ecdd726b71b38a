#include "host/file/jpeg_blocks.h"

#include <cstdio>
// jpeglib.h needs size_t and FILE declared first.
#include <jpeglib.h>

#include <QRect>
#include <algorithm>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <vector>

#include "core/run_error.h"
#include "host/image_planes.h"

namespace tavik {

namespace {

// libjpeg's errors jump back to the function that set `jump`; its message
// is kept for the caller.
struct JumpingErrors {
  jpeg_error_mgr manager{};
  std::jmp_buf jump{};
  char message[JMSG_LENGTH_MAX] = {};
};

void JumpOnError(j_common_ptr info) {
  auto* errors = reinterpret_cast<JumpingErrors*>(info->err);
  (*info->err->format_message)(info, errors->message);
  std::longjmp(errors->jump, 1);
}

void IgnoreMessage(j_common_ptr) {}

// Everything one rewrite holds, let go in one place whatever happened.
struct Rewrite {
  JumpingErrors errors;
  jpeg_decompress_struct source{};  // the original file
  jpeg_compress_struct output{};
  jpeg_decompress_struct samples{};  // a CMYK original's samples
  bool sourceMade = false, outputMade = false, samplesMade = false;
  jvirt_barray_ptr* sourceBlocks = nullptr;
  // The memory destination: the buffer handed to libjpeg, and where it
  // says the bytes are once it is done (a larger one of its own, perhaps).
  unsigned char* outputStart = nullptr;
  unsigned char* outputBytes = nullptr;
  unsigned long outputSize = 0;

  Rewrite() {
    jpeg_std_error(&errors.manager);
    errors.manager.error_exit = JumpOnError;
    errors.manager.output_message = IgnoreMessage;
    source.err = output.err = samples.err = &errors.manager;
  }
  ~Rewrite() {
    if (samplesMade) jpeg_destroy_decompress(&samples);
    if (outputMade) jpeg_destroy_compress(&output);
    if (sourceMade) jpeg_destroy_decompress(&source);
    if (outputBytes != outputStart) std::free(outputBytes);
    std::free(outputStart);
  }
  Rewrite(const Rewrite&) = delete;
  Rewrite& operator=(const Rewrite&) = delete;
};

// One part of the picture encoded alike and its coefficients read back,
// let go once they are copied.
struct PartEncoding {
  jpeg_compress_struct painted{};    // the new pixels, encoded alike
  jpeg_decompress_struct repaint{};  // their coefficients
  bool paintedMade = false, repaintMade = false;
  jvirt_barray_ptr* blocks = nullptr;
  unsigned char* paintedStart = nullptr;
  unsigned char* paintedBytes = nullptr;
  unsigned long paintedSize = 0;

  explicit PartEncoding(Rewrite& r) { painted.err = repaint.err = &r.errors.manager; }
  ~PartEncoding() {
    if (repaintMade) jpeg_destroy_decompress(&repaint);
    if (paintedMade) jpeg_destroy_compress(&painted);
    if (paintedBytes != paintedStart) std::free(paintedBytes);
    std::free(paintedStart);
  }
  PartEncoding(const PartEncoding&) = delete;
  PartEncoding& operator=(const PartEncoding&) = delete;
};

constexpr int kBlockSize = DCTSIZE;

// libjpeg's memory destination frees a buffer of its own when it grows it,
// but names the new one only when the encoding ends: after an error midway
// the name it was handed is freed already. A buffer of ours it never frees,
// so every pointer here is freed once (a grown buffer of its own leaks on
// that error). False when there is no memory for it.
bool StartMemoryDestination(j_compress_ptr info, unsigned char*& start, unsigned char*& bytes,
                            unsigned long& size) {
  constexpr unsigned long kFirstSize = 64 << 10;
  start = static_cast<unsigned char*>(std::malloc(kFirstSize));
  if (!start) return false;
  bytes = start;
  size = kFirstSize;
  jpeg_mem_dest(info, &bytes, &size);
  return true;
}

// The MCUs across and down a JPEG's pixels, and their size in pixels.
struct McuGrid {
  int across = 0, down = 0;
  int width = 0, height = 0;
};

// Opens the original and reads its coefficients, its markers saved.
// Only plain data lives in this frame and the next: libjpeg jumps out.
bool ReadOriginal(Rewrite& r, const QByteArray& original) {
  if (setjmp(r.errors.jump)) return false;
  jpeg_create_decompress(&r.source);
  r.sourceMade = true;
  jpeg_mem_src(&r.source, reinterpret_cast<const unsigned char*>(original.constData()),
               static_cast<unsigned long>(original.size()));
  jpeg_save_markers(&r.source, JPEG_COM, 0xFFFF);
  for (int m = 0; m < 16; ++m) jpeg_save_markers(&r.source, JPEG_APP0 + m, 0xFFFF);
  jpeg_read_header(&r.source, TRUE);
  r.sourceBlocks = jpeg_read_coefficients(&r.source);
  return true;
}

bool IsFourColour(const jpeg_decompress_struct& info) {
  return (info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK) &&
         info.num_components == 4;
}

// The samples a part of the picture is encoded from: the pixels of a grey
// or RGB32 image, or four CMYK bytes a pixel for a CMYK or YCCK JPEG.
struct Samples {
  int width = 0, height = 0;
  QImage pixels;  // null for CMYK
  std::vector<uint8_t> cmyk;
  const uint8_t* Row(int y) const {
    if (!pixels.isNull()) return pixels.constScanLine(y);
    return cmyk.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4;
  }
};

// Encodes `samples` with the original's colour space, tables and sampling,
// then reads the result's coefficients.
bool EncodeAlike(Rewrite& r, const Samples& samples, PartEncoding& e) {
  if (setjmp(r.errors.jump)) return false;
  jpeg_create_compress(&e.painted);
  e.paintedMade = true;
  if (!StartMemoryDestination(&e.painted, e.paintedStart, e.paintedBytes, e.paintedSize))
    return false;
  const bool grey = r.source.jpeg_color_space == JCS_GRAYSCALE;
  e.painted.image_width = static_cast<JDIMENSION>(samples.width);
  e.painted.image_height = static_cast<JDIMENSION>(samples.height);
  e.painted.input_components = grey ? 1 : 4;
  // Format_RGB32 in memory is B, G, R, X.
  e.painted.in_color_space = grey                       ? JCS_GRAYSCALE
                             : !samples.pixels.isNull() ? JCS_EXT_BGRX
                                                        : JCS_CMYK;
  jpeg_set_defaults(&e.painted);
  jpeg_set_colorspace(&e.painted, r.source.jpeg_color_space);
  e.painted.dct_method = JDCT_ISLOW;
  for (int c = 0; c < r.source.num_components; ++c) {
    e.painted.comp_info[c].h_samp_factor = r.source.comp_info[c].h_samp_factor;
    e.painted.comp_info[c].v_samp_factor = r.source.comp_info[c].v_samp_factor;
    e.painted.comp_info[c].quant_tbl_no = r.source.comp_info[c].quant_tbl_no;
  }
  for (int t = 0; t < NUM_QUANT_TBLS; ++t) {
    if (!r.source.quant_tbl_ptrs[t]) continue;
    if (!e.painted.quant_tbl_ptrs[t])
      e.painted.quant_tbl_ptrs[t] =
          jpeg_alloc_quant_table(reinterpret_cast<j_common_ptr>(&e.painted));
    std::memcpy(e.painted.quant_tbl_ptrs[t]->quantval, r.source.quant_tbl_ptrs[t]->quantval,
                sizeof e.painted.quant_tbl_ptrs[t]->quantval);
  }
  jpeg_start_compress(&e.painted, TRUE);
  while (e.painted.next_scanline < e.painted.image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(samples.Row(static_cast<int>(e.painted.next_scanline)));
    jpeg_write_scanlines(&e.painted, &row, 1);
  }
  jpeg_finish_compress(&e.painted);
  jpeg_create_decompress(&e.repaint);
  e.repaintMade = true;
  jpeg_mem_src(&e.repaint, e.paintedBytes, e.paintedSize);
  jpeg_read_header(&e.repaint, TRUE);
  e.blocks = jpeg_read_coefficients(&e.repaint);
  return true;
}

bool SameSampling(const jpeg_decompress_struct& a, const jpeg_decompress_struct& b) {
  if (a.num_components != b.num_components) return false;
  for (int c = 0; c < a.num_components; ++c)
    if (a.comp_info[c].h_samp_factor != b.comp_info[c].h_samp_factor ||
        a.comp_info[c].v_samp_factor != b.comp_info[c].v_samp_factor)
      return false;
  return true;
}

// Copies the painted coefficients of every changed MCU over the original's.
// The painted blocks are of the part of the picture that starts at MCU
// (first.x, first.y).
bool CopyChangedBlocks(Rewrite& r, PartEncoding& e, const std::vector<char>& changed,
                       int mcusAcross, QPoint first) {
  if (setjmp(r.errors.jump)) return false;
  const j_common_ptr common = reinterpret_cast<j_common_ptr>(&r.source);
  const j_common_ptr paintedCommon = reinterpret_cast<j_common_ptr>(&e.repaint);
  for (int c = 0; c < r.source.num_components; ++c) {
    const jpeg_component_info& info = r.source.comp_info[c];
    const jpeg_component_info& part = e.repaint.comp_info[c];
    const JDIMENSION h = static_cast<JDIMENSION>(info.h_samp_factor);
    const JDIMENSION v = static_cast<JDIMENSION>(info.v_samp_factor);
    const JDIMENSION left = static_cast<JDIMENSION>(first.x()) * h;
    const JDIMENSION top = static_cast<JDIMENSION>(first.y()) * v;
    for (JDIMENSION py = 0; py < part.height_in_blocks && top + py < info.height_in_blocks; ++py) {
      const JDIMENSION by = top + py;
      const size_t mcuRow = by / v * static_cast<size_t>(mcusAcross);
      JBLOCKARRAY target =
          (*r.source.mem->access_virt_barray)(common, r.sourceBlocks[c], by, 1, TRUE);
      JBLOCKARRAY from =
          (*e.repaint.mem->access_virt_barray)(paintedCommon, e.blocks[c], py, 1, FALSE);
      for (JDIMENSION px = 0; px < part.width_in_blocks && left + px < info.width_in_blocks; ++px)
        if (changed[mcuRow + (left + px) / h])
          std::memcpy(target[0][left + px], from[0][px], sizeof(JBLOCK));
    }
  }
  return true;
}

// Writes the original's coefficients, as now patched, with its markers
// exactly as they were and its coding kept.
bool WriteOutput(Rewrite& r) {
  if (setjmp(r.errors.jump)) return false;
  jpeg_create_compress(&r.output);
  r.outputMade = true;
  if (!StartMemoryDestination(&r.output, r.outputStart, r.outputBytes, r.outputSize)) return false;
  jpeg_copy_critical_parameters(&r.source, &r.output);
  r.output.write_JFIF_header = FALSE;  // the original's own header is copied below
  r.output.write_Adobe_marker = FALSE;
  r.output.arith_code = r.source.arith_code;
  r.output.optimize_coding = !r.source.arith_code;  // Huffman tables made for the file
  r.output.restart_interval = r.source.restart_interval;
  if (r.source.progressive_mode) jpeg_simple_progression(&r.output);
  jpeg_write_coefficients(&r.output, r.sourceBlocks);
  for (jpeg_saved_marker_ptr m = r.source.marker_list; m; m = m->next)
    jpeg_write_marker(&r.output, m->marker, m->data, m->data_length);
  jpeg_finish_compress(&r.output);
  jpeg_finish_decompress(&r.source);
  return true;
}

// Which MCUs hold a pixel where after differs from before (both of one
// format and size).
std::vector<char> ChangedMcus(const QImage& before, const QImage& after, const McuGrid& grid) {
  std::vector<char> changed(static_cast<size_t>(grid.across) * grid.down, 0);
  const int bytesPerPixel = before.depth() / 8;
  for (int y = 0; y < before.height(); ++y) {
    const uchar* a = before.constScanLine(y);
    const uchar* b = after.constScanLine(y);
    char* row = &changed[static_cast<size_t>(y / grid.height) * grid.across];
    for (int x = 0; x < before.width(); ++x)
      if (std::memcmp(a + x * bytesPerPixel, b + x * bytesPerPixel, bytesPerPixel) != 0)
        row[x / grid.width] = 1;
  }
  return changed;
}

// The pixels of a rectangle of MCUs, cut at the picture's edge.
QRect PixelsOf(const QRect& mcus, const McuGrid& grid, QSize picture) {
  const QRect pixels(mcus.x() * grid.width, mcus.y() * grid.height, mcus.width() * grid.width,
                     mcus.height() * grid.height);
  return pixels.intersected(QRect(QPoint(0, 0), picture));
}

McuGrid GridOf(const jpeg_decompress_struct& info) {
  McuGrid grid;
  grid.width = info.max_h_samp_factor * kBlockSize;
  grid.height = info.max_v_samp_factor * kBlockSize;
  grid.across = static_cast<int>((info.image_width + grid.width - 1) / grid.width);
  grid.down = static_cast<int>((info.image_height + grid.height - 1) / grid.height);
  return grid;
}

bool ColorsFit(const jpeg_decompress_struct& info, const QImage& after, std::string& why) {
  const J_COLOR_SPACE space = info.jpeg_color_space;
  if (space == JCS_GRAYSCALE && info.num_components == 1) {
    if (after.format() == QImage::Format_Grayscale8) return true;
    why = "colours were painted on a grey JPEG";
    return false;
  }
  if ((space == JCS_YCbCr || space == JCS_RGB) && info.num_components == 3) return true;
  if (IsFourColour(info)) return true;
  why = "its colour space is not one whose blocks this program can encode";
  return false;
}

// libjpeg decodes with a quantisation step of 0 but divides by each step
// when it encodes: blocks of such a file cannot be encoded alike. Reading
// coefficients checks no component's table number either.
bool QuantStepsEncodable(const jpeg_decompress_struct& info, std::string& why) {
  for (int c = 0; c < info.num_components; ++c) {
    const int number = info.comp_info[c].quant_tbl_no;
    const JQUANT_TBL* table =
        number >= 0 && number < NUM_QUANT_TBLS ? info.quant_tbl_ptrs[number] : nullptr;
    if (!table) {
      why = "a component names no quantisation table";
      return false;
    }
    for (const UINT16 step : table->quantval)
      if (step == 0) {
        why = "its quantisation tables hold a step of 0";
        return false;
      }
  }
  return true;
}

// The CMYK samples of a four-colour JPEG as libjpeg decodes them (a YCCK
// one's turned into CMYK): Adobe's inverted CMYK, 255 meaning no ink.
bool DecodeCmyk(Rewrite& r, const QByteArray& jpeg, std::vector<uint8_t>& cmyk) {
  if (setjmp(r.errors.jump)) return false;
  jpeg_decompress_struct& info = r.samples;
  jpeg_create_decompress(&info);
  r.samplesMade = true;
  jpeg_mem_src(&info, reinterpret_cast<const unsigned char*>(jpeg.constData()),
               static_cast<unsigned long>(jpeg.size()));
  jpeg_read_header(&info, TRUE);
  info.out_color_space = JCS_CMYK;
  jpeg_start_decompress(&info);
  const size_t rowBytes = static_cast<size_t>(info.output_width) * 4;
  cmyk.assign(rowBytes * info.output_height, 0);
  while (info.output_scanline < info.output_height) {
    JSAMPROW row = cmyk.data() + rowBytes * info.output_scanline;
    jpeg_read_scanlines(&info, &row, 1);
  }
  jpeg_finish_decompress(&info);
  return true;
}

// A colour in inverted CMYK that decoders (Qt among them: red = K x C / 255,
// rounded down) read back as exactly that colour: the black taken out first,
// each ink rounded up so that the product does not fall short.
void InvertedCmykOf(QRgb colour, uint8_t* out) {
  const int channels[3] = {qRed(colour), qGreen(colour), qBlue(colour)};
  const int k = std::max({channels[0], channels[1], channels[2]});
  for (int i = 0; i < 3; ++i)
    out[i] = static_cast<uint8_t>(k == 0 ? 255 : (channels[i] * 255 + k - 1) / k);
  out[3] = static_cast<uint8_t>(k);
}

// The CMYK samples of the part `area` of the picture: the file's own where
// the pixel is unchanged, the painted colour's elsewhere.
void CmykOfPart(const std::vector<uint8_t>& file, const QImage& before, const QImage& after,
                const QRect& area, Samples& part) {
  part.cmyk.assign(static_cast<size_t>(area.width()) * area.height() * 4, 0);
  const size_t fileRow = static_cast<size_t>(before.width()) * 4;
  for (int y = 0; y < area.height(); ++y) {
    const auto* was = reinterpret_cast<const QRgb*>(before.constScanLine(area.y() + y));
    const auto* is = reinterpret_cast<const QRgb*>(after.constScanLine(area.y() + y));
    uint8_t* out = part.cmyk.data() + static_cast<size_t>(y) * area.width() * 4;
    for (int x = 0; x < area.width(); ++x, out += 4) {
      const int at = area.x() + x;
      if (was[at] == is[at])
        std::memcpy(out, &file[static_cast<size_t>(area.y() + y) * fileRow + at * 4u], 4);
      else InvertedCmykOf(is[at], out);
    }
  }
}

bool IsMetadata(int marker) { return (marker >= 0xE0 && marker <= 0xEF) || marker == 0xFE; }

constexpr int kApp14 = 0xEE;

// Adobe's APP14 segment tells how the scan's colours are coded (none, YCbCr
// or YCCK): it belongs to the encoding, never carried over to another.
bool IsAdobeSegment(const QByteArray& jpeg, qsizetype start, int marker) {
  return marker == kApp14 && jpeg.mid(start + 4, 5) == "Adobe";
}

// Start-of-frame markers: C0 to CF but for DHT (C4), JPG (C8) and DAC (CC).
bool IsFrameStart(int marker) {
  return marker >= 0xC0 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC;
}

// Calls take(start, size, marker) for each segment between SOI and the
// first scan; returns where the segments end, or 0 when the file is not
// one that can be walked so.
template <class Take>
qsizetype WalkHeaderSegments(const QByteArray& jpeg, Take take) {
  if (!jpeg.startsWith("\xFF\xD8")) return 0;
  qsizetype at = 2;
  while (at + 4 <= jpeg.size() && static_cast<uint8_t>(jpeg[at]) == 0xFF) {
    const int marker = static_cast<uint8_t>(jpeg[at + 1]);
    if (marker == 0xDA) return at;  // start of scan
    const qsizetype length =
        (static_cast<uint8_t>(jpeg[at + 2]) << 8) | static_cast<uint8_t>(jpeg[at + 3]);
    if (length < 2 || at + 2 + length > jpeg.size()) return 0;
    take(at, 2 + length, marker);
    at += 2 + length;
  }
  return 0;
}

bool IsThreeColour(const jpeg_decompress_struct& info) {
  return (info.jpeg_color_space == JCS_YCbCr || info.jpeg_color_space == JCS_RGB) &&
         info.num_components == 3;
}

bool SizeFits(const jpeg_decompress_struct& info, QSize size, std::string& why) {
  if (static_cast<int>(info.image_width) == size.width() &&
      static_cast<int>(info.image_height) == size.height())
    return true;
  why = "its size is not that of the painting";
  return false;
}

QImage CopyOrThrow(const QImage& image, const QRect& area) {
  QImage part = image.copy(area);
  if (part.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while writing a JPEG");
  return part;
}

// The pixels `area` of three colour planes, as Format_RGB32.
QImage ImageOfPlanes(const std::array<const Plane*, 3>& planes, const QRect& area) {
  QImage part(area.size(), QImage::Format_RGB32);
  if (part.isNull()) throw RunError(errors::OutOfMemory, "Out of memory while writing a JPEG");
  for (int y = 0; y < area.height(); ++y) {
    const uint8_t* red = planes[0]->Row(area.y() + y) + area.x();
    const uint8_t* green = planes[1]->Row(area.y() + y) + area.x();
    const uint8_t* blue = planes[2]->Row(area.y() + y) + area.x();
    auto* out = reinterpret_cast<QRgb*>(part.scanLine(y));
    for (int x = 0; x < area.width(); ++x) out[x] = qRgb(red[x], green[x], blue[x]);
  }
  return part;
}

// Which MCUs hold a changed cell: MCUs are whole cells (8 x 8 pixels) high
// and wide, and both grids start at the picture's top left.
std::vector<char> McusOfCells(const CellMap& cells, const McuGrid& grid) {
  std::vector<char> changed(static_cast<size_t>(grid.across) * grid.down, 0);
  const int cellsAcross = grid.width / kCellSide, cellsDown = grid.height / kCellSide;
  for (int cy = 0; cy < cells.down; ++cy)
    for (int cx = 0; cx < cells.across; ++cx)
      if (cells.changed[static_cast<size_t>(cy) * cells.across + cx])
        changed[static_cast<size_t>(cy / cellsDown) * grid.across + cx / cellsAcross] = 1;
  return changed;
}

// The parts to encode: bands of MCU rows, each the smallest rectangle
// holding its rows' changed MCUs. A row joins the band above while the band
// stays at most twice the MCUs of its rows' own spans, so a long diagonal
// stroke costs about its own MCUs.
std::vector<QRect> PartsToEncode(const std::vector<char>& changed, const McuGrid& grid) {
  std::vector<QRect> parts;
  QRect band;
  int spans = 0;  // MCUs in the band's rows, first to last changed of each
  for (int my = 0; my < grid.down; ++my) {
    const char* row = &changed[static_cast<size_t>(my) * grid.across];
    const char* first = std::find(row, row + grid.across, 1);
    if (first == row + grid.across) {
      if (!band.isEmpty()) parts.push_back(band);
      band = QRect();
      spans = 0;
      continue;
    }
    const char* last = row + grid.across - 1;
    while (*last == 0) --last;
    const QRect span(static_cast<int>(first - row), my, static_cast<int>(last - first) + 1, 1);
    QRect joined = band | span;
    if (!band.isEmpty() && joined.width() * joined.height() > 2 * (spans + span.width())) {
      parts.push_back(band);
      joined = span;
      spans = 0;
    }
    band = joined;
    spans += span.width();
  }
  if (!band.isEmpty()) parts.push_back(band);
  return parts;
}

// Every changed MCU encoded alike, part by part, its blocks copied over the
// original's; then the whole written. Blocks are encoded each on its own,
// so a part's blocks are those of the whole picture there.
std::optional<QByteArray> PatchAndWrite(
    Rewrite& r, const std::vector<char>& changed, const McuGrid& grid, QSize picture,
    const std::function<void(const QRect&, Samples&)>& samplesOf, std::string& why) {
  for (const QRect& mcus : PartsToEncode(changed, grid)) {
    const QRect area = PixelsOf(mcus, grid, picture);
    Samples samples;
    samples.width = area.width();
    samples.height = area.height();
    samplesOf(area, samples);
    PartEncoding part(r);
    if (!EncodeAlike(r, samples, part) || !SameSampling(r.source, part.repaint) ||
        !CopyChangedBlocks(r, part, changed, grid.across, mcus.topLeft())) {
      why = std::string("libjpeg failed (") +
            (r.errors.message[0] ? r.errors.message : "its sampling changed") + ")";
      return std::nullopt;
    }
  }
  if (!WriteOutput(r)) {
    why = std::string("libjpeg failed (") + r.errors.message + ")";
    return std::nullopt;
  }
  return QByteArray(reinterpret_cast<const char*>(r.outputBytes),
                    static_cast<qsizetype>(r.outputSize));
}

}  // namespace

QByteArray WithMetadataOf(const QByteArray& original, const QByteArray& encoded) {
  QByteArray metadata;
  if (!WalkHeaderSegments(original, [&](qsizetype start, qsizetype size, int marker) {
        if (IsMetadata(marker) && !IsAdobeSegment(original, start, marker))
          metadata += original.mid(start, size);
      }))
    return encoded;
  QByteArray rest;
  if (!WalkHeaderSegments(encoded, [&](qsizetype start, qsizetype size, int marker) {
        if (!IsMetadata(marker)) rest += encoded.mid(start, size);
      }))
    return encoded;
  const qsizetype scan = WalkHeaderSegments(encoded, [](qsizetype, qsizetype, int) {});
  return encoded.left(2) + metadata + rest + encoded.mid(scan);
}

bool IsFourColourJpeg(const QByteArray& jpeg) {
  constexpr qsizetype kComponentsAt = 9;  // FF Cn, length, precision, height, width, count
  bool four = false;
  WalkHeaderSegments(jpeg, [&](qsizetype start, qsizetype size, int marker) {
    if (IsFrameStart(marker) && size > kComponentsAt)
      four = static_cast<uint8_t>(jpeg[start + kComponentsAt]) == 4;
  });
  return four;
}

std::optional<QByteArray> RewriteChangedBlocks(const QByteArray& original, const QImage& before,
                                               const QImage& after, std::string& why) {
  Rewrite r;
  if (!ReadOriginal(r, original)) {
    why = std::string("libjpeg cannot read its blocks (") + r.errors.message + ")";
    return std::nullopt;
  }
  if (!ColorsFit(r.source, after, why) || !QuantStepsEncodable(r.source, why)) return std::nullopt;
  if (!SizeFits(r.source, after.size(), why) || before.size() != after.size()) {
    why = "its size is not that of the painting";
    return std::nullopt;
  }
  const QImage::Format format = after.format() == QImage::Format_Grayscale8
                                    ? QImage::Format_Grayscale8
                                    : QImage::Format_RGB32;
  const QImage afterPixels = ConvertedOrThrow(after, format, "writing a JPEG");
  const QImage beforePixels = ConvertedOrThrow(before, format, "writing a JPEG");
  const McuGrid grid = GridOf(r.source);
  const std::vector<char> changed = ChangedMcus(beforePixels, afterPixels, grid);
  if (std::find(changed.begin(), changed.end(), 1) == changed.end()) return original;
  std::vector<uint8_t> fileCmyk;
  if (IsFourColour(r.source) && !DecodeCmyk(r, original, fileCmyk)) {
    why = std::string("libjpeg cannot decode its CMYK (") + r.errors.message + ")";
    return std::nullopt;
  }
  return PatchAndWrite(
      r, changed, grid, afterPixels.size(),
      [&](const QRect& area, Samples& samples) {
        if (!fileCmyk.empty()) CmykOfPart(fileCmyk, beforePixels, afterPixels, area, samples);
        else samples.pixels = CopyOrThrow(afterPixels, area);
      },
      why);
}

std::optional<QByteArray> RewriteChangedCells(const QByteArray& original,
                                              const std::array<const Plane*, 3>& planes,
                                              const CellMap& cells, std::string& why) {
  Rewrite r;
  if (!ReadOriginal(r, original)) {
    why = std::string("libjpeg cannot read its blocks (") + r.errors.message + ")";
    return std::nullopt;
  }
  if (!IsThreeColour(r.source)) {
    why = "it is not a three-colour JPEG";
    return std::nullopt;
  }
  const QSize size(planes[0]->width, planes[0]->height);
  if (!QuantStepsEncodable(r.source, why) || !SizeFits(r.source, size, why)) return std::nullopt;
  const McuGrid grid = GridOf(r.source);
  const std::vector<char> changed = McusOfCells(cells, grid);
  if (std::find(changed.begin(), changed.end(), 1) == changed.end()) return original;
  return PatchAndWrite(
      r, changed, grid, size,
      [&](const QRect& area, Samples& samples) { samples.pixels = ImageOfPlanes(planes, area); },
      why);
}

}  // namespace tavik
