/*
 * Shows a units conversion whose values, codes and captions live in state_.forms.unitsCalculator;
 * the dialog does no arithmetic itself. A typed value or a clicked option follows one path: the
 * handler gives the core the text or the option's index, then Sync copies the result back to the
 * controls. Sync refreshes the whole view, not just the touched control, since captions, visible
 * frames and the converted text all come from the state. ShowModal runs Activate before exec(), so
 * the first view is drawn the same way. Apply and Cancel each call the core before the dialog
 * closes.
 */
#include "workspace/ui/frmUnitsCalculatorDialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "state/state.h"
#include "workspace/frmUnitsCalculatorWindow.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Handlers and Sync work by index, so the order is fixed. Gallons and Liters stand last, at 8 and
// 9, which lets the to side stop after the eight lengths. Sync replaces the first eight captions
// with the state's.
const char* const kLengthOptions[] = {"Miles", "Kilometers", "Meters",      "Yards",       "Feet",
                                      "Inches", "Centimeters", "Millimeters", "Gallons", "Liters"};
const char* const kTimeOptions[] = {"Years", "Days", "Hours", "Minutes", "Seconds"};
// The index is CurrentKind itself, without a shift: 2 is length over time.
const char* const kKindOptions[] = {"Length [L]", "Time [T]", "Length/Time [L/T]", "Area/Time [L^2/T]",
                                    "Volume/Time [L^3/T]"};

// A frame of exclusive options named <name><index>; each click runs the handler with its index.
template <std::size_t N>
QGroupBox* Options(QWidget* parent, const char* frame, const char* title, const char* name,
                   const char* const* captions, QRadioButton* (&options)[N]) {
  // N is deduced from the array of buttons, so that array decides how many captions are read. The
  // captions come as a plain pointer, and the list behind it must hold at least N.
  auto* box = new QGroupBox(title, parent);
  box->setObjectName(frame);
  auto* layout = new QVBoxLayout(box);
  layout->setSpacing(1);
  auto* group = new QButtonGroup(box);
  for (std::size_t i = 0; i < N; ++i) {
    options[i] = new QRadioButton(captions[i], box);
    options[i]->setObjectName(QString("%1%2").arg(name).arg(i));
    group->addButton(options[i], static_cast<int>(i));
    layout->addWidget(options[i]);
  }
  return box;
}

// An exclusive group refuses to uncheck its checked button, so the mark moves when the button at
// index is checked. An index outside the range leaves the old mark in place.
void Check(QRadioButton* const* options, int count, int index) {
  for (int i = 0; i < count; ++i) options[i]->setChecked(i == index);
}

}  // namespace

