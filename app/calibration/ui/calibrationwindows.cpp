/*
 * Builds the observation windows in Qt and joins them to the rest of the program. The widgets only
 * mirror logic objects: in the observations editor a click or keystroke goes to the shared
 * ObservationLists, and Refresh then redraws all the pages from it, with a flag that keeps the
 * redraw from being taken for user input. The two chart dialogs lay out their controls, draw their
 * chart once the form is loaded, and pass the mouse position over it back to their logic.
 * CalibrationWindows owns one long-lived instance of nearly every dialog, publishes pointers and
 * callbacks to them in the shared state, and registers how they are opened by form name; it must
 * therefore outlive the use of those callbacks.
 */
#include "calibration/ui/calibrationwindows.h"

#include <functional>
#include <utility>

#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabBar>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtCharts/QChart>
#include <QtCharts/QChartView>
#include <QtCharts/QLegendMarker>
#include <QtCharts/QLineSeries>
#include <QtCharts/QValueAxis>

#include "calibration/modObservedHeads.h"
#include "drawing/modGridOutput.h"
#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "platform/twips.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Uses the horizontal resolution, also where a height is converted. A twip is 1/1440 inch, so 450
// twips are 30 pixels at 96 dpi.
int Pixels(const QWidget* widget, int twips) { return platform::TwipsToPixels(twips, widget->logicalDpiX()); }

// Key codes in the numbering that ObservationLists::Key receives together with keys::Up and
// keys::Down; they are not Qt key values.
constexpr int kLeftKey = 37;
constexpr int kRightKey = 39;

}  // namespace

// The tabs and pages are made before the tab signal is connected, because adding the first tab
// already changes the current index and the handler would then refresh widgets that do not exist
// yet.
frmObservationsWindow::frmObservationsWindow(State& st, QWidget* parent) : QDialog(parent), st_(st), lists_(st) {
  setObjectName("frmObservations");
  setWindowTitle(" Observations");
  auto* layout = new QVBoxLayout(this);
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabObservations");
  // Captions stay blank here; Refresh fills them from the logic, as they can change with the
  // lists.
  for (int kind = 0; kind < ObservationLists::kKinds; ++kind) tabs_->addTab(QString());
  stack_ = new QStackedWidget(this);
  for (int kind = 0; kind < ObservationLists::kKinds; ++kind) stack_->addWidget(BuildPage(kind));
  // Refresh sets the current tab itself, which raises this signal too; without the flag that would
  // select the tab again and start a nested refresh. A negative index means that no tab is
  // current.
  platform::ConnectEntry(tabs_, &QTabBar::currentChanged, this, [this](int kind) {
    if (refreshing_ || kind < 0) return;
    lists_.SelectTab(kind);
    Refresh();
  });
  layout->addWidget(tabs_);
  layout->addWidget(stack_);
  auto* bottom = new QHBoxLayout;
  labels_ = new QCheckBox("Show observation values on screen", this);
  labels_->setObjectName("chkObsPrint");
  // The signal also comes when Refresh sets the check mark, so only a change made by the user is
  // passed on.
  platform::ConnectEntry(labels_, &QCheckBox::toggled, this, [this](bool on) {
    if (!refreshing_) lists_.SetShowLabels(on);
  });
  bottom->addWidget(labels_);
  bottom->addStretch();
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  // Buttons in a dialog are automatic defaults unless told otherwise, and Enter in another field
  // could press them.
  ok->setAutoDefault(false);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  bottom->addWidget(ok);
  layout->addLayout(bottom);
  resize(Pixels(this, 6420), Pixels(this, 7275));
}

