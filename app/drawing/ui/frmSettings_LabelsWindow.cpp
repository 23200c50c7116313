/*
 * Builds the modal label settings dialog and ties its controls to the label settings in the shared
 * state. The constructor creates the option rows from a table and then connects the handlers,
 * which write straight to the state or call the label functions. Load runs the other way and
 * copies the state into the controls. ShowModal loads before each display and repeats while the
 * defaults button has asked for a new opening.
 */
#include "drawing/ui/frmSettings_LabelsWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

#include "drawing/frmSettings_Labels.h"
#include "model/windowcalls.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// One row of the option grid. The name is both the stem of the buttons' object names and the key
// that option() looks up.
struct GroupDesign {
  const char* name;
  const char* label;
  int kind;          // element type; 0 for the observation points
  const char* hint;  // beside "Data Only"; null when the group has only "Name Only"
};

// The order here is the order of the rows on screen. The kind numbers matter beyond this table:
// kind - 1 is the index into LabelMode, so wells with kind 3 use entry 2.
constexpr GroupDesign kGroups[] = {
    {"optRiverLabel", "Rivers:", 1, nullptr},
    {"optInhomLabel", "Inhomogeneities:", 2, "conductivity"},
    {"optWellLabel", "Wells:", 3, "discharge/head"},
    {"optLakeLabel", "Lakes:", 4, "elev/extract"},
    {"optThinInhomLabel", "Thin Inhomogeneities:", 5, "conductivity"},
    {"optAreaSinkLabel", "Recharge Zones:", 6, "ave. recharge"},
    {"optCirInhomLabel", "Circular Inhomogeneities:", 7, "conductivity"},
    {"optQnormLabel", "Normal Discharge Boundaries:", 8, "discharge"},
    {"optHorWellLabel", "Horizontal Wells:", 9, "discharge"},
    {"optBaseInhomLabel", "Base/Thickness Inhoms. :", 10, "base and thickness"},
    {"optObsPoint", "Observation Points:", 0, "observed head"},
};

// The position of a heading is the mode number stored for its options; on screen it stands one
// column further right, after the row label.
constexpr const char* kColumns[] = {"Name Only", "Data Only", "Name And Data"};

}  // namespace

