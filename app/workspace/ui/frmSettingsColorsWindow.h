// The colour settings on Qt: the feature list with its swatch, the palette and the custom
// colour, the legend of the feature colours, the screen colour, the fill and layer options and
// the hidden developer keys. Every click goes to the colour settings' logic.
#pragma once

#include <QDialog>

#include "platform/colour.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QToolButton;
class QTreeWidget;

namespace korvane {

struct State;

class frmSettingsColorsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit frmSettingsColorsWindow(State& st, QWidget* parent = nullptr);

  // Loads the window from the settings of this moment and shows it modally.
  void ShowModal();
  // The loading: the feature list, check boxes and legend from the current settings.
  void Load();

  QComboBox* features() const { return cmbObjectType_; }
  QToolButton* palette(int i) const { return Colors_[i]; }
  QPushButton* customColour() const { return cmdAdvColors_; }
  QLabel* swatch() const { return shpCurColor_; }
  QLabel* screenSwatch() const { return Shape1_; }
  QTreeWidget* legend() const { return tvwColors_; }
  QCheckBox* fillInhoms() const { return chkFillInhoms_; }
  QCheckBox* fillByConductivity() const { return chkFillInhomCond_; }
  QCheckBox* captureZones() const { return chkCaptureZones_; }
  QCheckBox* disabledVisible() const { return chkDisableVisible_; }
  QRadioButton* otherLayer(int i) const { return optOtherLayer_[i]; }
  QPushButton* defaultsButton() const { return Command1_; }
  QPushButton* blackWhiteButton() const { return Command2_; }
  QPushButton* okButton() const { return Command3_; }

 protected:
  // The system's colour dialog, opened on the colour; false when it is cancelled.
  virtual bool ChooseColour(Colour initial, Colour& chosen);
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void FillColorLegend();
  void ShowSwatches();
  void ShowPalette();
  // Hides the window around a redraw of the map and shows it again (modeless).
  template <class F>
  void AroundRedraw(F change);

  State& state_;
  QComboBox* cmbObjectType_;
  QToolButton* Colors_[21];
  QPushButton* cmdAdvColors_;
  QLabel* shpCurColor_;
  QLabel* Shape1_;
  QTreeWidget* tvwColors_;
  QCheckBox* chkFillInhoms_;
  QCheckBox* chkFillInhomCond_;
  QCheckBox* chkCaptureZones_;
  QCheckBox* chkDisableVisible_;
  QRadioButton* optOtherLayer_[3];
  QPushButton* Command1_;
  QPushButton* Command2_;
  QPushButton* Command3_;
};

}  // namespace korvane
