#pragma once
// Files for the picture and file-host tests: bytes in and out, a PNG header
// that claims any size, a one-pixel GIF (a format Qt reads but cannot write)
// and the names in a folder.
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <cstdint>
#include <string>

namespace tavik {

namespace picture_test {

inline QByteArray ReadBytes(const std::string& path) {
  QFile file(QString::fromStdString(path));
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline void WriteBytes(const std::string& path, const QByteArray& bytes) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
    throw std::runtime_error("test set-up cannot write " + path);
}

inline uint32_t Crc32(const QByteArray& bytes) {
  uint32_t crc = 0xFFFFFFFFu;
  for (char c : bytes) {
    crc ^= static_cast<uint8_t>(c);
    for (int bit = 0; bit < 8; ++bit) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

inline void AppendBigEndian(QByteArray& bytes, uint32_t value) {
  for (int shift = 24; shift >= 0; shift -= 8) bytes.append(static_cast<char>(value >> shift));
}

// A PNG whose header claims width x height (8-bit RGB) and whose pixel data
// is a few zero bytes: only a reader that trusts the header decodes it.
inline QByteArray PngClaiming(uint32_t width, uint32_t height) {
  QByteArray png("\x89PNG\r\n\x1a\n", 8);
  const auto appendChunk = [&png](const char* type, const QByteArray& data) {
    AppendBigEndian(png, static_cast<uint32_t>(data.size()));
    const QByteArray typed = QByteArray(type, 4) + data;
    png.append(typed);
    AppendBigEndian(png, Crc32(typed));
  };
  QByteArray header;
  AppendBigEndian(header, width);
  AppendBigEndian(header, height);
  header.append("\x08\x02\x00\x00\x00", 5);  // 8 bits, RGB, deflate, no filter, no interlace
  appendChunk("IHDR", header);
  appendChunk("IDAT", QByteArray("\x78\x9c\x63\x00\x00\x00\x01\x00\x01", 9));
  appendChunk("IEND", QByteArray());
  return png;
}

// A 1 x 1 GIF whose one pixel is red.
inline QByteArray RedPixelGif() {
  return QByteArray("GIF89a\x01\x00\x01\x00\x80\x00\x00"        // screen 1 x 1, two global colours
                    "\xff\x00\x00\x00\x00\xff"                  // red, blue
                    "\x2c\x00\x00\x00\x00\x01\x00\x01\x00\x00"  // image 1 x 1
                    "\x02\x02\x44\x01\x00\x3b",                 // LZW: clear, 0, end; trailer
                    35);
}

inline QStringList FilesIn(const QString& folder) {
  return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

}  // namespace picture_test

}  // namespace tavik
