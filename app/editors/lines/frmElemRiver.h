// " River / Stream": the property dialog of a river (type 1). Beside the frame's name, flags
// and Advanced button it chooses the river's kind (the five options list the kinds in another
// order than their stored values), edits the bed of a resistance river, fills the node values
// from the DEM, smooths them, and shows the nodes in the node table `grdRiver`: one row per
// node with the values the kind needs, edited in place through the cell editor `txtGrid`, a
// double click in the X column locking or unlocking the node's elevation, and the four Apply
// rows that fill every node with a constant or a linearly varying value. Closing warns of a bed
// that cannot be right and of nodes at or below the aquifer base; it never refuses.
#pragma once

#include <array>
#include <map>
#include <utility>
#include <string>
#include <vector>

#include "editors/lines/elementform.h"
#include "editors/lines/riverprofile.h"
#include "model/linerecords.h"

namespace korvane {

class frmElemRiver : public ElementForm {
 public:
  explicit frmElemRiver(WorkspaceAreaState& st);

  // The option index of each kind and back: options 0-4 store kinds 0, 2, 1, 3, 4.
  static int KindOfOption(int option);
  static int OptionOfKind(int kind);

  // The node table. Row 0 holds the headers and column 0 the node IDs; row r shows node r - 1.
  // SetTable rebuilds it from the record and puts the cell editor on (1, 3).
  void SetTable();
  int Rows() const { return rows_; }
  int Cols() const { return cols_; }
  std::string CellText(int row, int col) const;
  // The data cells of a locked node are shaded (ShowElevationLocks).
  bool CellShaded(int row, int col) const;
  static constexpr Colour kLockShade = RGB(200, 200, 255);
  static constexpr Colour kEditorBack = RGB(192, 192, 255);
  static constexpr int kIdColumnTwips = 350;
  static constexpr int kColumnTwips = 960;
  static constexpr int kEditorWidthTwips = 975;
  static constexpr int kEditorHeightTwips = 285;
  static constexpr int kVisibleRows = 12;
  int GridWidthTwips() const { return gridWidth_; }
  int CurrentRow() const { return row_; }
  int CurrentCol() const { return col_; }
  int TopRow() const { return topRow_; }
  // Changes whenever SetTable rebuilds the table (its rows and columns may differ).
  int TableVersion() const { return tableVersion_; }

  // The user selects a cell (grdRiver_SelChange), types into the cell editor (txtGrid_Change),
  // presses a key in it (txtGrid_KeyDown) and double-clicks a cell (grdRiver_DblClick).
  void SelectCell(int row, int col);
  void EditorTyped(const std::string& text) { SetText("txtGrid", text); }
  void EditorKeyDown(int key);
  void GridDoubleClick(int row, int col);

  // The button that Enter presses: cmdRivOK, or an Apply button after a click into its row.
  const std::string& DefaultButton() const { return defaultButton_; }
  bool KeyPress(const std::string& control, int key) override;

  // The profile (picXSect) and extraction chart (picExtraction) pictures of the window; none:
  // nothing is drawn.
  void SetPictures(platform::Picture* profile, platform::Picture* chart);
  // Redraws the profile and the chart of the selected tab (DrawRiverProfile,
  // DrawExtractionChart).
  void DrawPictures();
  void DrawProfile();
  // The mouse on the profile and on the chart, in their pictures' scales: a left press selects
  // the node within L / 150 of the distance, a move shows the position, a double click on the
  // profile locks or unlocks the node's elevation.
  void ProfileMouseDown(int button, double x, double y);
  void ProfileMouseMove(double x, double y);
  void ProfileDoubleClick();
  void ChartMouseDown(int button, double x, double y);
  void ChartMouseMove(double x, double y);

  // The distances along the river of its nodes, as the last Apply computed them.
  const std::vector<double>& NodeDistance() const { return nodeDistance_; }

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;

 private:
  RiverRecord& River() { return st_.model.Rivers[Index()]; }
  const RiverRecord& River() const { return st_.model.Rivers[Index()]; }
  bool HasDEM() const;
  void ShowRiverKind();
  void UpdateBedConductance();
  void ShowRangeColour(bool hasRange);
  void ShowElevationLocks();
  void CellEntry();
  void CellTyped();
  void Apply(int index);
  void ElevationsFromDEM();
  void ShowTab();

  int rows_ = 1;
  int cols_ = 4;
  int kind_ = 0;  // the kind the table was built for
  int row_ = 0;
  int col_ = 0;
  int topRow_ = 1;
  int gridWidth_ = 3240;
  int tableVersion_ = 0;
  // What SetTable put into the cells of each node: x, y, column 3, column 4.
  std::vector<std::array<double, 4>> cells_;
  std::vector<bool> shaded_;
  // Texts typed into cells since the last SetTable, by (row, column).
  std::map<std::pair<int, int>, std::string> typed_;
  std::string defaultButton_ = "cmdRivOK";
  std::vector<double> nodeDistance_;
  platform::Picture* profile_ = nullptr;
  platform::Picture* chart_ = nullptr;
  riverProfile::ExtractionTable extraction_;
  std::vector<double> profileDistances_;
  double profileClickX_ = 0.0;
  std::string chartMessageShown_;  // the chart's file message comes once per opening
};

}  // namespace korvane
