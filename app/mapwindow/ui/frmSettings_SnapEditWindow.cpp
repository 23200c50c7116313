/*
 * Shows the snap and pick settings as check boxes and a slider, and writes each change straight to
 * the State it refers to. The rules for reading and writing the settings are in
 * frmSettings_SnapEdit; the window only passes on an index and a value. ShowModal loads the
 * current settings before it runs the dialog, and nothing is gathered up for OK, so closing the
 * dialog in another way does not undo a change. The State is held by reference and must outlive
 * the window.
 */
#include "mapwindow/ui/frmSettings_SnapEditWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "mapwindow/frmSettings_SnapEdit.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// The boxes of element types 1 to 9, as the dialog was designed.
constexpr const char* kSnapCaptions[10] = {"blank",
                                           "Snap To Rivers",
                                           "Snap To Polygon Inhomogeneities",
                                           "Snap To Wells",
                                           "Snap To Lakes",
                                           "Snap To Thin Inhomogeneities",
                                           "Snap To Recharge/Leakage Zones",
                                           "Snap To Circular Inhomogeneities",
                                           "Snap To Normal Discharge Boundaries",
                                           "Snap To Horizontal Wells"};
// Indexed by element type like kSnapCaptions. Entry 0 only fills its place, so that a type number
// can be used as the index without an offset.
constexpr const char* kPickCaptions[10] = {"blank",
                                           "Can Select Rivers",
                                           "Can Select Polygonal Inhomogeneities",
                                           "Can Select Wells",
                                           "Can Select Lakes",
                                           "Can Select Thin Inhomogeneities",
                                           "Can Select Recharge/Leakage Zones",
                                           "Can Select Circular Inhomogeneitieas",
                                           "Can Select Normal Discharge Boundaries",
                                           "Can Select Horizontal Wells"};

// The parent owns the box, so nobody has to delete it. The object name lets a box be found by its
// control name, such as "chkElemSnap(3)".
QCheckBox* Box(const char* caption, const QString& name, QWidget* parent) {
  auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
  box->setObjectName(name);
  return box;
}

}  // namespace

