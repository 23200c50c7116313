/*
 * Lets the user tick phases for the open models and then runs them in one go. The ticks live in
 * rows_: Load fills it through ShowModelList and copies it into the widgets, the toggled handlers
 * write changes back, and BatchSolve hands it to the run. The flag loaded_ decides whether the
 * next showing lists the models again or keeps the rows as they are.
 */
#include "runs/ui/frmEngine_BatchModeWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/entrypoints.h"

namespace korvane {

using frmEngine_BatchMode::kRows;

frmEngine_BatchModeWindow::frmEngine_BatchModeWindow(ModelState& st, std::function<void(int)> activate,
                                                     modExecuteEngine::RunCall run,
                                                     std::function<void(int)> properties, QWidget* parent)
    : QDialog(parent), st_(st), activate_(std::move(activate)), properties_(std::move(properties)), run_(std::move(run)) {
  setObjectName("frmEngine_BatchMode");
  setWindowTitle(" Batch Mode Simulation");
  auto* layout = new QVBoxLayout(this);
  auto* models = new QGroupBox("Models");
  auto* grid = new QGridLayout(models);
  for (int i = 0; i < kRows; ++i) {
    file_[i] = new QLabel;
    solve_[i] = new QCheckBox("Solve");
    grid_[i] = new QCheckBox("Grid");
    track_[i] = new QCheckBox("Track");
    transport_[i] = new QCheckBox("Transport");
    view_[i] = new QPushButton("View Properties");
    grid->addWidget(file_[i], i, 0);
    grid->addWidget(solve_[i], i, 1);
    grid->addWidget(grid_[i], i, 2);
    grid->addWidget(track_[i], i, 3);
    grid->addWidget(transport_[i], i, 4);
    grid->addWidget(view_[i], i, 5);
    // The four handlers below keep a reference to this element, so rows_.rows must keep its
    // storage for the window's life; refilling or clearing has to overwrite the elements in place.
    auto& row = rows_.rows[static_cast<std::size_t>(i)];
    platform::ConnectEntry(solve_[i], &QCheckBox::toggled, this, [&row](bool on) { row.solve = on; });
    platform::ConnectEntry(grid_[i], &QCheckBox::toggled, this, [&row](bool on) { row.grid = on; });
    platform::ConnectEntry(track_[i], &QCheckBox::toggled, this, [&row](bool on) { row.track = on; });
    platform::ConnectEntry(transport_[i], &QCheckBox::toggled, this, [&row](bool on) { row.transport = on; });
    platform::ConnectEntry(view_[i], &QPushButton::clicked, this, [this, i] {
      if (properties_) properties_(i);
    });
  }
  layout->addWidget(models);
  auto* buttons = new QHBoxLayout;
  ok_ = new QPushButton("Batch Solve");
  cancel_ = new QPushButton("Cancel");
  buttons->addStretch();
  buttons->addWidget(ok_);
  buttons->addWidget(cancel_);
  layout->addLayout(buttons);
  auto* about = new QGroupBox("About Batch Mode Simulation");
  auto* aboutLayout = new QVBoxLayout(about);
  auto* text = new QLabel(frmEngine_BatchMode::kAbout);
  text->setWordWrap(true);
  aboutLayout->addWidget(text);
  layout->addWidget(about);
  platform::ConnectEntry(ok_, &QPushButton::clicked, this, &frmEngine_BatchModeWindow::BatchSolve);
  // Clearing loaded_ makes the next ShowModal call Load, which overwrites the ticks still standing
  // in the widgets.
  platform::ConnectEntry(cancel_, &QPushButton::clicked, this, [this] {
    loaded_ = false;
    rows_ = {};
    reject();
  });
}

// setChecked emits toggled when a box changes, but the handler then stores the value just read
// from the same row, so loading does not alter rows_.
void frmEngine_BatchModeWindow::Load() {
  frmEngine_BatchMode::ShowModelList(st_, rows_);
  for (int i = 0; i < kRows; ++i) {
    const auto& row = rows_.rows[static_cast<std::size_t>(i)];
    file_[i]->setText(QString::fromStdString(row.caption));
    solve_[i]->setChecked(row.solve);
    grid_[i]->setChecked(row.grid);
    track_[i]->setChecked(row.track);
    transport_[i]->setChecked(row.transport);
    for (QWidget* w : {static_cast<QWidget*>(file_[i]), static_cast<QWidget*>(solve_[i]),
                       static_cast<QWidget*>(grid_[i]), static_cast<QWidget*>(track_[i]),
                       static_cast<QWidget*>(transport_[i]), static_cast<QWidget*>(view_[i])})
      w->setVisible(row.visible);
  }
  loaded_ = true;
}

void frmEngine_BatchModeWindow::ShowModal() {
  if (!loaded_) Load();
  exec();
}

// The window goes out of sight before the run starts, and done sets the result once the batch
// returns. loaded_ stays true, which is what keeps the ticks.
void frmEngine_BatchModeWindow::BatchSolve() {
  hide();
  frmEngine_BatchMode::BatchSolve(st_, rows_, activate_, run_);
  done(QDialog::Accepted);
}

}  // namespace korvane
