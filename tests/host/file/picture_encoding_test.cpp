// A picture painted in one corner and written back keeps everything else:
// untouched pixels bit for bit (for a JPEG, untouched blocks' coefficients),
// depth, alpha and metadata, session after session.
#include "host/file/picture_encoding.h"

#include <gtest/gtest.h>

#include <QBuffer>
#include <QColorSpace>
#include <QRect>
#include <QTemporaryDir>
#include <functional>

#include "host/file/file_host.h"
#include "host/file/jpeg_blocks.h"
#include "host/file/jpeg_test_files.h"
#include "host/file/picture_file.h"
#include "host/file/picture_test_files.h"

namespace tavik {

using namespace picture_test;
using namespace jpeg_test;

namespace {

// With 4:2:0 the MCU is 16 x 16, and 70 = 4 x 16 + 6 and 50 = 3 x 16 + 2. With 8 x 8 MCUs, 70 = 8
// x 8 + 6 and 50 = 6 x 8 + 2. So the last MCU column and row are partial, and the write-back must
// cope with them.
constexpr int kWidth = 70, kHeight = 50;  // not a whole number of MCUs either way
// It covers x 1..5 and y 2..5 (QRect's right and bottom are inclusive). That lies inside the first
// MCU for each sampling used here: 8 x 8, 16 x 8 and 16 x 16.
const QRect kPainted(1, 2, 5, 4);         // in the top-left MCU

// Each channel is a 16-bit value worked out from x and y and masked to 0..65535, so deep formats
// get distinct low bytes too. At x = 1, y = 0 this gives red 937, green 7, blue 64724. Alpha
// varies only when the format has an alpha channel; otherwise it is 65535.
QImage Texture(QImage::Format format) {
  QImage image(kWidth, kHeight, format);
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      image.setPixelColor(
          x, y,
          QColor::fromRgba64((x * 937 + y * 311) & 0xFFFF, (x * y * 53 + 7) & 0xFFFF,
                             (65535 - x * 811) & 0xFFFF,
                             image.hasAlphaChannel() ? (x * 900 + y * 300) & 0xFFFF : 65535));
  return image;
}

// Encodes through Qt's writer for the named format into memory. The caller gets the bytes the file
// would hold, without touching disk.
QByteArray Encoded(const QImage& image, const char* format) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, format);
  return bytes;
}

// --- PNG chunks ---------------------------------------------------------

QByteArray Chunk(const char* type, const QByteArray& data) {
  // The length field counts the data only. The CRC is taken over type and data together, the bytes
  // PNG's CRC covers.
  QByteArray chunk;
  AppendBigEndian(chunk, static_cast<uint32_t>(data.size()));
  const QByteArray typed = QByteArray(type, 4) + data;
  chunk += typed;
  AppendBigEndian(chunk, Crc32(typed));
  return chunk;
}

// The PNG with metadata chunks put after its header: text, a colour
// profile, gamma, physical size, and a private chunk marked safe to copy.
QByteArray WithMetadata(const QByteArray& png) {
  QByteArray profile = qCompress(QColorSpace(QColorSpace::AdobeRgb).iccProfile());
  profile.remove(0, 4);  // qCompress's length prefix: iCCP holds plain zlib data
  // The iCCP payload is the profile name, a NUL, compression method 0 and the zlib stream. pHYs is
  // two 4-byte densities and a unit byte. tEXt is keyword, NUL, text. In prVt, the lowercase
  // first, second and fourth letters mark it ancillary, private and safe to copy.
  const QByteArray chunks = Chunk("iCCP", QByteArray("Adobe RGB\0\0", 11) + profile) +
                            Chunk("pHYs", QByteArray("\0\0\x0b\x13\0\0\x0b\x13\x01", 9)) +
                            Chunk("tEXt", QByteArray("Author\0Someone", 14)) +
                            Chunk("prVt", "private and safe to copy");
  // The 8-byte signature plus IHDR's 25 bytes (length, type, 13 data bytes, CRC). Inserting there
  // puts the chunks before IDAT, where PNG requires iCCP and pHYs.
  const qsizetype afterHeader = 8 + 25;
  return png.left(afterHeader) + chunks + png.mid(afterHeader);
}