// Builds the page of one list and records its widgets in pages_. The kind indexes the name tables
// and pages_ unchecked, so it must lie between 0 and kKinds - 1, and a further kind needs a new
// entry in both tables. The widgets belong to their Qt parents; pages_ only points to them.
QWidget* frmObservationsWindow::BuildPage(int kind) {
  static constexpr const char* kFrames[] = {"fraHeadObs", "fraBaseFlowObs", "fraGradientObs", "fraLakeObs"};
  static constexpr const char* kSuffix[] = {"Hd", "BF", "Grad", "Lake"};
  auto* page = new QWidget(this);
  page->setObjectName(kFrames[kind]);
  auto* layout = new QHBoxLayout(page);
  auto* column = new QWidget(page);
  column->setObjectName("column");
  auto* left = new QVBoxLayout(column);
  left->setContentsMargins(0, 0, 0, 0);
  Page& p = pages_[static_cast<std::size_t>(kind)];
  p.table = new QTableWidget(0, ObservationLists::kColumns, page);
  p.table->setObjectName(QString("grdObs%1").arg(kind));
  p.table->verticalHeader()->hide();
  // Cells are never edited in place: one line edit per table is laid over the current cell
  // instead, so that each keystroke can go through the logic.
  p.table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  p.table->setSelectionMode(QAbstractItemView::NoSelection);
  // Height for the heading and exactly kVisibleRows rows, plus 4 pixels; longer lists scroll.
  p.table->setFixedHeight(p.table->horizontalHeader()->sizeHint().height() +
                          ObservationLists::kVisibleRows * p.table->verticalHeader()->defaultSectionSize() + 4);
  // The logic counts the heading as row 0, so a click on table row 0 is its row 1. The refresh
  // comes before the focus, as it moves the edit box to the clicked cell and shows it.
  platform::ConnectEntry(p.table, &QTableWidget::cellClicked, this, [this, kind](int row, int column) {
    lists_.ClickCell(kind, row + 1, column);
    Refresh();
    editBox(kind)->setFocus();
  });
  // As a child of the viewport, the box shares the coordinates of visualRect and is clipped with
  // the cells.
  p.edit = new QLineEdit(p.table->viewport());
  p.edit->setObjectName(QString("txtGrid%1").arg(kind));
  p.edit->installEventFilter(this);
  // textEdited reports typing only, not setText, so the text that PlaceEditBox writes does not
  // come back here as input.
  platform::ConnectEntry(p.edit, &QLineEdit::textEdited, this, [this, kind](const QString& text) {
    lists_.TypeInEditBox(kind, text.toStdString());
    Refresh();
  });
  left->addWidget(p.table);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(new QLabel("Count:", page));
  p.count = new QLineEdit(page);
  p.count->setObjectName(QString("txtNumber%1").arg(kind));
  p.count->setReadOnly(true);
  p.count->setMaximumWidth(60);
  countRow->addWidget(p.count);
  countRow->addStretch();
  left->addLayout(countRow);
  // The object names are irregular: for kind 0 they are cmdDigitizeHd but cmdAddHdObs and
  // cmdRemoveHdObs, with "Obs" left out after Digitize. Code that finds buttons by name depends on
  // this.
  const auto makeButton = [&](const char* prefix, const char* caption) {
    auto* button = new QPushButton(caption, page);
    button->setObjectName(QString("cmd%1%2").arg(prefix, kSuffix[kind]) + (std::string(prefix) == "Digitize" ? "" : "Obs"));
    button->setAutoDefault(false);
    left->addWidget(button);
    return button;
  };
  p.digitize = makeButton("Digitize", "Pick Points (Digitize)");
  p.add = makeButton("Add", "Add Observation");
  p.remove = makeButton("Remove", "Delete Observation");
  // When the logic reports true the dialog closes, which leaves the map free for picking points;
  // otherwise it stays open.
  platform::ConnectEntry(p.digitize, &QPushButton::clicked, this, [this, kind] {
    if (lists_.Digitize(kind)) accept();
  });
  platform::ConnectEntry(p.add, &QPushButton::clicked, this, [this, kind] {
    lists_.Add(kind);
    Refresh();
  });
  platform::ConnectEntry(p.remove, &QPushButton::clicked, this, [this, kind] {
    lists_.Delete(kind);
    Refresh();
  });
  left->addStretch();
  layout->addWidget(column);
  auto* right = new QVBoxLayout;
  auto* hint = new QGroupBox(ObservationLists::HintTitle(kind), page);
  hint->setObjectName("FraHint");
  auto* hintLayout = new QVBoxLayout(hint);
  auto* hintText = new QLabel(ObservationLists::HintText(kind), hint);
  hintText->setObjectName("lblObsHint");
  hintText->setWordWrap(true);
  hintLayout->addWidget(hintText);
  right->addWidget(hint);
  // Only the head list has the comparison panel, so rms_ is set once, while page 0 is built.
  if (kind == 0) right->addWidget(BuildComparisonPanel());
  right->addStretch();
  layout->addLayout(right, 1);
  return page;
}

