// The dialogs of the recharge and leakage zones: the circular zone (" Circular Recharge Zone",
// type 19). A zone keeps its rate as a magnitude; its kind, recharge or leakage, gives the sign
// the engine receives.
#pragma once

#include "editors/areas/areaform.h"
#include "model/arearecords.h"

namespace korvane {

class frmElemCirASink : public AreaForm {
 public:
  explicit frmElemCirASink(WorkspaceAreaState& st);

 protected:
  CircleElementRecord& Record() { return st_.model.CirAreaSinks[Index()]; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;

 private:
  void UpdateRechargeCaptions();
};

}  // namespace korvane
