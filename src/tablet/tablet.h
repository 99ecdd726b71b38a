#pragma once
// The tablet component CTablet: named contexts over one tablet device. While
// it is switched on and watches a window, the topmost enabled context (the
// last added) turns each pen report of the device into a PacketArrival in
// its own units, and each change of proximity into a ProximityChange.
// A failing operation raises a RunError.
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tablet/tablet_context.h"
#include "tablet/tablet_device.h"

namespace tavik {

class CTablet : public QObject {
  Q_OBJECT
 public:
  // Without a device there is no tablet: the component cannot be made.
  explicit CTablet(std::shared_ptr<TabletDevice> device);
  ~CTablet() override;

  // The window whose pen reports the component takes.
  void SetWindow(QWidget* window);
  // Returns the name of the new context, which starts disabled.
  std::string AddContext(const std::string& name);
  void SelectContext(const std::string& name);
  void RemoveContext(const std::string& name);
  // Off, nothing is delivered.
  void SwitchOn(bool on);
  std::shared_ptr<TabletContext> CurrentContext() const;
  // The largest NormalPressure of the given device; 0 is the only device.
  float NormalPressureMaximum(int32_t device) const;

 signals:
  void PacketArrival(const TabletPacket& packet);
  void ProximityChange(int16_t IsInContext, int16_t IsPhysical, int32_t ContextHandle,
                       const std::string& ContextName);

 private:
  std::vector<std::shared_ptr<TabletContext>>::iterator Find(const std::string& name);
  void WatchWindow();
  const TabletContext* DeliveringContext() const;
  void Deliver(TabletPacket packet);
  void DeliverProximity(int16_t isInContext, int16_t isPhysical);

  std::shared_ptr<TabletDevice> device_;
  QPointer<QWidget> window_;
  std::vector<std::shared_ptr<TabletContext>> contexts_;  // in the order added
  std::shared_ptr<TabletContext> current_;
  bool on_ = false;
  int32_t nextHandle_ = 1;
  int32_t serial_ = 0;
};

}  // namespace tavik
