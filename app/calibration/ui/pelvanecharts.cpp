// The result charts of a calibration run: observed against simulated heads, the normal
// probability plot of the normalized residuals, and the confidence intervals of the estimated
// parameters, drawn from the report as it stands.
#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrinter>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>
#include <QtCharts/QCategoryAxis>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLineSeries>
#include <QtCharts/QLogValueAxis>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include "calibration/modCalibrationGroups.h"
#include "calibration/ui/pelvanewindows.h"
#include "common/messages.h"
#include "platform/twips.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Only the point size is set, so family and weight follow the application's default font.
QFont Points(int size) {
  QFont font;
  font.setPointSize(size);
  return font;
}

// The view takes ownership of the new chart and the parent owns the view, so nothing made here is
// deleted by hand. The object name lets the view be looked up among the dialog's children.
QChartView* NewChartView(const char* name, QWidget* parent) {
  auto* view = new QChartView(new QChart, parent);
  view->setObjectName(name);
  view->setRenderHint(QPainter::Antialiasing);
  view->setMinimumSize(420, 380);
  return view;
}

// Takes the chart's series and axes away for a rebuild. The chart gives a removed axis back to
// its caller: it is deleted here.
void ClearChart(QChart* chart) {
  // Removing the series also deletes them, together with their signal connections, so a pointer to
  // a series from an earlier build must not be kept across a rebuild.
  chart->removeAllSeries();
  // axes() returns its list by value, so taking axes out of the chart does not disturb the loop.
  for (QAbstractAxis* axis : chart->axes()) {
    chart->removeAxis(axis);
    delete axis;
  }
}

// The axis has no parent yet; it belongs to the chart once the caller passes it to addAxis.
QValueAxis* ValueAxis(const QString& title, int points) {
  auto* axis = new QValueAxis;
  axis->setTitleText(title);
  axis->setTitleFont(Points(points));
  return axis;
}

// An XY chart of one scatter series from rows 1.. of a table (column 1 across, 2 up).
void ScatterChart(QChartView* view, const std::vector<CalibrationResults::Row>& table, const QString& title,
                  const QString& across, const QString& up) {
  QChart* chart = view->chart();
  ClearChart(chart);
  chart->setTitle(title);
  chart->setTitleFont(Points(14));
  chart->legend()->hide();
  chart->setBackgroundBrush(Qt::white);
  auto* series = new QScatterSeries;
  series->setMarkerSize(9);
  series->setPen(QPen(Qt::black, 1));
  series->setBrush(QColor(40, 75, 122));
  // Row 0 is skipped, and every later row must have an entry at index 2. A table of four rows
  // gives three points; an empty table or one with row 0 alone gives a chart without points.
  for (std::size_t r = 1; r < table.size(); ++r) series->append(table[r][1], table[r][2]);
  // The series has to be in the chart before attachAxis can link it to an axis. No range is set
  // here, so both axes take theirs from the points.
  chart->addSeries(series);
  QValueAxis* x = ValueAxis(across, 12);
  QValueAxis* y = ValueAxis(up, 12);
  chart->addAxis(x, Qt::AlignBottom);
  chart->addAxis(y, Qt::AlignLeft);
  series->attachAxis(x);
  series->attachAxis(y);
}

}  // namespace

