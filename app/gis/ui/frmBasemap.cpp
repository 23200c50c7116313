/*
 * Builds and runs the properties dialog of one basemap. The constructor fills the widgets from the
 * record that form_ gives and connects their signals afterwards, so that the filling itself sets
 * nothing off. From then on a change goes from the widget to form_, and the colour swatches are
 * painted again from the record. Showing the dialog puts its preview picture into slot 3 of
 * st_.graphics.targets, and the destructor takes it out again.
 */
#include "gis/ui/frmBasemap.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/modGraphicsOutput.h"
#include "platform/ui/picturewidget.h"
#include "platform/ui/qtpicture.h"
#include "state/state.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// QColorDialog answers a cancel with an invalid colour. That becomes nullopt here, so that a
// cancel can't be taken for black.
std::optional<Colour> ColourDialog(Colour current) {
  const QColor chosen = QColorDialog::getColor(platform::ToQColor(current));
  if (!chosen.isValid()) return std::nullopt;
  return RGB(chosen.red(), chosen.green(), chosen.blue());
}

// QColor::name() gives the form #rrggbb, which a style sheet reads as a colour: red 255, green
// 128, blue 0 becomes #ff8000.
QString Styled(Colour colour) { return platform::ToQColor(colour).name(); }

}  // namespace

// An empty chooseColour is replaced by ColourDialog, so chooseColour_ can be called without
// testing it first.
frmBasemapWindow::frmBasemapWindow(State& st, int index, QWidget* parent, ColourChooser chooseColour)
    : QDialog(parent), st_(st), form_(st, index), chooseColour_(chooseColour ? chooseColour : ColourDialog) {
  setObjectName("frmBasemap");
  setWindowTitle(" Basemap");
  auto* layout = new QGridLayout(this);

  auto* fraName = new QGroupBox("Name", this);
  fraName->setObjectName("fraName");
  auto* nameLayout = new QVBoxLayout(fraName);
  txtName_ = new QLineEdit(QString::fromStdString(form_.Record().Nickname), fraName);
  txtName_->setObjectName("txtName");
  nameLayout->addWidget(txtName_);
  layout->addWidget(fraName, 0, 0, 1, 2);

  fraLine_ = new QGroupBox(this);
  fraLine_->setObjectName("fraLine");
  fraLine_->setToolTip("Click to choose the line colour");
  auto* lineLayout = new QGridLayout(fraLine_);
  auto* lblLineColor = new QLabel("Line Color:", fraLine_);
  lblLineColor->setObjectName("lblLineColor");
  line1_ = new QFrame(fraLine_);
  line1_->setObjectName("Line1");
  line1_->setFixedHeight(3);
  line1_->setMinimumWidth(60);
  lineLayout->addWidget(lblLineColor, 0, 0);
  lineLayout->addWidget(line1_, 0, 1);
  // A group box that isn't checkable has no click signal, so the window watches the frame's events
  // and eventFilter makes the click. The label and the line inside ignore the mouse, and Qt passes
  // such events on to the frame.
  fraLine_->installEventFilter(this);
  layout->addWidget(fraLine_, 1, 0);

  auto* fillRow = new QWidget(this);
  auto* fillLayout = new QGridLayout(fillRow);
  auto* lblColor = new QLabel("Fill Color:", fillRow);
  lblColor->setObjectName("lblColor");
  cmdColor_ = new QPushButton(fillRow);
  cmdColor_->setObjectName("cmdColor");
  cmdColor_->setFixedSize(60, 22);
  fillLayout->addWidget(lblColor, 0, 0);
  fillLayout->addWidget(cmdColor_, 0, 1);
  chkVisible_ = new QCheckBox("Visible", fillRow);
  chkVisible_->setObjectName("chkVisible");
  chkVisible_->setChecked(form_.Record().Visible);
  fillLayout->addWidget(chkVisible_, 1, 0);
  layout->addWidget(fillRow, 2, 0);

  auto* frame1 = new QGroupBox(this);
  frame1->setObjectName("Frame1");
  auto* info = new QGridLayout(frame1);
  chkFilled_ = new QCheckBox("Fill", frame1);
  chkFilled_->setObjectName("chkFilled");
  chkFilled_->setChecked(form_.Record().Filled);
  info->addWidget(chkFilled_, 0, 0, 1, 2);
  // Adds a caption and a read-only box beside it. Element 1 with an empty text gets the caption
  // alone, since "Extents:" is a heading for the four rows below it; an empty text for another
  // element still gets its box.
  const auto field = [&](int row, int element, const char* caption, const std::string& text) {
    auto* label = new QLabel(caption, frame1);
    label->setObjectName(QString("lblInfo(%1)").arg(element));
    info->addWidget(label, row, 0);
    if (text.empty() && element == 1) return;
    auto* box = new QLineEdit(QString::fromStdString(text), frame1);
    box->setObjectName(QString("txtInfo(%1)").arg(element));
    box->setReadOnly(true);
    info->addWidget(box, row, 1);
  };
  field(1, 0, "Number of Features:", form_.FeatureCountText());
  field(2, 1, "Extents:", "");
  field(3, 2, "East:", form_.EastText());
  field(4, 3, "West:", form_.WestText());
  field(5, 4, "North:", form_.NorthText());
  field(6, 5, "South:", form_.SouthText());
  layout->addWidget(frame1, 1, 1, 3, 1);

  picPreview_ = new platform::PictureWidget(this);
  picPreview_->setObjectName("picPreview");
  picPreview_->setFixedSize(160, 160);
  layout->addWidget(picPreview_, 3, 0);

  auto* cmdOK = new QPushButton("OK", this);
  cmdOK->setObjectName("cmdOK");
  layout->addWidget(cmdOK, 4, 1, Qt::AlignRight);
  ShowColours();

  // Connected after the name was set, because textChanged also comes from changes made in code.
  // The check boxes use clicked, which setChecked doesn't raise.
  platform::ConnectEntry(txtName_, &QLineEdit::textChanged, this,
                         [this](const QString& text) { form_.NameChanged(text.toStdString()); });
  platform::ConnectEntry(chkVisible_, &QCheckBox::clicked, this,
                         [this](bool checked) { form_.VisibleClicked(checked); });
  platform::ConnectEntry(chkFilled_, &QCheckBox::clicked, this, [this](bool checked) { form_.FilledClicked(checked); });
  platform::ConnectEntry(cmdColor_, &QPushButton::clicked, this, [this] {
    // The chooser opens on the present fill colour, and its answer is passed on as it is, so a
    // cancel reaches form_ as nullopt.
    form_.FillColourChosen(chooseColour_(form_.Record().FillColor));
    ShowColours();
  });
  platform::ConnectEntry(cmdOK, &QPushButton::clicked, this, [this] {
    form_.OK();
    accept();
  });
}

