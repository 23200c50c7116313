#include "state/programcontainment.h"

#include <cstddef>
#include <string>
#include <utility>

#include "common/messages.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/windowcalls.h"
#include "modelfile/frmModelManagerInterface.h"
#include "workspace/frm_MainMenu.h"

namespace korvane {

namespace {

// Each window is shown on its own: one that fails does not keep the others from showing.
template <class Step>
void Attempt(Step&& step) {
  try {
    step();
  } catch (...) {
  }
}

}  // namespace

void ProgramContainment::Keep(int level) {
  const auto slot = static_cast<std::size_t>(level);
  if (kept_.size() <= slot) kept_.resize(slot + 1);
  if (kept_[slot] == nullptr)
    kept_[slot] = std::make_unique<State>(st_);
  else
    *kept_[slot] = st_;
}

void ProgramContainment::PutBack(int level) {
  // The wiring is the program's, not the command's: the services, the windows and the drawing
  // targets stay as they are now (a window made or shown by the command keeps its place).
  const PlatformServices services = st_.platform;
  const WindowInterfaces windows = st_.windows;
  const auto targets = st_.graphics.targets;
  // Swapped rather than copied: it cannot fail for want of memory, and the failed state's
  // storage is what the next copy fills.
  std::swap(st_, *kept_[static_cast<std::size_t>(level)]);
  st_.platform = services;
  st_.windows = windows;
  st_.graphics.targets = targets;
  ShowState(level);
}

void ProgramContainment::ShowState(int level) {
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  if (map != nullptr && level == 0) {
    Attempt([&] {
      map->SetPickType(0);
      map->SetPickInd(-1);
      map->SetPickNode(-1);
      map->SetPickPoint(-1);
      map->SetDrawType(0);
      map->SetScreenmode(0);
    });
  }
  Attempt([&] { RedrawMap(st_, "ErrorRecovery", 2); });
  Attempt([&] { UpdateObjectTree(st_, 0); });
  Attempt([&] { frm_MainMenu::ShowMenuChanges(st_); });
  if (st_.windows.modelManager != nullptr) Attempt([&] { st_.windows.modelManager->Refresh(); });
}

void ProgramContainment::Report(std::string_view routine, const vb::VbError& error) {
  MsgBox(st_, RoutineErrorText(st_, std::string(routine), error), platform::mb::OKOnly);
}

}  // namespace korvane
