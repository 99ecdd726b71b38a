#pragma once
// What the palette's button and slider share: the colour properties and the
// Tag that the theme walk writes and reads by name (QObject::setProperty),
// and Refresh. Colours are colour numbers, red in bits 0-7.
#include <QString>
#include <QWidget>
#include <cstdint>

namespace tavik {

struct ControlColors {
  int32_t back, fore, highlight, shadow;
};

class ThemedControl : public QWidget {
  Q_OBJECT
  Q_PROPERTY(int BackColor READ BackColor WRITE SetBackColor)
  Q_PROPERTY(int ForeColor READ ForeColor WRITE SetForeColor)
  Q_PROPERTY(int Highlight READ Highlight WRITE SetHighlight)
  Q_PROPERTY(int Shadow READ Shadow WRITE SetShadow)
  Q_PROPERTY(QString Tag READ Tag WRITE SetTag)

 public:
  int32_t BackColor() const { return colors_.back; }
  void SetBackColor(int32_t color) { SetColor(colors_.back, color); }
  int32_t ForeColor() const { return colors_.fore; }
  void SetForeColor(int32_t color) { SetColor(colors_.fore, color); }
  int32_t Highlight() const { return colors_.highlight; }
  void SetHighlight(int32_t color) { SetColor(colors_.highlight, color); }
  int32_t Shadow() const { return colors_.shadow; }
  void SetShadow(int32_t color) { SetColor(colors_.shadow, color); }
  QString Tag() const { return tag_; }
  void SetTag(const QString& tag) { tag_ = tag; }

  // Repaints now.
  Q_INVOKABLE void Refresh() { repaint(); }

 protected:
  ThemedControl(QWidget* parent, ControlColors design) : QWidget(parent), colors_(design) {}

 private:
  void SetColor(int32_t& slot, int32_t color) {
    slot = color;
    update();
  }

  ControlColors colors_;
  QString tag_;
};

}  // namespace tavik
