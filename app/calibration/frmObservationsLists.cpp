/*
 * Keeps the four observation lists of the editor as text and passes edits on to the model's
 * records. Filling goes from the records to the rows, and then the edit box takes the text of the
 * current cell; typing goes the other way, into the cell and the record at once. Adding or
 * deleting changes the records first and then refills all the lists, so rows and records keep the
 * same order. Row 0 is the header, which makes the record index the row less one.
 */
#include "calibration/frmObservationsLists.h"

#include "calibration/modObservations.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "editors/formlogic.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsHelp.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using namespace ElementType;
constexpr int kLeft = 37;
constexpr int kRight = 39;

// The general text of a number, up to 15 significant digits.
std::string General(double v) { return modCreateInput::NumToText(v); }

}  // namespace

// The kind indexes this table and the caption and hint tables directly, so it must be 0 to 3 and
// the tables must share one order.
int ObservationLists::TypeOf(int kind) { return frmObservations::kKinds[kind]; }

const char* ObservationLists::HintTitle(int kind) {
  static constexpr const char* kTitles[kKinds] = {"Head Observation Hints", "Base Flow Observation Hints",
                                                  "Gradient Observation Hints", "Lake Flux Observation Hints"};
  return kTitles[kind];
}

const char* ObservationLists::HintText(int kind) {
  static constexpr const char* kHints[kKinds] = {
      "Add head observations from monitoring wells to this list. By specifying conductivity ranges (with "
      "inhomogeneities) and recharge ranges (with recharge zones) , these values may be modified for a best fit "
      "of given head data or used to manually calibrate the model.  ",
      "Add stream base flow observations from stream gauges to this list. Base flow data should only represent "
      "the influence of groundwater (raw stream gauge data also includes influence of surface runoff).  ",
      "Add gradient observations from head observations or hydrogeologic assumptions to this list. ",
      "Add lake flux observations from measurements of precipitation, evaporation, and surface water runoff to "
      "the lake. The lake flux is the estimate of flux lost from (+) or gained by the lake (-) from groundwater."};
  return kHints[kind];
}

std::string ObservationLists::NewCaption(int kind, int count) {
  static constexpr const char* kPrefixes[kKinds] = {"Head (", "Base Flow (", "Gradient (", "Lake Obs. ("};
  return kPrefixes[kind] + std::to_string(count) + ")";
}

// Rebuilds the rows but keeps the current cell, so a refill after an edit does not send the user
// back to the top.
void ObservationLists::FillList(int kind) {
  List& l = Mutable(kind);
  const int type = TypeOf(kind);
  const int count = frmObservations::ObservationCount(st_, type);
  // With 10 observations the list stays 3325 twips wide; the 11th widens it by 250.
  l.widthTwips = count <= kVisibleRows ? 3325 : 3575;
  static constexpr const char* kValueHeaders[kKinds] = {"Head ", "Flow ", "Gradient", "Flux"};
  std::string value = kValueHeaders[kind];
  if (kind == 0) value += frmUnitsCalculator::UnitsCaption(st_, 0, true);
  if (kind == 1) value += frmUnitsCalculator::UnitsCaption(st_, 4, true);
  l.rows.assign(1, {"ID", "X", "Y", value});
  // The cell shows a rounded value while the record keeps the full one: 0.12346 reads 0.12346 as a
  // head but 0.1235 as a gradient.
  const char* format = kind <= 1 ? "0.0####" : "0.0###";
  for (int i = 0; i < count; ++i) {
    l.rows.push_back({std::to_string(i + 1), General(frmObservations::ObservationX(st_, type, i)),
                      General(frmObservations::ObservationY(st_, type, i)),
                      vb::Format(frmObservations::ObservedValue(st_, type, i), format)});
  }
  // Pulls the current cell back after rows have gone: with the cell in row 5 and 4 observations
  // left, it moves to row 4. An empty list keeps row 1, which then lies beyond the header.
  const int last = static_cast<int>(l.rows.size()) - 1;
  if (l.row > last) l.row = std::max(1, last);
  if (l.topRow > l.row) l.topRow = l.row;
}

void ObservationLists::LoadObservationGrids() {
  for (int kind = 0; kind < kKinds; ++kind) {
    FillList(kind);
    PlaceEditBox(kind);
  }
}

void ObservationLists::Open() {
  // Resetting before the fill puts each current cell back on row 1, column 3, the observed value.
  for (List& l : lists_) l = List{};
  LoadObservationGrids();
  const auto count = [&](int kind) { return std::to_string(frmObservations::ObservationCount(st_, TypeOf(kind))); };
  tabCaptions_ = {"Monitoring Wells (" + count(0) + ")", "Baseflow  (" + count(1) + ")",
                  "Gradient  (" + count(2) + ")", "Lake Obs.  (" + count(3) + ")"};
  for (int kind = 0; kind < kKinds; ++kind) {
    List& l = Mutable(kind);
    l.editVisible = frmObservations::ObservationCount(st_, TypeOf(kind)) > 0;
  }
  tab_ = 0;
  modEditElements::SetStatusHint(st_, HeadObs, 2, false);
}

