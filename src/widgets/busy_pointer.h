#pragma once
// The busy pointer over the program's windows for as long as this object
// lives: a step that blocks the event loop for more than a moment (a send,
// a write-back, taking an image in) shows that the program is at work.
namespace tavik {

class BusyPointer {
 public:
  BusyPointer();
  ~BusyPointer();
  BusyPointer(const BusyPointer&) = delete;
  BusyPointer& operator=(const BusyPointer&) = delete;
};

}  // namespace tavik
