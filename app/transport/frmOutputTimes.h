// The output-time dialog: the list of the flow model's output times (a transient run saves its
// heads at each) or of the transport model's (a transport run saves its concentrations), chosen
// by setTimesForFlow before it is shown, with the transport run's write interval. Times are
// edited in a grid through a box laid over its current cell, added and removed at the end, or
// made at once by the create-every tool. The list keeps one time at least; every edit is
// written into the model at once.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editors/formlogic.h"
#include "model/modelstate.h"

namespace korvane {

class frmOutputTimes : public FormLogic {
 public:
  // Rows of the grid visible at once, and the most times the create-every tool makes.
  static constexpr int kVisibleRows = 10;
  static constexpr double kMostCreated = 100000.0;

  explicit frmOutputTimes(ModelState& st);

  void setTimesForFlow(bool flag) { timesForFlow_ = flag; }
  bool TimesForFlow() const { return timesForFlow_; }

  // Form_Activate: runs after every load, when the window is shown.
  void Activate();

  // The grid: row 0 the header ("ID", "Time"), then one row per time.
  const std::vector<std::array<std::string, 2>>& Grid() const { return grid_; }
  int GridWidthTwips() const { return static_cast<int>(grid_.size()) - 1 >= 12 ? 1750 : 1500; }
  int CurrentRow() const { return row_; }
  int CurrentColumn() const { return column_; }
  int TopRow() const { return topRow_; }
  // The user chose a cell with the mouse (row 1 is the first time).
  void ChooseCell(int row, int column);
  // The text of the cell editor, typed by the user.
  void TypeInCell(const std::string& text);
  // A key pressed in the cell editor (Enter, Up and Down move).
  void CellKeyDown(int keyCode);

  // The list the dialog edits and its count.
  std::vector<double>& Times();
  int& Count();

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  void FillTimesGrid();
  void EditCurrentCell();
  void AddTime();
  void RemoveTime();
  void CreateEvery();
  void SetCount(int count);
  ModelState& st_;
  bool timesForFlow_ = false;
  std::array<double, 3> createEvery_{100.0, 0.0, 1000.0};  // increment, start, end
  std::vector<std::array<std::string, 2>> grid_;
  int row_ = 1;
  int column_ = 1;
  int topRow_ = 1;
};

// The times the create-every tool makes: start + k × increment for k = 0, 1, ... up to the end,
// the end itself included when it lies a whole number of increments from the start within
// round-off.
std::vector<double> TimesEvery(double start, double end, double increment);

}  // namespace korvane
