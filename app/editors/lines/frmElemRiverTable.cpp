// The river dialog's node table, its cell editor and the Apply rows.
#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modCreateInputNumbers.h"
#include "editors/lines/frmElemRiver.h"
#include "model/frmUnitsCalculator.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsExtents.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using namespace frmUnitsCalculator::UnitKind;

constexpr const char* kCellFormat = "0.0####";

std::size_t At(int i) { return static_cast<std::size_t>(i); }

// A value list can be shorter than the node list. A node without an entry reads as 0 instead of
// running past the end.
double NodeValue(const std::vector<double>& values, int k) {
  return At(k) < values.size() ? values[At(k)] : 0.0;
}

}  // namespace

void frmElemRiver::SetTable() {
  const std::string failure =
      "Error occured in Riverform::SetTable. Please e-mail input file to " + st_.SupportContact;
  RunGuarded(st_, failure, [&] {
    const RiverRecord& r = River();
    const PolylineRecord& line = r.Line;
    const int n = HeldNodes(line);
    // CellText reads this copy and not the record's kind, so headers and cells keep matching the
    // columns built here until the next rebuild.
    kind_ = r.Kind;
    const bool E = kind_ == RiverKind::ExtractionSpecified;
    const bool R = kind_ == RiverKind::ResistanceSpecified;
    cols_ = E || R ? 5 : 4;
    // Typed texts take precedence in CellText, so they must go here or they would hide the values
    // just read from the record.
    typed_.clear();
    cells_.assign(At(n), {});
    for (int k = 0; k < n; ++k) {
      std::array<double, 4>& cell = cells_[At(k)];
      cell[0] = line.x[At(k)];
      cell[1] = line.y[At(k)];
      cell[2] = E ? NodeValue(r.Extractions, k) : NodeValue(r.Heads, k);
      if (R) cell[3] = NodeValue(r.Depths, k);
      if (E && k + 1 < n) {
        const double length = std::hypot(line.x[At(k + 1)] - line.x[At(k)], line.y[At(k + 1)] - line.y[At(k)]);
        // The flow of the segment that starts at this node is its length times the mean of the two
        // end rates. With 50 between the nodes and rates 0.2 and 0.4, it is 50 * 0.6 / 2 = 15. The
        // last node starts no segment, and CellText shows dashes there.
        cell[3] = length * (NodeValue(r.Extractions, k) + NodeValue(r.Extractions, k + 1)) / 2.0;
      }
    }
    // Must be set before CellText(1, 3) and ShowElevationLocks below: the first returns an empty
    // text for rows beyond rows_, and the second sizes the shading by it.
    rows_ = n + 1;
    ++tableVersion_;
    topRow_ = 1;
    col_ = 3;
    // Row 0 stands for no current node. CellEntry does nothing then, and CellTyped stops before it
    // touches the record.
    row_ = n > 0 ? 1 : 0;
    SetVisible("txtGrid", n > 0);
    Mutable("txtGrid").text = n > 0 ? modCreateInput::NumToText(modCreateInput::TextToNum(CellText(1, 3))) : "";
    ShowElevationLocks();
  });
}

std::string frmElemRiver::CellText(int row, int col) const {
  if (row < 0 || row >= rows_ || col < 0 || col >= cols_) return {};
  const auto typed = typed_.find({row, col});
  // The user's text is returned exactly as typed, so an unfinished number is not reformatted while
  // the cell is being edited.
  if (typed != typed_.end()) return typed->second;
  const bool E = kind_ == RiverKind::ExtractionSpecified;
  if (row == 0) {
    switch (col) {
      case 0: return "ID";
      case 1: return "X";
      case 2: return "Y";
      case 3:
        return E ? "Q" + frmUnitsCalculator::UnitsCaption(st_, AreaPerTime, true)
                 : "Head" + frmUnitsCalculator::UnitsCaption(st_, Length, true);
      default:
        return E ? "Seg_Q" + frmUnitsCalculator::UnitsCaption(st_, VolumePerTime, true)
                 : "Depth" + frmUnitsCalculator::UnitsCaption(st_, Length, true);
    }
  }
  if (col == 0) return std::to_string(row);
  if (E && col == 4 && row == rows_ - 1) return "----";
  return vb::Format(cells_[At(row - 1)][At(col - 1)], kCellFormat);
}