// Every ancillary chunk, whole, in order.
std::vector<QByteArray> AncillaryChunks(const QByteArray& png) {
  std::vector<QByteArray> found;
  // Starts past the signature. Each chunk spans its data length plus 12 (length, type, CRC), so a
  // 14-byte tEXt takes 26 bytes. The loop stops when fewer than 12 bytes remain.
  for (qsizetype at = 8; at + 12 <= png.size();) {
    const uint32_t length = (uint8_t(png[at]) << 24) | (uint8_t(png[at + 1]) << 16) |
                            (uint8_t(png[at + 2]) << 8) | uint8_t(png[at + 3]);
    // Bit 5 of the first type byte is the lowercase bit, which marks an ancillary chunk. IHDR,
    // IDAT and IEND are left out, so pixel data is not part of the comparison.
    if ((png[at + 4] & 0x20) != 0) found.push_back(png.mid(at, length + 12));
    at += length + 12;
  }
  return found;
}

// --- BMP and PNM ---------------------------------------------------------

void AppendLittle32(QByteArray& bytes, uint32_t value) {
  // Least significant byte first: 70 gives 46 00 00 00.
  for (int shift = 0; shift < 32; shift += 8) bytes.append(static_cast<char>(value >> shift));
}

// A 32-bit BMP whose fourth byte is alpha (a version 3 header with bit fields).
QByteArray BmpWithAlpha(const QImage& argb) {
  // The header is 14 for the file header, 40 for the info header and 16 for four masks. Rows of
  // 4-byte pixels need no padding, so for 70 x 50 the data is 14000 bytes and the file 14070.
  const uint32_t data = uint32_t(argb.width()) * argb.height() * 4, header = 14 + 40 + 16;
  QByteArray bmp("BM");
  // File size, reserved, offset to the pixels, then header size, width and height. A positive
  // height means rows are stored bottom-up.
  for (uint32_t v :
       {header + data, 0u, header, 40u, uint32_t(argb.width()), uint32_t(argb.height())})
    AppendLittle32(bmp, v);
  bmp += QByteArray("\x01\0\x20\0", 4);  // one plane, 32 bits
  // Compression 3 (bit fields), image size, two resolution fields, and zero palette counts. Then
  // come the red, green, blue and alpha masks, which match ARGB32's native 0xAARRGGBB word when
  // read little-endian.
  for (uint32_t v :
       {3u, data, 2835u, 2835u, 0u, 0u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u})
    AppendLittle32(bmp, v);
  // Last row first, matching the bottom-up order the positive height declares.
  for (int y = argb.height() - 1; y >= 0; --y)
    bmp.append(reinterpret_cast<const char*>(argb.constScanLine(y)), argb.width() * 4);
  return bmp;
}

// A binary P6 or P5 with a comment line. Because the maximum exceeds 255, each sample is two
// bytes, high byte first.
QByteArray DeepPnm(bool color, int maxValue) {
  QByteArray pnm = QByteArray(color ? "P6\n" : "P5\n") + "# scanned\n" +
                   QByteArray::number(kWidth) + " " + QByteArray::number(kHeight) + "\n" +
                   QByteArray::number(maxValue) + "\n";
  for (int i = 0; i < kWidth * kHeight * (color ? 3 : 1); ++i) {
    // Sample 1 is 7919 % 65536 = 7919 for the PPM, and 7919 % 4096 = 3823 for the PGM, so the full
    // range up to the maximum is used.
    const int value = (i * 7919) % (maxValue + 1);
    pnm.append(static_cast<char>(value >> 8));
    pnm.append(static_cast<char>(value & 0xFF));
  }
  return pnm;
}

// --- The table --------------------------------------------------------------

enum class Kind { Jpeg, Png, Other };

struct KeptCase {
  const char* name;
  const char* file;
  Kind kind;
  std::function<QByteArray()> make;
  // When set, PaintSession gives red, green and blue the same value, so the painted area stays
  // grey.
  bool grey = false;  // painted in grey, so that it stays grey
};

// RGB32 has no alpha channel, so the texture is opaque before encoding.
QByteArray TextureJpeg(const JpegRecipe& recipe) {
  return MakeJpeg(Texture(QImage::Format_RGB32), recipe);
}

