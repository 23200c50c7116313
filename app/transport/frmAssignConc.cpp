/*
 * Fills the name, value and unit rows from the transport store when the dialog loads, then passes
 * each typed value on to the picked element. The pick is not remembered: loading, typing and
 * closing each ask the map window for it again, so a value goes to whatever is picked at that
 * moment. Closing refreshes the mode hint and the object tree.
 */
#include "transport/frmAssignConc.h"

#include "common/modCommonFunctions.h"
#include "editors/areas/areaform.h"
#include "transport/controlnames.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsHelp.h"
#include "model/modEditElementsNames.h"
#include "model/modEditElementsValues.h"
#include "model/windowcalls.h"

namespace korvane {

using controlnames::Indexed;
using controlnames::IndexOf;

frmAssignConc::frmAssignConc(ModelState& st) : FormLogic(" Assign Element Concentration"), st_(st) {
  Design("fraName").text = "Element Name";
  Design("txtName");
  Design("frmSpecConc").text = "Species Concentrations";
  for (int i = 0; i < kRows; ++i) {
    Design(Indexed("lblSpeciesName", i)).text = "-------------------------";
    Design(Indexed("txtSpeciesConc", i)).enabled = i == 0;
    Design(Indexed("lblConcUnits", i)).text = "[mg/L]";
  }
  Design("cmdOK").text = "OK";
}

int frmAssignConc::PickType() const {
  return st_.windows.graphicsWindow != nullptr ? st_.windows.graphicsWindow->GetPickType() : 0;
}

// With no map window the index is -1, which OnLoad shows as an empty name.
int frmAssignConc::PickInd() const {
  return st_.windows.graphicsWindow != nullptr ? st_.windows.graphicsWindow->GetPickInd() : -1;
}

void frmAssignConc::OnLoad() {
  const int type = PickType();
  const int index = PickInd();
  SetCaption("txtName", index >= 0 ? modEditElements::GetElementName(st_, type, index) : std::string());
  const TransportStore& t = st_.model.Transport;
  const std::string units = frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::Concentration, true);
  for (int i = 0; i < kRows; ++i) {
    const std::string label = Indexed("lblSpeciesName", i), box = Indexed("txtSpeciesConc", i),
                      unit = Indexed("lblConcUnits", i);
    // Rows past the species count are disabled and hidden: with 2 species, rows 0 and 1 are filled
    // and rows 2 to 5 disappear.
    const bool used = i < t.SpeciesCount;
    if (used) {
      SetCaption(label, t.Species[static_cast<std::size_t>(i)].Name);
      SetCaption(box, GeneralNumber(modEditElements::GetElementConcentration(st_, type, index, i)));
      SetCaption(unit, units);
    }
    for (const std::string& c : {label, box, unit}) {
      SetEnabled(c, used);
      SetVisible(c, used);
    }
  }
}

void frmAssignConc::Changed(const std::string& name) {
  const int species = IndexOf(name, "txtSpeciesConc");
  // IndexOf gives -1 for other controls and accepts up to four digits, so both ends are tested
  // before the number serves as a species index.
  if (species < 0 || species >= kRows) return;
  Box box = TextBoxOf(name);
  const double value = modCommonFunctions::TextBoxToPositive(box);
  modEditElements::SetElementConcentration(st_, PickType(), PickInd(), species, value);
}

void frmAssignConc::OnQueryUnload() {
  modEditElements::ShowModeHint(st_, PickType());
  UpdateObjectTree(st_, PickType());
}

}  // namespace korvane
