#pragma once
// The settings store the theme keys are read from: the "Startup" section of
// a QSettings store, only ever read.
//
// The user's store is the host's own, organisation "quorvane" with no
// application name, in Qt's native format, which on Linux is the INI file
// $XDG_CONFIG_HOME/quorvane.conf (by default ~/.config/quorvane.conf). Only
// that file is read: the system-wide fallback (/etc/xdg/quorvane.conf) is
// off, since the theme is the user's.
#include <QString>
#include <memory>
#include <optional>

class QSettings;

namespace tavik {

class ThemeStore {
 public:
  static ThemeStore User();
  // A store of its own in an INI file, for session scripts and tests: a
  // missing file is an empty store.
  explicit ThemeStore(const QString& iniFile);
  ThemeStore(ThemeStore&&) noexcept;
  ThemeStore& operator=(ThemeStore&&) noexcept;
  ~ThemeStore();

  // The text stored under key in "Startup", or nothing when the key is
  // missing. Keys are case-sensitive. A value the INI file holds as a list
  // (unquoted commas) comes back joined by commas.
  std::optional<QString> Text(const QString& key) const;
  // Takes in what was written to the file since it was last read.
  void Reload() const;

  QString FileName() const;

 private:
  // Reads the file anew, without the values that could not be numbers and
  // might make Qt's decoder allocate without bound.
  void Load() const;

  QString file_;
  mutable std::unique_ptr<QSettings> settings_;  // none when it could not be set up
};

}  // namespace tavik
