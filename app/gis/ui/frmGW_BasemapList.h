// The basemap visibility list beside the map: a check mark per basemap and the buttons Check
// All and Uncheck All. It is filled each time it comes up and hides when it loses the focus.
#pragma once

#include <QWidget>

#include "gis/frmGW_BasemapList.h"

class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace korvane {

struct State;

class frmGW_BasemapListWindow : public QWidget {
  Q_OBJECT

 public:
  explicit frmGW_BasemapListWindow(State& st, QWidget* parent = nullptr);
  // The activation: placed beside the map window, the list refilled.
  void Activate();
  frmGW_BasemapList::BasemapList& list() { return list_; }

 protected:
  void changeEvent(QEvent* event) override;

 private:
  void Fill();
  State& st_;
  frmGW_BasemapList::BasemapList list_;
  QListWidget* lstBasemap_;
  QPushButton* cmdCheckAll_;
  QPushButton* cmdUncheckAll_;
};

}  // namespace korvane
