/*
 * Follows one engine run on a timer and paints what the run reports. Begin creates a ProgressRun
 * in run_ and resets the widgets; from then on Tick advances the run and Draw copies its
 * ProgressDisplay into labels, bars and charts. STOP, Close, the close box and Escape ask the run
 * whether the window may go, and closing_ remembers that the answer was yes. run_ is null before
 * the first Begin and after ShowRun returns, so handlers test it, while Draw relies on it being
 * set.
 */
#include "runs/ui/frmEngine_ProgressWindow.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QLineSeries>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QValueAxis>
#include <QVBoxLayout>
#include <algorithm>

#include "model/frm_GraphicsWindowInterface.h"
#include "platform/picture.h"
#include "platform/twips.h"
#include "runs/ui/engineicons.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Builds a chart with one or two line series on shared axes and hands the parts back through the
// reference parameters. An invalid secondColour gives a null second series. The series and axes
// must be added to the chart before attachAxis, which accepts only axes the chart already has.
QChart* MakeChart(QLineSeries*& first, QLineSeries*& second, QValueAxis*& x, QValueAxis*& y, const QColor& firstColour,
                  const QColor& secondColour) {
  auto* chart = new QChart;
  chart->legend()->hide();
  chart->setMargins(QMargins(2, 2, 2, 2));
  first = new QLineSeries;
  first->setColor(firstColour);
  second = nullptr;
  chart->addSeries(first);
  if (secondColour.isValid()) {
    second = new QLineSeries;
    second->setColor(secondColour);
    chart->addSeries(second);
  }
  x = new QValueAxis;
  y = new QValueAxis;
  x->setLabelFormat("%d");
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  for (QLineSeries* s : {first, second}) {
    if (s == nullptr) continue;
    s->attachAxis(x);
    s->attachAxis(y);
  }
  return chart;
}

// The view takes ownership of the chart, so the chart pointers kept by the window live as long as
// its panels do.
QChartView* View(QChart* chart) {
  auto* view = new QChartView(chart);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(220, 150);
  return view;
}

// Swaps in the whole curve at once, so the series signals one replacement instead of a change for
// each point; an empty list clears it.
void Fill(QLineSeries* series, const frmEngine_Progress::ChartPoints& points) {
  QList<QPointF> list;
  list.reserve(static_cast<qsizetype>(points.size()));
  for (const auto& [px, py] : points) list.append(QPointF(px, py));
  series->replace(list);
}

// The bar and label are created without a parent; adding them to the box's layout makes the box
// their owner. The references only give the window access to them.
QGroupBox* Panel(const QString& caption, QProgressBar*& bar, QLabel*& label, const QString& text) {
  auto* box = new QGroupBox(caption);
  auto* layout = new QVBoxLayout(box);
  bar = new QProgressBar;
  bar->setRange(0, 100);
  bar->setValue(0);
  label = new QLabel(text);
  layout->addWidget(bar);
  layout->addWidget(label);
  return box;
}

// A frame with the current value, a second value and the chart below them.
QGroupBox* ChartPanel(const QString& caption, const QString& secondCaption, QLabel*& current, QLabel*& second,
                      QChart* chart) {
  auto* box = new QGroupBox(caption);
  auto* grid = new QGridLayout(box);
  grid->addWidget(new QLabel("Current:"), 0, 0);
  current = new QLabel("####");
  grid->addWidget(current, 0, 1);
  grid->addWidget(new QLabel(secondCaption), 0, 2);
  second = new QLabel("####");
  grid->addWidget(second, 0, 3);
  grid->addWidget(View(chart), 1, 0, 1, 4);
  return box;
}

}  // namespace

