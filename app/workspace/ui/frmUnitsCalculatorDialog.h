// The units calculator on Qt: the value and its units, the units converted to, the kind of
// the value and the result. Every edit and click goes to the calculator's logic; a caller
// whose model has units sees only the source units, with the kind and the target shown as
// small captions.
#pragma once

#include <QDialog>

#include "workspace/frmUnitsCalculatorInterface.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korvane {

struct State;

class frmUnitsCalculatorDialog : public QDialog, public frmUnitsCalculatorInterface {
  Q_OBJECT

 public:
  explicit frmUnitsCalculatorDialog(State& st, QWidget* parent = nullptr);

  void ShowModal() override;
  // The activation of a showing, without waiting (the modal showing runs it first).
  void Activate();

  QLineEdit* value() const { return txtToConvert_; }
  QLineEdit* result() const { return txtConverted_; }
  QGroupBox* convertTo() const { return frmConvertTo_; }
  QGroupBox* units() const { return frmUnits_; }
  QLabel* convertToLittle() const { return lblConvToLittle_; }
  QLabel* unitsLittle() const { return lblUnitsLittle_; }
  QRadioButton* fromLength(int i) const { return optConvertFromL_[i]; }
  QRadioButton* fromTime(int i) const { return optConvertFromT_[i]; }
  QRadioButton* toLength(int i) const { return optConvertToL_[i]; }
  QRadioButton* toTime(int i) const { return optConvertToT_[i]; }
  QRadioButton* kind(int i) const { return optUnits_[i]; }
  QCheckBox* sigFigs() const { return chkSigFigs_; }
  QPushButton* applyButton() const { return cmdOK_; }
  QPushButton* cancelButton() const { return cmdCancel_; }

  void reject() override;

 private:
  void Sync();

  State& state_;
  QLineEdit* txtToConvert_;
  QLineEdit* txtConverted_;
  QGroupBox* Frame1_;
  QGroupBox* Frame2_;
  QGroupBox* Frame3_;
  QGroupBox* Frame4_;
  QGroupBox* frmConvertTo_;
  QGroupBox* frmUnits_;
  QLabel* lblConvToLittle_;
  QLabel* lblUnitsLittle_;
  QRadioButton* optConvertFromL_[10];
  QRadioButton* optConvertFromT_[5];
  QRadioButton* optConvertToL_[8];
  QRadioButton* optConvertToT_[5];
  QRadioButton* optUnits_[5];
  QCheckBox* chkSigFigs_;
  QPushButton* cmdOK_;
  QPushButton* cmdCancel_;
  bool syncing_ = false;
};

}  // namespace korvane
