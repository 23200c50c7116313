// What the model check calls of the repair window of inconsistent heads: the window walks the
// check's list of differing heads and writes the head the user accepts into both elements
// (modEditElements::ApplyConsistentHead). The window implements it; tests give a double.
#pragma once

#include "runs/modCheckInputLists.h"

namespace korvane {

class frmViewInconsistentHeadsInterface {
 public:
  virtual ~frmViewInconsistentHeadsInterface() = default;
  // Shows the window modally over the list; it does not change the list.
  virtual void ShowModal(const ModelCheckLists& lists) = 0;
};

}  // namespace korvane