// Other fields keep their defaults: quality 85, colour, no markers.
JpegRecipe Recipe(int h, int v, bool progressive = false, bool arithmetic = false) {
  JpegRecipe recipe;
  recipe.hSampling = h;
  recipe.vSampling = v;
  recipe.progressive = progressive;
  recipe.arithmetic = arithmetic;
  return recipe;
}

// The JPEG cases cover luma sampling 2 x 2, 1 x 1 and 2 x 1, progressive and arithmetic coding,
// and APPn/COM markers. The others cover 8- and 16-bit PNG with metadata, BMP alpha and 16-bit
// PNM.
const KeptCase kCases[] = {
    {"JPEG baseline 4:2:0", "photo.jpg", Kind::Jpeg, [] { return TextureJpeg(Recipe(2, 2)); }},
    {"JPEG baseline 4:4:4", "photo.jpg", Kind::Jpeg, [] { return TextureJpeg(Recipe(1, 1)); }},
    {"JPEG progressive 4:2:0", "photo.jpg", Kind::Jpeg,
     [] { return TextureJpeg(Recipe(2, 2, true)); }},
    {"JPEG arithmetic 4:2:2", "photo.jpg", Kind::Jpeg,
     [] { return TextureJpeg(Recipe(2, 1, false, true)); }},
    {"JPEG with EXIF orientation 6, ICC and a comment", "photo.jpeg", Kind::Jpeg,
     [] {
       JpegRecipe recipe;
       const QByteArray icc = QColorSpace(QColorSpace::AdobeRgb).iccProfile();
       // MakeJpeg writes these right after the header. The APP2 payload is the identifier, a NUL,
       // then chunk 1 of 1 (11 + 1 + 2 = 14 bytes), followed by the profile.
       recipe.markers = {{JPEG_APP0 + 1, ExifWithOrientation(6)},
                         {JPEG_APP0 + 2, QByteArray("ICC_PROFILE\0\x01\x01", 14) + icc},
                         {JPEG_COM, "taken on a Tuesday"}};
       return TextureJpeg(recipe);
     }},
    {"PNG 8-bit with text and iCCP", "photo.png", Kind::Png,
     [] { return WithMetadata(Encoded(Texture(QImage::Format_RGB32), "png")); }},
    {"PNG 16-bit RGBA with text and iCCP", "photo.png", Kind::Png,
     [] { return WithMetadata(Encoded(Texture(QImage::Format_RGBA64), "png")); }},
    {"BMP with alpha", "photo.bmp", Kind::Other,
     [] { return BmpWithAlpha(Texture(QImage::Format_ARGB32)); }},
    {"PPM 16-bit", "photo.ppm", Kind::Other, [] { return DeepPnm(true, 65535); }},
    {"PGM 16-bit of 4095", "photo.pgm", Kind::Other, [] { return DeepPnm(false, 4095); }, true},
};

class KeptTest : public ::testing::TestWithParam<KeptCase> {
 protected:
  std::string Path(const char* name) const { return folder.filePath(name).toStdString(); }

  // One run: takes the picture in, paints the rectangle, sends, closes.
  void PaintSession(const std::string& file, const QRect& rect, uint8_t value) {
    FileHost host;
    host.BindToFile(file);
    Plane r = host.Qrv_GetRBuffer(), g = host.Qrv_GetGBuffer(), b = host.Qrv_GetBBuffer();
    // Inclusive bounds, because QRect's right() and bottom() are the last pixel. With value 40 a
    // colour case paints red 40, green 215, blue 20.
    for (int y = rect.top(); y <= rect.bottom(); ++y)
      for (int x = rect.left(); x <= rect.right(); ++x) {
        r.At(x, y) = value;
        g.At(x, y) = GetParam().grey ? value : 255 - value;
        b.At(x, y) = GetParam().grey ? value : value / 2;
      }
    host.Qrv_SaveUndo();
    host.Qrv_SetRbuffer(r);
    host.Qrv_SetGbuffer(g);
    host.Qrv_SetBbuffer(b);
    host.qrv_Refresh();
  }

  QTemporaryDir folder;
};