// The grid holds the error value in rows 0 and 1, the observed heads in rows 2 and 3 and the model
// error in rows 4 and 5; column 2 is kept for the settings buttons.
QWidget* frmObservationsWindow::BuildComparisonPanel() {
  auto* panel = new QGroupBox(this);
  auto* grid = new QGridLayout(panel);
  grid->addWidget(new QLabel("Root Mean Square Error:", panel), 0, 0, 1, 2);
  rms_ = new QLineEdit(panel);
  rms_->setObjectName("txtRMS");
  rms_->setReadOnly(true);
  grid->addWidget(rms_, 1, 0);
  auto* calculate = new QPushButton("Calculate", panel);
  calculate->setObjectName("cmdRMS");
  grid->addWidget(calculate, 1, 1);
  platform::ConnectEntry(calculate, &QPushButton::clicked, this,
                         [this] { rms_->setText(Q(frmObservations::CalculateRMS(st_))); });
  // Lays out one plot over two grid rows: the title in row r, the plot and export buttons in row r
  // + 1.
  const auto row = [&](int r, const char* title, const char* plotName, const char* plotCaption, const char* exportName,
                       auto plot, auto exportGrid) {
    grid->addWidget(new QLabel(title, panel), r, 0, 1, 2);
    auto* plotButton = new QPushButton(plotCaption, panel);
    plotButton->setObjectName(plotName);
    auto* exportButton = new QPushButton("Export as *.grd", panel);
    exportButton->setObjectName(exportName);
    grid->addWidget(plotButton, r + 1, 0);
    grid->addWidget(exportButton, r + 1, 1);
    platform::ConnectEntry(plotButton, &QPushButton::clicked, this, plot);
    platform::ConnectEntry(exportButton, &QPushButton::clicked, this, exportGrid);
  };
  // The grids are read from the state at the click, not when the panel is built, so an export uses
  // the grid as it is then.
  row(2, "Observed Head Contours", "cmdPlotHeads", "Plot ", "cmdExportObsHead",
      [this] { frmObservations::PlotObservedHeads(st_); },
      [this] { modGridOutput::ExportSurferGrid(st_, st_.grids.ObservedHeadGrid); });
  row(4, "Model Error Contours", "cmdPlotObsDifference", "Plot", "cmdExportDiffGrid",
      [this] { frmObservations::PlotModelError(st_); },
      [this] { modGridOutput::ExportSurferGrid(st_, st_.grids.ModelErrorGrid); });
  // The contour settings of the two plots: the map's dialog opens beside its button, for the
  // observed heads (button 0) or the model error (button 1), and this window steps aside.
  for (int index = 0; index < 2; ++index) {
    auto* settings = new QPushButton("...", panel);
    settings->setObjectName(QString("picContourInfo(%1)").arg(index));
    settings->setToolTip("Contour Settings");
    settings->setFixedWidth(Pixels(this, 400));
    // Index 0 goes to row 3 and index 1 to row 5, the rows of the matching plot buttons.
    grid->addWidget(settings, 3 + 2 * index, 2);
    platform::ConnectEntry(settings, &QPushButton::clicked, this, [this, index, settings] {
      // Without a map window of this type the click does nothing, and the observations window
      // stays visible.
      auto* map = dynamic_cast<GraphicsWindow*>(st_.windows.graphicsWindow);
      if (map == nullptr) return;
      // The button's screen rectangle is taken before the window hides and is turned into twips,
      // the unit ShowBeside is given.
      const QPoint at = settings->mapToGlobal(QPoint(0, 0));
      const int dpi = logicalDpiX();
      const platform::TwipsRect button{platform::PixelsToTwips(at.x(), dpi), platform::PixelsToTwips(at.y(), dpi),
                                       platform::PixelsToTwips(settings->width(), dpi),
                                       platform::PixelsToTwips(settings->height(), dpi)};
      hide();
      map->ContourInfoDialog().ShowBeside(index == 0 ? ContourPlotType::ObservedHeads : ContourPlotType::HeadError,
                                          button);
    });
  }
  return panel;
}

