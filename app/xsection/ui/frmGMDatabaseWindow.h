// The geologic media window on Qt: a thin window over its logic (xsection/frmGMDatabase.h),
// shown modally for editing the database or for taking a medium's values into an element
// dialog or the borehole window.
#pragma once

#include "editors/frmGMDatabaseInterface.h"
#include "editors/ui/formwindow.h"
#include "state/state.h"
#include "xsection/frmGMDatabase.h"

class QListWidget;

namespace korvane {

class frmGMDatabaseWindow : private FormHolder<frmGMDatabaseForm>, public FormWindow, public frmGMDatabaseInterface {
 public:
  explicit frmGMDatabaseWindow(State& st, QWidget* parent = nullptr);
  frmGMDatabaseForm& logic() { return held; }
  QListWidget* mediaList() const { return list_; }

  // The members the program and the dialogs call.
  void EditDatabase();
  double ImportFromGMDB(double defaultValue, int property) override;
  bool ImportAllFromGMDB(Medium& medium) override;

  void Refresh() override;

 private:
  QListWidget* list_;
};

}  // namespace korvane