bool frmElemRiver::CellShaded(int row, int col) const {
  return row >= 1 && col >= 1 && At(row - 1) < shaded_.size() && shaded_[At(row - 1)];
}

// Copies the record's locks into one flag per table row, treating nodes beyond the end of Locks as
// unlocked. It also raises tableVersion_, so a changed lock counts as a new version even when no
// cell was rebuilt.
void frmElemRiver::ShowElevationLocks() {
  const RiverRecord& r = River();
  shaded_.assign(At(std::max(rows_ - 1, 0)), false);
  for (int k = 0; k + 1 < rows_ && At(k) < r.Locks.size(); ++k) shaded_[At(k)] = r.Locks[At(k)];
  ++tableVersion_;
}

void frmElemRiver::SelectCell(int row, int col) {
  // The header row and the ID column cannot be edited. Selecting them leaves the current cell
  // where it was.
  if (row < 1 || row >= rows_ || col < 1 || col >= cols_) return;
  row_ = row;
  col_ = col;
  CellEntry();
}

void frmElemRiver::CellEntry() {
  if (row_ < 1) return;
  // A row outside the visible window becomes its bottom row, as far as the table's start allows.
  // With topRow_ 1 and 12 visible rows, row 20 gives topRow_ 9 and shows rows 9 to 20. Jumping
  // back to row 5 gives topRow_ 1.
  if (row_ < topRow_ || row_ > topRow_ + kVisibleRows - 1) topRow_ = std::max(1, row_ - (kVisibleRows - 1));
  Mutable("txtGrid").text = CellText(row_, col_);
  if (st_.windows.graphicsWindow != nullptr) {
    bool found = false;
    st_.windows.graphicsWindow->Pick(ElementType::River, Index(), row_ - 1, -1, false, found);
  }
  RedrawMap(st_, "misc");
  DrawPictures();
}

void frmElemRiver::CellTyped() {
  const std::string text = Text("txtGrid");
  // The edit goes straight to the record while cells_ keeps what SetTable stored, so this entry is
  // what makes CellText show the new text.
  typed_[{row_, col_}] = text;
  if (row_ < 1) return;
  RiverRecord& r = River();
  const std::size_t k = At(row_ - 1);
  const double value = modCreateInput::TextToNum(text);
  const bool E = r.Kind == RiverKind::ExtractionSpecified;
  if (col_ == 1 || col_ == 2) {
    ExtentsRecord extent;
    modEditElements::ModelExtent(st_, extent);
    Box box = TextBoxOf("txtGrid");
    // X and Y cells are converted by TextBoxToCoordinate with the model's extent, not by the plain
    // TextToNum used for the other columns. The third argument is 1 for X and 0 for Y.
    const double coordinate = modCommonFunctions::TextBoxToCoordinate(st_, box, col_ == 1 ? 1 : 0, extent);
    (col_ == 1 ? r.Line.x : r.Line.y)[k] = coordinate;
    RedrawMap(st_, "misc");
  } else if (col_ == 3) {
    std::vector<double>& values = E ? r.Extractions : r.Heads;
    // Typing does not extend a list. A node without an entry here keeps reading as 0 until Apply
    // has resized the lists.
    if (k < values.size()) values[k] = value;
  } else if (col_ == 4 && r.Kind == RiverKind::ResistanceSpecified) {
    if (k < r.Depths.size()) r.Depths[k] = value;
  }
  DrawPictures();
}

