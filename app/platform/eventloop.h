// The window system's event loop as long operations use it: pending events let run from inside
// the operation, and waits during which the window stays usable (a Stop button still works).
#pragma once

namespace korvane::platform {

class EventLoop {
 public:
  virtual ~EventLoop() = default;
  // Lets the pending window events run.
  virtual void DoEvents() = 0;
  // Waits the milliseconds while window events run.
  virtual void Wait(int milliseconds) = 0;
};

}  // namespace korvane::platform
