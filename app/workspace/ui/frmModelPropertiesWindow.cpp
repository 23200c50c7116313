/*
 * Builds the dialog that edits one model's record and keeps its controls in step with the state.
 * Activate lets the core prepare the mode, then sizes the window and calls Fill and
 * ShowScreenShot; ShowModal does this before it blocks in exec(). Edits travel the other way: a
 * handler hands the change to the core, and the unit, folder and refused Accept handlers call Fill
 * to show what the state now holds. The flag filling_ keeps the two directions apart, since text
 * set by Fill also raises the edit signal. Cancel, Escape and the title bar's close button meet in
 * reject().
 */
#include "workspace/ui/frmModelPropertiesWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStyle>
#include <QToolButton>

#include "platform/ui/twipsgeometry.h"
#include "state/state.h"
#include "workspace/frmModelProperties.h"
#include "workspace/ui/frmModelManagerWindow.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// The fixed places of the controls in twips (left, top, width, height).
struct Box {
  // A twip is 1/1440 inch, so at 96 dpi 15 of them make a pixel: the name frame, 5580 by 600,
  // covers 372 by 40 pixels. Places count from the parent's corner, not the window's.
  int left, top, width, height;
};

void Put(QWidget* w, const Box& b) { platform::SetGeometryTwips(w, {b.left, b.top, b.width, b.height}); }

QLabel* MakeLabel(QWidget* parent, const char* name, const char* text, const Box& b) {
  auto* label = new QLabel(text, parent);
  label->setObjectName(name);
  Put(label, b);
  return label;
}

}  // namespace