// Builds the widgets once; Begin resets them for each run. run_ is still null here, so the
// handlers connected below have to cope with a click before any run exists.
frmEngine_ProgressWindow::frmEngine_ProgressWindow(ModelState& st, QWidget* parent)
    : QDialog(parent), st_(st), timer_(new QTimer(this)) {
  setObjectName("frmEngine_Progress");
  timer_->setObjectName("Timer1");
  setWindowTitle(" Engine Progress");
  setModal(true);
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  outer->addLayout(left);
  solveBox_ = Panel("Solve Flow Model", solveBar_, solveLabel_, "Iteration: 0 of 100");
  gridBox_ = Panel("Grid Contours", gridBar_, gridLabel_, "0% Gridded");
  trackBox_ = Panel("Track Particles", trackBar_, trackLabel_, "0 Particles Tracked");
  left->addWidget(solveBox_);
  left->addWidget(gridBox_);
  left->addWidget(trackBox_);
  auto* times = new QGridLayout;
  times->addWidget(new QLabel("Time Elapsed: "), 0, 0);
  elapsed_ = new QLabel("0:00");
  times->addWidget(elapsed_, 0, 1);
  times->addWidget(new QLabel("Max Time Remaining:"), 1, 0);
  remaining_ = new QLabel("0:00");
  times->addWidget(remaining_, 1, 1);
  left->addLayout(times);
  endText_ = new QLabel;
  endStatus_ = new QLabel;
  endStatus_->setWordWrap(true);
  left->addWidget(endText_);
  left->addWidget(endStatus_);
  stop_ = new QPushButton("STOP Engine");
  stop_->setObjectName("cmdStop");
  close_ = new QPushButton("Close Window");
  close_->setObjectName("cmdClose");
  left->addWidget(stop_);
  left->addWidget(close_);
  left->addStretch();

  auto* right = new QVBoxLayout;
  outer->addLayout(right, 1);
  convergenceChart_ = MakeChart(change_, toleranceSeries_, convX_, convY_, QColor(0, 0, 255), QColor(255, 0, 0));
  convergenceBox_ = ChartPanel("Model Convergence", "Tolerance:", currentChange_, tolerance_, convergenceChart_);
  right->addWidget(convergenceBox_);
  netChart_ = MakeChart(net_, zero_, netX_, netY_, QColor(0, 0, 255), QColor(255, 0, 0));
  netBox_ = ChartPanel("Aquifer Net Extraction", "Target Net Ext.:", netCurrent_, netTarget_, netChart_);
  right->addWidget(netBox_);
  // The global curves: the error of every pass beside the change, the target beside the net
  // extraction.
  const auto addCurve = [](QChart* chart, QValueAxis* x, QValueAxis* y, const QColor& colour) {
    // As in MakeChart, the series joins the chart before it is attached to the axes, which
    // therefore must exist already.
    auto* series = new QLineSeries;
    series->setColor(colour);
    chart->addSeries(series);
    series->attachAxis(x);
    series->attachAxis(y);
    return series;
  };
  errorSeries_ = addCurve(convergenceChart_, convX_, convY_, QColor(225, 0, 255));
  targetSeries_ = addCurve(netChart_, netX_, netY_, QColor(255, 0, 255));
  chkGlobalC_ = new QCheckBox("Show Global");
  chkGlobalC_->setObjectName("chkGlobalC");
  chkGlobalC_->setToolTip("Draw the error of every pass and the target net extraction");
  // Stays hidden until Draw finds the run finished and the display asking for the box.
  chkGlobalC_->hide();
  // ChartPanel gives its box a grid layout and uses rows 0 and 1, which is why the cast holds and
  // row 2 is free.
  static_cast<QGridLayout*>(netBox_->layout())->addWidget(chkGlobalC_, 2, 0, 1, 4);
  platform::ConnectEntry(chkGlobalC_, &QCheckBox::toggled, this, [this](bool on) {
    if (run_ == nullptr) return;
    run_->SetShowGlobal(on);
  });

  transportBox_ = new QGroupBox("Transport Solutes");
  auto* tr = new QGridLayout(transportBox_);
  transportBar_ = new QProgressBar;
  transportBar_->setRange(0, 100);
  transportLabel_ = new QLabel;
  transportTime_ = new QLabel;
  tr->addWidget(transportBar_, 0, 0, 1, 2);
  tr->addWidget(transportLabel_, 1, 0);
  tr->addWidget(transportTime_, 1, 1);
  const char* rows[] = {"Initial System Mass:", "Total System Mass:", "Net Mass Added (exact):",
                        "Added via Sources (est):", "Removed via Sinks (est):", "Lost through Boundaries (est):",
                        "Total Sorbed Mass:", "Lost via Reaction (exact):", "Lost via Numerical Error (est):",
                        "Apparent Mass Balance Error:"};
  // Rows 0 and 1 hold the bar and its two labels. The ten captions take rows 2 to 11 and leave row
  // at 12, which is then both the height of the chart's span and the row of the Preview button.
  int row = 2;
  for (const char* caption : rows) {
    tr->addWidget(new QLabel(caption), row, 0);
    auto* value = new QLabel;
    value->setFrameShape(QFrame::StyledPanel);
    tr->addWidget(value, row, 1);
    massBalance_.push_back(value);
    ++row;
  }
  // Draw colours this label by massBalanceErrorRed, so the error caption must stay last in the
  // table. The values are matched to captions by position as well.
  mbError_ = massBalance_.back();
  massChart_ = new QChart;
  massChart_->legend()->hide();
  massChart_->setMargins(QMargins(2, 2, 2, 2));
  massChart_->setTitle("System Mass Balance Graph (log scale)");
  massX_ = new QValueAxis;
  massY_ = new QValueAxis;
  massX_->setLabelFormat("%d");
  massChart_->addAxis(massX_, Qt::AlignBottom);
  massChart_->addAxis(massY_, Qt::AlignLeft);
  const auto addSeries = [this](const QColor& colour, Qt::PenStyle style) {
    auto* series = new QLineSeries;
    QPen pen(colour);
    pen.setStyle(style);
    series->setPen(pen);
    massChart_->addSeries(series);
    series->attachAxis(massX_);
    series->attachAxis(massY_);
    return series;
  };
  massReference_ = addSeries(QColor(0, 0, 255), Qt::DotLine);
  massZero_ = addSeries(QColor(0, 0, 255), Qt::DotLine);
  // Total, sources, sinks, boundaries and the rest of the balance.
  const QColor curveColours[] = {QColor(0, 0, 255), QColor(0, 255, 0), QColor(255, 255, 0), QColor(255, 0, 0),
                                 QColor(0, 0, 0)};
  // The curve number picks both the colour and the display's massCurves entry, so the colour table
  // needs at least kMassCurves entries in the same order.
  for (int c = 0; c < frmEngine_Progress::ProgressDisplay::kMassCurves; ++c)
    massCurves_[c] = addSeries(curveColours[c], Qt::SolidLine);
  tr->addWidget(View(massChart_), 0, 2, row, 1);
  auto* preview = new QPushButton("Preview");
  preview->setToolTip("Show the concentration of the first species at the current output time on the map");
  preview->setObjectName("picPreview");
  preview_ = preview;
  tr->addWidget(preview, row, 2);
  // The map is repainted only when the run reports that it produced a preview, and only if target
  // 1 has a picture.
  platform::ConnectEntry(preview, &QPushButton::clicked, this, [this] {
    if (run_ == nullptr || !run_->Preview()) return;
    if (platform::Picture* map = st_.graphics.targets[1]) map->Refresh();
  });
  right->addWidget(transportBox_);
  transportBox_->hide();

  platform::ConnectEntry(timer_, &QTimer::timeout, this, &frmEngine_ProgressWindow::Tick);
  // The display is drawn between stopping and closing, so that the state after the stop is shown
  // even when the run refuses to let the window close.
  platform::ConnectEntry(stop_, &QPushButton::clicked, this, [this] {
    if (run_ == nullptr) return;
    const bool close = run_->Stop();
    Draw();
    CloseWhenAllowed(close);
  });
  platform::ConnectEntry(close_, &QPushButton::clicked, this,
                         [this] { CloseWhenAllowed(run_ == nullptr || run_->Close()); });
}