// Where untouched pixels may still decode otherwise: for a JPEG, the MCUs
// painted and one pixel around them (chroma upsampling reads the neighbour).
QRect MayDiffer(const KeptCase& c, const QByteArray& original) {
  // For JPEG, the painted rectangle is rounded out to whole MCUs. With 16 x 16 MCUs, left 1 / 16 x
  // 16 = 0 and right (5 / 16 + 1) x 16 - 1 = 15, giving (0,0)-(15,15), then (-1,-1)-(16,16) after
  // widening. With 8 x 8 the result is (-1,-1)-(8,8).
  if (c.kind != Kind::Jpeg) return kPainted;
  const Coefficients coefficients = ReadCoefficients(original);
  const int w = coefficients.mcuWidth, h = coefficients.mcuHeight;
  const QRect mcus(QPoint(kPainted.left() / w * w, kPainted.top() / h * h),
                   QPoint((kPainted.right() / w + 1) * w - 1, (kPainted.bottom() / h + 1) * h - 1));
  return mcus.adjusted(-1, -1, 1, 1);
}

TEST_P(KeptTest, UntouchedPixelsDepthAndMetadataStayAsTheyWere) {
  const KeptCase& c = GetParam();
  const QByteArray original = c.make();
  WriteBytes(Path(c.file), original);
  const QImage before = LoadPicture(Path(c.file));
  PaintSession(Path(c.file), kPainted, 40);
  const QByteArray written = ReadBytes(Path(c.file));
  const QImage after = LoadPicture(Path(c.file));

  ASSERT_EQ(after.size(), before.size());
  EXPECT_EQ(after.format(), before.format());
  const QRect mayDiffer = MayDiffer(c, original);
  // Compared at 16 bits a channel, so a lost low byte in the 16-bit PNG or PNM shows as a
  // difference.
  const QImage wideBefore = before.convertToFormat(QImage::Format_RGBA64);
  const QImage wideAfter = after.convertToFormat(QImage::Format_RGBA64);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if (!mayDiffer.contains(x, y) && wideBefore.pixelColor(x, y) != wideAfter.pixelColor(x, y))
        ++differing;
  EXPECT_EQ(differing, 0);
  // Only lossless formats are held to the exact painted value. The test also expects the paint to
  // come out opaque where the texture had alpha.
  if (c.kind != Kind::Jpeg) {
    const QColor painted = wideAfter.pixelColor(kPainted.topLeft());
    EXPECT_EQ(painted.red(), 40);
    EXPECT_EQ(painted.alpha(), 255);
  }

  if (c.kind == Kind::Png) {
    EXPECT_EQ(AncillaryChunks(written), AncillaryChunks(original));
  }
  if (c.kind == Kind::Other && QByteArray(c.file).endsWith("m")) {
    // The magic line is 3 bytes and "# scanned\n" ends at index 12. Searching from 13 finds the
    // end of "70 50\n", so magic, comment and size are compared.
    EXPECT_EQ(written.left(written.indexOf("\n", 13) + 1),
              original.left(original.indexOf("\n", 13) + 1))
        << "the header, comment included";
  }
  if (c.kind == Kind::Jpeg) {
    EXPECT_EQ(MetadataMarkers(written), MetadataMarkers(original));
    const Coefficients was = ReadCoefficients(original), is = ReadCoefficients(written);
    EXPECT_EQ(is.progressive, was.progressive);
    EXPECT_EQ(is.arithmetic, was.arithmetic);
    ASSERT_EQ(is.blocks.size(), was.blocks.size());
    ASSERT_EQ(is.sampling, was.sampling);
    int changedBlocks = 0, keptBlocks = 0;
    for (size_t i = 0; i < was.blocks.size(); ++i) {
      const auto& block = was.blocks[i];
      const auto [h, v] = was.sampling[static_cast<size_t>(block.component)];
      // A block's MCU is its position divided by its component's sampling. For 4:2:0 luma, blocks
      // 0..1 in both directions are MCU (0,0), while chroma has only block (0,0) there. kPainted
      // lies in that MCU alone.
      const bool inPaintedMcu = block.column / h == 0 && block.row / v == 0;
      if (inPaintedMcu) {
        changedBlocks += is.blocks[i].values != block.values;
      } else {
        keptBlocks += is.blocks[i].values == block.values;
        EXPECT_EQ(is.blocks[i].values, block.values)
            << "component " << block.component << " block " << block.column << "," << block.row;
      }
    }
    // Both counts must be nonzero: the paint reached the file, and there were blocks outside the
    // MCU to compare.
    EXPECT_GT(changedBlocks, 0);
    EXPECT_GT(keptBlocks, 0);
  }
}