frmPelvaneChartsWindow::frmPelvaneChartsWindow(State& st, CalibrationResults& results, QWidget* parent)
    : QDialog(parent), st_(st), results_(results) {
  // The dialog keeps references to the state and the results, so both must outlive it. The charts
  // made here stay empty until showEvent has read the report and called Rebuild.
  setObjectName("frmPelvaneCharts");
  setWindowTitle(" Pelvane Output");
  setModal(true);
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabPlots");
  for (const char* tab : {"Error Scatterplot", "Normal Probability Plot", "Confidence Intervals"}) tabs_->addTab(tab);
  layout->addWidget(tabs_);
  // The three name lists, the frames, charts_ and the tabs share one index from 0 to 2; a change
  // of order in one of them must be made in all.
  const char* charts[] = {"chrtObsVsSimHeads", "chrtNormalPlot", "chrtConfidence"};
  const char* copies[] = {"cmdClipboard1", "cmdClipBoard2", "cmdClipBoard3"};
  const char* prints[] = {"cmdPrintErrorPlot", "cmdPrintNormalPlot", "cmdPrintConfIntervals"};
  QGroupBox* frames[3];
  for (int i = 0; i < 3; ++i) {
    frames[i] = new QGroupBox(this);
    frames[i]->setObjectName(QString("fraPlot%1").arg(i));
    frames[i]->setStyleSheet("QGroupBox { background: white; }");
    auto* f = new QVBoxLayout(frames[i]);
    charts_[i] = NewChartView(charts[i], frames[i]);
    f->addWidget(charts_[i], 1);
    auto* buttons = new QHBoxLayout;
    auto* copy = new QPushButton("Copy to Clipboard", frames[i]);
    copy->setObjectName(copies[i]);
    // A push button in a dialog is auto-default unless told otherwise, and Enter could then press
    // it and overwrite the clipboard.
    copy->setAutoDefault(false);
    platform::ConnectEntry(copy, &QPushButton::clicked, this, [this, i] { Copy(i); });
    auto* print = new QPushButton("Print", frames[i]);
    print->setObjectName(prints[i]);
    print->setAutoDefault(false);
    platform::ConnectEntry(print, &QPushButton::clicked, this, [this, i] { Print(i); });
    buttons->addWidget(copy);
    buttons->addWidget(print);
    if (i == 2) {
      log_ = new QCheckBox("Log Scale", frames[i]);
      log_->setObjectName("chkLogarithmic");
      // clicked comes from the user's action and not from setChecked, so code that sets the box
      // must call Rebuild itself to change the axis.
      platform::ConnectEntry(log_, &QCheckBox::clicked, this, [this] { Rebuild(); });
      buttons->addWidget(log_);
    }
    buttons->addStretch();
    f->addLayout(buttons);
    layout->addWidget(frames[i], 1);
    frames[i]->setVisible(i == 0);
  }
  // The lambda copies the array of pointers, as the local array ends with the constructor. Adding
  // the first tab already made it current before this connection existed, which is why the loop
  // above sets the first visibility itself.
  platform::ConnectEntry(tabs_, &QTabBar::currentChanged, this, [frames](int tab) {
    for (int i = 0; i < 3; ++i) frames[i]->setVisible(i == tab);
  });
  // At 96 dpi a pixel is 15 twips, so the dialog opens at 515 by 534 pixels, unless its layout
  // needs more.
  resize(platform::TwipsToPixels(7725, logicalDpiX()), platform::TwipsToPixels(8010, logicalDpiY()));
}

// The index is used as it comes and must be 0, 1 or 2.
QChartView* frmPelvaneChartsWindow::chart(int which) const { return charts_[which]; }

void frmPelvaneChartsWindow::showEvent(QShowEvent* event) {
  QDialog::showEvent(event);
  // The window's load reads the report, and its activation reads it again and draws.
  platform::RunEntry(this, "Form_Activate", [this] {
    modPelvaneReport::ParsePelvaneOutputFile(st_, st_.workspace.ModelDirectory / "PlvOutput0.txt", results_);
    Rebuild();
  });
}

