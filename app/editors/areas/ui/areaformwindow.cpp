/*
 * Connects the shared form window to an area element's form and builds the rows the area windows
 * have in common. What the user does reaches AreaFormLogic, which passes it to the AreaForm under
 * the control's name; the window reads the result back through Control and Generation. The logic
 * keeps no state of its own beyond the reference to the form. The row builders below create
 * controls by the same names, so a name has to agree between window and form.
 */
#include "editors/areas/ui/areaformwindow.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// An area dialog's form: showing it opens the record (a new element gets its starting values)
// or, after it hid itself for digitising, only activates it; what it shows runs no edit rule.
class AreaFormLogic : public FormWindowLogic {
 public:
  explicit AreaFormLogic(AreaForm& form) : form_(form) {}

  const Rules& rules() const override {
    // Built on the first call and shared by the area windows, so a rule changed here changes for
    // all of them and cannot depend on the form.
    static const Rules areaRules = [] {
      Rules rules;
      rules.modal = false;
      rules.hintWidth = 330;
      rules.fixedSize = true;
      rules.exclusiveOptions = false;
      rules.okButtonCloses = true;
      rules.pictureTipIsText = true;
      rules.quietRefresh = false;
      rules.refreshOnChangeOnly = true;
      rules.closingOnDone = false;
      return rules;
    }();
    return areaRules;
  }
  std::string Caption() const override { return form_.Caption(); }
  ShownControl Control(const std::string& name) const override {
    const AreaControl& c = form_.Control(name);
    // The values are matched by position, so their order has to follow the fields of ShownControl;
    // the last one stays empty for area forms.
    return {c.text, c.checked, c.selected, c.items, c.enabled, c.visible, c.back, {}};
  }
  int Generation() const override { return form_.Generation(); }

  void Open() override { form_.Shown(); }
  bool Activated() override {
    form_.Activate();
    return true;
  }
  bool Typed(const std::string& name, const std::string& text) override {
    form_.Edit(name, text);
    return true;
  }
  bool Left(const std::string& name) override {
    form_.Leave(name);
    return true;
  }
  // Pressing the mouse in a box is not passed to the form, unlike typing in it or leaving it.
  bool BoxPressed(const std::string&) override { return false; }
  bool Ticked(const std::string& name, bool on) override {
    form_.Check(name, on);
    return true;
  }
  bool Chosen(const std::string& name, int item) override {
    form_.Select(name, item);
    return true;
  }
  // A tab is handled as a list choice: the form's Select gets the tab's index under the name of
  // the tab control.
  bool TabChosen(const std::string& name, int tab) override { return Chosen(name, tab); }
  bool Clicked(const std::string& name) override {
    form_.Click(name);
    return true;
  }
  // Enter closes the dialog wherever the focus is.
  bool Enter(const std::string&) override { return true; }
  // Any result other than Closed is reported as false, which is how a failed check keeps the
  // window open.
  bool Close() override { return form_.Close() == AreaForm::Closing::Closed; }
  bool TakeHideRequest() override { return form_.TakeHideRequest(); }
  bool CloseAtOnce() const override { return false; }

 private:
  AreaForm& form_;
};

}  // namespace

// The window and its logic hold only references to the form, so the form has to exist before the
// window and outlive it.
AreaFormWindow::AreaFormWindow(AreaForm& form, QWidget* parent)
    : FormShell(std::make_unique<AreaFormLogic>(form), parent), form_(form) {
  setWindowTitle(Q(form.Caption()));
  setObjectName(Q(form.FormName()));
}

void AreaFormWindow::AddRow(QGridLayout* grid, int row, const std::string& label,
                            const std::string& box) {
  // Label and box take columns 0 and 1, which leaves the columns from 2 on for the small buttons
  // that callers add to the same row.
  grid->addWidget(Label(label), row, 0);
  grid->addWidget(Box(box), row, 1);
}

QGroupBox* AreaFormWindow::NameFrame() {
  QGroupBox* frame = Frame("fraName");
  auto* layout = new QHBoxLayout(frame);
  layout->addWidget(Box("txtName"));
  return frame;
}

QGridLayout* AreaFormWindow::NameRow() {
  // The layout has no parent yet; the caller has to add it to the window's layout, which then
  // takes it over with its controls.
  auto* name = new QGridLayout;
  name->addWidget(Label("lblName"), 0, 0);
  name->addWidget(Box("txtName"), 0, 1);
  return name;
}

QGroupBox* AreaFormWindow::GeometryFrame(const std::string& frame, int boxes) {
  QGroupBox* geometry = Frame(frame);
  auto* rows = new QGridLayout(geometry);
  // With boxes = 3, as for a circle, this makes lblInfo0 to lblInfo2 with txtInfo0 to txtInfo2 in
  // rows 0 to 2.
  for (int k = 0; k < boxes; ++k)
    AddRow(rows, k, "lblInfo" + std::to_string(k), "txtInfo" + std::to_string(k));
  return geometry;
}

QWidget* AreaFormWindow::FlagsAndButtons(bool advanced) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Check("chkLabel"));
  layout->addWidget(Check("chkDisable"));
  // The stretch keeps the flags at the left and pushes the buttons to the right edge, with or
  // without cmdAdvanced.
  layout->addStretch();
  if (advanced) layout->addWidget(Button("cmdAdvanced"));
  layout->addWidget(Button("cmdOK"));
  return row;
}

QGroupBox* AreaFormWindow::HintFrame(const std::string& frame, const std::string& label) {
  QGroupBox* box = Frame(frame);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(Hint(label));
  return box;
}

}  // namespace korvane
