// The windows of the well, pumping schedule, horizontal well, aquifer, layered aquifer and far
// field: thin windows over their forms (editors/lines/wellforms.h, aquiferforms.h,
// farfieldform.h).
#pragma once

#include "editors/lines/aquiferforms.h"
#include "editors/lines/farfieldform.h"
#include "editors/lines/ui/levelcolumnwidget.h"
#include "editors/lines/wellforms.h"
#include "editors/ui/formwindow.h"
#include "editors/ui/levelcolumn.h"
#include "state/state.h"

class QTableWidget;

namespace korvane {

// Defined in the source file in one of two ways, with Qt Charts or with a plain painter. Naming
// just the type here keeps chart headers out of this one.
class ScheduleChart;

// Bases are constructed in the order listed, so FormHolder has to come first: FormWindow's
// constructor takes held, which must exist by then. On destruction held also outlives the
// FormWindow part. The other windows below rely on the same order.
class frmElemWellWindow : private FormHolder<frmElemWell>, public FormWindow {
 public:
  explicit frmElemWellWindow(State& st, QWidget* parent = nullptr,
                             const LevelColumnMaker& makeColumn = MakeStandInLevelColumn);
  // FormHolder is a private base, so this is how callers reach the form.
  frmElemWell& logic() { return held; }
  // The stand-in column; null when the dialog holds another.
  LevelColumnWidget* levelColumn() const { return dynamic_cast<LevelColumnWidget*>(column_.widget); }
  const LevelColumn& column() const { return column_; }
  void Refresh() override;

 private:
  LevelColumn column_;
};

class frmScheduleWindow : private FormHolder<frmSchedule>, public FormWindow {
 public:
  explicit frmScheduleWindow(State& st, QWidget* parent = nullptr);
  frmSchedule& logic() { return held; }
  QTableWidget* grid() const { return grid_; }
  void Refresh() override;

 private:
  QTableWidget* grid_;
  ScheduleChart* chart_;
  // One text box serves all cells; Refresh moves it over the selected one.
  QLineEdit* editor_;
};

class frmElemHorWellWindow : private FormHolder<frmElemHorWell>, public FormWindow {
 public:
  explicit frmElemHorWellWindow(State& st, QWidget* parent = nullptr);
  frmElemHorWell& logic() { return held; }
};

class frmElemAquiferWindow : private FormHolder<frmElemAquifer>, public FormWindow {
 public:
  explicit frmElemAquiferWindow(State& st, QWidget* parent = nullptr);
  frmElemAquifer& logic() { return held; }
};

class frmElemMLAquiferWindow : private FormHolder<frmElemMLAquifer>, public FormWindow {
 public:
  explicit frmElemMLAquiferWindow(State& st, QWidget* parent = nullptr,
                                  const LevelColumnMaker& makeColumn = MakeStandInLevelColumn);
  frmElemMLAquifer& logic() { return held; }
  // Null when the column was made by a maker other than the default one and holds a different
  // widget.
  LevelColumnWidget* levelColumn() const { return dynamic_cast<LevelColumnWidget*>(column_.widget); }
  const LevelColumn& column() const { return column_; }

 protected:
  void AfterEvent() override;

 private:
  LevelColumn column_;
};

class frmElemFarFieldWindow : private FormHolder<frmElemFarField>, public FormWindow {
 public:
  explicit frmElemFarFieldWindow(State& st, QWidget* parent = nullptr);
  frmElemFarField& logic() { return held; }
  void Refresh() override;

 protected:
  void AfterEvent() override;

 private:
  // An AngleIndicator, whose type is local to the source file; Refresh casts it back.
  QWidget* indicator_;
  // Starting at the compact height lets a compact form open without a size adjustment.
  int shownHeight_ = frmElemFarField::kCompactHeight;  // the height (Advanced) the window has now
};

}  // namespace korvane