frmUnitsCalculatorDialog::frmUnitsCalculatorDialog(State& st, QWidget* parent) : QDialog(parent), state_(st) {
  setObjectName("frmUnitsCalculator");
  setWindowTitle(" Units Calculator");
  setModal(true);
  auto* top = new QHBoxLayout(this);

  auto* frmConvertFrom = new QGroupBox("Convert From", this);
  frmConvertFrom->setObjectName("frmConvertFrom");
  auto* fromLayout = new QGridLayout(frmConvertFrom);
  // A starting text only; Sync puts in the state's value before ShowModal opens the window.
  txtToConvert_ = new QLineEdit("0.0", frmConvertFrom);
  txtToConvert_->setObjectName("txtToConvert");
  fromLayout->addWidget(txtToConvert_, 0, 0, 1, 2);
  Frame1_ = Options(frmConvertFrom, "Frame1", "Length Units", "optConvertFromL", kLengthOptions, optConvertFromL_);
  Frame2_ = Options(frmConvertFrom, "Frame2", "Time Units", "optConvertFromT", kTimeOptions, optConvertFromT_);
  fromLayout->addWidget(Frame1_, 1, 0, Qt::AlignTop);
  fromLayout->addWidget(Frame2_, 1, 1, Qt::AlignTop);
  top->addWidget(frmConvertFrom);

  auto* middle = new QVBoxLayout;
  frmConvertTo_ = new QGroupBox("Convert To", this);
  frmConvertTo_->setObjectName("frmConvertTo");
  auto* toLayout = new QHBoxLayout(frmConvertTo_);
  Frame3_ = Options(frmConvertTo_, "Frame3", "Length Units", "optConvertToL", kLengthOptions, optConvertToL_);
  Frame4_ = Options(frmConvertTo_, "Frame4", "Time Units", "optConvertToT", kTimeOptions, optConvertToT_);
  toLayout->addWidget(Frame3_, 0, Qt::AlignTop);
  toLayout->addWidget(Frame4_, 0, Qt::AlignTop);
  auto* Frame5 = new QGroupBox("Convert To", this);
  Frame5->setObjectName("Frame5");
  lblConvToLittle_ = new QLabel("[L/T]", Frame5);
  lblConvToLittle_->setObjectName("lblConvToLittle");
  (new QVBoxLayout(Frame5))->addWidget(lblConvToLittle_);
  middle->addWidget(Frame5);
  middle->addWidget(frmConvertTo_);
  txtConverted_ = new QLineEdit("0.0", this);
  txtConverted_->setObjectName("txtConverted");
  middle->addWidget(txtConverted_);
  chkSigFigs_ = new QCheckBox("Preserve Significant Figures", this);
  chkSigFigs_->setObjectName("chkSigFigs");
  middle->addWidget(chkSigFigs_);
  auto* buttons = new QHBoxLayout;
  cmdOK_ = new QPushButton("Apply", this);
  cmdOK_->setObjectName("cmdOK");
  cmdOK_->setDefault(true);
  cmdCancel_ = new QPushButton("Cancel", this);
  cmdCancel_->setObjectName("cmdCancel");
  buttons->addWidget(cmdOK_);
  buttons->addWidget(cmdCancel_);
  middle->addLayout(buttons);
  middle->addStretch();
  top->addLayout(middle);

  auto* right = new QVBoxLayout;
  auto* Frame6 = new QGroupBox("Units", this);
  Frame6->setObjectName("Frame6");
  lblUnitsLittle_ = new QLabel("[L/T]", Frame6);
  lblUnitsLittle_->setObjectName("lblUnitsLittle");
  (new QVBoxLayout(Frame6))->addWidget(lblUnitsLittle_);
  frmUnits_ = Options(this, "frmUnits", "Units", "optUnits", kKindOptions, optUnits_);
  right->addWidget(Frame6);
  right->addWidget(frmUnits_);
  right->addStretch();
  top->addLayout(right);

  using namespace frmUnitsCalculator;
  // Wires one option to one of the core's selecting functions. The core gets the option's index,
  // not the unit code that Sync later reads back, so the translation between them must agree on
  // both sides.
  const auto handle = [this](QRadioButton* option, auto select, int index) {
    platform::ConnectEntry(option, &QRadioButton::clicked, this, [this, select, index] {
      if (syncing_) return;
      select(state_, index);
      Sync();
    });
  };
  for (int i = 0; i < 10; ++i) handle(optConvertFromL_[i], &SelectFromLength, i);
  // Stops at eight because volume units can be chosen on the from side only.
  for (int i = 0; i < 8; ++i) handle(optConvertToL_[i], &SelectToLength, i);
  for (int i = 0; i < 5; ++i) {
    handle(optConvertFromT_[i], &SelectFromTime, i);
    handle(optConvertToT_[i], &SelectToTime, i);
    handle(optUnits_[i], &SelectKind, i);
  }
  // textEdited fires for typing but not for setText, so the Sync in the handler can't call it
  // again.
  platform::ConnectEntry(txtToConvert_, &QLineEdit::textEdited, this, [this](const QString& text) {
    SetValueText(state_, text.toStdString());
    Sync();
  });
  platform::ConnectEntry(chkSigFigs_, &QCheckBox::clicked, this, [this](bool checked) {
    SetPreserveSignificantFigures(state_, checked);
    Sync();
  });
  // accept() doesn't pass through reject(), so the core's Cancel is not run after an Apply.
  platform::ConnectEntry(cmdOK_, &QPushButton::clicked, this, [this] {
    Apply(state_);
    accept();
  });
  platform::ConnectEntry(cmdCancel_, &QPushButton::clicked, this, [this] { reject(); });
}

