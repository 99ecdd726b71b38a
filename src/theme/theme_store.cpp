#include "theme/theme_store.h"

#include <sys/stat.h>

#include <QFile>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>

namespace tavik {

namespace {

// QSettings reads its file as it is made and at every sync: a FIFO or a
// device there would hang the run or do worse. Only a regular file (or
// none) is handed to it.
bool SafeToRead(const QString& file) {
  struct stat st {};
  if (::stat(QFile::encodeName(file).constData(), &st) != 0) return true;  // none: empty
  return S_ISREG(st.st_mode);
}

std::unique_ptr<QSettings> SettingsFor(const QString& file) {
  if (!SafeToRead(file)) return nullptr;
  return std::make_unique<QSettings>(file, QSettings::IniFormat);
}

}  // namespace

// The native store of organisation "quorvane" on Linux, the one file
// $XDG_CONFIG_HOME/quorvane.conf; the system-wide fallback is not read.
ThemeStore ThemeStore::User() {
  return ThemeStore(
      QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/quorvane.conf");
}

ThemeStore::ThemeStore(const QString& iniFile) : file_(iniFile), settings_(SettingsFor(iniFile)) {}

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

void ThemeStore::Reload() const {
  if (!SafeToRead(file_)) settings_.reset();
  else if (!settings_) settings_ = SettingsFor(file_);
  else settings_->sync();
}

QString ThemeStore::FileName() const { return file_; }

}  // namespace tavik
