/*
 * Keeps the texts of the saltwater controls by name and ties the two boxes to the aquifer
 * settings. Load has to run first for the boxes to show the stored values. Edit then keeps the
 * typed text unchanged and stores the number read from it, without formatting the box again.
 */
#include "editors/areas/saltwater.h"

#include "common/modCreateInputNumbers.h"
#include "editors/areas/areaform.h"
#include "model/frmUnitsCalculator.h"

namespace korvane {

void frmAssignSaltwaterProps::Load() {
  const AquiferSettings& aq = st_.model.Aquifer;
  texts_["lblCoastal0"] =
      "Sea Level " + frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Length, true) + ":";
  texts_["lblCoastal1"] = "Brine Spec. Gravity:";
  texts_["txtCoastal0"] = GeneralNumber(aq.SeaLevel);
  texts_["txtCoastal1"] = GeneralNumber(aq.SeawaterGravity);
}

void frmAssignSaltwaterProps::Edit(const std::string& name, const std::string& text) {
  texts_[name] = text;
  if (name == "txtCoastal0") {
    st_.model.Aquifer.SeaLevel = modCreateInput::TextToNum(text);
  } else if (name == "txtCoastal1") {
    st_.model.Aquifer.SeawaterGravity = modCreateInput::TextToNum(text);
  }
}

const std::string& frmAssignSaltwaterProps::Text(const std::string& name) const {
  // An unknown name yields this static empty string, because the returned reference has to outlive
  // the call.
  static const std::string none;
  const auto it = texts_.find(name);
  return it != texts_.end() ? it->second : none;
}

}  // namespace korvane
