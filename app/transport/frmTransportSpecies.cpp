/*
 * Edits the species table of the transport store row by row. OnLoad makes sure at least one
 * species exists, sets the unit captions and calls RefreshSpeciesRows, which writes the stored
 * values into the boxes. Each text set there comes back through Changed, as a typed one does, and
 * Changed parses it, applies the rule of that box and writes the store. The add and remove buttons
 * leave the table work to modTransportSetup and redraw the rows afterwards, so the store, not the
 * boxes, is the source of what is shown.
 */
#include "transport/frmTransportSpecies.h"

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/areas/areaform.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modTransportSetup.h"
#include "transport/controlnames.h"

namespace korvane {

using controlnames::Indexed;
using controlnames::IndexOf;

namespace {

// The name stem must stay first: the constructor designs it separately with a default text and
// loops over entries 1 to 4 for the number boxes. A new stem needs that loop bound raised as well.
const char* const kBoxes[] = {"txtSpeciesName", "txtSpeciesDecay", "txtSpeciesDisp", "txtMolWt", "txtBackGroundConc"};

}  // namespace

frmTransportSpecies::frmTransportSpecies(ModelState& st) : FormLogic(" Transport Species / Components"), st_(st) {
  for (int i = 0; i < kRows; ++i) {
    Design(Indexed("txtSpeciesName", i)).text = "Species #" + std::to_string(i + 1);
    for (int b = 1; b < 5; ++b) Design(Indexed(kBoxes[b], i));
    Design(Indexed("chkDisable", i));
  }
  Design("Label1").text = "Name";
  Design("Label2").text = "Decay Rate [1/T]";
  Design("Label30").text = "Diffusion Coeff. [L^2/T]";
  Design("Label31").text = "Molecular Wt [g/mol]**";
  Design("Label32").text = "Background Conc. [mg/L]";
  Design("Label33").text = "Disabled";
  Design("fraHints").text = "Species Hints";
  Design("Label4").text = "Properties labeled with a double asterisk (**) are only required for some reactions";
  Design("cmdAddSpecies").text = "Add Species";
  Design("cmdRemoveSpecies").text = "Remove Species";
  Design("cmdOK").text = "OK";
}

void frmTransportSpecies::OnLoad() {
  TransportStore& t = st_.model.Transport;
  // An empty table gets one species, so that the dialog opens with a row to edit. A table with
  // entries is left untouched.
  if (t.SpeciesCount == 0) {
    t.SpeciesCount = 1;
    SpeciesRecord& first = t.Species[0];
    first.Name = "Species #1";
    first.DecayRate = 0.0;
    first.DiffusionCoeff = 0.0;
    first.MolecularWeight = 12.0;
    first.BackgroundConc = 0.0;
  }
  using namespace frmUnitsCalculator;
  SetCaption("Label2", "Decay Rate " + UnitsCaption(st_, UnitKind::PerTime, true));
  SetCaption("Label30", "Diffusion Coeff. " + UnitsCaption(st_, UnitKind::AreaPerTime, true));
  RefreshSpeciesRows();
}

// Safe to call again after the species count changes, since it sets the visibility of all six rows
// each time. Because showing a number stores it again, a stored molecular weight of 0 is reported
// by Changed and becomes 1.0 while the rows are drawn.
void frmTransportSpecies::RefreshSpeciesRows() {
  TransportStore& t = st_.model.Transport;
  for (int i = 0; i < kRows; ++i) {
    // With two species, rows 0 and 1 are used and rows 2 to 5 are hidden. Species beyond the sixth
    // get no row.
    const bool used = i < t.SpeciesCount;
    for (const char* stem : kBoxes) {
      SetVisible(Indexed(stem, i), used);
      SetEnabled(Indexed(stem, i), true);
    }
    SetVisible(Indexed("chkDisable", i), used);
    // Leaving here keeps unused rows from raising change events, which would write into records
    // past the species count.
    if (!used) continue;
    const SpeciesRecord& s = t.Species[static_cast<std::size_t>(i)];
    // Each text shown raises its box's change event, which stores the value by the box's rule.
    SetText(Indexed("txtSpeciesName", i), s.Name);
    SetText(Indexed("txtSpeciesDecay", i), GeneralNumber(s.DecayRate));
    SetText(Indexed("txtSpeciesDisp", i), GeneralNumber(s.DiffusionCoeff));
    SetText(Indexed("txtMolWt", i), GeneralNumber(t.Species[static_cast<std::size_t>(i)].MolecularWeight));
    SetText(Indexed("txtBackGroundConc", i), GeneralNumber(t.Species[static_cast<std::size_t>(i)].BackgroundConc));
    Mutable(Indexed("chkDisable", i)).value = t.Species[static_cast<std::size_t>(i)].Disabled ? 1 : 0;
  }
  // Comes after the rows, so the stored values have already passed the box rules. The graphics
  // window may not exist yet.
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetConcPlotInfo();
}

// The control name gives both the field and the row. The parsed number is stored first and
// corrected afterwards in the record only; the text in the box is not rewritten by these
// corrections. Typing -2 as a diffusion coefficient stores -2, shows the message and then stores
// 0.0.
void frmTransportSpecies::Changed(const std::string& name) {
  TransportStore& t = st_.model.Transport;
  const auto species = [&](int i) -> SpeciesRecord& { return t.Species[static_cast<std::size_t>(i)]; };
  if (const int i = IndexOf(name, "txtSpeciesName"); i >= 0 && i < kRows) {
    species(i).Name = Text(name);
  } else if (const int i = IndexOf(name, "txtSpeciesDecay"); i >= 0 && i < kRows) {
    species(i).DecayRate = modCreateInput::TextToNum(Text(name));
    // A negative rate only brings a warning and stays stored, because growth is an allowed use of
    // it.
    if (species(i).DecayRate < 0.0) MsgBox(st_, "If a decay rate is less than zero, it will cause growth");
  } else if (const int i = IndexOf(name, "txtSpeciesDisp"); i >= 0 && i < kRows) {
    species(i).DiffusionCoeff = modCreateInput::TextToNum(Text(name));
    if (species(i).DiffusionCoeff < 0.0) {
      MsgBox(st_, "Species diffusion coefficient may not be negative");
      species(i).DiffusionCoeff = 0.0;
    }
  } else if (const int i = IndexOf(name, "txtMolWt"); i >= 0 && i < kRows) {
    species(i).MolecularWeight = modCreateInput::TextToNum(Text(name));
    // Zero is refused too, unlike for the diffusion coefficient, and the replacement is 1.0 so
    // that the weight stays positive.
    if (species(i).MolecularWeight <= 0.0) {
      MsgBox(st_, "Species molecular weights may not be negative or zero");
      species(i).MolecularWeight = 1.0;
    }
  } else if (const int i = IndexOf(name, "txtBackGroundConc"); i >= 0 && i < kRows) {
    Box box = TextBoxOf(name);
    species(i).BackgroundConc = modCommonFunctions::TextBoxToPositive(box);
  }
}

void frmTransportSpecies::Clicked(const std::string& name) {
  if (name == "cmdAddSpecies") {
    // The rows are redrawn only when the call reports success; otherwise the boxes keep what they
    // show.
    if (modTransportSetup::AddSpecies(st_)) RefreshSpeciesRows();
  } else if (name == "cmdRemoveSpecies") {
    if (modTransportSetup::RemoveSpecies(st_)) RefreshSpeciesRows();
  }
}

}  // namespace korvane