// Any name other than "digitize" or "add" gives the delete button, so a misspelt name does not
// show up as null.
QPushButton* frmObservationsWindow::button(int kind, const char* which) const {
  const Page& p = pages_[static_cast<std::size_t>(kind)];
  const std::string w = which;
  if (w == "digitize") return p.digitize;
  if (w == "add") return p.add;
  return p.remove;
}

// The one instance is opened again and again, so the lists are loaded at the show event and not in
// the constructor. They are filled before the base class handles the event.
void frmObservationsWindow::showEvent(QShowEvent* event) {
  platform::RunEntry(this, "Form_Load", [this] {
    lists_.Open();
    Refresh();
  });
  QDialog::showEvent(event);
}

// Accepting and rejecting both end here, so the logic is closed whichever way the dialog finishes,
// also after a successful Digitize.
void frmObservationsWindow::done(int result) {
  platform::RunEntry(this, "Form_Unload", [this] { lists_.Close(); });
  QDialog::done(result);
}

// Lays the edit box over the logic's current cell, or hides it when the logic wants none or the
// row is outside the table. Logic row 1 is table row 0; the heading, row 0, becomes -1 and hides
// the box.
void frmObservationsWindow::PlaceEditBox(int kind) {
  const ObservationLists::List& l = lists_.list(kind);
  Page& p = pages_[static_cast<std::size_t>(kind)];
  const int row = l.row - 1;
  const bool visible = l.editVisible && row >= 0 && row < p.table->rowCount();
  p.edit->setVisible(visible);
  if (!visible) return;
  // Scrolling must come first, because visualRect depends on the scroll position. A topRow of 3
  // puts table row 2 at the top, and 0 is raised to the first row.
  p.table->scrollToItem(p.table->item(std::max(0, l.topRow - 1), 0), QAbstractItemView::PositionAtTop);
  const QRect cell = p.table->visualRect(p.table->model()->index(row, l.column));
  p.edit->setGeometry(cell);
  // Setting the text moves the cursor to the end, so it is left alone when equal; otherwise typing
  // in the middle of a value would lose its place.
  if (p.edit->text() != Q(l.editText)) p.edit->setText(Q(l.editText));
}

