// The event loop on Qt: processEvents, and a wait in a local event loop ended by a timer.
#pragma once

#include "platform/eventloop.h"

namespace korvane::platform {

class QtEventLoop : public EventLoop {
 public:
  void DoEvents() override;
  void Wait(int milliseconds) override;
};

}  // namespace korvane::platform
