/*
 * Builds the tracking options form and ties its inputs to the model's tracking settings. The
 * constructor lays out the widgets, fills the text and output boxes from the settings and only
 * then connects the handlers, so filling stores nothing. The direction, the QuickTrack mark and
 * the duration caption come from Activate instead, each time the dialog is shown. Track closes the
 * dialog before it starts the run through run_.
 */
#include "runs/ui/frmEngine_TrackingWindow.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "modelfile/modCreateInput.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

frmEngine_TrackingWindow::frmEngine_TrackingWindow(ModelState& st, modExecuteEngine::RunCall run,
                                                   frmEngine_Tracking::ConvertCall convert, QWidget* parent)
    : QDialog(parent), st_(st), run_(std::move(run)), convert_(std::move(convert)) {
  setObjectName("frmEngine_Tracking");
  setWindowTitle(" Particle Tracking");
  auto* layout = new QGridLayout(this);
  auto* outputs = new QGroupBox("Output");
  auto* outLayout = new QVBoxLayout(outputs);
  output_[0] = new QCheckBox("ASCII Pathline File");
  output_[1] = new QCheckBox("ArcView Pathline File");
  for (QCheckBox* box : output_) outLayout->addWidget(box);
  auto* tracing = new QGroupBox("Tracing");
  auto* traceLayout = new QVBoxLayout(tracing);
  auto* group = new QButtonGroup(this);
  // The position in this list is also the button's id in the group and the number stored as
  // Direction: a click on "Backward " stores 1.
  const char* captions[] = {"Forward ", "Backward ", "Both"};
  for (int i = 0; i < 3; ++i) {
    direction_[i] = new QRadioButton(captions[i]);
    group->addButton(direction_[i], i);
    traceLayout->addWidget(direction_[i]);
  }
  auto* timeBox = new QGroupBox;
  auto* timeLayout = new QGridLayout(timeBox);
  durationLabel_ = new QLabel("Time Duration [T]:");
  timeLayout->addWidget(durationLabel_, 0, 0);
  timeLayout->addWidget(new QLabel("Resolution:"), 1, 0);
  for (int i = 0; i < 2; ++i) {
    time_[i] = new QLineEdit;
    timeLayout->addWidget(time_[i], i, 1);
  }
  units_ = new QToolButton;
  units_->setObjectName("picUC");
  units_->setText("u");
  units_->setToolTip("Units Calculator");
  timeLayout->addWidget(units_, 0, 2);
  quick_ = new QCheckBox("QuickTrack only for duration");
  timeLayout->addWidget(quick_, 2, 0, 1, 3);
  track_ = new QPushButton("Track");
  track_->setObjectName("cmdTrack");
  track_->setDefault(true);
  track_->setAutoDefault(true);
  layout->addWidget(outputs, 0, 0);
  layout->addWidget(tracing, 0, 1);
  layout->addWidget(timeBox, 1, 0, 1, 2);
  layout->addWidget(track_, 2, 1);

  // Loading: the boxes from the settings.
  const TrackingSettings& t = st_.model.Tracking;
  // These calls have to stay ahead of the textChanged connections below; after them, each setText
  // would run DurationChanged or StepsChanged.
  time_[0]->setText(QString::fromStdString(modCreateInput::NumToText(t.Duration)));
  time_[1]->setText(QString::number(t.Steps));
  output_[0]->setChecked(t.AsciiTracks);
  output_[1]->setChecked(t.ArcInfoTracks);

  // idClicked follows clicks but not setChecked, so marking a button in showEvent does not write
  // Direction back.
  platform::ConnectEntry(group, &QButtonGroup::idClicked, this, [this](int id) { st_.model.Tracking.Direction = id; });
  platform::ConnectEntry(time_[0], &QLineEdit::textChanged, this,
                         [this](const QString& text) { frmEngine_Tracking::DurationChanged(st_, text.toStdString()); });
  platform::ConnectEntry(time_[1], &QLineEdit::textChanged, this,
                         [this](const QString& text) { frmEngine_Tracking::StepsChanged(st_, text.toStdString()); });
  for (QCheckBox* box : output_) {
    platform::ConnectEntry(box, &QCheckBox::clicked, this, [this] {
      st_.model.Tracking.AsciiTracks = output_[0]->isChecked();
      st_.model.Tracking.ArcInfoTracks = output_[1]->isChecked();
    });
  }
  platform::ConnectEntry(quick_, &QCheckBox::clicked, this,
                         [this](bool on) { st_.model.Tracking.QuickTrackForDurationOnly = on; });
  // The converted text is only put in the box; setText then emits textChanged, and that handler
  // stores it through DurationChanged. If the text comes back unchanged, no signal follows and the
  // setting stays as it was.
  platform::ConnectEntry(units_, &QToolButton::clicked, this, [this] {
    time_[0]->setText(QString::fromStdString(frmEngine_Tracking::ConvertDuration(convert_, time_[0]->text().toStdString())));
  });
  platform::ConnectEntry(track_, &QPushButton::clicked, this, &frmEngine_TrackingWindow::Track);
}

// The duration and resolution boxes are not refilled here; they keep the text from construction or
// from the last edit.
void frmEngine_TrackingWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  raise();
  platform::RunEntry(this, "Form_Activate", [this] {
    const frmEngine_Tracking::Activation a = frmEngine_Tracking::Activate(st_);
    direction_[0]->setEnabled(a.forwardEnabled);
    durationLabel_->setText(QString::fromStdString(a.durationCaption));
    // A direction outside 0 to 2 has no button, so the marks then stay as they are.
    if (a.direction >= 0 && a.direction < 3) direction_[a.direction]->setChecked(true);
    quick_->setChecked(a.quickTrackForDuration);
  });
}

// When MayTrack refuses, the dialog stays open with its entries. Otherwise accept() comes first,
// so the form is hidden before RunTrack begins.
void frmEngine_TrackingWindow::Track() {
  if (!frmEngine_Tracking::MayTrack(st_)) return;
  accept();
  frmEngine_Tracking::RunTrack(run_);
}

}  // namespace korvane
