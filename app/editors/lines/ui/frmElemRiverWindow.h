// The river dialog's window over frmElemRiver (editors/lines/frmElemRiver.h): the kind options,
// the bed of a resistance river, the node table with its floating cell editor, the Apply rows,
// the DEM and cleaning buttons and the tab strip over the profile and chart pictures.
#pragma once

#include "editors/lines/frmElemRiver.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"

class QLineEdit;
class QTableView;

namespace korvane {

class RiverTableModel;

class frmElemRiverWindow : private FormHolder<frmElemRiver>, public FormWindow {
 public:
  explicit frmElemRiverWindow(State& st, QWidget* parent = nullptr);
  ~frmElemRiverWindow() override;
  frmElemRiver& logic() { return held; }
  QTableView* table() const { return table_; }
  QLineEdit* cellEditor() const { return editor_; }
  void Refresh() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  void PlaceEditor();

  QTableView* table_;
  RiverTableModel* model_;
  QLineEdit* editor_;
  int shownVersion_ = -1;
};

}  // namespace korvane
