// The program's side of the containment of its entry points: what it keeps before an action
// and puts back after a failure, and how it tells the user. What it keeps is the whole program
// state (the model store with its selection, the open models and the model folder, the view,
// the settings and what the windows keep): a failed command leaves the program as it was
// before the command, whatever the command had changed. After putting it back, the windows
// show it again: the map (back in its idle mode after a failure in the main loop, where a
// half-done creation or drag would otherwise go on with elements that are no longer there),
// the object tree, the menus and the model manager.
#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "platform/containment.h"
#include "state/state.h"

namespace korvane {

class ProgramContainment : public platform::Containment {
 public:
  explicit ProgramContainment(State& st) : st_(st) {}

 protected:
  void Keep(int level) override;
  void PutBack(int level) override;
  void Report(std::string_view routine, const vb::VbError& error) override;

 private:
  // The windows show the state put back.
  void ShowState(int level);

  State& st_;
  // One copy per level, reused: a copy into storage of the right size costs no new memory.
  std::vector<std::unique_ptr<State>> kept_;
};

}  // namespace korvane
