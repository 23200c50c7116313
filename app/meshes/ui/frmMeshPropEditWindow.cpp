/*
 * Edits the name, the disabled flag and the property groups of a mesh in a modeless window, with
 * the data held in the shared meshes.propEdit state. Commands that change the groups or the
 * property type end in Refresh, which reads a Display back from the logic and sets texts, colours
 * and enabled flags from it. The edit handlers use signals that Qt sends only for user input, so
 * Refresh can fill the controls without writing to the state. showEvent activates the logic and
 * refreshes when the window appears, and the painting buttons only switch the map's screen mode.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "meshes/ui/meshwindows.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/windowcalls.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// The lowest byte is red, then green, then blue: 0xFF8040 gives rgb(64, 128, 255).
QString CssColour(Colour c) {
  return QString("background-color: rgb(%1, %2, %3);").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

QFrame* Swatch(QWidget* parent, const QString& name, int x, int y, int size) {
  auto* box = new QFrame(parent);
  box->setObjectName(name);
  box->setFrameShape(QFrame::Box);
  box->setGeometry(x, y, size, size);
  box->setAutoFillBackground(true);
  return box;
}

// The widget named and placed at (x, y) with its width and height, in pixels.
template <class Widget>
Widget* Placed(Widget* widget, const char* name, int x, int y, int w, int h) {
  widget->setObjectName(name);
  widget->setGeometry(x, y, w, h);
  return widget;
}

}  // namespace

// The object name is the key by which button finds the widget later. Auto-default is off so that
// Enter in a text field does not press a button.
QPushButton* frmMeshPropEditWindow::AddButton(const char* name, const char* caption, QWidget* parent, int x, int y,
                                              int w) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(name);
  b->setAutoDefault(false);
  b->setGeometry(x, y, w, 24);
  return b;
}

// findChild searches nested widgets too, so buttons inside the group boxes are found. An unknown
// name gives null, and the constructor and Refresh use the result unchecked, so the names must
// match those passed to AddButton.
QPushButton* frmMeshPropEditWindow::button(const char* name) const { return findChild<QPushButton*>(name); }

frmMeshPropEditWindow::frmMeshPropEditWindow(State& st, std::function<void()> showGeneration, QWidget* parent)
    : QDialog(parent), st_(st), showGeneration_(std::move(showGeneration)) {
  setObjectName("frmMeshPropEdit");
  setWindowTitle(" Mesh Properties");
  setModal(false);
  setFixedSize(420, 440);
  MeshPropEditState& e = st_.meshes.propEdit;
  frmMeshPropEdit::Load(e);

  Placed(new QLabel("Name:", this), "lblName", 8, 10, 40, 20);
  name_ = Placed(new QLineEdit(this), "txtName", 50, 8, 250, 22);
  disable_ = Placed(new QCheckBox("Disabled", this), "chkDisable", 312, 8, 100, 22);
  AddButton("cmdNewMesh", "Generate/Regenerate Mesh", this, 8, 38, 404);

  auto* props = Placed(new QGroupBox("Mesh Aquifer Properties", this), "fraProps", 4, 68, 412, 366);
  type_ = Placed(new QComboBox(props), "cmbPropType", 8, 22, 140, 22);
  // The order of the items matters: the chosen index goes to SetPropertyType, and Refresh selects
  // the item by PropertyType.
  for (const char* item : frmMeshPropEdit::kPropertyTypes) type_->addItem(item);
  backgroundLabel_ = Placed(new QLabel(props), "lblBackground", 200, 18, 200, 16);
  background_ = Placed(new QLineEdit(props), "txtBackground", 200, 36, 120, 22);
  for (int i = 0; i < 6; ++i)
    scheme_[static_cast<std::size_t>(i)] = Swatch(props, QString("picColorScheme(%1)").arg(i), 8 + i * 26, 52, 20);
  AddButton("cmdAddGroup", "Add New Conductivity Group", props, 8, 80, 396);
  AddButton("cmdRemoveGroup", "Remove Conductivity Group", props, 8, 106, 396);
  AddButton("cmdRandomize", "Randomize", props, 8, 132, 195);
  AddButton("cmdAssignPropsFromElems", "Obtain Properties from Elements", props, 209, 132, 195);
  AddButton("cmdDrawOnMesh", "Paint Properties onto Mesh", props, 8, 158, 195);
  AddButton("cmdFillMesh", "Fill Mesh Subareas", props, 209, 158, 195);
  AddButton("cmdDrawPolygon", "Draw Polygonal Zone", props, 8, 184, 195);
  AddButton("cmdDrawCircle", "Draw Circular Zone", props, 209, 184, 195);

  auto* group = Placed(new QGroupBox("Property Group", props), "fraProperty", 6, 214, 400, 144);
  propertyLabel_ = Placed(new QLabel(group), "lblPropType", 8, 20, 180, 18);
  value_ = Placed(new QLineEdit(group), "txtValue", 8, 40, 120, 22);
  auto* numberLabel = new QLabel("Group #", group);
  numberLabel->setGeometry(140, 20, 60, 18);
  groupNumber_ = new QLineEdit(group);
  groupNumber_->setObjectName("txtGroupNum");
  groupNumber_->setReadOnly(true);
  groupNumber_->setGeometry(140, 40, 60, 22);
  colour_ = Swatch(group, "picColor", 214, 36, 30);
  AddButton("cmdPrevGrp", "Previous Group", group, 8, 80, 185);
  AddButton("cmdNextGrp", "Next Group", group, 205, 80, 185);

  // Filled only after the buttons exist, because button looks them up among the children. Refresh
  // enables or disables this list as one.
  meshControls_ = {props, type_, group, value_, button("cmdAddGroup"), button("cmdDrawOnMesh"),
                   button("cmdDrawCircle"), button("cmdDrawPolygon")};

  // Wraps a command so that Refresh follows it. The returned closure holds its own copy of the
  // action, so it outlives this local helper.
  const auto then = [this](auto action) {
    return [this, action] {
      action();
      Refresh();
    };
  };
  // MeshWindows supplies a callback that blocks in exec, so when NewMesh calls it the refresh
  // comes after the dialog has closed.
  platform::ConnectEntry(button("cmdNewMesh"), &QPushButton::clicked, this,
                         then([this] { frmMeshPropEdit::NewMesh(st_, st_.meshes, showGeneration_); }));
  platform::ConnectEntry(button("cmdAddGroup"), &QPushButton::clicked, this,
                         then([this] { frmMeshPropEdit::AddGroup(st_, st_.meshes.propEdit); }));
  platform::ConnectEntry(button("cmdRemoveGroup"), &QPushButton::clicked, this,
                         then([this] { frmMeshPropEdit::RemoveGroup(st_, st_.meshes.propEdit); }));
  platform::ConnectEntry(button("cmdNextGrp"), &QPushButton::clicked, this,
                         then([this] { frmMeshPropEdit::NextGroup(st_, st_.meshes.propEdit); }));
  platform::ConnectEntry(button("cmdPrevGrp"), &QPushButton::clicked, this,
                         then([this] { frmMeshPropEdit::PreviousGroup(st_, st_.meshes.propEdit); }));
  platform::ConnectEntry(button("cmdRandomize"), &QPushButton::clicked, this,
                         then([this] { frmMeshPropEdit::Randomize(st_, st_.meshes.propEdit); }));
  platform::ConnectEntry(button("cmdAssignPropsFromElems"), &QPushButton::clicked, this, then([this] {
                           frmMeshPropEdit::ObtainPropertiesFromElements(st_, st_.meshes.propEdit);
                           RedrawMap(st_, "misc");
                         }));
  // No Refresh is needed here: only the map's mode changes, and without a map the press does
  // nothing.
  platform::ConnectEntry(button("cmdDrawOnMesh"), &QPushButton::clicked, this, [this] {
    if (map_ != nullptr) map_->SetScreenmode(21);
  });
  platform::ConnectEntry(button("cmdFillMesh"), &QPushButton::clicked, this, [this] {
    if (map_ != nullptr) map_->SetScreenmode(22);
  });
  // textEdited comes only from user edits, not from setText, so Refresh does not loop back here.
  // The handler does not call Refresh either: for the value and background fields that would
  // replace the text and move the cursor during typing.
  platform::ConnectEntry(name_, &QLineEdit::textEdited, this, [this](const QString& text) {
    frmMeshPropEdit::SetName(st_, st_.meshes.propEdit, text.toStdString());
  });
  platform::ConnectEntry(disable_, &QCheckBox::clicked, this,
                         [this](bool on) { frmMeshPropEdit::SetDisabled(st_, st_.meshes.propEdit, on); });
  platform::ConnectEntry(background_, &QLineEdit::textEdited, this, [this](const QString& text) {
    frmMeshPropEdit::SetBackgroundText(st_, st_.meshes.propEdit, text.toStdString());
  });
  platform::ConnectEntry(value_, &QLineEdit::textEdited, this, [this](const QString& text) {
    frmMeshPropEdit::SetValueText(st_, st_.meshes.propEdit, text.toStdString());
  });
  // activated is sent only for a user's choice, so setCurrentIndex in Refresh does not reach this
  // handler.
  platform::ConnectEntry(type_, &QComboBox::activated, this, [this](int index) {
    if (index < 0) return;
    frmMeshPropEdit::SetPropertyType(st_.meshes.propEdit, index);
    Refresh();
  });
}

void frmMeshPropEditWindow::Open() {
  show();
  raise();
  activateWindow();
}

void frmMeshPropEditWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Qt also sends a show event when a minimised window is restored, so Activate can run several
  // times for one Open.
  platform::RunEntry(this, "Form_Activate", [this] {
    frmMeshPropEdit::Activate(st_, st_.meshes.propEdit);
    Refresh();
  });
}

void frmMeshPropEditWindow::Refresh() {
  const frmMeshPropEdit::Display d = frmMeshPropEdit::Refresh(st_, st_.meshes.propEdit);
  refreshing_ = true;
  // setText moves the cursor to the end, so an unchanged name is left alone.
  if (name_->text().toStdString() != d.name) name_->setText(QString::fromStdString(d.name));
  disable_->setChecked(d.disabled);
  type_->setCurrentIndex(st_.meshes.propEdit.PropertyType);
  for (QWidget* w : meshControls_) w->setEnabled(d.meshControlsEnabled);
  propertyLabel_->setText(QString::fromStdString(d.propertyCaption));
  backgroundLabel_->setText(QString::fromStdString(d.backgroundCaption));
  button("cmdAddGroup")->setText(QString::fromStdString(d.addCaption));
  button("cmdRemoveGroup")->setText(QString::fromStdString(d.removeCaption));
  for (int i = 0; i < 6; ++i)
    scheme_[static_cast<std::size_t>(i)]->setStyleSheet(CssColour(d.scheme[static_cast<std::size_t>(i)]));
  colour_->setStyleSheet(CssColour(d.current));
  groupNumber_->setText(QString::fromStdString(d.groupNumber));
  // The group flag may only narrow what the loop above set: with the mesh controls off and
  // groupEnabled true, value_ stays disabled.
  if (d.meshControlsEnabled) {
    propertyLabel_->setEnabled(d.groupEnabled);
    value_->setEnabled(d.groupEnabled);
  }
  // This button and the next and previous buttons sit inside props, so while props is disabled
  // they cannot be used, whatever their own flag says.
  button("cmdRemoveGroup")->setEnabled(d.groupEnabled);
  value_->setText(QString::fromStdString(d.value));
  background_->setText(QString::fromStdString(d.background));
  button("cmdNextGrp")->setEnabled(d.nextEnabled);
  button("cmdPrevGrp")->setEnabled(d.previousEnabled);
  refreshing_ = false;
}

}  // namespace korvane