// Redraws every page, not just the current one, from the logic. Handlers call it after each
// change, so it must not cause input of its own; refreshing_ is set throughout for that purpose.
void frmObservationsWindow::Refresh() {
  refreshing_ = true;
  for (int kind = 0; kind < ObservationLists::kKinds; ++kind) {
    tabs_->setTabText(kind, Q(lists_.TabCaption(kind)));
    const ObservationLists::List& l = lists_.list(kind);
    Page& p = pages_[static_cast<std::size_t>(kind)];
    // Entry 0 of the rows is the heading and must exist: 4 entries give 3 table rows and a count
    // of 3.
    const int rows = static_cast<int>(l.rows.size()) - 1;
    p.table->setRowCount(rows);
    for (int c = 0; c < ObservationLists::kColumns; ++c) {
      p.table->setHorizontalHeaderItem(c, new QTableWidgetItem(Q(l.rows[0][static_cast<std::size_t>(c)])));
      for (int r = 0; r < rows; ++r) {
        const QString text = Q(l.rows[static_cast<std::size_t>(r + 1)][static_cast<std::size_t>(c)]);
        // Rows added by setRowCount have no items yet. Each is made once and then reused;
        // PlaceEditBox needs them for scrolling.
        QTableWidgetItem* item = p.table->item(r, c);
        if (item == nullptr) {
          item = new QTableWidgetItem;
          item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
          p.table->setItem(r, c, item);
        }
        if (item->text() != text) item->setText(text);
      }
    }
    p.table->setColumnWidth(0, Pixels(this, 450));
    const int width = Pixels(this, l.widthTwips);
    p.table->setFixedWidth(width);
    // The layout has made the table a child of the "column" widget, so this gives the buttons and
    // the count below the same width as the table.
    p.table->parentWidget()->setFixedWidth(width);
    // What remains after the first column is shared in thirds, rounded down: with a width of 230
    // pixels at 96 dpi, 230 - 30 - 4 = 196 gives columns of 65.
    const int rest = width - Pixels(this, 450) - 4;
    for (int c = 1; c < ObservationLists::kColumns; ++c) p.table->setColumnWidth(c, rest / 3);
    p.count->setText(QString::number(rows));
    // Comes after the rows, items and widths are set, since the box takes its place from the
    // finished cell geometry.
    PlaceEditBox(kind);
  }
  tabs_->setCurrentIndex(lists_.CurrentTab());
  stack_->setCurrentIndex(lists_.CurrentTab());
  labels_->setChecked(lists_.ShowLabels());
  refreshing_ = false;
}

