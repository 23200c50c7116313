// The property dialogs of the vertical well (type 3) with its pumping schedule, and of the
// horizontal well (type 9), on the element dialog frame.
#pragma once

#include <string>
#include <vector>

#include "editors/MLSliceInterface.h"
#include "editors/lines/elementform.h"

namespace korvane {

// " Pumping Well": kind (discharge, head, transient), rate or head, radius, direction,
// capture zone, and in a layered aquifer the levels the well is screened in.
class frmSchedule;

class frmElemWell : public ElementForm, public MLSliceEvents {
 public:
  static constexpr int kSingleLayerWidth = 4000;
  static constexpr int kLayeredWidth = 5970;

  explicit frmElemWell(WorkspaceAreaState& st);
  // The level column of the window (none: the screens are not shown).
  void SetLevelColumn(MLSliceInterface* slice);
  // The schedule dialog the schedule button opens (shown through the registry as
  // "frmSchedule").
  void SetScheduleForm(frmSchedule* schedule) { schedule_ = schedule; }
  // The dialog's width in twips: the level column lies beyond the single-layer width.
  int Width() const { return width_; }

  void MLSlice_MouseDown(int /*button*/, int /*shift*/, float /*x*/, float /*y*/) override {}
  void MLSlice_MouseUp(int button, int shift, float x, float y) override;

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;

 private:
  WellRecord& Well();
  void ShowWellKind();
  void ShowInjection();
  void ShowWellScreens();
  void FillRateBox();
  MLSliceInterface* slice_ = nullptr;
  frmSchedule* schedule_ = nullptr;
  int width_ = kSingleLayerWidth;
};

// "Pumping Schedule": the stress periods of a transient well's schedule as a table, the chart
// of the rate over time, and the well's initial pumping rate.
class frmSchedule : public FormLogic {
 public:
  static constexpr int kChartSamples = 100;
  struct Cell {
    std::string text;
  };

  explicit frmSchedule(WorkspaceAreaState& st);

  // Chooses the schedule shown: a negative index creates one for the well and links it.
  void SetIndex(int series, int well, int flag);
  int Index() const { return index_; }

  // The table: row 0 the header, rows 1 to n the periods; columns ID, Time, Pumping Rate.
  const std::vector<std::vector<std::string>>& Grid() const { return grid_; }
  int GridWidth() const { return gridWidth_; }
  // The cell under the floating editor (txtTimeGrid); a click or a key moves it.
  void SelectCell(int row, int col);
  int Row() const { return row_; }
  int Col() const { return col_; }
  // The chart's samples: the label of each row (".0" to "9.9") and its rate.
  const std::vector<std::string>& ChartLabels() const { return chartLabels_; }
  const std::vector<double>& ChartValues() const { return chartValues_; }
  const std::string& ChartValueTitle() const { return chartTitle_; }

  // Activation (Form_Activate): the table and chart are refilled.
  void Activate();

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  TimeSeriesRecord* Series();
  void FillScheduleGrid();
  void PlotSchedule();
  WorkspaceAreaState& st_;
  int index_ = 0;
  int well_ = -1;  // the well the dialog was opened for
  std::vector<std::vector<std::string>> grid_;
  int gridWidth_ = 2820;
  int row_ = 1, col_ = 1;
  std::vector<std::string> chartLabels_;
  std::vector<double> chartValues_;
  std::string chartTitle_;
};

// " Horizontal Well": two end points, pumping rate, aquifer level and casing.
class frmElemHorWell : public ElementForm {
 public:
  explicit frmElemHorWell(WorkspaceAreaState& st);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;

 private:
  HorWellRecord& HorWell();
  void ShowLevel();
};

}  // namespace korvane
