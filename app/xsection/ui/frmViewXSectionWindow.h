// The cross-section viewer on Qt: the section picture with the readout strip above it and the
// panel of tabs on the right (extents, layers, the model run of a transect, the legend). A
// thin window over the viewer's logic (xsection/frmViewXSection.h), shown modeless.
#pragma once

#include <QWidget>

#include "state/state.h"
#include "xsection/frmViewXSection.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTabBar;

namespace korvane {

class PictureWidget;

class frmViewXSectionWindow : public QWidget, public frmViewXSection {
 public:
  explicit frmViewXSectionWindow(State& st, QWidget* parent = nullptr);
  ~frmViewXSectionWindow() override;

  // The main menu's entry and the element registry: shows the viewer (loading it when it is
  // closed) or brings it to the front.
  void Open();
  PictureWidget* picture() const { return picture_; }
  QTabBar* tabBar() const { return tabs_; }
  QGroupBox* frame(const char* caption) const;
  void ShowControls();

 protected:
  void ShowWindow() override { Open(); }
  void BringToFront() override;
  void PictureDrawn() override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  void TabChosen();
  void ReadChoices();

  State& state_;
  bool loaded_ = false;
  PictureWidget* picture_;
  QLabel* lblConc_;
  QLabel* lblX_;
  QLabel* lblY_;
  QTabBar* tabs_;
  QGroupBox* fraExtents_;
  QGroupBox* fraLayers_;
  QGroupBox* fraModel_;
  QGroupBox* fraLegend_;
  QRadioButton* optTop_[4];
  QRadioButton* optBottom_[3];
  QRadioButton* optSyncline_[2];
  QCheckBox* checks_[7];
  QPushButton* cmdAnalyze_;
  QPushButton* cmdImport_;
  QPushButton* cmdExport_;
  QLabel* aspect_;
  QLabel* legendLines_[6];
  QLabel* legendNames_[6];
};

}  // namespace korvane