// Watches the edit boxes of all pages. Arrows move the current cell through the logic, Enter and
// Escape close the dialog, and other keys pass on to the line edit, where they arrive as typed
// text.
bool frmObservationsWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    for (int kind = 0; kind < ObservationLists::kKinds; ++kind) {
      if (watched != pages_[static_cast<std::size_t>(kind)].edit) continue;
      const int key = static_cast<QKeyEvent*>(event)->key();
      // Translates the Qt key to the logic's code; 0 means that it is not an arrow.
      const int code = key == Qt::Key_Up ? keys::Up : key == Qt::Key_Down ? keys::Down
                       : key == Qt::Key_Left ? kLeftKey : key == Qt::Key_Right ? kRightKey : 0;
      if (code != 0) {
        platform::RunEntry(this, watched, "KeyDown", platform::EntryKind::Action, [&] {
          lists_.Key(kind, code);
          Refresh();
        });
        // The arrow is consumed, so the line edit does not also move its text cursor.
        return true;
      }
      // Escape closes the dialog as accepted, just like Enter: the typed text has already gone to
      // the logic with each keystroke, so there is nothing left to discard.
      if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
        accept();
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

// The view takes ownership of the new chart. The legend starts hidden, and ShowObservationChart
// shows it when there are entries.
QChartView* NewObservationChartView(QWidget* parent) {
  auto* view = new QChartView(new QChart, parent);
  view->setObjectName("picProfile");
  view->setRenderHint(QPainter::Antialiasing);
  view->chart()->legend()->hide();
  view->setMinimumSize(360, 220);
  return view;
}

// Replaces whatever the view showed. A chart without a scale leaves it empty, with neither series
// nor axes, which is also how ChartReadOut knows that there is nothing to read.
void ShowObservationChart(QChartView* view, const ObservationChart& chart) {
  QChart* c = view->chart();
  // This deletes the series as well, unlike the removal of an axis.
  c->removeAllSeries();
  // A removed axis is given back to its caller: deleted here.
  for (QAbstractAxis* axis : c->axes()) {
    c->removeAxis(axis);
    delete axis;
  }
  if (!chart.scaled) return;
  auto* xAxis = new QValueAxis;
  auto* yAxis = new QValueAxis;
  xAxis->setRange(chart.left, chart.left + chart.width);
  // The height is counted from the top and is negative for an upright scale: top 12 and height -4
  // give an axis from 8 to 12. A height of 0 would leave the axis no extent, so it runs from -1 to
  // 1 instead.
  const double bottom = chart.height != 0.0 ? chart.top + chart.height : -1.0;
  const double top = chart.height != 0.0 ? chart.top : 1.0;
  yAxis->setRange(bottom, top);
  c->addAxis(xAxis, Qt::AlignBottom);
  c->addAxis(yAxis, Qt::AlignLeft);
  // A series must be in the chart before it can be attached to the chart's axes, hence this order.
  const auto add = [&](QLineSeries* series) {
    c->addSeries(series);
    series->attachAxis(xAxis);
    series->attachAxis(yAxis);
  };
  // The zero line runs from time 0 to twice the width; with left 0 and width 50 it reaches 100,
  // and the axis range cuts it off at 50.
  auto* zero = new QLineSeries;
  zero->append(0.0, 0.0);
  zero->append(2.0 * chart.width, 0.0);
  add(zero);
  zero->setColor(Qt::black);
  for (const ObservationChart::Curve& curve : chart.curves) {
    auto* series = new QLineSeries;
    series->setName(Q(curve.name));
    for (const auto& [t, v] : curve.points) series->append(t, v);
    add(series);
    series->setColor(QColor(RedOf(curve.colour), GreenOf(curve.colour), BlueOf(curve.colour)));
  }
  // The entries shown come from the series names; the chart's own legend list only decides whether
  // the legend is visible.
  c->legend()->setVisible(!chart.legend.empty());
  // The zero line has no name and would otherwise take up a blank entry.
  for (QLegendMarker* marker : c->legend()->markers(zero)) marker->setVisible(false);
}

namespace {

// Hands the chart's point under the mouse (time, value in the chart's units) to the read-out,
// while the chart shows curves.
class ChartReadOut : public QObject {
 public:
  // The view is the parent and deletes this object, so callers need not keep the pointer. Without
  // mouse tracking, moves would arrive only while a button is held down. The filter sits on the
  // viewport because that is where a graphics view receives its mouse events.
  ChartReadOut(QChartView* view, std::function<void(double, double)> readOut)
      : QObject(view), view_(view), readOut_(std::move(readOut)) {
    view->setMouseTracking(true);
    view->viewport()->setMouseTracking(true);
    view->viewport()->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::MouseMove) {
      QChart* chart = view_->chart();
      if (!chart->series().isEmpty()) {
        const QPointF pixel = static_cast<QMouseEvent*>(event)->position();
        // Goes from viewport to scene, to chart, to axis values. No series is named, so the first
        // one's scale is used, which holds for all since they share both axes.
        const QPointF value = chart->mapToValue(chart->mapFromScene(view_->mapToScene(pixel.toPoint())));
        platform::RunEntry(view_, view_, "MouseMove", platform::EntryKind::Continuous,
                           [&] { readOut_(value.x(), value.y()); });
      }
    }
    // The event is only observed, so the view still handles the move itself.
    return QObject::eventFilter(watched, event);
  }

 private:
  QChartView* view_;
  std::function<void(double, double)> readOut_;
};

}  // namespace

// FormHolder is the first base, so the logic object exists by the time FormWindow receives it;
// swapping the bases would hand over an unbuilt object.
frmObsPointWindow::frmObsPointWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmObsPoint");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  QGroupBox* name = Frame("fraName");
  auto* nameLayout = new QVBoxLayout(name);
  nameLayout->addWidget(Box("txtInfo0"));
  left->addWidget(name);
  auto* grid = new QGridLayout;
  // txtInfo0 is the name box above, so the numbers are offset by one: lblInfo0 stands beside
  // txtInfo1, and lblInfo2 beside txtInfo3.
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(Label("lblInfo" + std::to_string(i)), i, 0);
    grid->addWidget(Box("txtInfo" + std::to_string(i + 1)), i, 1);
  }
  left->addLayout(grid);
  QPushButton* ok = Button("cmdOK");
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  left->addWidget(ok);
  QPushButton* all = Button("cmdEditAll");
  connect(all, &QPushButton::clicked, this, &QDialog::accept);
  left->addWidget(all);
  left->addStretch();
  layout->addLayout(left);
  auto* right = new QVBoxLayout;
  right->addWidget(Label("Label1"));
  chart_ = NewObservationChartView(this);
  right->addWidget(chart_, 1);
  right->addWidget(Label("lblXaxis"));
  right->addWidget(Label("lblTime"));
  right->addWidget(Label("lblConc"));
  layout->addLayout(right, 1);
  // Names the base Refresh on purpose: the values change at every mouse move, while this class's
  // own version would also redo the title, visibility and size.
  new ChartReadOut(chart_, [this](double t, double h) {
    held.MouseOverChart(t, h);
    FormWindow::Refresh();
  });
}

