// A dialog window over a form's logic: its widgets carry the names of the form's controls, show
// them after every event and hand the logic only what the user does (a typed text, never the
// texts the window sets; a box left; a click; a list item chosen; a key). One shell serves every
// kind of form logic through `FormWindowLogic`: the line dialogs' forms (editors/formlogic.h,
// `FormWindow`) and the area dialogs' (editors/areas/areaform.h, `AreaFormWindow`). Showing the
// window opens the form; OK, Enter and the close box run the form's closing, which may keep the
// window open. Esc does nothing: there is no Cancel.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <set>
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

// A control as the window shows it.
struct ShownControl {
  std::string text;  // a box's text; the caption of a label, frame, button or check box
  bool checked = false;  // a check box or option
  int item = -1;         // a list's item or a tab (-1 none)
  std::vector<std::string> items;
  bool enabled = true;
  bool visible = true;
  std::optional<Colour> back;  // none: the system's window colour
  std::string tip;
};

// What the shell needs of a form's logic. The events return true when they reached the form,
// so that the window then shows what changed.
class FormWindowLogic {
 public:
  // How the kinds of dialog differ as windows.
  struct Rules {
    // Shown modally even by show(). An area dialog is not: it hides itself for digitising on
    // the map and is shown again.
    bool modal = true;
    // The default width of a hint, in pixels.
    int hintWidth = 360;
    // The window keeps the size its controls ask for, at every showing, and a hint's width is
    // fixed with its height following its text. Otherwise the first showing sizes the window
    // once (it may grow), with each hint at least its width and the height of its first text.
    bool fixedSize = false;
    // The options of one frame exclude each other in the window as well as in the form.
    bool exclusiveOptions = true;
    // A button named "cmdOK" closes the window (through the form's closing).
    bool okButtonCloses = false;
    // A picture button's tooltip is its control's text.
    bool pictureTipIsText = false;
    // The window's own changes to its widgets raise no signals while it shows the controls.
    bool quietRefresh = true;
    // The window shows the controls only after the form counted a change.
    bool refreshOnChangeOnly = false;
    // Every way of ending the dialog (accept, reject) runs the form's closing, not only OK,
    // Enter and the close box.
    bool closingOnDone = true;
  };

  virtual ~FormWindowLogic() = default;
  virtual const Rules& rules() const = 0;
  virtual std::string Caption() const = 0;
  virtual ShownControl Control(const std::string& name) const = 0;
  virtual int Generation() const = 0;

  // The window is being shown.
  virtual void Open() = 0;
  // The window became the active one.
  virtual bool Activated() = 0;
  virtual bool Typed(const std::string& name, const std::string& text) = 0;
  // The user left a box.
  virtual bool Left(const std::string& name) = 0;
  // A mouse press into a box.
  virtual bool BoxPressed(const std::string& name) = 0;
  // A check box ticked or unticked, an option chosen (on).
  virtual bool Ticked(const std::string& name, bool on) = 0;
  virtual bool Chosen(const std::string& name, int item) = 0;
  virtual bool TabChosen(const std::string& name, int tab) = 0;
  // A button, picture or clickable label clicked.
  virtual bool Clicked(const std::string& name) = 0;
  // Enter pressed in control `focus`: true when the window is to close.
  virtual bool Enter(const std::string& focus) = 0;
  // The form's closing: false when its checks keep the window open.
  virtual bool Close() = 0;
  // True once after the form asked its window to hide.
  virtual bool TakeHideRequest() = 0;
  // The form asked, while opening, to be closed at once.
  virtual bool CloseAtOnce() const = 0;
};

class FormShell : public QDialog {
  Q_OBJECT

 public:
  FormShell(std::unique_ptr<FormWindowLogic> logic, QWidget* parent);
  ~FormShell() override;

  // Shows the controls as the logic holds them.
  virtual void Refresh();
  // Runs the form's closing and closes the window when the form lets it close.
  bool TryClose();

 protected:
  // Widgets named after the form's controls, wired to its events.
  QLineEdit* Box(const std::string& name);
  // A label; a clickable one hands its clicks to the form.
  QLabel* Label(const std::string& name, bool clickable = false);
  // A label of several lines (the fixed hints), wrapped at the width in pixels (0: the kind's
  // default).
  QLabel* Hint(const std::string& name, int width = 0);
  // A label showing a picture; the form only shows or hides it.
  QLabel* Drawing(const std::string& name, const QPixmap& picture);
  QGroupBox* Frame(const std::string& name);
  QCheckBox* Check(const std::string& name);
  // An option of a group: choosing it hands the form a tick.
  QRadioButton* Option(const std::string& name);
  QPushButton* Button(const std::string& name);
  // A small picture button (the units calculator, the calibration range, ...), its text a glyph.
  QToolButton* Picture(const std::string& name, const QString& glyph);
  QComboBox* List(const std::string& name);
  QTabBar* Tabs(const std::string& name);
  // A plain widget that only follows the control's visible and enabled states.
  QWidget* Track(const std::string& name, QWidget* widget);
  // A default button that closes the window.
  QPushButton* CloseButton(const std::string& name);
  // The node editor of a line or polygon, "fraGeometry": the node list cmbNodeIDs and the
  // node's two coordinate boxes, each under its label (list, x, y).
  QGroupBox* NodeFrame(const std::array<std::string, 3>& labels = {"lblInfo0", "lblInfo1", "lblInfo2"},
                       const std::array<std::string, 2>& boxes = {"txtInfo0", "txtInfo1"});

  // Opens the form when the window is shown.
  virtual void LoadForm() { logic_->Open(); }
  // Called after every event the window hands to the form; the default shows what changed.
  virtual void AfterEvent() { ShowChanges(); }
  // Shows the controls (when the form changed them, where the kind says so) and hides the
  // window when the form asked for it.
  void ShowChanges();

  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  bool event(QEvent* event) override;

 public:
  void done(int result) override;

 private:
  const FormWindowLogic::Rules& rules() const { return logic_->rules(); }
  // The form's closing, run as the window's entry point: false when its checks keep the window
  // open or it failed.
  bool ClosingAllowed();
  void ShowBack(QWidget* widget, const std::optional<Colour>& back);
  std::unique_ptr<FormWindowLogic> logic_;
  std::map<std::string, QWidget*> widgets_;
  std::vector<QLabel*> hints_;
  std::set<const QObject*> clickable_;
  int shown_ = -1;
  bool sized_ = false;
  bool closing_ = false;
};

// The window of a line dialog's form (editors/formlogic.h).
class FormWindow : public FormShell {
  Q_OBJECT

 public:
  explicit FormWindow(FormLogic& form, QWidget* parent = nullptr);
  FormLogic& form() { return form_; }

 private:
  FormLogic& form_;
};

}  // namespace korvane
