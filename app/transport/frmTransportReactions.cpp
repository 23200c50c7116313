/*
 * Edits cation exchange sets and parent-daughter decay chains in the transport store, with pages
 * that depend on how the dialog is opened. ShowDecayPageOnly has to run before loading, since
 * OnLoad uses up its flag and locks the tabs on the decay page; without it the cation page comes
 * first. Typed numbers go straight into the records, while clicks that change what a page must
 * show also redraw that page. Both handlers reach the exchange set through Shown(), which follows
 * selectedSet_. Stored indices count from 0 with -1 for none, and most lists have a "none" entry
 * in front, hence the shifts by one.
 */
#include "transport/frmTransportReactions.h"

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "editors/areas/areaform.h"
#include "transport/controlnames.h"
#include "model/frmUnitsCalculator.h"

namespace korvane {

using controlnames::Indexed;
using controlnames::IndexOf;

namespace {

// The two constants are positions in the tab list built in the constructor. Tabs from 2 up have no
// page of their own and show the notice frame.
constexpr int kCationTab = 0;
constexpr int kDecayTab = 1;

}  // namespace

frmTransportReactions::frmTransportReactions(ModelState& st) : FormLogic(" Transport Reactions"), st_(st) {
  Design("tabRxNs").items = {"Cation Exchange", "Parent Daughter Decay", "Biodegradation", "Denitrification"};
  Design("fraParentDaughterDecay");
  Design("fraPDHints").text = "Parent-Daughter Sequential Decay";
  Design("Label2").text =
      "The Parent Daughter decay model is only able to simulate sequential parent-daughter decay. This module may be "
      "applied to radioduclides, sequential decay of chloroethlynes, and similar systems";
  const char* const titles[] = {"Parent Species", "Daughter Species", "Decay Rate [1/T]", "Yield Coefficient"};
  for (int i = 0; i < 4; ++i) Design(Indexed("lblTitle", i)).text = titles[i];
  for (int i = 0; i < kRows; ++i) {
    Design(Indexed("lblParent", i));
    Design(Indexed("cmbDaughter", i));
    Design(Indexed("txtDecay", i));
    Design(Indexed("txtYieldCoeff", i));
    Design(Indexed("lblCations", i)).text = i == 0 ? "Base Cation" : "Cation #" + std::to_string(i + 1);
    Design(Indexed("cmbCations", i));
    Design(Indexed("cmbValence", i));
    Design(Indexed("Label1", i)).text = "[-]";
    // The base cation has no selectivity coefficient, so there is one box fewer than rows and box
    // j - 1 belongs to cation j.
    if (i < kRows - 1) Design(Indexed("txtSelectivityCoeff", i));
  }
  Design("fraCationExchange");
  Design("cmbCatExNum");
  Design("chkActivate0").text = "Activate Cation Exchange Reaction";
  Design("lblCatExInfo").text = "Applicable Soil Type:";
  Design("cmbCESoilType");
  Design("fraCatEx2");
  Design("lblInfo0").text = "Cation Exchange Capacity (Q) [eq/kg]:";
  Design("lblInfo1").text = "Anion Activity [eq/L]:";
  Design("txtCEC");
  Design("txtAnion");
  Design("lblHeading0").text = "Species";
  Design("lblHeading1").text = "Valence";
  Design("lblHeading2").text = "Selectivity Coeff. [mol/L]";
  Design("cmdAddCation").text = "Add Cation";
  Design("cmdRemoveCation").text = "Remove Cation";
  Design("picUC");
  Design("picUC3");
  Design("fraTEMPFRAME");
  Design("lblBetaReactions").text =
      "Reaction modules are currently under development and will be distributed with later versions of Brantle and "
      "Korvane";
  for (int i = 0; i < 3; ++i) Design(Indexed("cmdOK", i)).text = "OK";
}

// The request holds for one load: OnLoad clears the flag as it reads it.
void frmTransportReactions::ShowDecayPageOnly() {
  decayOnly_ = true;
  EnableReactions();
}

// Returns a reference into the store, so writes through it change the model directly. The index
// isn't checked here; Clicked keeps it below kEditedSets, and the store must hold that many sets.
CationExchangeRecord& frmTransportReactions::Shown() {
  return st_.model.Transport.CationExchanges[static_cast<std::size_t>(selectedSet_)];
}

void frmTransportReactions::OnLoad() {
  TransportStore& t = st_.model.Transport;
  SetVisible("fraTEMPFRAME", !reactionsEnabled_);
  selectedSet_ = 0;
  // The extra first entry puts soil i at position i + 1, which Clicked takes back by subtracting
  // 1.
  std::vector<std::string> soils{"none selected"};
  for (const SoilTypeRecord& soil : t.SoilTypes) soils.push_back(soil.Name);
  SetItems("cmbCESoilType", std::move(soils));
  // Position 0 is valence 1 and position 1 is valence 2, so the code adds or subtracts 1 when it
  // converts.
  for (int j = 0; j < kRows; ++j) SetItems(Indexed("cmbValence", j), {"1", "2"});
  SetItems("cmbCatExNum", {"#1", "#2"});
  Mutable("cmbCatExNum").value = 0;
  for (int i = 0; i < kRows; ++i) {
    const bool used = i < t.SpeciesCount;
    for (const char* stem : {"lblParent", "cmbDaughter", "txtDecay", "txtYieldCoeff"}) SetVisible(Indexed(stem, i), used);
    if (!used) continue;
    std::vector<std::string> daughters;
    // A species that is its own daughter has none, so its own place in the list reads None. With
    // species A, B and C, the list for B is A, None, C, and each position is still the species
    // index.
    for (int j = 0; j < t.SpeciesCount; ++j)
      daughters.push_back(j == i ? "None" : t.Species[static_cast<std::size_t>(j)].Name);
    SetItems(Indexed("cmbDaughter", i), std::move(daughters));
    // A daughter beyond the species in use cannot be shown; it stays stored.
    const int daughter = t.DaughterSpecies[static_cast<std::size_t>(i)];
    // Minus one leaves the list without a selection.
    Mutable(Indexed("cmbDaughter", i)).value = daughter >= 0 && daughter < t.SpeciesCount ? daughter : -1;
    SetCaption(Indexed("lblParent", i), t.Species[static_cast<std::size_t>(i)].Name);
    SetCaption(Indexed("txtDecay", i), GeneralNumber(t.Species[static_cast<std::size_t>(i)].DecayRate));
    SetCaption(Indexed("txtYieldCoeff", i), GeneralNumber(t.DaughterYield[static_cast<std::size_t>(i)]));
  }
  SetCaption("lblTitle2", "Decay Rate " + frmUnitsCalculator::UnitsCaption(st_, frmUnitsCalculator::UnitKind::PerTime, true));
  if (decayOnly_) {
    decayOnly_ = false;
    Mutable("tabRxNs").value = kDecayTab;
    // The tabs are disabled before the page is chosen, because ShowPageOfTab reads that state;
    // with enabled tabs and reactions on it would show the notice and hide the decay page.
    SetEnabled("tabRxNs", false);
    ShowPageOfTab();
  } else {
    Mutable("tabRxNs").value = kCationTab;
    SetVisible("fraParentDaughterDecay", false);
    SetVisible("fraCationExchange", reactionsEnabled_);
  }
  // Both pages are filled whichever one is visible.
  RefreshCationExchangePage();
  RefreshDecayPage();
}

// Closing leaves the flag on, and OnLoad and ShowPageOfTab read it to choose between the pages and
// the notice.
void frmTransportReactions::OnQueryUnload() { reactionsEnabled_ = true; }

// Disabled tabs mark the decay-only opening, which is why the first test looks at the tab control
// as well as the flag.
void frmTransportReactions::ShowPageOfTab() {
  const int tab = Value("tabRxNs");
  if (reactionsEnabled_ && Control("tabRxNs").enabled) {
    // Opened from the menus with reactions enabled: every tab shows the notice.
    SetVisible("fraParentDaughterDecay", false);
    SetVisible("fraCationExchange", false);
    SetVisible("fraTEMPFRAME", true);
    return;
  }
  SetVisible("fraCationExchange", tab == kCationTab);
  SetVisible("fraParentDaughterDecay", tab == kDecayTab);
  SetVisible("fraTEMPFRAME", tab >= 2);
}

// A yield needs a daughter, so the box is disabled where the species is its own daughter, the
// stored form of None.
void frmTransportReactions::RefreshDecayPage() {
  const TransportStore& t = st_.model.Transport;
  for (int i = 0; i < t.SpeciesCount && i < kRows; ++i)
    SetEnabled(Indexed("txtYieldCoeff", i), t.DaughterSpecies[static_cast<std::size_t>(i)] != i);
}

// Redraws the page from the set Shown() returns. Rows below the cation count are filled, and
// enabled only if the set is active; the remaining rows are disabled and their species lists
// emptied.
void frmTransportReactions::RefreshCationExchangePage() {
  const TransportStore& t = st_.model.Transport;
  CationExchangeRecord& s = Shown();
  const bool active = s.Active;
  if (Value("chkActivate0") != (active ? 1 : 0)) Mutable("chkActivate0").value = active ? 1 : 0;
  for (const char* control : {"lblCatExInfo", "cmbCESoilType", "fraCatEx2", "lblInfo0", "lblInfo1", "txtCEC",
                              "txtAnion", "lblHeading0", "lblHeading1", "lblHeading2"})
    SetEnabled(control, active);
  SetCaption("txtCEC", GeneralNumber(s.CEC));
  SetCaption("txtAnion", GeneralNumber(s.AnionActivity));
  for (int j = 0; j < kRows; ++j) {
    // Row 0, the base cation, has no such box, so the name is left blank and used only behind the
    // tests for j >= 1.
    const std::string selectivity = j >= 1 ? Indexed("txtSelectivityCoeff", j - 1) : std::string();
    if (j < s.CationCount) {
      SetEnabled(Indexed("lblCations", j), active);
      std::vector<std::string> species{"None Selected"};
      for (int k = 0; k < t.SpeciesCount; ++k) species.push_back(t.Species[static_cast<std::size_t>(k)].Name);
      SetItems(Indexed("cmbCations", j), std::move(species));
      const int cation = s.Cations[static_cast<std::size_t>(j)];
      // Position 0 is None Selected, so species 2 stands at position 3. A cation outside the
      // species in use is shown as none, but its stored index isn't changed.
      Mutable(Indexed("cmbCations", j)).value = cation >= 0 && cation < t.SpeciesCount ? cation + 1 : 0;
      Mutable(Indexed("cmbValence", j)).value = s.Valence[static_cast<std::size_t>(j)] - 1;
      SetEnabled(Indexed("cmbCations", j), active);
      SetEnabled(Indexed("cmbValence", j), active);
      // The unit depends on the valence: 2 is shown with [mol/L], other values as dimensionless.
      SetCaption(Indexed("Label1", j), s.Valence[static_cast<std::size_t>(j)] == 2 ? "[mol/L]" : "[-]");
      if (j >= 1) {
        SetCaption(selectivity, GeneralNumber(s.Selectivity[static_cast<std::size_t>(j)]));
        SetEnabled(selectivity, active);
      }
    } else {
      SetEnabled(Indexed("lblCations", j), false);
      SetEnabled(Indexed("cmbCations", j), false);
      SetEnabled(Indexed("cmbValence", j), false);
      SetItems(Indexed("cmbCations", j), {});
      if (j >= 1) SetEnabled(selectivity, false);
      SetCaption(Indexed("Label1", j), "[-]");
    }
  }
  // A set can't be given more cations than there are species. The limit of kRows is tested
  // separately in Clicked.
  SetEnabled("cmdAddCation", s.CationCount < t.SpeciesCount);
  SetEnabled("cmdRemoveCation", s.CationCount >= 1);
}

void frmTransportReactions::Changed(const std::string& name) {
  TransportStore& t = st_.model.Transport;
  // Called only inside a matching branch, so other controls are not read as numbers.
  const auto positive = [&] {
    Box box = TextBoxOf(name);
    return modCommonFunctions::TextBoxToPositive(box);
  };
  if (const int i = IndexOf(name, "txtDecay"); i >= 0 && i < kRows) {
    t.Species[static_cast<std::size_t>(i)].DecayRate = positive();
  } else if (const int i = IndexOf(name, "txtYieldCoeff"); i >= 0 && i < kRows) {
    t.DaughterYield[static_cast<std::size_t>(i)] = positive();
  } else if (name == "txtCEC") {
    Shown().CEC = positive();
  } else if (name == "txtAnion") {
    Shown().AnionActivity = positive();
  } else if (const int i = IndexOf(name, "txtSelectivityCoeff"); i >= 0 && i < kRows - 1) {
    // The shift skips the base cation: box 0 sets the coefficient of the second cation, and entry
    // 0 isn't reached from any box.
    Shown().Selectivity[static_cast<std::size_t>(i + 1)] = positive();
  }
}

void frmTransportReactions::Clicked(const std::string& name) {
  TransportStore& t = st_.model.Transport;
  // Bound to the set shown when the click arrives. The branch that switches sets must not use it
  // afterwards; the refresh there calls Shown() again and gets the new set.
  CationExchangeRecord& s = Shown();
  if (name == "tabRxNs") {
    ShowPageOfTab();
  } else if (name == "picUC" || name == "picUC3") {
    MsgBox(st_, "not yet");
  } else if (const int i = IndexOf(name, "cmbDaughter"); i >= 0 && i < kRows) {
    // With no selection the stored daughter is kept, which may be an index the list couldn't show.
    if (Value(name) < 0) return;
    t.DaughterSpecies[static_cast<std::size_t>(i)] = Value(name);
    RefreshDecayPage();
  } else if (name == "cmbCatExNum") {
    const int set = Value(name);
    // Only a different set within the editable range causes a switch and a redraw.
    if (set >= 0 && set < kEditedSets && set != selectedSet_) {
      selectedSet_ = set;
      RefreshCationExchangePage();
    }
  } else if (name == "chkActivate0") {
    s.Active = Value(name) == 1;
    RefreshCationExchangePage();
  } else if (name == "cmbCESoilType") {
    // Position 0, none selected, is stored as -1, a value MarkCationExchangePairs skips.
    if (Value(name) >= 0) s.SoilType = Value(name) - 1;
  } else if (const int j = IndexOf(name, "cmbCations"); j >= 0 && j < kRows) {
    const int position = Value(name);
    const int cation = position <= 0 ? -1 : position - 1;
    // Choosing the same species again changes nothing and skips the redraw, which would rebuild
    // the species lists.
    if (s.Cations[static_cast<std::size_t>(j)] != cation) {
      s.Cations[static_cast<std::size_t>(j)] = cation;
      RefreshCationExchangePage();
    }
  } else if (const int j = IndexOf(name, "cmbValence"); j >= 0 && j < kRows) {
    const int position = Value(name);
    if (position >= 0 && s.Valence[static_cast<std::size_t>(j)] != position + 1) {
      s.Valence[static_cast<std::size_t>(j)] = position + 1;
      RefreshCationExchangePage();
    }
  } else if (name == "cmdAddCation") {
    // Keeps the new index within the kRows rows of the dialog.
    if (s.CationCount >= kRows) return;
    // The old count is the index of the new slot. It gets no species, coefficient 0 and valence 1
    // before the count takes it in.
    const auto n = static_cast<std::size_t>(s.CationCount);
    s.Cations[n] = -1;
    s.Selectivity[n] = 0.0;
    s.Valence[n] = 1;
    ++s.CationCount;
    RefreshCationExchangePage();
  } else if (name == "cmdRemoveCation") {
    // Without this test a count of 0 would give -1, which becomes a huge unsigned index.
    if (s.CationCount < 1) return;
    // The last cation goes: a count of 3 clears slot 2 and becomes 2. The slot returns to the same
    // values a new one starts with.
    const auto n = static_cast<std::size_t>(s.CationCount - 1);
    s.Cations[n] = -1;
    s.Selectivity[n] = 0.0;
    s.Valence[n] = 1;
    --s.CationCount;
    RefreshCationExchangePage();
  }
}

}  // namespace korvane
