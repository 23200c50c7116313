// The borehole window on Qt: a thin window over its logic (xsection/frmObsBorehole.h) with the
// level column showing the strata to scale.
#pragma once

#include "editors/ui/formwindow.h"
#include "state/state.h"
#include "xsection/frmObsBorehole.h"

namespace korvane {

class MLSlice;

class frmObsBoreholeWindow : private FormHolder<frmObsBoreholeForm>, public FormWindow {
 public:
  explicit frmObsBoreholeWindow(State& st, QWidget* parent = nullptr);
  frmObsBoreholeForm& logic() { return held; }
  MLSlice* levelColumn() const { return column_; }
  void Refresh() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  MLSlice* column_;
  QWidget* highlight_;
  QWidget* log_;
};

}  // namespace korvane
