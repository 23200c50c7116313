// What the element dialogs call of the species-concentration dialog: showing it modally for the
// element picked on the map, whose concentration slots it edits.
#pragma once

namespace korvane {

class frmAssignConcInterface {
 public:
  virtual ~frmAssignConcInterface() = default;
  virtual void ShowModal() = 0;
};

}  // namespace korvane
