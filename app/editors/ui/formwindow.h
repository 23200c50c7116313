// A dialog window over a form's logic (editors/formlogic.h): its widgets carry the names of the
// form's controls, show them after every event and hand the user's edits, clicks and keys to
// the logic. Loading runs when the window is shown and the form's closing steps on every way
// of closing (OK, Enter, the close box). Enter closes unless the form takes it; Esc does nothing.
#pragma once

#include <map>
#include <string>
#include <vector>

#include <QDialog>

#include "editors/formlogic.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTabBar;
class QToolButton;

namespace korvane {

// The logic a window holds, as a base listed before the window so that it is built first.
template <class Form>
struct FormHolder {
  template <class StateRef>
  explicit FormHolder(StateRef& st) : held(st) {}
  Form held;
};

class FormWindow : public QDialog {
  Q_OBJECT

 public:
  explicit FormWindow(FormLogic& form, QWidget* parent = nullptr);
  FormLogic& form() { return form_; }

  // Shows the controls as the logic holds them.
  virtual void Refresh();

 protected:
  // Widgets named after the form's controls, wired to its events.
  QLineEdit* Box(const std::string& name);
  QLabel* Label(const std::string& name);
  // A label of several lines (the fixed hints), wrapped at the width in pixels.
  QLabel* Hint(const std::string& name, int width = 360);
  QGroupBox* Frame(const std::string& name);
  // The node frame of the line elements, "fraGeometry": the node list under its label and the
  // node's two coordinate boxes under theirs.
  QGroupBox* NodeFrame();
  QCheckBox* Check(const std::string& name);
  QRadioButton* Option(const std::string& name);
  QPushButton* Button(const std::string& name);
  // A small picture button (the units calculator, the calibration range, ...), its text a glyph.
  QToolButton* Picture(const std::string& name, const QString& glyph);
  QComboBox* List(const std::string& name);
  QTabBar* Tabs(const std::string& name);
  // A plain widget that only follows the control's visible and enabled states.
  QWidget* Track(const std::string& name, QWidget* widget);
  // A button that closes the window.
  QPushButton* CloseButton(const std::string& name);

  // Runs the form's load; the default is Form_Load.
  virtual void LoadForm() { form_.Load(); }
  // Called after every event the window hands to the form.
  virtual void AfterEvent() { Refresh(); }
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 public:
  void done(int result) override;

 private:
  std::string NameOf(const QObject* object) const;
  FormLogic& form_;
  std::map<std::string, QWidget*> widgets_;
  std::vector<QLabel*> hints_;
  bool sized_ = false;
};

}  // namespace korvane