frmEngine_ProgressWindow::~frmEngine_ProgressWindow() = default;

// Prepares the window for a new run, whichever way it is shown. Assigning run_ destroys the run
// held before, so the timer is stopped first. Everything an earlier run may have hidden, filled or
// disabled is set again here, because the same window can serve several runs.
void frmEngine_ProgressWindow::Begin(platform::RunningProgram* engine) {
  timer_->stop();
  run_ = std::make_unique<frmEngine_Progress::ProgressRun>(st_, engine);
  // The box may still be ticked from an earlier run, and no toggled signal would tell the new run
  // about it.
  run_->SetShowGlobal(chkGlobalC_->isChecked());
  // The engine's picture; another engine number keeps the icon.
  const QPixmap icon = EngineIcon(st_.model.Solution.Engine, 32);
  if (!icon.isNull()) setWindowIcon(QIcon(icon));
  const RunFlags& f = st_.model.Run;
  gridBox_->setEnabled(f.Grid);
  trackBox_->setEnabled(f.Track);
  solveBar_->setEnabled(f.Solve);
  gridBar_->setEnabled(f.Grid);
  trackBar_->setEnabled(f.Track);
  transportBar_->setEnabled(f.Transport);
  const bool large = run_->LargeWindow();
  convergenceBox_->setVisible(large);
  netBox_->setVisible(large);
  // Draw shows this box and hides the two chart boxes once transport is reported, so their
  // starting visibility has to be restored for each run.
  transportBox_->hide();
  endText_->clear();
  endStatus_->clear();
  stop_->show();
  for (QProgressBar* bar : {solveBar_, gridBar_, trackBar_, transportBar_}) bar->setValue(0);
  resize(large ? 760 : 260, large ? 480 : 440);
  Draw();
  // Left true by the previous closing, this flag would let the close box and Escape through
  // without asking the new run.
  closing_ = false;
}

