/*
 * Keeps the component's named contexts and links it to its device. SetWindow and SwitchOn both go
 * through WatchWindow, which gives the device a listener only while the component is on and has a
 * window, and detaches it otherwise. Device reports then enter Deliver and DeliverProximity, which
 * pick the last-added enabled context, convert and stamp the packet, and emit the signals.
 * current_ shares ownership with an entry of contexts_ and is cleared when that entry is removed.
 */
#include "tablet/tablet.h"

#include <algorithm>
#include <limits>

#include "core/run_error.h"

namespace tavik {

namespace {

[[noreturn]] void NoSuchContext(const std::string& name) {
  throw RunError(errors::InvalidCall, "The tablet has no context \"" + name + "\"");
}

}  // namespace

CTablet::CTablet(std::shared_ptr<TabletDevice> device) : device_(std::move(device)) {
  if (!device_) throw RunError(errors::CannotCreateObject, "No tablet: CTablet cannot be created");
}

// Detaching here stops the device from calling the lambdas below, which capture this, after the
// component is gone.
CTablet::~CTablet() { device_->Watch(nullptr, {}); }

void CTablet::SetWindow(QWidget* window) {
  if (!window) throw RunError(errors::InvalidCall, "The tablet needs a window");
  // window_ is a QPointer, so a destroyed window reads as null and the next WatchWindow detaches
  // the device.
  window_ = window;
  WatchWindow();
}

void CTablet::SwitchOn(bool on) {
  on_ = on;
  WatchWindow();
}

// The device reports only while there is someone to deliver to.
void CTablet::WatchWindow() {
  if (!on_ || !window_) return device_->Watch(nullptr, {});
  // Both callbacks capture this; they stay valid only because the destructor detaches them.
  device_->Watch(window_,
                 {[this](const TabletPacket& p) { Deliver(p); },
                  [this](int16_t in, int16_t physical) { DeliverProximity(in, physical); }});
}

std::vector<std::shared_ptr<TabletContext>>::iterator CTablet::Find(const std::string& name) {
  return std::find_if(contexts_.begin(), contexts_.end(),
                      [&](const auto& context) { return context->Name() == name; });
}

std::string CTablet::AddContext(const std::string& name) {
  // Names must be unique because Find returns the first match and selecting and removing go by
  // name.
  if (Find(name) != contexts_.end())
    throw RunError(errors::InvalidCall, "The tablet already has a context \"" + name + "\"");
  auto context = std::make_shared<TabletContext>(name, nextHandle_++, device_->InputExtents());
  contexts_.push_back(std::move(context));
  return name;
}

void CTablet::SelectContext(const std::string& name) {
  const auto it = Find(name);
  if (it == contexts_.end()) NoSuchContext(name);
  current_ = *it;
}

void CTablet::RemoveContext(const std::string& name) {
  const auto it = Find(name);
  if (it == contexts_.end()) NoSuchContext(name);
  // Clearing current_ makes CurrentContext raise instead of handing out a removed context.
  if (current_ == *it) current_.reset();
  contexts_.erase(it);
}

std::shared_ptr<TabletContext> CTablet::CurrentContext() const {
  if (!current_) throw RunError(errors::InvalidCall, "The tablet has no current context");
  return current_;
}

float CTablet::NormalPressureMaximum(int32_t device) const {
  if (device != 0)
    throw RunError(errors::InvalidCall, "The tablet has no device " + std::to_string(device));
  return device_->NormalPressureMaximum();
}

const TabletContext* CTablet::DeliveringContext() const {
  // Even if the device still reports, nothing is delivered while the component is off.
  if (!on_) return nullptr;
  // Searching from the back picks the last added enabled context: with A enabled, B disabled and C
  // enabled, C delivers; with C disabled, A does.
  const auto it = std::find_if(contexts_.rbegin(), contexts_.rend(),
                               [](const auto& context) { return context->Enabled(); });
  return it == contexts_.rend() ? nullptr : it->get();
}

void CTablet::Deliver(TabletPacket packet) {
  const TabletContext* context = DeliveringContext();
  // A packet the context cannot convert is dropped before the serial advances, so serials stay
  // gapless.
  if (!context || !context->ToOutputUnits(packet)) return;
  packet.ContextHandle = context->Handle();
  // The first packet gets 1; after INT32_MAX the count wraps to 1, so 0 is never stamped.
  serial_ = serial_ < std::numeric_limits<int32_t>::max() ? serial_ + 1 : 1;
  packet.PacketSerial = serial_;
  emit PacketArrival(packet);
}

void CTablet::DeliverProximity(int16_t isInContext, int16_t isPhysical) {
  const TabletContext* context = DeliveringContext();
  if (!context) return;
  const std::string name = context->Name();  // the handler may remove the context
  emit ProximityChange(isInContext, isPhysical, context->Handle(), name);
}

}  // namespace tavik