INSTANTIATE_TEST_SUITE_P(Pictures, KeptTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<KeptCase>& info) {
                           // Test names may hold only letters, digits and underscores, so "JPEG
                           // baseline 4:2:0" becomes "JPEGbaseline420". The case names stay
                           // distinct after stripping.
                           std::string name;
                           for (const char* p = info.param.name; *p; ++p)
                             if (std::isalnum(static_cast<unsigned char>(*p))) name += *p;
                           return name;
                         });

// Painted MCUs anywhere, the partial ones at the far edges included: only
// their blocks change, in their places.
TEST(JpegBlocks, OnlyThePaintedMcusChangeWhereverTheyLie) {
  const struct {
    const char* name;
    QRect painted;
  } cases[] = {{"far corner, a partial MCU", QRect(68, 48, 2, 2)},
               {"middle, across four MCUs", QRect(30, 14, 4, 4)},
               {"a whole row of MCUs", QRect(0, 20, kWidth, 1)}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const std::string file = folder.filePath("photo.jpg").toStdString();
    const QByteArray original = TextureJpeg(Recipe(2, 2));
    WriteBytes(file, original);
    FileHost host;
    host.BindToFile(file);
    Plane r = host.Qrv_GetRBuffer(), g = host.Qrv_GetGBuffer(), b = host.Qrv_GetBBuffer();
    for (int y = c.painted.top(); y <= c.painted.bottom(); ++y)
      for (int x = c.painted.left(); x <= c.painted.right(); ++x) r.At(x, y) = g.At(x, y) = 0;
    host.Qrv_SetRbuffer(r);
    host.Qrv_SetGbuffer(g);
    host.Qrv_SetBbuffer(b);
    host.qrv_Refresh();
    const Coefficients was = ReadCoefficients(original), is = ReadCoefficients(ReadBytes(file));
    ASSERT_EQ(is.blocks.size(), was.blocks.size());
    const auto inPainted = [&](const Coefficients::Block& block) {
      const auto [h, v] = was.sampling[static_cast<size_t>(block.component)];
      // An MCU's rectangle may reach past the image edge for partial MCUs, which intersects()
      // handles. Luma block (5,3) in 4:2:0 lies in MCU (2,1), which is (32,16,16,16).
      const QRect mcu((block.column / h) * was.mcuWidth, (block.row / v) * was.mcuHeight,
                      was.mcuWidth, was.mcuHeight);
      return mcu.intersects(c.painted);
    };
    int changed = 0;
    for (size_t i = 0; i < was.blocks.size(); ++i) {
      if (inPainted(was.blocks[i])) {
        changed += is.blocks[i].values != was.blocks[i].values;
        continue;
      }
      EXPECT_EQ(is.blocks[i].values, was.blocks[i].values)
          << "component " << was.blocks[i].component << " block " << was.blocks[i].column << ","
          << was.blocks[i].row;
    }
    EXPECT_GT(changed, 0);
    EXPECT_LT(qGray(LoadPicture(file).pixel(c.painted.center())), 60);
  }
}