// Blocks in exec, whose event loop delivers the timer ticks, until the window closes. Then the
// timer is stopped, the graphics window's buttons are reset and the run is destroyed, so a result
// kept in run_ must be read before this returns.
void frmEngine_ProgressWindow::ShowRun(platform::RunningProgram* engine) {
  Begin(engine);
  setModal(true);
  // The 150 ms hold for the first wait; after that each Tick sets the interval the run asks for.
  timer_->start(150);
  exec();
  timer_->stop();
  if (st_.windows.graphicsWindow != nullptr) st_.windows.graphicsWindow->ResetButtons();
  run_.reset();
}

// Qt ignores a change of modality on a visible window, hence the hide first and setModal before
// show. Begin must come before SetReviewMode because it creates the run. This returns at once and
// leaves run_ in place, so ReviewMode can be asked while the window is open.
void frmEngine_ProgressWindow::ShowReview() {
  if (isVisible()) hide();
  Begin(nullptr);
  run_->SetReviewMode(true);
  setModal(false);
  timer_->start(150);
  show();
}

// One step of the run. The research mode is passed in before the run's own tick so that the tick
// works with the current setting; an unset callback counts as false. Closing comes last, so the
// final state is drawn and afterTick sees it before the window goes.
void frmEngine_ProgressWindow::Tick() {
  if (run_ == nullptr) return;
  timer_->setInterval(run_->Interval());
  run_->SetResearchMode(researchMode && researchMode());
  const bool close = run_->Tick();
  if (run_->Finished()) timer_->stop();
  Draw();
  if (afterTick) afterTick(*this);
  if (close) CloseWhenAllowed(true);
}

