/*
 * Shows a check box and a vertical slider from 1 to 5 over a form object that holds the value.
 * Moving the slider passes the new value to the form; Refresh copies the form's value back with
 * the slider's signals blocked, so the two directions do not feed each other.
 */
#include "editors/lines/ui/frmAssignOrderWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSlider>
#include <QVBoxLayout>

#include "platform/ui/entrypoints.h"

namespace korvane {

frmAssignOrderWindow::frmAssignOrderWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(Check("chkDefault"));
  QGroupBox* frame = Frame("framePrec");
  auto* grid = new QGridLayout(frame);
  slider_ = new QSlider(Qt::Vertical, this);
  Track("sliPrecision", slider_);
  slider_->setRange(1, 5);
  slider_->setSingleStep(1);
  slider_->setPageStep(1);
  slider_->setTickInterval(1);
  slider_->setTickPosition(QSlider::TicksBothSides);
  // The minimum at the top.
  slider_->setInvertedAppearance(true);
  // Keys and the wheel are reversed along with the drawing, so the Up key moves the handle up,
  // towards 1.
  slider_->setInvertedControls(true);
  grid->addWidget(slider_, 0, 0, 2, 1);
  grid->addWidget(Label("lblPrecision0"), 0, 1, Qt::AlignTop);
  grid->addWidget(Label("lblPrecision1"), 1, 1, Qt::AlignBottom);
  slider_->setMinimumHeight(120);
  layout->addWidget(frame);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton("cmdOK"));
  layout->addLayout(buttons);
  // Connected after setRange, which lifts the slider from 0 to 1 and would otherwise report that
  // as a move.
  platform::ConnectEntry(slider_, &QSlider::valueChanged, this, [this](int value) {
    held.SliderMoved(value);
    AfterEvent();
  });
}

void frmAssignOrderWindow::LoadForm() {
  held.Load();
  held.Activate();
}

void frmAssignOrderWindow::Refresh() {
  FormWindow::Refresh();
  // Without the block, setValue would emit valueChanged and run SliderMoved as if the user had
  // dragged the handle.
  const QSignalBlocker block(slider_);
  slider_->setValue(held.Value("sliPrecision"));
}

}  // namespace korvane