void frmUnitsCalculatorDialog::ShowModal() {
  Activate();
  exec();
}

void frmUnitsCalculatorDialog::Activate() {
  frmUnitsCalculator::Activate(state_);
  Sync();
}

// The Cancel button, Escape and the title bar's close button all arrive here, so the core hears of
// each of them before the window goes.
void frmUnitsCalculatorDialog::reject() {
  // Closing the window is a Cancel.
  platform::RunEntry(this, "Form_QueryUnload", [this] { frmUnitsCalculator::Cancel(state_); });
  QDialog::reject();
}

void frmUnitsCalculatorDialog::Sync() {
  const UnitsCalculatorState& c = state_.forms.unitsCalculator;
  // While this is set, the option handlers return at once, so the core isn't called with the
  // controls half updated.
  syncing_ = true;
  // Rewriting an unchanged text would throw the cursor to the end in the middle of typing.
  if (txtToConvert_->text().toStdString() != c.ToConvert) txtToConvert_->setText(QString::fromStdString(c.ToConvert));
  txtConverted_->setText(QString::fromStdString(c.Converted));
  chkSigFigs_->setChecked(c.PreserveSignificantFigures);
  // The options show the codes: lengths 1 to 8 are options 0 to 7, 10 and 9 the from side's 8 and 9.
  const auto lengthOption = [](int code) { return code == 10 ? 8 : code == 9 ? 9 : code - 1; };
  // Code 5 marks option 4, which starts as Feet. Code 10 marks option 8, Gallons; a plain code - 1
  // would give 9 and mark Liters.
  Check(optConvertFromL_, 10, lengthOption(c.FromLengthUnit));
  // Time codes start at 1 and options at 0: code 3 marks option 2, Hours.
  Check(optConvertFromT_, 5, c.FromTimeUnit - 1);
  // The plain shift is enough here, as this side offers only the eight lengths.
  Check(optConvertToL_, 8, c.ToLengthUnit - 1);
  Check(optConvertToT_, 5, c.ToTimeUnit - 1);
  Check(optUnits_, 5, c.CurrentKind);
  frmConvertTo_->setVisible(c.ConvertToVisible);
  frmUnits_->setVisible(c.UnitsVisible);
  lblConvToLittle_->setText(QString::fromStdString(c.ConvertToLittle));
  lblUnitsLittle_->setText(QString::fromStdString(c.UnitsLittle));
  // The length frames of both sides share one title and one visibility, just as they share the
  // eight captions set below.
  for (QGroupBox* frame : {Frame1_, Frame3_}) {
    frame->setTitle(QString::fromStdString(c.LengthFrameCaption));
    frame->setVisible(c.LengthFramesVisible);
  }
  for (int i = 0; i < 8; ++i) {
    optConvertFromL_[i]->setText(QString::fromStdString(c.LengthCaptions[static_cast<std::size_t>(i)]));
    optConvertToL_[i]->setText(QString::fromStdString(c.LengthCaptions[static_cast<std::size_t>(i)]));
  }
  // These two keep their built-in captions and have a flag of their own. They lie inside Frame1_,
  // so they also vanish when that frame is hidden.
  optConvertFromL_[8]->setVisible(c.VolumeUnitsVisible);
  optConvertFromL_[9]->setVisible(c.VolumeUnitsVisible);
  Frame2_->setVisible(c.TimeFramesVisible);
  Frame4_->setVisible(c.TimeFramesVisible);
  syncing_ = false;
}

}  // namespace korvane
