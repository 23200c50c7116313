/*
 * Shows the core's progress state in a small tool window and passes the user's Cancel back to the
 * core. Paint reads the caption, range, value, percent text and Cancel's state from the base class
 * anew, so the widgets keep no progress of their own. Mouse clicks and keys take one path, through
 * the button, to CancelClicked.
 */
#include "workspace/ui/frm_ProgressBarWindow.h"

#include <cmath>

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// The bar shows the value in steps of a thousandth of its range.
constexpr int kSteps = 1000;

}  // namespace

frm_ProgressBarWindow::frm_ProgressBarWindow(State& st, QWidget* parent)
    : QWidget(parent, Qt::Tool), frm_ProgressBar(st), bar_(new QProgressBar(this)), percent_(new QLabel(this)),
      cancel_(new QPushButton("Cancel", this)) {
  setObjectName("frm_ProgressBar");
  bar_->setObjectName("pbrProg");
  bar_->setRange(0, kSteps);
  bar_->setTextVisible(false);
  percent_->setObjectName("lblPct");
  percent_->setFont(QFont("Arial"));
  percent_->setMinimumWidth(40);
  cancel_->setObjectName("cmdCancel");
  cancel_->setDefault(true);
  auto* layout = new QVBoxLayout(this);
  auto* row = new QHBoxLayout;
  row->addWidget(bar_, 1);
  row->addWidget(percent_);
  layout->addLayout(row);
  layout->addWidget(cancel_, 0, Qt::AlignHCenter);
  platform::ConnectEntry(cancel_, &QPushButton::clicked, this, [this] { CancelClicked(); });
  resize(360, 90);
  // Paint writes to the bar, the label and the button, so this first call must follow their
  // creation.
  Paint();
}

void frm_ProgressBarWindow::ShowWindow() { show(); }
void frm_ProgressBarWindow::HideWindow() { hide(); }

void frm_ProgressBarWindow::Paint() {
  setWindowTitle(QString::fromStdString(Caption()));
  const double range = Maximum() - Minimum();
  // A value of 50 in a range of 0 to 200 gives 0.25, which puts the bar at step 250. An empty or
  // reversed range shows a full bar instead of dividing by zero.
  const double share = range > 0.0 ? (Value() - Minimum()) / range : 1.0;
  bar_->setValue(static_cast<int>(std::lround(share * kSteps)));
  percent_->setText(QString::fromStdString(PercentText()));
  cancel_->setEnabled(CancelEnabled());
  // Draws at once instead of queueing a paint event, so progress shows even while a long operation
  // keeps the event loop waiting.
  repaint();
}

void frm_ProgressBarWindow::BringToFront() { raise(); }

void frm_ProgressBarWindow::ProcessEvents() { QCoreApplication::processEvents(); }

// Enter and Esc press Cancel, as its default and cancel button.
void frm_ProgressBarWindow::keyPressEvent(QKeyEvent* event) {
  const int key = event->key();
  // While Cancel is disabled these keys go on to the base class like the others.
  if ((key == Qt::Key_Escape || key == Qt::Key_Return || key == Qt::Key_Enter) && cancel_->isEnabled()) {
    cancel_->click();
    return;
  }
  QWidget::keyPressEvent(event);
}

}  // namespace korvane
