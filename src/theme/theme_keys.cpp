/*
 * Turns the kThemeKeys table into ThemeValues by writing each key's value through its member
 * pointer, so a key added to the table needs no change here.
 */
#include "theme/theme_keys.h"

#include <optional>

#include "theme/theme_store.h"

namespace tavik {

namespace {

std::optional<int32_t> WholeNumber(const QString& text) {
  bool ok = false;
  // Base 10 after trimming: " 42 " gives 42, while "4.2" or a number beyond int fails and takes
  // the default.
  const int value = text.trimmed().toInt(&ok, 10);
  if (!ok) return std::nullopt;
  return value;
}

}  // namespace

ThemeValues DefaultThemeValues() {
  ThemeValues values{};
  for (const ThemeKey& key : kThemeKeys) values.*key.field = key.defaultValue;
  return values;
}

ThemeValues ReadThemeKeys(const ThemeStore& store) {
  // Reloading first makes each call see the store as it is now.
  store.Reload();
  ThemeValues values{};
  for (const ThemeKey& key : kThemeKeys) {
    const std::optional<QString> text = store.Text(QString::fromLatin1(key.name));
    const std::optional<int32_t> number = text ? WholeNumber(*text) : std::nullopt;
    values.*key.field = number.value_or(key.defaultValue);
  }
  return values;
}

}  // namespace tavik