// The row can lie past the end when the list is empty; the box is then blank.
void ObservationLists::PlaceEditBox(int kind) {
  List& l = Mutable(kind);
  const auto r = static_cast<std::size_t>(l.row);
  l.editText = r < l.rows.size() ? l.rows[r][static_cast<std::size_t>(l.column)] : std::string();
}

void ObservationLists::SelectTab(int kind) {
  tab_ = kind;
  // The map's pick type follows the tab, so that picking on the map concerns the kind being
  // edited.
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->SetPickType(TypeOf(kind));
}

// The header and positions outside the list are ignored, but the ID column can be made current.
void ObservationLists::ClickCell(int kind, int row, int column) {
  List& l = Mutable(kind);
  if (row < 1 || row >= static_cast<int>(l.rows.size()) || column < 0 || column >= kColumns) return;
  l.row = row;
  l.column = column;
  PlaceEditBox(kind);
}

// The cell takes the text exactly as typed, without the formatting of a refill.
void ObservationLists::TypeInEditBox(int kind, const std::string& text) {
  List& l = Mutable(kind);
  l.editText = text;
  const auto r = static_cast<std::size_t>(l.row);
  if (r < l.rows.size()) l.rows[r][static_cast<std::size_t>(l.column)] = text;
  if (l.row < 1) return;
  const int type = TypeOf(kind);
  const int index = l.row - 1;
  if (index < frmObservations::ObservationCount(st_, type)) {
    const double value = modCreateInput::TextToNum(text);
    // Column 0, the ID, has no field in the record, so text typed there changes only the display.
    switch (l.column) {
      case 1: frmObservations::ObservationX(st_, type, index) = value; break;
      case 2: frmObservations::ObservationY(st_, type, index) = value; break;
      case 3: frmObservations::ObservedValue(st_, type, index) = value; break;
      default: break;
    }
    // The grid of observed heads depends on these records, so marking it as not loaded keeps stale
    // heads from being used.
    if (type == HeadObs) st_.grids.ObservedHeadGrid.Loaded = false;
  }
  RedrawMap(st_, "misc");
}

// Moves within rows 1 to n and columns 1 to 3, so the arrow keys reach neither the header nor the
// ID column.
void ObservationLists::Key(int kind, int key) {
  List& l = Mutable(kind);
  const int n = frmObservations::ObservationCount(st_, TypeOf(kind));
  if (key == keys::Up && l.row > 1) {
    if (l.row == l.topRow) --l.topRow;
    --l.row;
  } else if (key == keys::Down && l.row < n) {
    // The view scrolls only when the cell leaves it: with topRow 1, row 10 and 12 observations,
    // Down gives topRow 2 and row 11.
    if (l.row == l.topRow + kVisibleRows - 1) ++l.topRow;
    ++l.row;
  } else if (key == kLeft && l.column > 1) {
    --l.column;
  } else if (key == kRight && l.column < 3) {
    ++l.column;
  } else {
    return;
  }
  PlaceEditBox(kind);
}

void ObservationLists::Add(int kind) {
  const int type = TypeOf(kind);
  // The new record starts at the origin with its position still to be typed; the current cell
  // stays where it was.
  frmObservations::NewObservation(st_, type, 0.0, 0.0);
  tabCaptions_[static_cast<std::size_t>(kind)] = NewCaption(kind, frmObservations::ObservationCount(st_, type));
  LoadObservationGrids();
  // The edit box shows on a list that has rows.
  Mutable(kind).editVisible = frmObservations::ObservationCount(st_, type) > 0;
}

void ObservationLists::Delete(int kind) {
  const int type = TypeOf(kind);
  // An empty list still has 1 as its current row, so without this check record 0 would be deleted
  // where none exists.
  if (frmObservations::ObservationCount(st_, type) == 0) return;
  frmObservations::DeleteObservation(st_, type, list(kind).row - 1);
  LoadObservationGrids();
  Mutable(kind).editVisible = frmObservations::ObservationCount(st_, type) > 0;
}

// Base flow needs a river and lake flux a lake, so both are checked before the map enters creation
// mode.
bool ObservationLists::Digitize(int kind) {
  const int type = TypeOf(kind);
  if (type == BaseFlowObs && st_.model.Rivers.Empty()) {
    MsgBox(st_, kNoRiversMessage, platform::mb::OKOnly);
    return false;
  }
  if (type == LakeObs && st_.model.Lakes.Empty()) {
    MsgBox(st_, kNoLakesMessage, platform::mb::OKOnly);
    return false;
  }
  modEditElements::BeginCreateElement(st_, type);
  modEditElements::SetStatusHint(st_, type, 1, false);
  return true;
}

void ObservationLists::SetShowLabels(bool show) {
  st_.labels.ShowObservationLabels = show;
  RedrawMap(st_, "misc");
}

// The hint is restored from the map's current pick type, which a change of tab may have altered
// since opening.
void ObservationLists::Close() {
  for (int type : frmObservations::kKinds) UpdateObjectTree(st_, type);
  if (st_.windows.graphicsWindow != nullptr)
    modEditElements::ShowModeHint(st_, st_.windows.graphicsWindow->GetPickType());
}

}  // namespace korvane
