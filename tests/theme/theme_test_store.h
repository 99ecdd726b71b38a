#pragma once
// A theme store of the test's own: an INI file in a temporary folder, written
// as raw text so that a test controls exactly what the file holds.
//
// QSettings keeps what it parsed of a file, process-wide, until the file's
// size or modification time changes; two writes of one size within a clock
// tick would look alike. Each write therefore moves the time on a second.
#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <stdexcept>
#include <string>

#include "theme/theme_store.h"

namespace tavik {

class TestThemeFile {
 public:
  // Writes the file's whole text, e.g. "[Startup]\nShine_Color=255\n".
  void Write(const std::string& text) {
    QFile file(Path());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(text.data(), qint64(text.size())) != qint64(text.size()))
      throw std::runtime_error("test set-up cannot write " + Path().toStdString());
    file.flush();  // before the time is set, which a later write would move again
    file.setFileTime(start_.addSecs(++writes_), QFileDevice::FileModificationTime);
  }
  // Lines of the "Startup" section.
  void WriteStartup(const std::string& lines) { Write("[Startup]\n" + lines); }

  QString Path() const { return dir_.filePath("quorvane.conf"); }
  ThemeStore Store() const { return ThemeStore(Path()); }

 private:
  QTemporaryDir dir_;
  const QDateTime start_ = QDateTime::currentDateTime();
  int writes_ = 0;
};

}  // namespace tavik