frmBasemapWindow::~frmBasemapWindow() {
  // The slot is cleared only if it still holds this window's picture, as another may have been put
  // there since. The preview widget is deleted after this body, and a pointer left behind would
  // dangle. The State must outlive the window.
  if (st_.graphics.targets[3] == &picPreview_->picture()) st_.graphics.targets[3] = nullptr;
}

// Takes both colours from the record and not from the chooser's answer, so the swatches show what
// form_ holds, after a cancel too.
void frmBasemapWindow::ShowColours() {
  cmdColor_->setStyleSheet("background-color: " + Styled(form_.Record().FillColor));
  line1_->setStyleSheet("background-color: " + Styled(form_.Record().LineColor));
}

void frmBasemapWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // Set before DrawPreview runs, so that drawing sent to slot 3 lands in this window; update()
  // then asks for the repaint.
  st_.graphics.targets[3] = &picPreview_->picture();
  platform::RunEntry(this, "Form_Activate", [this] { form_.DrawPreview(); });
  picPreview_->update();
}

bool frmBasemapWindow::eventFilter(QObject* watched, QEvent* event) {
  // A release of any mouse button counts as the click. Returning true ends the handling of that
  // event, and the rest goes on to QDialog.
  if (watched == fraLine_ && event->type() == QEvent::MouseButtonRelease) {
    platform::RunEntry(this, watched, "Click", platform::EntryKind::Action, [this] {
      form_.LineColourChosen(chooseColour_(form_.Record().LineColor));
      ShowColours();
    });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace korvane
