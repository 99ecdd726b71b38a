#include "theme/theme_store.h"

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryFile>

#include "core/run_error.h"
#include "host/file/regular_file.h"

namespace tavik {

namespace {

// Qt's INI reader decodes a value written as "@Variant(...)" with
// QDataStream, which trusts the sizes in it: a hostile count makes it
// allocate without bound. A theme value is a plain whole number, so every
// value that holds '@' or an escape (which can spell '@') takes its default:
// such lines are left out of what QSettings reads. The lines are split as
// Qt splits them: a newline inside quotes or after a backslash does not end
// one, an unquoted ';' starts a comment.
QByteArray WithoutEncodedValues(const QByteArray& ini) {
  const auto isSpace = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  const qsizetype n = ini.size();
  QByteArray kept;
  qsizetype pos = 0;
  while (pos < n) {
    qsizetype start = pos;
    while (start < n && isSpace(ini[start])) ++start;
    qsizetype i = start, equals = -1;
    bool inQuotes = false;
    while (i < n) {
      const char c = ini[i++];
      if (c == '=') {
        if (!inQuotes && equals < 0) equals = i - 1;
      } else if (c == '\n' || c == '\r') {
        if (i == start + 1) {
          ++start;
        } else if (!inQuotes) {
          --i;
          break;
        }
      } else if (c == '\\') {
        if (i < n) {
          const char escaped = ini[i++];
          if (i < n && ((escaped == '\n' && ini[i] == '\r') || (escaped == '\r' && ini[i] == '\n')))
            ++i;
        }
      } else if (c == '"') {
        inQuotes = !inQuotes;
      } else if (c == ';') {
        if (i == start + 1) {  // a comment line
          while (i < n && ini[i] != '\n' && ini[i] != '\r') ++i;
          while (i < n && isSpace(ini[i])) ++i;
          start = i;
        } else if (!inQuotes) {
          --i;
          break;
        }
      }
    }
    const QByteArrayView value =
        equals < 0 ? QByteArrayView() : QByteArrayView(ini).sliced(equals + 1, i - equals - 1);
    const bool encoded = value.contains('@') || value.contains('\\');
    kept += QByteArrayView(ini).sliced(pos, (encoded ? start : i) - pos);
    if (encoded) kept += '\n';
    pos = i;
  }
  return kept;
}

constexpr qint64 kMostSettingsBytes = 4 << 20;

// The settings file's bytes: only a regular file is opened (a FIFO or a
// device would hang the run or do worse); a missing or unreadable one is
// an empty store.
QByteArray SettingsText(const QString& file) {
  try {
    UniqueFd fd = OpenRegularFile(QFile::encodeName(file).toStdString());
    QFile in;
    if (!in.open(fd.Release(), QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) return {};
    return in.read(kMostSettingsBytes);
  } catch (const RunError&) {
    return {};
  }
}

}  // namespace

// QSettings reads the cleaned text from a private temporary file, under a
// new name at every load (QSettings keeps what it parsed of a path while
// its size and time stay). The store is read in full at once and the file
// removed then: a run that is killed leaves no copy of the settings behind.
void ThemeStore::Load() const {
  settings_.reset();
  QTemporaryFile cleaned;
  if (!cleaned.open()) return;
  const QByteArray text = WithoutEncodedValues(SettingsText(file_));
  if (cleaned.write(text) != text.size() || !cleaned.flush()) return;
  auto settings = std::make_unique<QSettings>(cleaned.fileName(), QSettings::IniFormat);
  settings->allKeys();  // parses every section while the file is there
  settings_ = std::move(settings);
}

// The native store of organisation "quorvane" on Linux, the one file
// $XDG_CONFIG_HOME/quorvane.conf; the system-wide fallback is not read.
ThemeStore ThemeStore::User() {
  return ThemeStore(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                    "/quorvane.conf");
}

ThemeStore::ThemeStore(const QString& iniFile) : file_(iniFile) { Load(); }

ThemeStore::ThemeStore(ThemeStore&&) noexcept = default;
ThemeStore& ThemeStore::operator=(ThemeStore&&) noexcept = default;
ThemeStore::~ThemeStore() = default;

std::optional<QString> ThemeStore::Text(const QString& key) const {
  if (!settings_) return std::nullopt;
  const QVariant value = settings_->value(QStringLiteral("Startup/") + key);
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
  return value.toString();
}

void ThemeStore::Reload() const { Load(); }

QString ThemeStore::FileName() const { return file_; }

}  // namespace tavik
