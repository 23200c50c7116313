// The element-concentration dialog (" Assign Element Concentration"): the concentration of
// each species in the water that the element picked on the map brings into the aquifer, for a
// river, well, polygonal lake or horizontal well. For any other element every row reads 0 and
// nothing typed is stored. One row per species, six at most.
#pragma once

#include <string>

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmAssignConc : public FormLogic {
 public:
  static constexpr int kRows = 6;
  explicit frmAssignConc(ModelState& st);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void Changed(const std::string& name) override;

 private:
  int PickType() const;
  int PickInd() const;
  ModelState& st_;
};

}  // namespace korvane