frmSettings_SnapEditWindow::frmSettings_SnapEditWindow(State& st, QWidget* parent) : QDialog(parent), st_(st) {
  setObjectName("frmSettings_SnapEdit");
  setWindowTitle(" Snap/Edit Settings");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  auto* general = new QHBoxLayout;
  snap_[0] = Box("Snap On", "chkSnap(0)", this);
  snap_[1] = Box("Snap To Disabled Elements", "chkSnap(1)", this);
  pickDisabled_ = Box("Can Select Disabled Elements", "chkPickDisabled", this);
  general->addWidget(snap_[0]);
  general->addWidget(snap_[1]);
  general->addWidget(pickDisabled_);
  layout->addLayout(general);
  auto* grid = new QGridLayout;
  // Types start at 1 and grid rows at 0, so type 1 lands in row 0 and type 9 in row 8, snap box on
  // the left and pick box on the right. Element 0 of both arrays stays null, and so chkElemSnap(0)
  // and chkElemPick(0) return null.
  for (int i = 1; i <= 9; ++i) {
    const auto at = static_cast<std::size_t>(i);
    elemSnap_[at] = Box(kSnapCaptions[i], QString("chkElemSnap(%1)").arg(i), this);
    elemPick_[at] = Box(kPickCaptions[i], QString("chkElemPick(%1)").arg(i), this);
    grid->addWidget(elemSnap_[at], i - 1, 0);
    grid->addWidget(elemPick_[at], i - 1, 1);
  }
  layout->addLayout(grid);
  auto* frame = new QGroupBox("Pick/Snap Sensitivity", this);
  frame->setObjectName("fraSensitivity");
  auto* row = new QHBoxLayout(frame);
  auto* high = new QLabel("high", frame);
  high->setObjectName("lblHigh");
  slider_ = new QSlider(Qt::Horizontal, frame);
  slider_->setObjectName("sliSnap");
  slider_->setRange(frmSettings_SnapEdit::kSliderMinimum, frmSettings_SnapEdit::kSliderMaximum);
  slider_->setSingleStep(50);
  slider_->setPageStep(50);
  slider_->setTickInterval(40);
  slider_->setTickPosition(QSlider::TicksBelow);
  // A starting position until Load sets the stored one. The slider is not connected yet, so this
  // value does not reach ChangeSlider.
  slider_->setValue(120);
  auto* low = new QLabel("low", frame);
  low->setObjectName("lblLow");
  row->addWidget(high);
  row->addWidget(slider_, 1);
  row->addWidget(low);
  layout->addWidget(frame);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("cmdOK");
  // Keeps OK from becoming the dialog's automatic default button, which Enter would press.
  ok_->setAutoDefault(false);
  layout->addWidget(ok_, 0, Qt::AlignRight);

  platform::ConnectEntry(snap_[0], &QCheckBox::clicked, this, [this](bool on) {
    // The setting is written before the callback runs, so that whoever listens reads the new
    // state.
    frmSettings_SnapEdit::ClickSnap(st_, 0, on);
    // The callback is optional, and calling an empty std::function would throw.
    if (snapChanged) snapChanged();
  });
  // Unlike "Snap On", this box does not call snapChanged.
  platform::ConnectEntry(snap_[1], &QCheckBox::clicked, this,
                         [this](bool on) { frmSettings_SnapEdit::ClickSnap(st_, 1, on); });
  platform::ConnectEntry(pickDisabled_, &QCheckBox::clicked, this,
                         [this](bool on) { frmSettings_SnapEdit::ClickPickDisabled(st_, on); });
  // Each handler carries its own copy of the type number, which tells the shared functions which
  // element type was clicked.
  for (int i = 1; i <= 9; ++i) {
    const auto at = static_cast<std::size_t>(i);
    platform::ConnectEntry(elemSnap_[at], &QCheckBox::clicked, this,
                           [this, i](bool on) { frmSettings_SnapEdit::ClickElemSnap(st_, i, on); });
    platform::ConnectEntry(elemPick_[at], &QCheckBox::clicked, this,
                           [this, i](bool on) { frmSettings_SnapEdit::ClickElemPick(st_, i, on); });
  }
  // A value moved to by the user (not the loading) becomes the sensitivity of the next redraw.
  platform::ConnectEntry(slider_, &QSlider::valueChanged, this,
                         [this](int value) { frmSettings_SnapEdit::ChangeSlider(st_, value); });
  // OK has nothing to apply, so it goes directly to accept.
  connect(ok_, &QPushButton::clicked, this, &QDialog::accept);
}

// Fills the controls from the settings without writing anything back. The boxes are connected to
// clicked, which setChecked does not raise; the slider is connected to valueChanged, which
// setValue does raise, and so it alone needs its signals blocked.
void frmSettings_SnapEditWindow::Load() {
  const frmSettings_SnapEdit::SnapEditControls c = frmSettings_SnapEdit::LoadControls(st_);
  snap_[0]->setChecked(c.snapOn);
  snap_[1]->setChecked(c.snapToDisabled);
  pickDisabled_->setChecked(c.pickDisabled);
  for (std::size_t i = 1; i <= 9; ++i) {
    elemSnap_[i]->setChecked(c.elemSnap[i]);
    elemPick_[i]->setChecked(c.elemPick[i]);
  }
  // A stored sensitivity outside the slider's range is shown at its end and stays in force
  // until the slider is moved.
  const QSignalBlocker block(slider_);
  slider_->setValue(c.slider);
}

// Loading at every call makes a reused window show settings that were changed elsewhere since it
// was last open. The call returns once the dialog is closed.
void frmSettings_SnapEditWindow::ShowModal() {
  Load();
  exec();
}

}  // namespace korvane
