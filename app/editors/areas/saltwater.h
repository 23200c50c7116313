// The saltwater values of a coastal aquifer (" Saltwater Intrusion Properties"): the sea level
// and the brine's specific gravity, model-wide values of the aquifer settings. Each edit is
// stored at once, as typed (any sign; 0 for a text that is no number); nothing is checked and
// nothing else is refreshed.
#pragma once

#include <map>
#include <string>

#include "workspace/workspaceforms.h"

namespace korvane {

class frmAssignSaltwaterProps {
 public:
  explicit frmAssignSaltwaterProps(WorkspaceAreaState& st) : st_(st) {}
  // The boxes and the sea level's caption from the aquifer settings.
  void Load();
  // The user typed into txtCoastal0 (sea level) or txtCoastal1 (brine specific gravity).
  void Edit(const std::string& name, const std::string& text);
  const std::string& Text(const std::string& name) const;

 private:
  WorkspaceAreaState& st_;
  std::map<std::string, std::string> texts_;
};

}  // namespace korvane