namespace {

// The map window's picture, which the point editor opens beside; null when it is not shown.
QWidget* MapPicture() {
  // allWidgets has no fixed order, so with several visible widgets of this name any one of them
  // may be returned.
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() == "picMain" && widget->isVisible()) return widget;
  }
  return nullptr;
}

}  // namespace

// The logic gets the picture's size before the form loads, and the chart and position are taken
// from it afterwards. Without a visible map picture the size is not passed and the dialog is not
// moved.
void frmObsPointWindow::LoadForm() {
  QWidget* picture = MapPicture();
  if (picture != nullptr) {
    held.SetPictureTwips(platform::PixelsToTwips(picture->width(), picture->logicalDpiX()),
                         platform::PixelsToTwips(picture->height(), picture->logicalDpiY()));
  }
  FormWindow::LoadForm();
  ShowObservationChart(chart_, held.Chart());
  // The dialog's corner goes 200 twips right of and 500 below the point on the map.
  if (picture != nullptr && !held.ShowsList()) {
    // The logic's position is relative to the picture, so the picture's screen corner is added: at
    // 96 dpi, a corner at x = 100 and a left of 1500 twips give x = 200. Each axis uses its own
    // resolution.
    const QPoint corner = picture->mapToGlobal(QPoint(0, 0));
    move(corner.x() + Pixels(picture, held.LeftTwips()),
         corner.y() + platform::TwipsToPixels(held.TopTwips(), picture->logicalDpiY()));
  }
}

void frmObsPointWindow::Refresh() {
  FormWindow::Refresh();
  setWindowTitle(Q(held.Text("Caption")));
  const bool chart = held.ShowsChart();
  for (const char* name : {"Label1", "lblXaxis", "lblTime", "lblConc"}) {
    if (QWidget* w = findChild<QWidget*>(name)) w->setVisible(chart);
  }
  chart_->setVisible(chart);
  // Comes after the visibility changes, because hidden widgets do not count in the size hint. The
  // logic's height is a minimum: 300 pixels against a hint of 340 gives 340, while the width is
  // taken as it is.
  setFixedSize(platform::TwipsToPixels(held.WidthTwips(), logicalDpiX()),
               std::max(platform::TwipsToPixels(held.HeightTwips(), logicalDpiY()), sizeHint().height()));
}

// As in the point window, the holder base must come first so that the logic is built before
// FormWindow uses it.
frmObsConcentrationWindow::frmObsConcentrationWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  setObjectName("frmObsConcentration");
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  QGroupBox* coords = Frame("fraCoords");
  auto* grid = new QGridLayout(coords);
  grid->addWidget(Label("lblX"), 0, 0);
  grid->addWidget(Box("txtCoords0"), 0, 1);
  grid->addWidget(Label("lblY"), 1, 0);
  grid->addWidget(Box("txtCoords1"), 1, 1);
  left->addWidget(coords);
  left->addWidget(CloseButton("cmdOK"));
  left->addStretch();
  layout->addLayout(left);
  auto* right = new QVBoxLayout;
  right->addWidget(Label("Label1"));
  chart_ = NewObservationChartView(this);
  // Only places the legend; it remains hidden until a chart with legend entries is drawn.
  chart_->chart()->legend()->setAlignment(Qt::AlignRight);
  right->addWidget(chart_, 1);
  right->addWidget(Label("lblXaxis"));
  right->addWidget(Label("lblTime"));
  right->addWidget(Label("lblConc"));
  layout->addLayout(right, 1);
  resize(720, 360);
  new ChartReadOut(chart_, [this](double t, double c) {
    held.MouseOverChart(t, c);
    FormWindow::Refresh();
  });
}