// A CMYK or YCCK photo (as print work and some cameras' software write
// them) painted in one corner: the painted blocks are encoded in its own
// colour space, so the markers still tell the truth, every other block is
// kept, and every decoder shows the paint and the rest as they were.
TEST(JpegBlocks, ACmykPhotoIsPaintedInCmykKeepingItsOtherBlocks) {
  const struct {
    const char* name;
    J_COLOR_SPACE space;
    int h, v;
  } cases[] = {{"CMYK", JCS_CMYK, 1, 1}, {"YCCK 2x2", JCS_YCCK, 2, 2}};
  // It spans x 3..8 and y 4..8. With CMYK's 8 x 8 MCUs that touches four MCUs; with YCCK 2 x 2's
  // 16 x 16 MCUs it touches only the first.
  const QRect painted(3, 4, 6, 5);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    QTemporaryDir folder;
    const std::string file = folder.filePath("print.jpg").toStdString();
    const QByteArray original = MakeCmykJpeg(kWidth, kHeight, c.space, c.h, c.v);
    WriteBytes(file, original);
    const QImage before = LoadPicture(file);
    FileHost host;
    host.BindToFile(file);
    Plane r = host.Qrv_GetRBuffer(), g = host.Qrv_GetGBuffer(), b = host.Qrv_GetBBuffer();
    for (int y = painted.top(); y <= painted.bottom(); ++y)
      for (int x = painted.left(); x <= painted.right(); ++x) {
        r.At(x, y) = 200;
        g.At(x, y) = b.At(x, y) = 30;
      }
    host.Qrv_SetRbuffer(r);
    host.Qrv_SetGbuffer(g);
    host.Qrv_SetBbuffer(b);
    host.qrv_Refresh();
    const QByteArray written = ReadBytes(file);
    // Space, component count and Adobe transform must all be unchanged, so the Adobe marker still
    // describes the blocks.
    EXPECT_EQ(ColourCodingOf(written), ColourCodingOf(original));
    EXPECT_EQ(MetadataMarkers(written), MetadataMarkers(original));
    const Coefficients was = ReadCoefficients(original), is = ReadCoefficients(written);
    ASSERT_EQ(is.blocks.size(), was.blocks.size());
    int changed = 0;
    for (size_t i = 0; i < was.blocks.size(); ++i) {
      const auto [h, v] = was.sampling[static_cast<size_t>(was.blocks[i].component)];
      const QRect mcu((was.blocks[i].column / h) * was.mcuWidth,
                      (was.blocks[i].row / v) * was.mcuHeight, was.mcuWidth, was.mcuHeight);
      if (mcu.intersects(painted)) changed += is.blocks[i].values != was.blocks[i].values;
      else EXPECT_EQ(is.blocks[i].values, was.blocks[i].values);
    }
    EXPECT_GT(changed, 0);
    const QImage after = LoadPicture(file);
    const QRgb paint = after.pixel(painted.center());
    // Lossy coding and the colour conversion allow some error, hence the tolerance of 12.
    EXPECT_NEAR(qRed(paint), 200, 12);
    EXPECT_NEAR(qGreen(paint), 30, 12);
    EXPECT_NEAR(qBlue(paint), 30, 12);
    // The far corner lies in an untouched MCU, so it must decode identically.
    EXPECT_EQ(after.pixel(kWidth - 1, kHeight - 1), before.pixel(kWidth - 1, kHeight - 1));
  }
}

// A whole new encoding of any JPEG never carries over the Adobe marker that
// told how the original's colours were coded.
TEST(JpegEncodedWhole, DropsTheOriginalsColourTransform) {
  JpegRecipe recipe;
  // The Adobe APP14 payload ends with the transform byte, here 0.
  recipe.markers = {{JPEG_APP0 + 14, QByteArray("Adobe\0\x64\0\0\0\0\0", 12)},  // transform 0: RGB
                    {JPEG_COM, "kept"}};
  const QByteArray original = MakeJpeg(Texture(QImage::Format_RGB32), recipe);
  const QByteArray encoded = Encoded(Texture(QImage::Format_RGB32), "jpeg");
  const QByteArray merged = WithMetadataOf(original, encoded);
  // -1 means ColourCodingOf saw no Adobe marker. libjpeg then reads three components as YCbCr,
  // whereas transform 0 would have made it read RGB.
  EXPECT_EQ(ColourCodingOf(merged).adobeTransform, -1);
  EXPECT_EQ(ColourCodingOf(merged).space, JCS_YCbCr);
  // The COM marker is expected to be carried over and to come last among the metadata segments.
  EXPECT_EQ(MetadataMarkers(merged).back(), (std::pair<int, QByteArray>{JPEG_COM, "kept"}));
}