frmSettings_LabelsWindow::frmSettings_LabelsWindow(State& st, QWidget* parent) : QDialog(parent), st_(st) {
  setObjectName("frmSettings_Labels");
  setWindowTitle(" Layout and Label Settings");
  setModal(true);
  auto* layout = new QVBoxLayout(this);

  auto* objects = new QGroupBox("Object Labels", this);
  objects->setObjectName("fraObjectLabels");
  auto* grid = new QGridLayout(objects);
  for (int c = 0; c < 3; ++c) grid->addWidget(new QLabel(kColumns[c], objects), 0, c + 1);
  int row = 1;
  for (const GroupDesign& design : kGroups) {
    Group group;
    group.name = design.name;
    group.kind = design.kind;
    grid->addWidget(new QLabel(design.label, objects), row, 0);
    auto* buttons = new QButtonGroup(objects);
    // A row without a hint gets only the first button; its other two entries in group.options stay
    // null.
    const int options = design.hint != nullptr ? 3 : 1;
    for (int i = 0; i < options; ++i) {
      // Only the middle option carries a caption, and it is created only when a hint exists, so
      // hint is not null when it is read.
      const QString caption = i == 1 ? QString("(%1)").arg(QString::fromUtf8(design.hint)) : QString();
      auto* option = new QRadioButton(caption, objects);
      // Gives names such as optWellLabel(1), the group name followed by the mode number.
      option->setObjectName(QString("%1(%2)").arg(design.name).arg(i));
      buttons->addButton(option, i);
      grid->addWidget(option, row, i + 1);
      group.options[static_cast<std::size_t>(i)] = option;
      const int kind = design.kind;
      // The handlers use clicked, which Qt emits for user action but not for setChecked, so
      // loading the dialog does not write the settings back. Kind and mode are captured by value
      // because the loop variables are gone when the handler runs.
      platform::ConnectEntry(option, &QRadioButton::clicked, this, [this, kind, i] {
        if (kind == 0) {
          st_.labels.ObservationLabelMode = i;
        } else {
          frmSettings_Labels::SetLabelMode(st_, kind, i);
        }
      });
    }
    groups_.push_back(group);
    ++row;
  }
  layout->addWidget(objects);

  auto* contours = new QGroupBox("Contour Labels/Appearance", this);
  contours->setObjectName("fraContours");
  auto* contourRow = new QHBoxLayout(contours);
  boldContours_ = new QCheckBox("Bold Contours every                  contours", contours);
  boldContours_->setObjectName("chkBoldCont");
  contourRow->addWidget(boldContours_);
  // The step box lies in the gap of the check box's caption.
  boldStep_ = new QLineEdit(boldContours_);
  boldStep_->setObjectName("txtBoldCont");
  boldStep_->setFixedWidth(40);
  // The caption starts after the indicator and its spacing, both of which depend on the style.
  // Adding the measured width of the words before the gap places the step box inside it; a change
  // to the caption must be repeated in the measured text.
  const int indicator = boldContours_->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, boldContours_) +
                        boldContours_->style()->pixelMetric(QStyle::PM_CheckBoxLabelSpacing, nullptr, boldContours_);
  boldStep_->move(indicator + boldContours_->fontMetrics().horizontalAdvance("Bold Contours every "), 0);
  layout->addWidget(contours);

  labelAsDefault_ = new QCheckBox("All Elements Labeled by Default", this);
  labelAsDefault_->setObjectName("chkLabelAsDefault");
  layout->addWidget(labelAsDefault_);

  auto* buttons = new QGridLayout;
  const std::pair<const char*, const char*> commands[] = {
      {"cmdLabelAll", "Label All Objects"},         {"cmdUnlabelAll", "Remove All Labels"},
      {"cmdLabelAllElements", "Label All Elements"}, {"cmdUnlabelElements", "Remove Element Labels"},
      {"cmdDefaultLabels", "Default Settings"},      {"cmdOK", "OK"}};
  int at = 0;
  for (const auto& [name, caption] : commands) {
    auto* b = new QPushButton(caption, this);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter in the step box
    // would then press one of them.
    b->setAutoDefault(false);
    // Two buttons go in each row: index 3 lands in row 1, column 1.
    buttons->addWidget(b, at / 2, at % 2);
    ++at;
  }
  layout->addLayout(buttons);

  platform::ConnectEntry(boldContours_, &QCheckBox::clicked, this, [this](bool on) {
    st_.labels.BoldContours = on;
    RedrawMap(st_, "misc");
  });
  // Runs on each edit by the user; textEdited is not emitted by setText, so Load does not trigger
  // it.
  platform::ConnectEntry(boldStep_, &QLineEdit::textEdited, this, [this](const QString& text) {
    st_.labels.BoldContourEvery = frmSettings_Labels::BoldStepOf(text.toStdString());
  });
  platform::ConnectEntry(labelAsDefault_, &QCheckBox::clicked, this,
                         [this](bool on) { st_.labels.LabelAsDefault = on; });
  // button() finds the widgets by object name, so these connections must come after the loop that
  // creates and names the buttons.
  platform::ConnectEntry(button("cmdLabelAll"), &QPushButton::clicked, this,
                         [this] { frmSettings_Labels::LabelAllObjects(st_, true); });
  platform::ConnectEntry(button("cmdUnlabelAll"), &QPushButton::clicked, this,
                         [this] { frmSettings_Labels::LabelAllObjects(st_, false); });
  platform::ConnectEntry(button("cmdLabelAllElements"), &QPushButton::clicked, this,
                         [this] { frmSettings_Labels::LabelAllElements(st_, true); });
  platform::ConnectEntry(button("cmdUnlabelElements"), &QPushButton::clicked, this,
                         [this] { frmSettings_Labels::LabelAllElements(st_, false); });
  // Accepting ends exec(), and the flag makes ShowModal load the new defaults and show the dialog
  // again.
  platform::ConnectEntry(button("cmdDefaultLabels"), &QPushButton::clicked, this, [this] {
    frmSettings_Labels::SetDefaultLabelSettings(st_);
    reopen_ = true;
    accept();
  });
  connect(button("cmdOK"), &QPushButton::clicked, this, &QDialog::accept);
}

// Also null when the group exists but has no button for that index, as with index 1 of the rivers.
QRadioButton* frmSettings_LabelsWindow::option(const std::string& group, int index) const {
  if (index < 0 || index > 2) return nullptr;
  for (const Group& g : groups_)
    if (g.name == group) return g.options[static_cast<std::size_t>(index)];
  return nullptr;
}

QPushButton* frmSettings_LabelsWindow::button(const std::string& name) const {
  return findChild<QPushButton*>(QString::fromStdString(name));
}

void frmSettings_LabelsWindow::Load() {
  boldContours_->setChecked(st_.labels.BoldContours);
  labelAsDefault_->setChecked(st_.labels.LabelAsDefault);
  boldStep_->setText(QString::number(st_.labels.BoldContourEvery));
  for (const Group& g : groups_) {
    const int mode = g.kind == 0 ? st_.labels.ObservationLabelMode
                                 : st_.labels.LabelMode[static_cast<std::size_t>(g.kind - 1)];
    if (mode >= 0 && mode < 3) {
      // A stored mode can point to an option that its row does not have, so the pointer is tested
      // before use.
      if (QRadioButton* option = g.options[static_cast<std::size_t>(mode)]) option->setChecked(true);
    }
  }
}

void frmSettings_LabelsWindow::ShowModal() {
  do {
    // Cleared before each showing, so that closing the dialog in another way ends the loop.
    reopen_ = false;
    Load();
    exec();
  } while (reopen_);
}

}  // namespace korvane
