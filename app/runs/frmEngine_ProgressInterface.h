// The engine progress window as the runner sees it: shown modally for one run of the engine
// whose process it watches, it returns when the window has closed.
#pragma once

namespace korvane {

namespace platform {
class RunningProgram;
}

class frmEngine_ProgressInterface {
 public:
  virtual ~frmEngine_ProgressInterface() = default;
  // Follows the run of the engine (null: nothing to watch) until the window closes.
  virtual void ShowRun(platform::RunningProgram* engine) = 0;
};

}  // namespace korvane