// Colours painted on a grey JPEG cannot be encoded in its blocks: it is
// encoded whole, in colour, keeping its metadata, and the run says so.
TEST(JpegEncodedWhole, KeepsItsMetadataAndSaysSo) {
  QTemporaryDir folder;
  const std::string file = folder.filePath("scan.jpg").toStdString();
  JpegRecipe recipe;
  recipe.grey = true;
  // The grey JPEG has a single component, so painted red has no chroma blocks to go into.
  recipe.markers = {{JPEG_APP0 + 1, ExifWithOrientation(6)}, {JPEG_COM, "scanned"}};
  const QByteArray original = MakeJpeg(Texture(QImage::Format_RGB32), recipe);
  WriteBytes(file, original);
  FileHost host;
  host.BindToFile(file);
  Plane r = host.Qrv_GetRBuffer(), g = host.Qrv_GetGBuffer(), b = host.Qrv_GetBBuffer();
  r.At(3, 3) = 255;
  g.At(3, 3) = b.At(3, 3) = 0;
  host.Qrv_SetRbuffer(r);
  host.Qrv_SetGbuffer(g);
  host.Qrv_SetBbuffer(b);
  ::testing::internal::CaptureStderr();
  host.qrv_Refresh();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("encoded anew as a whole"), std::string::npos) << said;
  const QByteArray written = ReadBytes(file);
  EXPECT_EQ(MetadataMarkers(written), MetadataMarkers(original));
  // The pixel painted red must survive, so the result cannot be all grey.
  EXPECT_FALSE(LoadPicture(file).allGray());
}

// A quantisation step of 0 decodes (the coefficient is dropped) but no
// encoder divides by it: such a JPEG is encoded whole, and says so.
TEST(JpegEncodedWhole, AQuantisationStepOfZeroIsNotEncodedAlike) {
  QTemporaryDir folder;
  const std::string file = folder.filePath("zero-step.jpg").toStdString();
  QByteArray original = MakeJpeg(Texture(QImage::Format_RGB32), JpegRecipe{});
  // ASSERT_GT with 0 also holds because SOI occupies the first two bytes, so a DQT found at 0
  // would be wrong.
  const qsizetype table = original.indexOf("\xFF\xDB");
  ASSERT_GT(table, 0);
  // The 64 entries of an 8-bit table follow the table-number byte in zigzag order, so index 63 is
  // the highest frequency step.
  original[table + 4 + 1 + 63] = 0;  // past the marker, length and table number: the last step
  WriteBytes(file, original);
  FileHost host;
  host.BindToFile(file);
  Plane r = host.Qrv_GetRBuffer();
  // Flipping the top bit always changes the value, for example 30 becomes 158.
  r.At(3, 3) = static_cast<uint8_t>(r.At(3, 3) ^ 0x80);
  host.Qrv_SetRbuffer(r);
  ::testing::internal::CaptureStderr();
  host.qrv_Refresh();
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("quantisation tables hold a step of 0"), std::string::npos) << said;
  EXPECT_FALSE(LoadPicture(file).isNull());
}

// Ten sessions, each painting near the top-left corner: the rest of the
// photo decodes exactly as it first did.
TEST(JpegSessions, TenPaintAndCloseSessionsLeaveThePhotoFarFromTheStrokesAsItWas) {
  QTemporaryDir folder;
  const std::string file = folder.filePath("photo.jpg").toStdString();
  WriteBytes(file, TextureJpeg(Recipe(2, 2)));
  const QImage first = LoadPicture(file);
  // Each host is destroyed at the end of its iteration, so every session closes before the next
  // one binds.
  for (int session = 0; session < 10; ++session) {
    FileHost host;
    host.BindToFile(file);
    Plane r = host.Qrv_GetRBuffer(), g = host.Qrv_GetGBuffer(), b = host.Qrv_GetBBuffer();
    // Session s paints row s, x 0..11, with red and green at 20 x s. Rows 0..9 all lie within the
    // first 16 x 16 MCU.
    for (int x = 0; x < 12; ++x)
      r.At(x, session) = g.At(x, session) = static_cast<uint8_t>(20 * session);
    host.Qrv_SetRbuffer(r);
    host.Qrv_SetGbuffer(g);
    host.Qrv_SetBbuffer(b);
    host.qrv_Refresh();
  }
  const QImage last = LoadPicture(file);
  int differing = 0;
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x)
      if ((x > 16 || y > 16) && first.pixel(x, y) != last.pixel(x, y)) ++differing;
  EXPECT_EQ(differing, 0);
  // Row 9 was painted last, in session 9, with red 180.
  EXPECT_NEAR(qRed(last.pixel(3, 9)), 180, 24) << "the last stroke is there";
}

}  // namespace

}  // namespace tavik