void frmElemRiver::EditorKeyDown(int key) {
  const int n = rows_ - 1;
  const int r = row_;
  if ((key == keys::Down || key == keys::Enter || key == keys::Tab) && r < n) {
    // True when the current row is the last visible one, so the window scrolls by one line. From
    // row 12 with topRow_ 1, the result is row 13 with topRow_ 2, which CellEntry then finds in
    // view and leaves alone.
    if (topRow_ == r - (kVisibleRows - 1)) ++topRow_;
    row_ = r + 1;
  } else if (key == keys::Up && r > 1) {
    if (topRow_ == r) --topRow_;
    row_ = r - 1;
  }
  // Runs for any key, moved or not. It refills the editor from CellText, which returns text
  // already typed, so an edit survives the refill.
  CellEntry();
}

void frmElemRiver::GridDoubleClick(int row, int col) {
  if (row < 1 || row >= rows_ || col < 1 || col >= cols_) return;
  row_ = row;
  col_ = col;
  if (col_ != 1) return;
  RiverRecord& r = River();
  const std::size_t k = At(row_ - 1);
  if (r.Locks.size() <= k) r.Locks.resize(k + 1, false);
  r.Locks[k] = !r.Locks[k];
  ShowElevationLocks();
  CellEntry();
}

// Index 0 sets a constant head or rate and 1 a constant depth; 2 and 3 do the same linearly from
// the first to the last node. The boxes are read before they are emptied, and SetTable then shows
// the result.
void frmElemRiver::Apply(int index) {
  RiverRecord& r = River();
  const PolylineRecord& line = r.Line;
  const int n = HeldNodes(line);
  nodeDistance_.assign(At(n), 0.0);
  for (int k = 1; k < n; ++k) {
    nodeDistance_[At(k)] = nodeDistance_[At(k - 1)] +
                           std::hypot(line.x[At(k)] - line.x[At(k - 1)], line.y[At(k)] - line.y[At(k - 1)]);
  }
  const double length = n > 0 ? nodeDistance_[At(n - 1)] : 0.0;
  const auto box = [&](int i) { return modCreateInput::TextToNum(Text("txtConstValue" + std::to_string(i))); };
  const auto empty = [&](int i) { SetText("txtConstValue" + std::to_string(i), ""); };
  // A river of length 0 gets the first value everywhere.
  const auto linear = [&](double a, double b, int k) {
    // Interpolates by distance, not by node number. Nodes at 0, 30 and 100 with 10 and 20 as end
    // values get 10, 13 and 20.
    return length > 0.0 ? a + (b - a) * nodeDistance_[At(k)] / length : a;
  };
  const bool E = r.Kind == RiverKind::ExtractionSpecified;
  std::vector<double>& values = E ? r.Extractions : r.Heads;
  std::vector<double>& depths = r.Depths;
  // The loops below index both lists up to n - 1, so short ones are filled up with 0 first. Longer
  // lists are not cut.
  if (values.size() < At(n)) values.resize(At(n), 0.0);
  if (depths.size() < At(n)) depths.resize(At(n), 0.0);
  switch (index) {
    case 0: {
      const double v = box(0);
      for (int k = 0; k < n; ++k) values[At(k)] = v;
      empty(0);
      break;
    }
    case 1: {
      const double v = box(1);
      for (int k = 0; k < n; ++k) depths[At(k)] = v;
      empty(1);
      break;
    }
    case 2: {
      const double a = box(2), b = box(3);
      for (int k = 0; k < n; ++k) {
        const double v = linear(a, b, k);
        // Rates are rounded to the coordinate format and heads to the short format. The constant
        // rows store the number as entered.
        values[At(k)] = E ? modCommonFunctions::RoundToCoordFormat(st_, v) : modCommonFunctions::RoundToShortFormat(st_, v);
      }
      empty(2);
      empty(3);
      break;
    }
    case 3: {
      const double a = box(4), b = box(5);
      for (int k = 0; k < n; ++k) depths[At(k)] = modCommonFunctions::RoundToShortFormat(st_, linear(a, b, k));
      empty(4);
      empty(5);
      break;
    }
    default:
      return;
  }
  // Rebuilding discards the typed texts, which would otherwise cover the applied values, and moves
  // the current cell to the first node.
  SetTable();
  defaultButton_ = "cmdRivOK";
  DrawPictures();
}

}  // namespace korvane
