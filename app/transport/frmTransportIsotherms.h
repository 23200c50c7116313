// The isotherm dialog (" Soil/Species Interactions"): a table of soil/species pairs (five soil
// types by five species; button cmdGrid(s + 5k) is soil s and species k) and the editor of the
// chosen pair's sorption isotherm, None, Linear, Freundlich or Langmuir. The pairs of the cations
// of an active cation exchange set are Non-equilibrium, which the user can neither choose nor
// leave. No parameter is stored negative.
#pragma once

#include <string>

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmTransportIsotherms : public FormLogic {
 public:
  static constexpr int kTableSize = 5;
  explicit frmTransportIsotherms(ModelState& st);
  int SelectedSoil() const { return selectedSoil_; }
  int SelectedSpecies() const { return selectedSpecies_; }

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  SorptionIsotherm* Selected();
  void RefreshIsothermPanel();
  void RefreshIsothermTable();
  ModelState& st_;
  int selectedSoil_ = 0;
  int selectedSpecies_ = 0;
  int kindShown_ = 0;
};

namespace modTransportIsotherms {
// Marks the pairs of the cations of every active cation exchange set, whether typed in the
// reactions dialog or read from a file, as Non-equilibrium.
void MarkCationExchangePairs(ModelState& st);
}  // namespace modTransportIsotherms

}  // namespace korvane
