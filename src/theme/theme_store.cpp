#include "theme/theme_store.h"

#include <QSettings>
#include <QStringList>

namespace tavik {

ThemeStore ThemeStore::User() {
  auto settings = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope,
                                              QStringLiteral("quorvane"));
  settings->setFallbacksEnabled(false);
  return ThemeStore(std::move(settings));
}

ThemeStore::ThemeStore(const QString& iniFile)
    : ThemeStore(std::make_unique<QSettings>(iniFile, QSettings::IniFormat)) {}

ThemeStore::ThemeStore(std::unique_ptr<QSettings> settings) : settings_(std::move(settings)) {}
ThemeStore::ThemeStore(ThemeStore&&) noexcept = default;
ThemeStore& ThemeStore::operator=(ThemeStore&&) noexcept = default;
ThemeStore::~ThemeStore() = default;

std::optional<QString> ThemeStore::Text(const QString& key) const {
  const QVariant value = settings_->value(QStringLiteral("Startup/") + key);
  if (!value.isValid()) return std::nullopt;
  if (value.typeId() == QMetaType::QStringList) return value.toStringList().join(u',');
  return value.toString();
}

void ThemeStore::Reload() const { settings_->sync(); }

QString ThemeStore::FileName() const { return settings_->fileName(); }

}  // namespace tavik