// Copies the run's display into the widgets; run_ must not be null. Begin calls it before the
// first tick, so it must also cope with empty curves.
void frmEngine_ProgressWindow::Draw() {
  const frmEngine_Progress::ProgressDisplay& d = run_->display();
  solveLabel_->setText(Q(d.solveCaption));
  gridLabel_->setText(Q(d.gridCaption));
  trackLabel_->setText(Q(d.trackCaption));
  transportLabel_->setText(Q(d.transportCaption));
  // QProgressBar ignores a value outside its range and keeps the old one. With the clamp, 130
  // shows as a full bar instead of leaving it where it was.
  solveBar_->setValue(std::clamp(d.solveBar, 0, 100));
  gridBar_->setValue(d.gridBar);
  trackBar_->setValue(std::clamp(d.trackBar, 0, 100));
  transportBar_->setValue(std::clamp(d.transportBar, 0, 100));
  currentChange_->setText(Q(d.currentChange));
  tolerance_->setText(Q(d.tolerance));
  netCurrent_->setText(Q(d.currentNetExtraction));
  netTarget_->setText(Q(d.targetNetExtraction));
  netBox_->setEnabled(d.netExtractionFollowed);
  elapsed_->setText(Q(d.elapsed));
  remaining_->setText(Q(d.remaining));
  endText_->setText(Q(d.endText));
  endStatus_->setText(Q(d.endStatus));
  stop_->setVisible(d.stopVisible);
  if (run_->Finished()) chkGlobalC_->setVisible(d.globalCheckVisible);

  const int maxIterations = std::max(1, st_.model.Solution.MaxIterations);
  const int n = static_cast<int>(d.changeCurve.size());
  Fill(change_, d.changeCurve);
  Fill(errorSeries_, d.errorCurve);
  Fill(targetSeries_, d.targetCurve);
  if (d.convergenceDrawn) {
    // The Y range starts from the tolerance line and 2 below it, and the curves widen it. With the
    // line at -2, changes and errors peaking at 1.0 and errors falling to -4.5, the axis runs from
    // -4.6 to 1.1.
    double top = d.toleranceLine, bottom = d.toleranceLine - 2.0;
    for (const auto& point : d.changeCurve) top = std::max(top, point.second);
    for (const auto& point : d.errorCurve) {
      top = std::max(top, point.second);
      bottom = std::min(bottom, point.second);
    }
    toleranceSeries_->replace({QPointF(0, d.toleranceLine), QPointF(maxIterations, d.toleranceLine)});
    // The lower limit of 1 keeps the axis from having zero width while the curve has no point or
    // one.
    convX_->setRange(0, std::max(1, n - 1));
    convY_->setRange(bottom - 0.1, top + 0.1);
  } else {
    toleranceSeries_->clear();
  }
  Fill(net_, d.netExtractionCurve);
  if (d.netExtractionDrawn) {
    // Both limits start at 0, so the zero line is in view whatever the sign of the values. The
    // margin is a tenth of the span: values from -50 to 200 give an axis from -75 to 225.
    double top = 0.0, bottom = 0.0;
    for (const auto* curve : {&d.netExtractionCurve, &d.targetCurve}) {
      for (const auto& point : *curve) {
        top = std::max(top, point.second);
        bottom = std::min(bottom, point.second);
      }
    }
    zero_->replace({QPointF(0, 0), QPointF(maxIterations, 0)});
    netX_->setRange(0, std::max(1, static_cast<int>(d.netExtractionCurve.size()) - 1));
    netY_->setRange(bottom - 0.1 * (top - bottom), top + 0.1 * (top - bottom));
  } else {
    // An empty plot keeps whole iteration numbers on its axis.
    zero_->clear();
    // n is the length of the change curve, so the axis follows the iterations even without a net
    // extraction curve: 3 changes give 0 to 4, and 11 give 0 to 10.
    netX_->setRange(0, std::max(4, n - 1));
  }

  // The window is raised to 6555 twips, 437 pixels at 96 dpi, if it is lower. The test is made
  // before show, since afterwards the box counts as visible and the height is left to the user. A
  // diagnostics run keeps its size.
  if (d.showTransport) {
    if (!transportBox_->isVisible() && !st_.model.DiagnosticsRun)
      resize(width(), std::max(height(), platform::TwipsToPixels(6555, logicalDpiY())));
    transportBox_->show();
    convergenceBox_->hide();
    netBox_->hide();
    // Stops at the shorter list, so a display without values leaves the labels as they are.
    for (std::size_t i = 0; i < massBalance_.size() && i < d.massBalance.size(); ++i)
      massBalance_[i]->setText(Q(d.massBalance[i]));
    mbError_->setStyleSheet(d.massBalanceErrorRed ? "color: rgb(255, 0, 0);" : "color: rgb(0, 0, 0);");
    transportTime_->setText(d.initializing ? QString("INITIALIZING...") : Q(d.transportTime));
    DrawMassBalance(d);
  }
}