frmModelPropertiesWindow::frmModelPropertiesWindow(State& st, frmModelManagerWindow* manager, QWidget* parent)
    : QDialog(parent), state_(st), manager_(manager) {
  setObjectName("frmModelProperties");
  setWindowTitle(" Model Properties");
  setModal(true);
  auto* fraName = new QGroupBox("Name", this);
  fraName->setObjectName("fraName");
  Put(fraName, {120, 60, 5580, 600});
  // The index is shared with Fields and EditField: 0 name, 1 author, 2 description, 3 folder.
  // Renumbering one side alone would send edits to another field.
  txtModProp_[0] = new QLineEdit(fraName);
  Put(txtModProp_[0], {120, 240, 5340, 285});
  MakeLabel(this, "lblModProp1", "Created:", {120, 760, 1000, 240});
  lblModTimes_[0] = MakeLabel(this, "lblModTimes0", "", {1200, 760, 1700, 240});
  MakeLabel(this, "lblModProp2", "Last Modified", {3000, 760, 1100, 240});
  lblModTimes_[1] = MakeLabel(this, "lblModTimes1", "", {4100, 760, 1700, 240});
  MakeLabel(this, "lblModProp3", "Author:", {120, 1100, 1000, 285});
  txtModProp_[1] = new QLineEdit(this);
  Put(txtModProp_[1], {1200, 1100, 4500, 285});
  MakeLabel(this, "lblModProp4", "Description:", {120, 1460, 1000, 285});
  txtModProp_[2] = new QLineEdit(this);
  Put(txtModProp_[2], {1200, 1460, 4500, 285});
  MakeLabel(this, "Label1", "Units:", {120, 1820, 1000, 285});
  cmbLengthUnits_ = new QComboBox(this);
  cmbLengthUnits_->setObjectName("cmbLengthUnits");
  // The row numbers are the positions that ChooseLengthUnit receives and that LengthPosition sets
  // in Fill, so a new unit can't be slipped in here alone. The time units below are tied to
  // TimePosition in the same way.
  cmbLengthUnits_->addItems({"(none)", "meters", "feet"});
  Put(cmbLengthUnits_, {1200, 1820, 2000, 315});
  cmbTimeUnits_ = new QComboBox(this);
  cmbTimeUnits_->setObjectName("cmbTimeUnits");
  cmbTimeUnits_->addItems({"(none)", "years", "days", "hours", "minutes", "seconds"});
  Put(cmbTimeUnits_, {3400, 1820, 2000, 315});
  lblFolder_ = MakeLabel(this, "lblModProp5", "Folder:", {120, 2220, 1050, 285});
  txtModProp_[3] = new QLineEdit(this);
  txtModProp_[3]->setReadOnly(true);
  Put(txtModProp_[3], {1200, 2220, 4000, 285});
  cmdFolder_ = new QToolButton(this);
  cmdFolder_->setObjectName("cmdFolder");
  cmdFolder_->setIcon(style()->standardIcon(QStyle::SP_DirOpenIcon));
  Put(cmdFolder_, {5280, 2180, 420, 360});
  cmdAccept_ = new QPushButton("Accept", this);
  cmdAccept_->setObjectName("cmdAccept");
  cmdAccept_->setDefault(true);
  Put(cmdAccept_, {1200, 2800, 1500, 420});
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  Put(cmdCancel_, {3000, 2800, 1500, 420});
  picScrnShot_ = new QLabel(this);
  picScrnShot_->setObjectName("picScrnShot");
  picScrnShot_->setFrameShape(QFrame::Box);
  Put(picScrnShot_, {5940, 120, 2700, 2700});
  const char* names[] = {"txtModProp0", "txtModProp1", "txtModProp2", "txtModProp3"};
  for (int i = 0; i < 4; ++i) {
    txtModProp_[i]->setObjectName(names[i]);
    // textChanged fires for setText as well as for typing, so filling_ is tested first; without it
    // Fill would write the fields straight back through EditField.
    platform::ConnectEntry(txtModProp_[i], &QLineEdit::textChanged, this, [this, i](const QString& text) {
      if (filling_) return;
      frmModelProperties::EditField(state_, i, text.toStdString());
      // The manager shows a changed author at once.
      if (i == 1 && state_.windows.modelManager != nullptr) state_.windows.modelManager->Refresh();
    });
  }
  // The filter sees key presses before the combo boxes do; otherwise their own search by letter
  // would answer instead of LengthKey and TimeKey.
  cmbLengthUnits_->installEventFilter(this);
  cmbTimeUnits_->installEventFilter(this);
  // activated comes from a user's choice and not from setCurrentIndex, so the Fill in the handler
  // can't start it again.
  platform::ConnectEntry(cmbLengthUnits_, &QComboBox::activated, this, [this](int position) {
    frmModelProperties::ChooseLengthUnit(state_, position);
    Fill();
  });
  platform::ConnectEntry(cmbTimeUnits_, &QComboBox::activated, this, [this](int position) {
    frmModelProperties::ChooseTimeUnit(state_, position);
    Fill();
  });
  platform::ConnectEntry(cmdFolder_, &QToolButton::clicked, this, [this] {
    frmModelProperties::ChooseFolder(state_);
    Fill();
  });
  // done() closes without passing through reject(), so an accepted model is not cancelled. When
  // the core refuses, the window stays open and shows the state's values.
  platform::ConnectEntry(cmdAccept_, &QPushButton::clicked, this, [this] {
    if (frmModelProperties::AcceptNewModel(state_))
      done(QDialog::Accepted);
    else
      Fill();
  });
  platform::ConnectEntry(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmModelPropertiesWindow::ShowModal() {
  Activate();
  exec();
}

void frmModelPropertiesWindow::Activate() {
  // Must run before the reads below: size, fields and picture index are taken from the state as
  // the core leaves it.
  frmModelProperties::Activate(state_);
  const ModelPropertiesState& w = state_.forms.modelProperties;
  const int dpi = logicalDpiX();
  setFixedSize(platform::TwipsToPixels(w.Width, dpi), platform::TwipsToPixels(w.Height, dpi));
  Fill();
  ShowScreenShot();
}

void frmModelPropertiesWindow::Fill() {
  const ModelPropertiesState& w = state_.forms.modelProperties;
  filling_ = true;
  for (int i = 0; i < 4; ++i) {
    const QString text = QString::fromStdString(w.Fields[static_cast<std::size_t>(i)]);
    // setText moves the cursor to the end and drops the undo history, so a field whose text
    // already matches is left alone.
    if (txtModProp_[i]->text() != text) txtModProp_[i]->setText(text);
  }
  txtModProp_[0]->setEnabled(w.NameEnabled);
  for (int i = 0; i < 2; ++i) lblModTimes_[i]->setText(QString::fromStdString(w.Dates[static_cast<std::size_t>(i)]));
  cmbLengthUnits_->setCurrentIndex(w.LengthPosition);
  cmbTimeUnits_->setCurrentIndex(w.TimePosition);
  lblFolder_->setText(QString::fromStdString(w.FolderLabel));
  cmdFolder_->setVisible(w.FolderButtonVisible);
  cmdFolder_->setEnabled(w.FolderButtonVisible);
  cmdCancel_->setVisible(w.CancelVisible);
  filling_ = false;
}

// Without a manager the box keeps what it has; a null shot empties it. The stretch ignores the
// aspect ratio, so a wide shot is squeezed into the square box.
void frmModelPropertiesWindow::ShowScreenShot() {
  if (manager_ == nullptr) return;
  const QPixmap shot = manager_->screenshot(state_.forms.modelProperties.Adding
                                                ? state_.workspace.CurrentModelIndex
                                                : state_.forms.modelManager.ModelView);
  picScrnShot_->setPixmap(shot.isNull() ? QPixmap()
                                        : shot.scaled(picScrnShot_->size(), Qt::IgnoreAspectRatio,
                                                      Qt::SmoothTransformation));
}

void frmModelPropertiesWindow::reject() {
  // Closing a model being added acts as Cancel, so that the records and the tabs stay in step.
  platform::RunEntry(this, "Form_QueryUnload", [this] {
    // Runs before the base class hides the dialog, since isVisible() would be false afterwards.
    // The same test keeps a reject() on an already hidden window from cancelling again.
    if (isVisible() && state_.forms.modelProperties.Adding) frmModelProperties::CancelNewModel(state_);
  });
  QDialog::reject();
}

bool frmModelPropertiesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress && (watched == cmbLengthUnits_ || watched == cmbTimeUnits_)) {
    const QString text = static_cast<QKeyEvent*>(event)->text();
    if (text.size() == 1 && text[0].isLetter()) {
      // toLatin1 gives 0 for a letter outside Latin-1; the key press is consumed all the same.
      const char key = text[0].toLatin1();
      platform::RunEntry(this, watched, "KeyPress", platform::EntryKind::Action, [&] {
        if (watched == cmbLengthUnits_)
          frmModelProperties::LengthKey(state_, key);
        else
          frmModelProperties::TimeKey(state_, key);
        Fill();
      });
      // Returning true ends the key press here. Digits, arrows and Tab are not letters and go on
      // to the box.
      return true;
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmModelPropertiesWindow::focusInEvent(QFocusEvent* event) {
  QDialog::focusInEvent(event);
  platform::RunEntry(this, "Form_GotFocus", [this] { ShowScreenShot(); });
}

}  // namespace korvane
