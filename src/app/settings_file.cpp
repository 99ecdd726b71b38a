/*
 * Keeps the painter's settings as lines of "key = numbers" text. Reading takes at most 64 KiB from
 * a regular file, ParseLines maps each well-formed line to its integers, and Take keeps a key only
 * with exactly the count its field holds. Writing emits only the settings that are present, in a
 * fixed order under the same keys, makes the folder and replaces the file at once.
 */
#include "app/settings_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QStringList>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <map>
#include <vector>

#include "core/run_error.h"
#include "host/file/atomic_file.h"
#include "host/file/regular_file.h"

namespace tavik {

namespace {

// A settings file is a few hundred bytes; anything far larger is not ours.
constexpr qint64 kMaxFileBytes = 64 * 1024;
// Window places and sizes are held within what a screen can be.
constexpr int32_t kMaxCoordinate = 1 << 20;

using Lines = std::map<std::string, std::vector<int32_t>>;

// The whole word must be a decimal number within ±2^20: "12px", "+5" and "2000000" all give
// nothing, and a value beyond int32 fails in from_chars itself.
std::optional<int32_t> ParseWhole(const QString& word) {
  const std::string text = word.toStdString();
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  if (value < -kMaxCoordinate || value > kMaxCoordinate) return std::nullopt;
  return value;
}

// "key = n n n" lines; a line with anything else is skipped whole.
Lines ParseLines(const QByteArray& bytes) {
  Lines lines;
  for (const QByteArray& raw : bytes.split('\n')) {
    // trimmed() also drops a carriage return, so lines ended CRLF parse the same.
    const QString line = QString::fromUtf8(raw).trimmed();
    if (line.isEmpty() || line.startsWith('#')) continue;
    const qsizetype equals = line.indexOf('=');
    // No '=' (index -1) or an empty key ('=' first) skips the line.
    if (equals <= 0) continue;
    std::vector<int32_t> numbers;
    bool whole = true;
    // Numbers are split on spaces only; a tab between them leaves a word ParseWhole rejects.
    for (const QString& word : line.mid(equals + 1).split(' ', Qt::SkipEmptyParts)) {
      const std::optional<int32_t> n = ParseWhole(word);
      whole = whole && n;
      if (n) numbers.push_back(*n);
    }
    // One bad word drops the whole line, so "size = 12 x" sets nothing, as does "size ="; a
    // repeated key keeps its last good line.
    if (whole && !numbers.empty()) lines[line.left(equals).trimmed().toStdString()] = numbers;
  }
  return lines;
}

template <size_t N>
std::optional<std::array<int32_t, N>> Take(const Lines& lines, const std::string& key) {
  const auto found = lines.find(key);
  // A count other than N leaves the setting out: "colour = 10 20" gives no colour.
  if (found == lines.end() || found->second.size() != N) return std::nullopt;
  std::array<int32_t, N> values{};
  std::copy(found->second.begin(), found->second.end(), values.begin());
  return values;
}

std::optional<int32_t> TakeOne(const Lines& lines, const std::string& key) {
  if (const auto one = Take<1>(lines, key)) return (*one)[0];
  return std::nullopt;
}

template <size_t N>
void Put(QByteArray& out, const char* key, const std::optional<std::array<int32_t, N>>& values) {
  if (!values) return;
  out += key;
  out += " =";
  for (int32_t v : *values) out += " " + QByteArray::number(v);
  out += "\n";
}

void PutOne(QByteArray& out, const char* key, const std::optional<int32_t>& value) {
  if (value) Put<1>(out, key, std::array<int32_t, 1>{*value});
}

}  // namespace

std::string UserSettingsPath() {
  const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  if (folder.isEmpty()) return "";
  return (folder + "/tavik/tavik.conf").toStdString();
}

namespace {

// The file's bytes; nothing when there is none or it is no settings file,
// with why told when something other than a file of ours stands there.
std::optional<QByteArray> SettingsBytes(const std::string& path, std::string* refused) {
  if (path.empty()) return std::nullopt;
  try {
    const UniqueFd fd = OpenRegularFile(path);  // a FIFO is refused, never waited on
    // One byte more than the limit is asked for, so a larger file shows as got > limit without
    // reading it all.
    QByteArray bytes(kMaxFileBytes + 1, '\0');
    qsizetype got = 0;
    while (got < bytes.size()) {
      const ssize_t n = ::read(fd.Get(), bytes.data() + got, size_t(bytes.size() - got));
      // An interrupted read is retried; end of file or another error stops with what was read.
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      got += n;
    }
    if (got > kMaxFileBytes) return std::nullopt;  // far larger than a settings file
    bytes.truncate(got);
    return bytes;
  } catch (const RunError& error) {
    // Only a BadFile error is told back; any other RunError gives the defaults in silence.
    if (refused && error.Number() == errors::BadFile) *refused = error.Text();
    return std::nullopt;
  }
}

}  // namespace

PainterSettings ReadPainterSettings(const std::string& path, std::string* refused) {
  PainterSettings s;
  const std::optional<QByteArray> bytes = SettingsBytes(path, refused);
  if (!bytes) return s;
  const Lines lines = ParseLines(*bytes);
  s.tool = TakeOne(lines, "tool");
  s.size = TakeOne(lines, "size");
  s.press = TakeOne(lines, "press");
  s.opacity = TakeOne(lines, "opacity");
  s.step = TakeOne(lines, "step");
  s.paper = TakeOne(lines, "paper");
  s.blendMode = TakeOne(lines, "mode");
  // The keys on disk differ from the field names here (colour, mode, palette, pressure);
  // WritePainterSettings uses the same ones.
  s.color = Take<3>(lines, "colour");
  s.canvas = Take<4>(lines, "canvas");
  s.paletteOffset = Take<2>(lines, "palette");
  s.stabiliser = TakeOne(lines, "stabiliser");
  s.wideSizes = TakeOne(lines, "wide-sizes");
  s.pressureCurve = Take<6>(lines, "pressure");
  return s;
}

std::string WritePainterSettings(const std::string& path, const PainterSettings& s) {
  if (path.empty()) return "there is no configuration folder";
  // ParseLines skips this line, as it starts with '#'.
  QByteArray out = "# Tavik's settings, kept between runs\n";
  PutOne(out, "tool", s.tool);
  PutOne(out, "size", s.size);
  PutOne(out, "press", s.press);
  PutOne(out, "opacity", s.opacity);
  PutOne(out, "step", s.step);
  PutOne(out, "paper", s.paper);
  PutOne(out, "mode", s.blendMode);
  Put(out, "colour", s.color);
  Put(out, "canvas", s.canvas);
  Put(out, "palette", s.paletteOffset);
  PutOne(out, "stabiliser", s.stabiliser);
  PutOne(out, "wide-sizes", s.wideSizes);
  Put(out, "pressure", s.pressureCurve);
  const QString name = QString::fromStdString(path);
  // mkpath also succeeds when the folder is already there.
  if (!QDir().mkpath(QFileInfo(name).absolutePath())) return "Cannot make the folder of " + path;
  try {
    WriteFileAtomically(path, std::string_view(out.constData(), size_t(out.size())));
  } catch (const RunError& error) {
    return error.Text();
  }
  return "";
}

}  // namespace tavik
