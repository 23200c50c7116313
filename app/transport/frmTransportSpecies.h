// The species dialog (" Transport Species / Components"): one row per species in use, six
// rows at most, each edit written into the species table at once. As in the window system the
// dialog was written for, showing a value in a box raises the box's change event, so the values
// shown pass through the rules of the boxes each time the rows are refreshed.
#pragma once

#include <string>

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmTransportSpecies : public FormLogic {
 public:
  static constexpr int kRows = 6;
  explicit frmTransportSpecies(ModelState& st);

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  void RefreshSpeciesRows();
  ModelState& st_;
};

}  // namespace korvane
