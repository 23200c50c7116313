// The model creation wizard on Qt: a modeless window with its picture at the left, one frame
// per page and the Back, Next and Cancel/Finish buttons. It hides itself while the user works
// on the map and comes back through the map's wizard button.
#pragma once

#include <QWidget>

class QAbstractButton;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSlider;
class QStackedWidget;
class QToolButton;

namespace korvane {

struct State;

class frmCreationWizardWindow : public QWidget {
  Q_OBJECT

 public:
  explicit frmCreationWizardWindow(State& st, QWidget* parent = nullptr);

  // The File menu's start (page 1, loaded afresh) and the map button's return (as it was).
  void Start();
  void Return();

  int page() const;
  QWidget* frame(int page) const;
  QPushButton* backButton() const { return cmdBack_; }
  QPushButton* nextButton() const { return cmdForward_; }
  QPushButton* cancelButton() const { return cmdCancel_; }
  QLineEdit* modelName() const { return txtModelName_; }
  QLineEdit* folderAbove() const { return txtFolderAbove_; }
  QToolButton* folderButton() const { return cmdFolder_; }
  QComboBox* lengthUnits() const { return cmbLengthUnits_; }
  QComboBox* timeUnits() const { return cmbTimeUnits_; }
  QToolButton* elementButton(int type) const { return cmdElems_[type]; }
  QRadioButton* engine(int option) const { return optEngine_[option]; }
  QSlider* precision() const { return sliPrecision_; }
  // A page's button by its control name ("cmdSolve", "cmdEditAquiferProp", ...).
  QAbstractButton* button(const char* name) const;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  void Activate();
  void ShowPage();
  void Leave();
  QWidget* MakePage(int page);

  State& state_;
  QLabel* picWizard_;
  QStackedWidget* pages_;
  QPushButton* cmdBack_;
  QPushButton* cmdForward_;
  QPushButton* cmdCancel_;
  QLineEdit* txtModelName_ = nullptr;
  QLineEdit* txtFolderAbove_ = nullptr;
  QToolButton* cmdFolder_ = nullptr;
  QComboBox* cmbLengthUnits_ = nullptr;
  QComboBox* cmbTimeUnits_ = nullptr;
  QToolButton* cmdElems_[10] = {};
  QRadioButton* optEngine_[3] = {};
  QSlider* sliPrecision_ = nullptr;
  bool loaded_ = false;
  bool filling_ = false;
};

}  // namespace korvane
