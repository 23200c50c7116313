// The property dialog of a zone budget: the flows that the engine computed for the polygon
// after a solve (ZoneBudget.csv in the model folder: the zone's index from 0, the inflow and
// the outflow through its sides and their difference, outflow less inflow, which is what the
// sources inside add). Before a solve, for a new zone budget and after a deletion renumbered
// the zones, the values read "unknown". Also the create and delete members of zone budgets.
#pragma once

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmObsZoneBudget : public FormLogic {
 public:
  explicit frmObsZoneBudget(ModelState& st);
  void ThisZB(int index) { index_ = index; }
  int Index() const { return index_; }

  // A new zone budget, picked; and the deletion of one.
  static int CreateZoneBudget(ModelState& st);
  static void DeleteZoneBudget(ModelState& st, int index);

  static constexpr const char* kFile = "ZoneBudget.csv";

 protected:
  void OnLoad() override;

 private:
  void ReadBudgetFile();
  ModelState& st_;
  int index_ = 0;
};

}  // namespace korvane
