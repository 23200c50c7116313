// The label settings on Qt (" Layout and Label Settings"), shown modally: the frame "Object
// Labels" with one option group per kind of element (name, data or both), the frame "Contour
// Labels/Appearance" with the bold contours, and the buttons that label or unlabel many
// elements at once. Every change applies at once; there is no cancel.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <QDialog>

#include "state/state.h"

class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace korvane {

class frmSettings_LabelsWindow : public QDialog {
  Q_OBJECT

 public:
  explicit frmSettings_LabelsWindow(State& st, QWidget* parent = nullptr);

  // Loads the controls from the settings and shows the dialog modally; "Default Settings"
  // closes it and opens it again on the defaults.
  void ShowModal();

  // An option of a group by its name ("optWellLabel") and index; null for none.
  QRadioButton* option(const std::string& group, int index) const;
  QCheckBox* chkBoldCont() const { return boldContours_; }
  QLineEdit* txtBoldCont() const { return boldStep_; }
  QCheckBox* chkLabelAsDefault() const { return labelAsDefault_; }
  QPushButton* button(const std::string& name) const;

 private:
  struct Group {
    std::string name;
    int kind = 0;  // the element type; 0 for the observation points
    std::array<QRadioButton*, 3> options{};
  };
  void Load();

  State& st_;
  std::vector<Group> groups_;
  QCheckBox* boldContours_ = nullptr;
  QLineEdit* boldStep_ = nullptr;
  QCheckBox* labelAsDefault_ = nullptr;
  bool reopen_ = false;
};

}  // namespace korvane