void frmPelvaneChartsWindow::Rebuild() {
  // Parsing at each rebuild means that a click on the log box also picks up a report that has
  // changed since. It refills the shared results_, which PickConfidencePoint reads later, so the
  // message and the drawing come from the same parse.
  modPelvaneReport::ParsePelvaneOutputFile(st_, st_.workspace.ModelDirectory / "PlvOutput0.txt", results_);
  ScatterChart(charts_[0], results_.ObsResiduals, "Calibrated Model Accuracy", "Simulated Heads", "Observed Heads");
  ScatterChart(charts_[1], results_.NormResiduals, "Normal Probability Plot", "r ordered", "r expected");

  // The confidence intervals: per parameter a bar from the lower to the upper limit with
  // dashes at both ends, the optimal values as diamonds joined by a line, each labelled.
  QChart* chart = charts_[2]->chart();
  ClearChart(chart);
  chart->setTitle("Confidence Intervals");
  chart->setTitleFont(Points(14));
  chart->legend()->hide();
  chart->setBackgroundBrush(Qt::white);
  chart->setPlotAreaBackgroundBrush(Qt::white);
  chart->setPlotAreaBackgroundVisible(true);
  // ParamNames, LowerCI, OptimalValues and UpperCI must each hold at least this many entries; the
  // loops below index them without a check.
  const int n = results_.NumParameters;
  auto* lower = new QScatterSeries;
  auto* optimal = new QScatterSeries;
  auto* upper = new QScatterSeries;
  auto* line = new QLineSeries;
  lower->setObjectName("lower");
  optimal->setObjectName("optimal");
  upper->setObjectName("upper");
  for (QScatterSeries* s : {lower, upper}) {
    s->setMarkerShape(QScatterSeries::MarkerShapeRectangle);
    s->setMarkerSize(6);
    s->setBrush(Qt::black);
    s->setPen(Qt::NoPen);
  }
  optimal->setMarkerShape(QScatterSeries::MarkerShapeRotatedRectangle);
  optimal->setMarkerSize(11);
  optimal->setBrush(Qt::black);
  optimal->setPen(Qt::NoPen);
  optimal->setPointLabelsVisible(true);
  optimal->setPointLabelsFormat("@yPoint");
  // Without this, the label of a value near the edge of the plot would be cut off.
  optimal->setPointLabelsClipping(false);
  line->setPen(QPen(Qt::black, 1));
  std::vector<QLineSeries*> bars;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    // Parameter index 0 stands at x = 1, index 1 at x = 2 and so on; PickConfidencePoint relies on
    // this to get back from a point to its parameter.
    const double x = i + 1;
    lower->append(x, results_.LowerCI[k]);
    optimal->append(x, results_.OptimalValues[k]);
    upper->append(x, results_.UpperCI[k]);
    line->append(x, results_.OptimalValues[k]);
    auto* bar = new QLineSeries;
    bar->setPen(QPen(Qt::black, 2));
    bar->append(x, results_.LowerCI[k]);
    bar->append(x, results_.UpperCI[k]);
    bars.push_back(bar);
  }
  auto* across = new QCategoryAxis;
  across->setTitleText("Parameter");
  across->setTitleFont(Points(11));
  // By default a category's label is centred between its limits; on the value, each name stands
  // right under its bar.
  across->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
  // Half a step is left free at both sides: three parameters at 1, 2 and 3 give a range from 0.5
  // to 3.5.
  across->setRange(0.5, n + 0.5);
  for (int i = 0; i < n; ++i) across->append(Q(results_.ParamNames[static_cast<std::size_t>(i)]), i + 1);
  across->setGridLineVisible(false);
  QAbstractAxis* up = nullptr;
  if (log_->isChecked()) {
    auto* axis = new QLogValueAxis;
    axis->setLabelFormat("%g");
    up = axis;
  } else {
    up = new QValueAxis;
  }
  up->setTitleText("Value");
  up->setTitleFont(Points(11));
  up->setGridLineVisible(false);
  up->setMinorGridLineVisible(false);
  up->setObjectName(log_->isChecked() ? "log" : "linear");
  // The value axis spans every limit and optimal value, with a margin.
  double lo = 0.0, hi = 1.0;
  bool any = false;
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    for (double v : {results_.LowerCI[k], results_.OptimalValues[k], results_.UpperCI[k]}) {
      // A logarithmic axis has no place for zero or negative values, so they do not count towards
      // its range. Written as a negated comparison, the test drops NaN too.
      if (log_->isChecked() && !(v > 0.0)) continue;
      // The first value counted replaces the defaults 0 and 1, which would otherwise widen the
      // range of values lying far from them.
      lo = any ? std::min(lo, v) : v;
      hi = any ? std::max(hi, v) : v;
      any = true;
    }
  }
  if (log_->isChecked()) {
    // A factor of two leaves the same visible margin at both ends of a log axis: values from 0.5
    // to 40 give 0.25 to 80. With no positive value the axis keeps its default range.
    if (any) up->setRange(lo / 2.0, hi * 2.0);
  } else {
    // The margin is a tenth of the span: values from 2 to 12 give 1 to 13. If all values equal 5,
    // a margin of 1 gives 4 to 6 rather than an empty range, and without parameters the axis runs
    // from -1 to 2.
    const double margin = any && hi > lo ? 0.1 * (hi - lo) : 1.0;
    up->setRange(lo - margin, hi + margin);
  }
  chart->addAxis(across, Qt::AlignBottom);
  chart->addAxis(up, Qt::AlignLeft);
  // Series added later are drawn over earlier ones, so the bars go in first and the diamonds of
  // the optimal values last.
  for (QLineSeries* bar : bars) chart->addSeries(bar);
  for (QXYSeries* s : std::initializer_list<QXYSeries*>{line, lower, upper, optimal}) chart->addSeries(s);
  for (QAbstractSeries* s : chart->series()) {
    s->attachAxis(across);
    s->attachAxis(up);
  }
  // The series are new at each rebuild, so their clicks are connected anew. The x of the clicked
  // point is the parameter's number from 1, rounded because it arrives as a floating-point value.
  for (QScatterSeries* s : {lower, optimal, upper}) {
    platform::ConnectEntry(s, &QScatterSeries::clicked, this,
                           [this](const QPointF& p) { PickConfidencePoint(static_cast<int>(std::lround(p.x()))); });
  }
}