// Redraws the mass curves with two dotted reference lines from step 0 to massSteps, or empties the
// graph when there is nothing to draw. The X axis is at least 1 wide. The min and max on the Y
// axis keep its limits in order: a massTop of 5 gives 2 to 5, and one of 1.2 gives 1.2 to 2.
void frmEngine_ProgressWindow::DrawMassBalance(const frmEngine_Progress::ProgressDisplay& d) {
  using Display = frmEngine_Progress::ProgressDisplay;
  if (!d.massBalanceDrawn) {
    for (QLineSeries* series : massCurves_) series->clear();
    massReference_->clear();
    massZero_->clear();
    return;
  }
  for (int c = 0; c < Display::kMassCurves; ++c) Fill(massCurves_[c], d.massCurves[c]);
  const double k = d.massSteps;
  massReference_->replace({QPointF(0, d.massReference), QPointF(k, d.massReference)});
  massZero_->replace({QPointF(0, 0), QPointF(k, 0)});
  massX_->setRange(0, std::max(1.0, k));
  // The scale's bottom edge is at 2 and its top at the largest logarithm with a margin.
  massY_->setRange(std::min(2.0, d.massTop), std::max(2.0, d.massTop));
}

// The common way out for STOP, Close, Escape and a tick that ends the run. closing_ is set before
// done so that a close event or reject arriving meanwhile does not ask the run again.
void frmEngine_ProgressWindow::CloseWhenAllowed(bool allowed) {
  if (!allowed) return;
  closing_ = true;
  timer_->stop();
  done(QDialog::Accepted);
}

// The close box and Escape act as "Close Window": refused while the engine runs.
void frmEngine_ProgressWindow::closeEvent(QCloseEvent* event) {
  if (closing_ || run_ == nullptr || Closes()) {
    // QDialog::closeEvent calls reject on a visible dialog. With closing_ already set, the
    // override below goes straight through instead of putting the question to the run a second
    // time.
    closing_ = true;
    timer_->stop();
    event->accept();
    QDialog::closeEvent(event);
    return;
  }
  event->ignore();
}

// Evaluated left to right, so the run is asked only when it exists and the closing has not been
// settled. A refusal does nothing, which keeps the dialog open.
void frmEngine_ProgressWindow::reject() {
  if (closing_ || run_ == nullptr || Closes()) CloseWhenAllowed(true);
}

// The run's closing; one that fails leaves the window open, as a refusal does.
bool frmEngine_ProgressWindow::Closes() {
  bool close = false;
  // close becomes true only if the run's Close returns true; a call cut short leaves the false set
  // above.
  platform::RunEntry(this, "Form_QueryUnload", [&] { close = run_->Close(); });
  return close;
}

}  // namespace korvane
