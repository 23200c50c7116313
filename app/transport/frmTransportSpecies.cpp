#include "transport/frmTransportSpecies.h"

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/areas/areaform.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modTransportSetup.h"

namespace korvane {

namespace {

const char* const kBoxes[] = {"txtSpeciesName", "txtSpeciesDecay", "txtSpeciesDisp", "txtMolWt", "txtBackGroundConc"};

std::string Row(const char* stem, int i) { return stem + std::to_string(i); }

// The row of a control named stem + digit; -1 when the name is not of that stem.
int RowOf(const std::string& name, const std::string& stem) {
  if (name.size() != stem.size() + 1 || name.compare(0, stem.size(), stem) != 0) return -1;
  const char digit = name.back();
  return digit >= '0' && digit < '0' + frmTransportSpecies::kRows ? digit - '0' : -1;
}

}  // namespace

frmTransportSpecies::frmTransportSpecies(ModelState& st) : FormLogic(" Transport Species / Components"), st_(st) {
  for (int i = 0; i < kRows; ++i) {
    Design(Row("txtSpeciesName", i)).text = "Species #" + std::to_string(i + 1);
    for (int b = 1; b < 5; ++b) Design(Row(kBoxes[b], i));
    Design(Row("chkDisable", i));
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

void frmTransportSpecies::RefreshSpeciesRows() {
  TransportStore& t = st_.model.Transport;
  for (int i = 0; i < kRows; ++i) {
    const bool used = i < t.SpeciesCount;
    for (const char* stem : kBoxes) {
      SetVisible(Row(stem, i), used);
      SetEnabled(Row(stem, i), true);
    }
    SetVisible(Row("chkDisable", i), used);
    if (!used) continue;
    const SpeciesRecord& s = t.Species[static_cast<std::size_t>(i)];
    // Each text shown raises its box's change event, which stores the value by the box's rule.
    SetText(Row("txtSpeciesName", i), s.Name);
    SetText(Row("txtSpeciesDecay", i), GeneralNumber(s.DecayRate));
    SetText(Row("txtSpeciesDisp", i), GeneralNumber(s.DiffusionCoeff));
    SetText(Row("txtMolWt", i), GeneralNumber(t.Species[static_cast<std::size_t>(i)].MolecularWeight));
    SetText(Row("txtBackGroundConc", i), GeneralNumber(t.Species[static_cast<std::size_t>(i)].BackgroundConc));
    Mutable(Row("chkDisable", i)).value = t.Species[static_cast<std::size_t>(i)].Disabled ? 1 : 0;
  }
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetConcPlotInfo();
}

void frmTransportSpecies::Changed(const std::string& name) {
  TransportStore& t = st_.model.Transport;
  const auto species = [&](int i) -> SpeciesRecord& { return t.Species[static_cast<std::size_t>(i)]; };
  if (const int i = RowOf(name, "txtSpeciesName"); i >= 0) {
    species(i).Name = Text(name);
  } else if (const int i = RowOf(name, "txtSpeciesDecay"); i >= 0) {
    species(i).DecayRate = modCreateInput::TextToNum(Text(name));
    if (species(i).DecayRate < 0.0) MsgBox(st_, "If a decay rate is less than zero, it will cause growth");
  } else if (const int i = RowOf(name, "txtSpeciesDisp"); i >= 0) {
    species(i).DiffusionCoeff = modCreateInput::TextToNum(Text(name));
    if (species(i).DiffusionCoeff < 0.0) {
      MsgBox(st_, "Species diffusion coefficient may not be negative");
      species(i).DiffusionCoeff = 0.0;
    }
  } else if (const int i = RowOf(name, "txtMolWt"); i >= 0) {
    species(i).MolecularWeight = modCreateInput::TextToNum(Text(name));
    if (species(i).MolecularWeight <= 0.0) {
      MsgBox(st_, "Species molecular weights may not be negative or zero");
      species(i).MolecularWeight = 1.0;
    }
  } else if (const int i = RowOf(name, "txtBackGroundConc"); i >= 0) {
    Box box = TextBoxOf(name);
    species(i).BackgroundConc = modCommonFunctions::TextBoxToPositive(box);
  }
}

void frmTransportSpecies::Clicked(const std::string& name) {
  if (name == "cmdAddSpecies") {
    if (modTransportSetup::AddSpecies(st_)) RefreshSpeciesRows();
  } else if (name == "cmdRemoveSpecies") {
    if (modTransportSetup::RemoveSpecies(st_)) RefreshSpeciesRows();
  }
}

}  // namespace korvane
