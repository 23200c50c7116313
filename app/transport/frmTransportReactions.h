// The reactions dialog (" Transport Reactions"): the parent-daughter decay chain (a daughter
// and a yield per parent, the parents' decay rates) and the cation exchange sets #1 and #2 (the
// soil type, capacity, anion activity and up to six cations with valence and selectivity).
// Every edit is written into the transport store at once. While reactions are enabled the
// tabs show a notice in place of the pages; the program starts with them disabled, and OK
// enables them.
#pragma once

#include <string>

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmTransportReactions : public FormLogic {
 public:
  static constexpr int kRows = 6;
  static constexpr int kEditedSets = 2;
  explicit frmTransportReactions(ModelState& st);

  void EnableReactions() { reactionsEnabled_ = true; }
  void DisableReactions() { reactionsEnabled_ = false; }
  bool ReactionsEnabled() const { return reactionsEnabled_; }
  int SelectedExchangeSet() const { return selectedSet_; }
  // What a source dialog's decay button does before showing: the decay tab chosen and the tab
  // strip disabled.
  void ShowDecayPageOnly();

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  void ShowPageOfTab();
  void RefreshDecayPage();
  void RefreshCationExchangePage();
  CationExchangeRecord& Shown();
  ModelState& st_;
  bool reactionsEnabled_ = false;
  int selectedSet_ = 0;
  // Set by ShowDecayPageOnly for the next showing.
  bool decayOnly_ = false;
};

}  // namespace korvane
