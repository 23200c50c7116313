// The model properties window on Qt: name, author, description, folder, units, dates and the
// screenshot of one open model. Adding a model it offers the folder picker and Cancel;
// showing an open model's properties, the name is fixed and only the active model's units can
// change. Every edit goes straight into the record through the core's logic.
#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

namespace korvane {

struct State;
class frmModelManagerWindow;

class frmModelPropertiesWindow : public QDialog {
  Q_OBJECT

 public:
  frmModelPropertiesWindow(State& st, frmModelManagerWindow* manager, QWidget* parent = nullptr);

  // Activates the window for the mode set in the state and shows it modally.
  void ShowModal();
  // The activation: the mode's layout and the fields of the shown record.
  void Activate();

  QLineEdit* field(int i) const { return txtModProp_[i]; }
  QLabel* folderLabel() const { return lblFolder_; }
  QLabel* date(int i) const { return lblModTimes_[i]; }
  QComboBox* lengthUnits() const { return cmbLengthUnits_; }
  QComboBox* timeUnits() const { return cmbTimeUnits_; }
  QToolButton* folderButton() const { return cmdFolder_; }
  QPushButton* acceptButton() const { return cmdAccept_; }
  QPushButton* cancelButton() const { return cmdCancel_; }
  QLabel* screenshotBox() const { return picScrnShot_; }

  void reject() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void focusInEvent(QFocusEvent* event) override;

 private:
  void Fill();
  void ShowScreenShot();

  State& state_;
  frmModelManagerWindow* manager_;
  QLineEdit* txtModProp_[4];
  QLabel* lblModTimes_[2];
  QLabel* lblFolder_;
  QComboBox* cmbLengthUnits_;
  QComboBox* cmbTimeUnits_;
  QToolButton* cmdFolder_;
  QPushButton* cmdAccept_;
  QPushButton* cmdCancel_;
  QLabel* picScrnShot_;
  bool filling_ = false;
};

}  // namespace korvane
