/*
 * Edits the sorption isotherms kept per soil type and species, and forces pairs taken up by cation
 * exchange to the non-equilibrium kind. Loading selects the first pair, marks the exchange pairs
 * and draws the panel and then the table. After that a click moves the selection or changes the
 * kind and redraws, while typed numbers go straight into the selected record. Selected() finds
 * that record from the two stored indices. The panel refresh also sets kindShown_, which tells the
 * edit handler what the second box stands for, so it has to follow each change of pair or kind.
 */
#include "transport/frmTransportIsotherms.h"

#include <algorithm>

#include "common/modCommonFunctions.h"
#include "editors/areas/areaform.h"
#include "transport/controlnames.h"

namespace korvane {

using controlnames::Indexed;
using controlnames::IndexOf;

namespace {

// Position is the kind number: option i carries text i and stores kind i. The legend loop in the
// constructor indexes this array by table row, so it needs at least kTableSize entries.
const char* const kKinds[] = {"None", "Linear", "Freundlich", "Langmuir", "Non-equilibrium"};

}  // namespace

namespace modTransportIsotherms {

// Sets the kind and leaves the pair's parameters as they are. Running it again gives the same
// result, so it can be called on each load.
void MarkCationExchangePairs(ModelState& st) {
  TransportStore& t = st.model.Transport;
  for (const CationExchangeRecord& set : t.CationExchanges) {
    if (!set.Active || set.CationCount <= 0) continue;
    // A set with no soil chosen holds -1 and is passed over, as is an index past the soil list.
    if (set.SoilType < 0 || set.SoilType >= t.SoilTypes.Count()) continue;
    SoilTypeRecord& soil = t.SoilTypes[set.SoilType];
    // The count is stored apart from the array, so it is cut to the array's size before it is used
    // as an index.
    const int cations = std::min<int>(set.CationCount, static_cast<int>(set.Cations.size()));
    for (int j = 0; j < cations; ++j) {
      const int c = set.Cations[static_cast<std::size_t>(j)];
      if (c < 0 || c >= t.SpeciesCount) continue;
      // The list grows just far enough to hold the cation: for species 3, a list of two entries
      // becomes four.
      if (soil.Isotherms.size() <= static_cast<std::size_t>(c)) soil.Isotherms.resize(static_cast<std::size_t>(c) + 1);
      soil.Isotherms[static_cast<std::size_t>(c)].Kind = IsothermKind::NonEquilibrium;
    }
  }
}

}  // namespace modTransportIsotherms

frmTransportIsotherms::frmTransportIsotherms(ModelState& st) : FormLogic(" Soil/Species Interactions"), st_(st) {
  Design("fraHints").text = "Hint";
  Design("lblHint").text = "Select Soil/Species pair from table, then modify isotherm";
  Design("Frame1").text = "Isotherm Table";
  for (int i = 0; i < kTableSize * kTableSize; ++i) Design(Indexed("cmdGrid", i));
  for (int r = 0; r < kTableSize; ++r) {
    // These names are placeholders; RefreshIsothermTable puts the real soil and species names over
    // them.
    Design(Indexed("lblGridSoil", r)).text = r == 0 ? "Background" : "Soil #" + std::to_string(r + 1);
    Design(Indexed("lblGridSpecies", r)).text = "Species #" + std::to_string(r + 1);
    Design(Indexed("linGrid", r));
    Design(Indexed("lblLegend", r)).text = kKinds[r] == std::string("None") ? "none" : kKinds[r];
  }
  Design("fraIsotherm").text = "Isotherm";
  Design("lblSoilType").text = "Soil Type:";
  Design("cmbSoilType");
  Design("lblSpecies").text = "Species:";
  Design("cmbSpecies");
  for (int i = 0; i < 5; ++i) Design(Indexed("optIsotherm", i)).text = kKinds[i];
  Design("picIsothermEq");
  Design("lblInfo0");
  Design("lblInfo1");
  Design("txtInfo0");
  Design("txtInfo1");
  Design("lblLegendC").text = "C=aqueous conc.";
  Design("lblLegendS").text = "C=sorbed conc.";
  Design("lblLegendMax").text = "S=max sorbed.";
  Design("cmdOK").text = "OK";
}

// Gives null when the soil index is outside the list or the species index is negative, as with an
// empty choice. The pointer leads into the soil's vector, so a later resize of that list makes it
// invalid; callers fetch it afresh and don't keep it.
SorptionIsotherm* frmTransportIsotherms::Selected() {
  TransportStore& t = st_.model.Transport;
  if (selectedSoil_ < 0 || selectedSoil_ >= t.SoilTypes.Count() || selectedSpecies_ < 0) return nullptr;
  SoilTypeRecord& soil = t.SoilTypes[selectedSoil_];
  // A list read short of the species in use grows to them.
  if (soil.Isotherms.size() <= static_cast<std::size_t>(selectedSpecies_))
    soil.Isotherms.resize(static_cast<std::size_t>(selectedSpecies_) + 1);
  return &soil.Isotherms[static_cast<std::size_t>(selectedSpecies_)];
}

void frmTransportIsotherms::OnLoad() {
  TransportStore& t = st_.model.Transport;
  selectedSoil_ = 0;
  selectedSpecies_ = 0;
  std::vector<std::string> soils;
  for (const SoilTypeRecord& soil : t.SoilTypes) soils.push_back(soil.Name);
  SetItems("cmbSoilType", std::move(soils));
  std::vector<std::string> species;
  for (int k = 0; k < t.SpeciesCount; ++k) species.push_back(t.Species[static_cast<std::size_t>(k)].Name);
  SetItems("cmbSpecies", std::move(species));
  // Marking comes before the two refreshes so that both already show the locked kind.
  modTransportIsotherms::MarkCationExchangePairs(st_);
  RefreshIsothermPanel();
  RefreshIsothermTable();
}

void frmTransportIsotherms::RefreshIsothermPanel() {
  // Assigned through Mutable, because SetValue runs the click handler, which would call this
  // method again.
  Mutable("cmbSoilType").value = selectedSoil_;
  Mutable("cmbSpecies").value = selectedSpecies_;
  const SorptionIsotherm* pair = Selected();
  kindShown_ = pair != nullptr ? pair->Kind : 0;
  for (int i = 0; i < 5; ++i) Mutable(Indexed("optIsotherm", i)).value = i == kindShown_ ? 1 : 0;
  Mutable("picIsothermEq").value = kindShown_;
  // Linear has one parameter, Freundlich and Langmuir have two, the rest none: kind 2 shows both
  // boxes, kind 1 only the first and kind 4 neither.
  const bool first = kindShown_ >= 1 && kindShown_ <= 3;
  const bool second = kindShown_ == 2 || kindShown_ == 3;
  SetVisible("lblInfo0", first);
  SetVisible("txtInfo0", first);
  SetVisible("lblInfo1", second);
  SetVisible("txtInfo1", second);
  SetCaption("txtInfo0", pair != nullptr ? GeneralNumber(pair->K) : "");
  // The lock works both ways: at kind 4 the four ordinary options are disabled, and at other kinds
  // the fifth is.
  for (int i = 0; i < 4; ++i) SetEnabled(Indexed("optIsotherm", i), kindShown_ != 4);
  SetEnabled("optIsotherm4", kindShown_ == 4);
  switch (kindShown_) {
    case IsothermKind::Linear:
      SetCaption("lblInfo0", "Kd [l/kg]:");
      break;
    case IsothermKind::Freundlich:
      SetCaption("lblInfo0", "Kf [l/kg]^(1/n):");
      SetCaption("lblInfo1", "a:");
      // The second box serves a different field for each kind. The pair can't be null here, since
      // a missing pair gives kind 0.
      SetCaption("txtInfo1", GeneralNumber(pair->FreundlichN));
      break;
    case IsothermKind::Langmuir:
      SetCaption("lblInfo0", "Kl [l/kg]:");
      SetCaption("lblInfo1", "S(capacity)[mg/kg]:");
      SetCaption("txtInfo1", GeneralNumber(pair->Capacity));
      break;
    default:
      break;
  }
}

// Row r labels both species r and soil r, so the two counts are tested separately. In the inner
// loop r is the species and c the soil.
void frmTransportIsotherms::RefreshIsothermTable() {
  const TransportStore& t = st_.model.Transport;
  for (int r = 0; r < kTableSize; ++r) {
    const bool species = r < t.SpeciesCount;
    const bool soil = r < t.SoilTypes.Count();
    SetVisible(Indexed("lblGridSpecies", r), species);
    if (species) SetCaption(Indexed("lblGridSpecies", r), t.Species[static_cast<std::size_t>(r)].Name + ":");
    SetVisible(Indexed("lblGridSoil", r), soil);
    SetVisible(Indexed("linGrid", r), soil);
    if (soil) SetCaption(Indexed("lblGridSoil", r), t.SoilTypes[r].Name + ":");
    for (int c = 0; c < kTableSize; ++c) {
      const std::string button = Indexed("cmdGrid", c + kTableSize * r);
      const bool shown = c < t.SoilTypes.Count() && species;
      SetVisible(button, shown);
      if (!shown) continue;
      const std::vector<SorptionIsotherm>& items = t.SoilTypes[c].Isotherms;
      // A list shorter than the species count reads as kind 0 here; the store is const in this
      // method and isn't grown.
      Mutable(button).value = static_cast<std::size_t>(r) < items.size() ? items[static_cast<std::size_t>(r)].Kind : 0;
    }
  }
}

void frmTransportIsotherms::Changed(const std::string& name) {
  SorptionIsotherm* pair = Selected();
  if (pair == nullptr) return;
  if (name == "txtInfo0") {
    Box box = TextBoxOf(name);
    pair->K = modCommonFunctions::TextBoxToPositive(box);
  } else if (name == "txtInfo1") {
    // With another kind shown the second box has no field behind it, so its text is dropped.
    if (kindShown_ != IsothermKind::Freundlich && kindShown_ != IsothermKind::Langmuir) return;
    Box box = TextBoxOf(name);
    const double value = modCommonFunctions::TextBoxToPositive(box);
    (kindShown_ == IsothermKind::Freundlich ? pair->FreundlichN : pair->Capacity) = value;
  }
}

void frmTransportIsotherms::Clicked(const std::string& name) {
  if (const int i = IndexOf(name, "cmdGrid"); i >= 0 && i < kTableSize * kTableSize) {
    // Undoes the button numbering: button 13 gives soil 13 % 5 = 3 and species (13 - 3) / 5 = 2.
    selectedSoil_ = i % kTableSize;
    selectedSpecies_ = (i - selectedSoil_) / kTableSize;
    RefreshIsothermPanel();
  } else if (name == "cmbSoilType") {
    selectedSoil_ = Value(name);
    RefreshIsothermPanel();
  } else if (name == "cmbSpecies") {
    selectedSpecies_ = Value(name);
    RefreshIsothermPanel();
  } else if (const int kind = IndexOf(name, "optIsotherm"); kind >= 0 && kind <= 4) {
    if (SorptionIsotherm* pair = Selected()) pair->Kind = kind;
    RefreshIsothermPanel();
    // The table shows each pair's kind, so it is redrawn after a change of kind; moving the
    // selection leaves it as it was.
    RefreshIsothermTable();
  }
}

}  // namespace korvane
