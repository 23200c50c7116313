// A dialog window over an area element's form logic (editors/areas/areaform.h). Its widgets
// carry the names of the form's controls and show them after every call; the window hands the
// logic only what the user does: a typed text (textEdited, never the texts the window sets), a
// box left, a check box clicked, a list item chosen, a button or label clicked. Showing the
// window loads the form; OK, Enter and the close box all run the form's closing, which may keep
// the window open. Esc does nothing: there is no Cancel.
#pragma once

#include <map>
#include <string>

#include <QDialog>

#include "editors/areas/areaform.h"

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace korvane {

// The logic a window holds, as a base listed before the window so that it is built first.
template <class Form>
struct AreaFormHolder {
  template <class StateRef>
  explicit AreaFormHolder(StateRef& st) : held(st) {}
  Form held;
};

class AreaFormWindow : public QDialog {
  Q_OBJECT

 public:
  explicit AreaFormWindow(AreaForm& form, QWidget* parent = nullptr);
  AreaForm& form() { return form_; }
  // Shows the controls as the logic holds them.
  void Refresh();
  // Runs the form's closing and hides the window when the form lets it close.
  bool TryClose();

 protected:
  QLineEdit* Box(const std::string& name);
  // A label; a clickable one hands its clicks to the form.
  QLabel* Label(const std::string& name, bool clickable = false);
  QLabel* Hint(const std::string& name, int width = 330);
  // A label showing a picture; the form only shows or hides it.
  QLabel* Drawing(const std::string& name, const QPixmap& picture);
  QGroupBox* Frame(const std::string& name);
  QCheckBox* Check(const std::string& name);
  QPushButton* Button(const std::string& name);
  // An option of a group: choosing it hands the form a tick.
  QRadioButton* Option(const std::string& name);
  // A small picture button whose tooltip is the control's text.
  QToolButton* Picture(const std::string& name, const QString& glyph);
  QComboBox* List(const std::string& name);
  // Rows of label and box in a grid: the label's control and the box's.
  void AddRow(QGridLayout* grid, int row, const std::string& label, const std::string& box);
  // The bottom rows every dialog has: the name, the two flags, Advanced and OK, the hints.
  QGroupBox* NameFrame();
  // The name as a row of its own: lblName and txtName.
  QGridLayout* NameRow();
  // A geometry frame of `boxes` rows: lblInfo0 with txtInfo0, ...
  QGroupBox* GeometryFrame(const std::string& frame, int boxes);
  // The node editor of a polygon, fraGeometry: the node list cmbNodeIDs under lblNode and the
  // node's coordinates txtInhomInfo0 and txtInhomInfo1 under lblX and lblY.
  QGroupBox* PolygonNodeFrame();
  QWidget* FlagsAndButtons(bool advanced = true);
  QGroupBox* HintFrame(const std::string& frame, const std::string& label);
  // The rows of a lake with three kinds: the options with their pictures, head, extraction and
  // the three bed boxes with their units calculators, the DEM and calibration range buttons
  // (rows 0 to 7 of the grid).
  void LakeValueRows(QGridLayout* grid);

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 private:
  void After();
  AreaForm& form_;
  std::map<std::string, QWidget*> widgets_;
  int shown_ = -1;
  bool closing_ = false;
};

}  // namespace korvane