void frmObsConcentrationWindow::LoadForm() {
  FormWindow::LoadForm();
  // The curves are drawn only here, after loading, since Refresh leaves the chart untouched.
  ShowObservationChart(chart_, held.Chart());
}

void frmObsConcentrationWindow::Refresh() { FormWindow::Refresh(); }

// Members are built in the order of their declaration, not of this list. The wizard takes the
// address of progress, so progress must stay declared before it.
CalibrationWindows::CalibrationWindows(State& st, QWidget* parent)
    : core(st),
      observations(st, parent),
      point(st, parent),
      concentration(st, parent),
      progress(st, parent),
      settings(st, parent),
      wizard(st, &progress, parent),
      range(st, parent),
      zoneBudget(st, parent),
      st_(st) {
  // The state keeps plain pointers to members of this object, which the destructor withdraws.
  st.windows.observations = &core;
  st.windows.rangeDialog = &range;
  MainMenuOperations& operations = st.forms.mainWindow.Operations;
  // Captures this object for its progress window, whereas the two grid operations below capture
  // nothing and work from the state they are given.
  operations.ExecutePelvane = [this](WorkspaceAreaState& s) { modPelvaneRun::ExecutePelvane(s, &progress); };
  operations.CreateObservedHeadsGrid = [](WorkspaceAreaState& s) { frmObservations::CreateObservedHeadsGrid(s); };
  operations.CreateHeadDiffGrid = [](WorkspaceAreaState& s) { frmObservations::CreateHeadDiffGrid(s); };
}

CalibrationWindows::~CalibrationWindows() {
  // Cleared only if it still points to this object, so a pointer set by someone else in the
  // meantime is kept.
  if (st_.windows.observations == &core) st_.windows.observations = nullptr;
  if (st_.windows.rangeDialog == &range) st_.windows.rangeDialog = nullptr;
  // This operation would use the destroyed progress window; the grid operations hold no reference
  // to this object and may remain.
  st_.forms.mainWindow.Operations.ExecutePelvane = nullptr;
}

// Each entry pairs a function that selects an item by index, null where there is nothing to
// select, with one that opens the window. They capture this object, so the registry must not call
// them after it is gone.
void CalibrationWindows::RegisterWith(ElementDialogRegistry& registry) {
  // The functions below hold a copy of this helper, because they are called after this method has
  // returned.
  const auto show = [](QDialog& window, bool modal) {
    if (modal) {
      window.exec();
    } else {
      window.show();
    }
  };
  registry.Register("frmObservations", {nullptr, [this, show](bool modal) { show(observations, modal); }});
  registry.Register("frmObsPoint", {[this](int index) { point.logic().SetThisObsPoint(index); },
                                    [this, show](bool modal) { show(point, modal); }});
  registry.Register("frmObsConcentration", {[this](int index) { concentration.logic().SetThisConcObsPoint(index); },
                                            [this, show](bool modal) { show(concentration, modal); }});
  // The modal flag is ignored here: the settings dialog always runs modally.
  registry.Register("frmPelvaneDialog", {nullptr, [this](bool) { settings.exec(); }});
  registry.Register("frmPelvaneWizard", {nullptr, [this](bool) { wizard.Run(); }});
  registry.Register("frmPelvaneCharts", {nullptr, [this](bool) {
                      // The window is loaded afresh at each opening.
                      frmPelvaneChartsWindow charts(st_, results, observations.parentWidget());
                      // Runs modally, so the local window lives until the user closes it. The
                      // results are a member and are still there at the next opening.
                      charts.exec();
                    }});
  registry.Register("frmObsZoneBudget", {[this](int index) { zoneBudget.logic().ThisZB(index); },
                                         [this](bool) { zoneBudget.exec(); }});
}

}  // namespace korvane