void frmPelvaneChartsWindow::PickConfidencePoint(int n) {
  // A number outside 1 to NumParameters is ignored without a message.
  if (n < 1 || n > results_.NumParameters) return;
  const auto k = static_cast<std::size_t>(n - 1);
  using modCalibrationGroups::GeneralText;
  MsgBox(st_, "Parameter= " + results_.ParamNames[k] + " Optimal Value: " + GeneralText(results_.OptimalValues[k]) +
                  " Lower CI: " + GeneralText(results_.LowerCI[k]) + " Upper CI: " + GeneralText(results_.UpperCI[k]));
}

// Grabbing renders the view at its present size in pixels, so enlarging the dialog gives a larger
// picture.
QImage frmPelvaneChartsWindow::ChartPicture(int which) const { return charts_[which]->grab().toImage(); }

void frmPelvaneChartsWindow::Copy(int which) { QApplication::clipboard()->setImage(ChartPicture(which)); }

// The chart is drawn on the page itself, so the clipboard keeps what it held.
void frmPelvaneChartsWindow::Print(int which) {
  // The picture is taken before the message box opens, so it shows the chart as it was when the
  // button was pressed.
  const QImage picture = ChartPicture(which);
  QPrinter printer;
  MsgBox(st_, "Printing on" + printer.printerName().toStdString());
  // A callback set by the owner takes the picture in place of the printer, but only after the
  // message has been shown.
  if (printPage) {
    printPage(picture);
    return;
  }
  QPainter painter;
  if (!painter.begin(&printer)) return;
  const double dpi = printer.resolution();
  // The picture is scaled from 96 dots per inch to the printer's resolution so that it keeps its
  // screen size on paper. At 600 dpi the scale is 6.25 and the corner, 1000 twips in, lies about
  // 417 dots from the left and top.
  const double scale = dpi / 96.0;
  const double corner = 1000.0 * dpi / platform::kTwipsPerInch;
  painter.drawImage(QRectF(corner, corner, picture.width() * scale, picture.height() * scale), picture);
  painter.end();
}

}  // namespace korvane
