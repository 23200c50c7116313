/*
 * Builds the Qt windows of the element dialogs as views over form objects that keep the values and
 * the rules. Each constructor lays out controls under the names the form uses, so the form can
 * fill, enable or hide them without knowing the widgets. Where a window has more to show than
 * named controls, it overrides Refresh, runs the base refresh first and then brings its own part
 * up to date: the schedule's grid, cell editor and chart, or the far field's angle line. The
 * layered windows also hand the form a level column to draw into.
 */
#include "editors/lines/ui/wellwindows.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#ifdef KORVANE_HAVE_QT_CHARTS
#include <QChart>
#include <QChartView>
#include <QLineSeries>
#include <QValueAxis>

#include "platform/ui/entrypoints.h"
#endif

namespace korvane {

namespace {

const QString kUnitsGlyph = QStringLiteral("u");
const QString kRangeGlyph = QStringLiteral("\u00b1");
const QString kMediaGlyph = QStringLiteral("DB");
// Widths that the forms give in twips are divided by this to get pixels: 450 twips become 30.
constexpr double kTwipsPerPixel = 15.0;

QString Q(const std::string& text) { return QString::fromStdString(text); }

// The well pictures: a casing with an arrow out of (extraction) or into (injection) the ground.
class WellPicture : public QWidget {
 public:
  // The coordinates in paintEvent are written for this fixed size of 40 by 48 pixels, so changing
  // one means changing the other.
  WellPicture(bool injection, QWidget* parent) : QWidget(parent), injection_(injection) { setFixedSize(40, 48); }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.fillRect(QRect(0, 20, width(), height() - 20), QColor(222, 200, 160));
    p.setPen(QPen(Qt::black, 2));
    p.drawLine(16, 8, 16, height());
    p.drawLine(24, 8, 24, height());
    p.setPen(QPen(injection_ ? QColor(0, 0, 200) : QColor(200, 0, 0), 2));
    // Widget y grows downwards: injection runs from 2 down to 40, into the ground that starts at
    // 20, and extraction runs the other way.
    const int from = injection_ ? 2 : 40, to = injection_ ? 40 : 2;
    p.drawLine(20, from, 20, to);
    // Both barbs start at the arrow's tip and lead back towards its tail. For injection the tip is
    // at 40 and the barbs end at 35; for extraction the tip is at 2 and they end at 7.
    const int dir = injection_ ? -1 : 1;
    p.drawLine(20, to, 16, to + 5 * dir);
    p.drawLine(20, to, 24, to + 5 * dir);
  }

 private:
  bool injection_;
};

// The direction indicator of the far field: a circle with a line from its centre towards the
// flow direction (the line's value holds the angle in hundredths of a degree).
class AngleIndicator : public QWidget {
 public:
  explicit AngleIndicator(QWidget* parent) : QWidget(parent) { setFixedSize(56, 56); }
  // Takes radians counted counterclockwise from the right, as paintEvent draws them; a caller
  // holding degrees has to convert first.
  void SetAngle(double radians) {
    angle_ = radians;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF c(width() / 2.0, height() / 2.0);
    // Three pixels are left free around the circle so that the pen is not cut off: the 56 pixel
    // widget gives a radius of 25.
    const double r = width() / 2.0 - 3.0;
    p.setPen(QPen(Qt::black, 1));
    p.drawEllipse(c, r, r);
    p.setPen(QPen(QColor(0, 0, 200), 2));
    // The sine is subtracted because y grows downwards. An angle of a quarter turn ends the line
    // at (28, 3), straight above the centre (28, 28).
    p.drawLine(c, QPointF(c.x() + r * std::cos(angle_), c.y() - r * std::sin(angle_)));
  }

 private:
  double angle_ = 0.0;
};

}  // namespace

// The chart of the schedule's rate over time.
#ifdef KORVANE_HAVE_QT_CHARTS
class ScheduleChart : public QChartView {
 public:
  // The view is made on its own chart: a chart set later would leave the view's first one to
  // its caller.
  explicit ScheduleChart(QWidget* parent) : QChartView(new QChart, parent) {
    QChart* chart = this->chart();
    chart->legend()->hide();
    // The series and both axes are children of the chart, which the view owns, so the pointers
    // kept here need no delete.
    series_ = new QLineSeries(chart);
    chart->addSeries(series_);
    axisX_ = new QValueAxis(chart);
    axisY_ = new QValueAxis(chart);
    axisX_->setTitleText("Time");
    chart->addAxis(axisX_, Qt::AlignBottom);
    chart->addAxis(axisY_, Qt::AlignLeft);
    // A series can be attached to an axis only when both already belong to the chart, so these
    // calls come after addSeries and addAxis.
    series_->attachAxis(axisX_);
    series_->attachAxis(axisY_);
    setRenderHint(QPainter::Antialiasing);
    setMinimumSize(320, 220);
  }
  // The samples: each row's label (its time) and rate.
  void Show(const std::vector<std::string>& labels, const std::vector<double>& values, const std::string& title) {
    QList<QPointF> points;
    // Starting low and high at zero keeps the zero line inside the rate axis, even when the rates
    // are all positive or all negative.
    double low = 0.0, high = 0.0, last = 0.0;
    for (std::size_t k = 0; k < values.size(); ++k) {
      // The time comes back out of the label's text, and text that is no number counts as 0. The
      // labels are indexed by the count of values, so there must be at least as many of them.
      const double t = QString::fromStdString(labels[k]).toDouble();
      points.append({t, values[k]});
      low = std::min(low, values[k]);
      high = std::max(high, values[k]);
      last = t;
    }
    series_->replace(points);
    // The last sample's time ends the axis, which expects times in rising order. The tiny lower
    // bound keeps the range from being empty when there are no samples or the last time is zero.
    axisX_->setRange(0.0, std::max(last, 1e-9));
    // A tenth of the highest rate is added as headroom: rates up to 200 give an axis to 220. If
    // all rates are zero the axis runs from 0 to 1 instead of having no height.
    axisY_->setRange(low, high > low ? high * 1.1 : low + 1.0);
    axisY_->setTitleText(Q(title));
  }

 private:
  QLineSeries* series_;
  QValueAxis* axisX_;
  QValueAxis* axisY_;
};
#else
// The chart for builds without Qt Charts, painted by hand. It offers the same Show, so the
// schedule window needs no second code path. Samples are spaced evenly by their index here; the
// labels serve only as text at the two ends.
class ScheduleChart : public QWidget {
 public:
  explicit ScheduleChart(QWidget* parent) : QWidget(parent) { setMinimumSize(320, 220); }
  void Show(const std::vector<std::string>& labels, const std::vector<double>& values, const std::string& title) {
    // Copies are kept because painting happens later, whenever Qt sends a paint event, and the
    // caller's vectors may have changed by then.
    labels_ = labels;
    values_ = values;
    title_ = title;
    update();
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    // Without samples there is no smallest or largest element to dereference and no first or last
    // label, so only the white background is drawn.
    if (values_.empty()) return;
    const double low = std::min(0.0, *std::min_element(values_.begin(), values_.end()));
    double high = std::max(0.0, *std::max_element(values_.begin(), values_.end()));
    // If every rate is zero both limits are zero; the extra 1 keeps the height calculation below
    // from dividing by zero.
    if (high <= low) high = low + 1.0;
    // The margins hold the texts: 50 pixels on the left, 10 on the right, 20 above for the title
    // and 30 below for the times.
    const QRectF plot(50, 20, width() - 60, height() - 50);
    p.drawRect(plot);
    p.drawText(QPointF(4, 14), Q(title_));
    p.drawText(QPointF(plot.left(), height() - 8), Q(labels_.front()));
    p.drawText(QPointF(plot.right() - 24, height() - 8), Q(labels_.back()));
    p.setPen(QPen(QColor(0, 0, 200), 2));
    // Maps sample k to a point in the plot. Heights count up from the bottom edge: with limits 0
    // and 200, a rate of 50 lies a quarter of the way up.
    const auto at = [&](std::size_t k) {
      return QPointF(plot.left() + plot.width() * static_cast<double>(k) / static_cast<double>(values_.size()),
                     plot.bottom() - plot.height() * (values_[k] - low) / (high - low));
    };
    // Starting at 1 joins each sample to the one before it; a single sample draws no line.
    for (std::size_t k = 1; k < values_.size(); ++k) p.drawLine(at(k - 1), at(k));
  }

 private:
  std::vector<std::string> labels_;
  std::vector<double> values_;
  std::string title_;
};
#endif

// The well.

frmElemWellWindow::frmElemWellWindow(State& st, QWidget* parent, const LevelColumnMaker& makeColumn)
    : FormHolder(st), FormWindow(held, parent) {
  auto* outer = new QHBoxLayout(this);
  auto* layout = new QVBoxLayout;
  outer->addLayout(layout);
  QGroupBox* name = Frame("fraName");
  (new QHBoxLayout(name))->addWidget(Box("txtName"));
  layout->addWidget(name);
  QGroupBox* geom = Frame("fraGeom");
  auto* g = new QGridLayout(geom);
  g->addWidget(Label("lblWellType0"), 0, 0);
  g->addWidget(Box("txtInfo0"), 0, 1);
  g->addWidget(Label("lblWellType1"), 1, 0);
  g->addWidget(Box("txtInfo1"), 1, 1);
  layout->addWidget(geom);
  QGroupBox* props = Frame("fraProperties");
  auto* pg = new QGridLayout(props);
  // Qt makes radio buttons exclusive among siblings of one parent. The three kinds therefore get a
  // box of their own, apart from the two direction options in Frame1.
  auto* kinds = new QGroupBox(props);
  auto* kl = new QVBoxLayout(kinds);
  // The digit in the name is the kind's value: the form reads it back from the last character when
  // an option is clicked, so the numbering must not change.
  for (int i = 0; i < 3; ++i) kl->addWidget(Option("optWell" + std::to_string(i)));
  pg->addWidget(kinds, 0, 0, 1, 4);
  pg->addWidget(Label("lblWellType7"), 1, 0);
  pg->addWidget(Box("txtWellDis"), 1, 1);
  pg->addWidget(Picture("picUC2", kUnitsGlyph), 1, 2);
  pg->addWidget(Picture("picSchedule", QStringLiteral("\u23f2")), 1, 3);
  pg->addWidget(Label("lblWellType2"), 2, 0);
  pg->addWidget(Box("txtInfo2"), 2, 1);
  QGroupBox* direction = Frame("Frame1");
  auto* dl = new QGridLayout(direction);
  dl->addWidget(Option("optInject0"), 0, 0);
  dl->addWidget(Option("optInject1"), 1, 0);
  // Both pictures have a place in the layout, but the form's ShowInjection makes just one of them
  // visible at a time.
  dl->addWidget(Track("picWell0", new WellPicture(false, direction)), 0, 1, 2, 1);
  dl->addWidget(Track("picWell1", new WellPicture(true, direction)), 0, 2, 2, 1);
  pg->addWidget(direction, 3, 0, 1, 3);
  pg->addWidget(Button("cmdAssignConc"), 3, 3);
  pg->addWidget(Check("chkCaptureZone"), 4, 0, 1, 4);
  layout->addWidget(props);
  auto* flags = new QHBoxLayout;
  flags->addWidget(Check("chkLabel"));
  flags->addWidget(Check("chkDisable"));
  flags->addStretch();
  flags->addWidget(CloseButton("cmdWlOK"));
  layout->addLayout(flags);
  QGroupBox* hints = Frame("frameWellHints");
  (new QVBoxLayout(hints))->addWidget(Hint("lblHints", 320));
  layout->addWidget(hints);
  auto* right = new QVBoxLayout;
  // The maker supplies two things: a widget for this layout and the slice interface the form talks
  // to. Both must stay together in column_, since the form draws through the slice what the user
  // sees in the widget.
  column_ = makeColumn(this);
  Track("MLSlice1", column_.widget);
  right->addWidget(Hint("lblMLInstructions", 140));
  right->addWidget(column_.widget, 1);
  outer->addLayout(right);
  // Until the form has its slice, ShowWellScreens returns without drawing the layers.
  held.SetLevelColumn(column_.slice);
  findChild<QPushButton*>("cmdAssignConc")->setText("Conc.");
}

void frmElemWellWindow::Refresh() {
  FormWindow::Refresh();
  // The form gives this button a tip but no caption, so its text is set again after the base
  // refresh.
  if (auto* conc = findChild<QPushButton*>("cmdAssignConc")) conc->setText("Conc.");
}

// The pumping schedule.

frmScheduleWindow::frmScheduleWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  QGroupBox* name = Frame("Frame1");
  (new QHBoxLayout(name))->addWidget(Box("Text2"));
  left->addWidget(name);
  auto* rate = new QHBoxLayout;
  rate->addWidget(Label("Label1"));
  rate->addWidget(Box("Text1"));
  left->addLayout(rate);
  QGroupBox* frame = Frame("Frame2");
  auto* fl = new QVBoxLayout(frame);
  grid_ = new QTableWidget(frame);
  grid_->setObjectName("grdSchedule");
  grid_->verticalHeader()->hide();
  // The table's own editing is off. Typing goes through the single text box editor_, which Refresh
  // lays over the selected cell, so that each change passes through the form.
  grid_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  fl->addWidget(grid_);
  editor_ = Box("txtTimeGrid");
  // As a child of the viewport the box uses the same coordinates as visualRect and can take a
  // cell's rectangle unchanged.
  editor_->setParent(grid_->viewport());
  fl->addWidget(Button("cmdAddTime"));
  fl->addWidget(Button("cmdRemoveTime"));
  fl->addWidget(Button("cmdImportSchedule"));
  left->addWidget(frame);
  auto* ok = new QHBoxLayout;
  ok->addStretch();
  ok->addWidget(CloseButton("cmdOK"));
  left->addLayout(ok);
  layout->addLayout(left);
  chart_ = new ScheduleChart(this);
  chart_->setObjectName("chrtSchedule");
  layout->addWidget(chart_, 1);
  // When no cell is current Qt passes row -1, which becomes 0 here and is turned down by
  // SelectCell.
  platform::ConnectEntry(grid_, &QTableWidget::currentCellChanged, this, [this](int row, int col, int, int) {
    // Row r of the widget shows period r + 1 (the header row is the widget's header).
    held.SelectCell(row + 1, col);
    AfterEvent();
  });
}

void frmScheduleWindow::Refresh() {
  FormWindow::Refresh();
  const auto& rows = held.Grid();
  // Changing the row count can move the current cell. With signals blocked, that does not run
  // SelectCell and AfterEvent in the middle of the refresh.
  const QSignalBlocker block(grid_);
  if (!rows.empty()) {
    // Row 0 of the form's grid holds the headings and becomes the table's header, so the table has
    // one row fewer: a form grid of 5 rows gives 4 periods.
    grid_->setColumnCount(3);
    QStringList header;
    for (const std::string& h : rows[0]) header << Q(h);
    grid_->setHorizontalHeaderLabels(header);
    grid_->setRowCount(static_cast<int>(rows.size()) - 1);
    for (std::size_t r = 1; r < rows.size(); ++r)
      for (int c = 0; c < 3; ++c) {
        // Existing items are reused and only their text changes. New ones are made for cells that
        // have none yet, and setItem hands them to the table to own.
        auto* item = grid_->item(static_cast<int>(r) - 1, c);
        if (item == nullptr) {
          item = new QTableWidgetItem;
          grid_->setItem(static_cast<int>(r) - 1, c, item);
        }
        item->setText(Q(rows[r][static_cast<std::size_t>(c)]));
        item->setTextAlignment(Qt::AlignLeft | Qt::AlignVCenter);
      }
    // The columns take their texts; from twelve periods the grid widens by the scroll bar
    // (2570 and 2820 twips in the dialog's design).
    grid_->resizeColumnsToContents();
    // The narrow ID column keeps at least 30 pixels (450 twips), whatever its texts need.
    grid_->setColumnWidth(0, std::max(grid_->columnWidth(0), static_cast<int>(450 / kTwipsPerPixel)));
    int width = 4;
    for (int c = 0; c < 3; ++c) width += grid_->columnWidth(c);
    // The difference of 250 twips is 16.67 pixels, cut to 16.
    const int scrollBar = static_cast<int>((2820 - 2570) / kTwipsPerPixel);
    // The width is fixed to the sum of the columns, so it has to be worked out again at each
    // refresh, after the columns have taken their texts.
    grid_->setFixedWidth(width + (held.GridWidth() > 2570 ? scrollBar : 0));
  }
  // This has to follow the column sizing, because the cell's rectangle depends on it. The form
  // counts periods from 1 and the table from 0, hence Row() - 1.
  if (editor_->isVisible()) {
    const QRect cell = grid_->visualRect(grid_->model()->index(held.Row() - 1, held.Col()));
    editor_->setGeometry(cell);
    editor_->raise();
  }
  // Runs even if the grid is empty, so that the chart also drops samples that no longer exist.
  chart_->Show(held.ChartLabels(), held.ChartValues(), held.ChartValueTitle());
}

// The horizontal well.

frmElemHorWellWindow::frmElemHorWellWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NodeFrame());
  QGroupBox* props = Frame("fraProperties");
  auto* pg = new QGridLayout(props);
  pg->addWidget(Label("lblPump"), 0, 0);
  pg->addWidget(Box("txtPump"), 0, 1);
  pg->addWidget(Picture("picUC0", kUnitsGlyph), 0, 2);
  pg->addWidget(Label("lblLayer"), 1, 0);
  auto* level = new QHBoxLayout;
  // The box between the arrows is disabled by the form, so the layer changes only through the two
  // buttons. The form hides all three when the aquifer has a single layer.
  level->addWidget(Button("cmdPrevAquifer"));
  level->addWidget(Box("txtLevel"));
  level->addWidget(Button("cmdNextAquifer"));
  pg->addLayout(level, 1, 1, 1, 2);
  layout->addWidget(props);
  QGroupBox* casing = Frame("fraCasing");
  auto* cg = new QGridLayout(casing);
  cg->addWidget(Label("lblCond"), 0, 0);
  cg->addWidget(Box("txtCond"), 0, 1);
  cg->addWidget(Picture("picUC1", kUnitsGlyph), 0, 2);
  cg->addWidget(Label("lblThick"), 1, 0);
  cg->addWidget(Box("txtThick"), 1, 1);
  cg->addWidget(Picture("picUC2", kUnitsGlyph), 1, 2);
  layout->addWidget(casing);
  QGroupBox* name = Frame("fraName");
  (new QHBoxLayout(name))->addWidget(Box("txtName"));
  layout->addWidget(name);
  auto* flags = new QHBoxLayout;
  flags->addWidget(Check("chkLabel"));
  flags->addWidget(Check("chkDisable"));
  // In this window the concentration control is a small picture marked C, unlike the push button
  // of the well window; the name is the same, and the form handles its click.
  flags->addWidget(Picture("cmdAssignConc", QStringLiteral("C")));
  flags->addStretch();
  flags->addWidget(Button("cmdAdvanced"));
  flags->addWidget(CloseButton("cmdOK"));
  layout->addLayout(flags);
  QGroupBox* hint = Frame("FraHint");
  (new QVBoxLayout(hint))->addWidget(Hint("lblHint"));
  layout->addWidget(hint);
}

// The aquifer.

frmElemAquiferWindow::frmElemAquiferWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* props = Frame("fraProperties");
  auto* g = new QGridLayout(props);
  // The boxes have no common numbering, so their names are listed in row order; the labels and
  // unit pictures beside them are numbered 0 to 2.
  const char* boxes[] = {"txtAqBaseElev", "txtaqThick", "txtAqCond"};
  for (int i = 0; i < 3; ++i) {
    g->addWidget(Label("lblBaseElev" + std::to_string(i)), i, 0);
    g->addWidget(Box(boxes[i]), i, 1);
    g->addWidget(Picture("picUC" + std::to_string(i), kUnitsGlyph), i, 2);
  }
  g->addWidget(Picture("picGMDB", kMediaGlyph), 2, 3);
  g->addWidget(Picture("picPelvane", kRangeGlyph), 2, 4);
  g->addWidget(Label("lblAqPoros"), 3, 0);
  g->addWidget(Box("txtAqPoro"), 3, 1);
  // Like the well kinds, these two options sit in a box of their own so that they exclude only
  // each other.
  auto* sat = new QGroupBox(props);
  auto* sl = new QGridLayout(sat);
  sl->addWidget(Label("lblAvgSatThick"), 0, 0, 1, 2);
  sl->addWidget(Option("optAvgSatThick0"), 1, 0, 1, 2);
  sl->addWidget(Option("optAvgSatThick1"), 2, 0);
  sl->addWidget(Box("txtAvgSatThick"), 2, 1);
  g->addWidget(sat, 4, 0, 1, 5);
  g->addWidget(Check("chkCoastal"), 5, 0, 1, 2);
  g->addWidget(Button("cmdCoastal"), 5, 2, 1, 3);
  g->addWidget(Check("chkVerticalFlow"), 6, 0, 1, 5);
  layout->addWidget(props);
  QGroupBox* hints = Frame("fmAq");
  (new QVBoxLayout(hints))->addWidget(Hint("Label1", 320));
  layout->addWidget(hints);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  // An ordinary button with its own handler, because OK may be refused: if the form's OK returns
  // false, the dialog stays open with its entries.
  auto* ok = Button("cmdOK");
  ok->setDefault(true);
  // OK's checks first; the close checks then run on closing.
  platform::ConnectEntry(ok, &QPushButton::clicked, this, [this] {
    if (held.OK()) accept();
  });
  buttons->addWidget(ok);
  layout->addLayout(buttons);
}

// The layered aquifer.

frmElemMLAquiferWindow::frmElemMLAquiferWindow(State& st, QWidget* parent, const LevelColumnMaker& makeColumn)
    : FormHolder(st), FormWindow(held, parent) {
  auto* outer = new QHBoxLayout(this);
  auto* layout = new QVBoxLayout;
  outer->addLayout(layout);
  QGroupBox* system = Frame("Frame2");
  auto* sg = new QGridLayout(system);
  sg->addWidget(Label("Label2"), 0, 0);
  sg->addWidget(Box("txtNumLayers"), 0, 1);
  sg->addWidget(Label("lblBaseElev"), 1, 0);
  sg->addWidget(Box("txtBase"), 1, 1);
  sg->addWidget(Picture("picUC4", kUnitsGlyph), 1, 2);
  sg->addWidget(Label("lblTotalThick"), 2, 0);
  sg->addWidget(Box("txtTotalThickness"), 2, 1);
  sg->addWidget(Label("lblEffectiveK"), 3, 0);
  sg->addWidget(Box("txtTransmissivity"), 3, 1);
  sg->addWidget(Label("lblStorage"), 4, 0);
  sg->addWidget(Box("txtStorage"), 4, 1);
  layout->addWidget(system);
  QGroupBox* level = Frame("Frame1");
  auto* lg = new QGridLayout(level);
  auto* nav = new QHBoxLayout;
  nav->addWidget(Button("cmdPrevAquifer"));
  nav->addWidget(Box("txtLevel"));
  nav->addWidget(Button("cmdNextAquifer"));
  lg->addLayout(nav, 0, 0, 1, 4);
  QGroupBox* name = Frame("fraName");
  (new QHBoxLayout(name))->addWidget(Box("txtName"));
  lg->addWidget(name, 1, 0, 1, 4);
  lg->addWidget(Label("lblAquitard1"), 2, 0, 1, 4);
  lg->addWidget(Label("lblCond"), 3, 0);
  lg->addWidget(Box("txtCond"), 3, 1);
  lg->addWidget(Picture("picUC0", kUnitsGlyph), 3, 2);
  lg->addWidget(Picture("picPMDB0", kMediaGlyph), 3, 3);
  lg->addWidget(Label("lblThick"), 4, 0);
  lg->addWidget(Box("txtThick"), 4, 1);
  lg->addWidget(Picture("picUC2", kUnitsGlyph), 4, 2);
  lg->addWidget(Label("lblPoro0"), 5, 0);
  lg->addWidget(Box("txtPoro0"), 5, 1);
  lg->addWidget(Label("lblAquitard0"), 6, 0, 1, 4);
  lg->addWidget(Label("lblKv"), 7, 0);
  lg->addWidget(Box("txtKv"), 7, 1);
  lg->addWidget(Picture("picUC1", kUnitsGlyph), 7, 2);
  lg->addWidget(Picture("picPMDB1", kMediaGlyph), 7, 3);
  lg->addWidget(Label("lblAqthick"), 8, 0);
  lg->addWidget(Box("txtaqThick"), 8, 1);
  lg->addWidget(Picture("picUC3", kUnitsGlyph), 8, 2);
  lg->addWidget(Label("lblPoro1"), 9, 0);
  lg->addWidget(Box("txtPoro1"), 9, 1);
  lg->addWidget(Label("lblResistance"), 10, 0);
  lg->addWidget(Box("txtResistance"), 10, 1);
  layout->addWidget(level);
  auto* layers = new QHBoxLayout;
  layers->addWidget(Button("cmdAddLayer"));
  layers->addWidget(Button("cmdRemoveLayer"));
  layers->addWidget(Picture("picPelvane", kRangeGlyph));
  layout->addLayout(layers);
  auto* checks = new QGridLayout;
  checks->addWidget(Check("chkCoastal"), 0, 0);
  checks->addWidget(Button("cmdCoastal"), 0, 1);
  checks->addWidget(Check("chkUnconfinedTop"), 1, 0);
  checks->addWidget(Check("Check1"), 1, 1);
  layout->addLayout(checks);
  auto* ok = new QHBoxLayout;
  ok->addStretch();
  ok->addWidget(CloseButton("cmdOK"));
  layout->addLayout(ok);
  column_ = makeColumn(this);
  // The column never gets narrower than 220 pixels, and its stretch of 1 gives it the extra width
  // when the window grows.
  column_.widget->setMinimumWidth(220);
  Track("MLSlice1", column_.widget);
  outer->addWidget(column_.widget, 1);
  held.SetLevelColumn(column_.slice);
}

// Refreshes the whole window, so that whatever the form changed in response to one control also
// reaches the others.
void frmElemMLAquiferWindow::AfterEvent() { Refresh(); }

// The far field.

frmElemFarFieldWindow::frmElemFarFieldWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* condition = Frame("frameFFCondition");
  auto* cl = new QHBoxLayout(condition);
  cl->addWidget(Option("optRefPt0"));
  cl->addWidget(Option("optRefPt1"));
  layout->addWidget(condition);
  QGroupBox* point = Frame("Frame1");
  auto* pg = new QGridLayout(point);
  pg->addWidget(Label("lblRefPt"), 0, 0, 1, 3);
  for (int i = 0; i < 3; ++i) {
    pg->addWidget(Label("lblRefPtInfo" + std::to_string(i)), 1, i);
    pg->addWidget(Box("txtRefPt" + std::to_string(i)), 2, i);
  }
  pg->addWidget(Check("chkPlaceFar"), 3, 0);
  pg->addWidget(Button("cmdPlaceFar"), 3, 1);
  pg->addWidget(Button("cmdDigitizePt"), 3, 2);
  layout->addWidget(point);
  QGroupBox* flow = Frame("frameUnifFlow");
  auto* fg = new QGridLayout(flow);
  fg->addWidget(Option("optGradient0"), 0, 0);
  fg->addWidget(Option("optGradient1"), 1, 0);
  fg->addWidget(Label("lblUnif0"), 0, 1);
  fg->addWidget(Box("txtUnif0"), 0, 2);
  fg->addWidget(Picture("picUC", kUnitsGlyph), 0, 3);
  fg->addWidget(Label("lblUnif1"), 1, 1);
  fg->addWidget(Box("txtUnif1"), 1, 2);
  // Tracked under the form's name for it, but kept as a pointer too, because the angle is set
  // through SetAngle and not as a control's value.
  indicator_ = Track("shpAngle", new AngleIndicator(flow));
  fg->addWidget(indicator_, 0, 4, 2, 1);
  layout->addWidget(flow);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button("cmdAdvanced"));
  buttons->addStretch();
  auto* ok = Button("cmdOK");
  ok->setDefault(true);
  // The form's OK cannot hold the dialog open here: accept follows it in every case.
  platform::ConnectEntry(ok, &QPushButton::clicked, this, [this] {
    held.OK();
    accept();
  });
  buttons->addWidget(ok);
  layout->addLayout(buttons);
  QGroupBox* hints = Frame("frameFrFldHints");
  (new QVBoxLayout(hints))->addWidget(Hint("lblHint", 380));
  layout->addWidget(hints);
}

void frmElemFarFieldWindow::Refresh() {
  FormWindow::Refresh();
  // The cast holds because the constructor stores nothing but an AngleIndicator here. Hundredths
  // of a degree become radians: 9000 gives a quarter turn, which points straight up.
  static_cast<AngleIndicator*>(indicator_)->SetAngle(held.Control("lnAngle").value * 3.14159265359 / 18000.0);
  // Advanced shows or hides the hints: the window takes the size of what it shows then (and when
  // it opens again compact), never at another click.
  if (held.Height() != shownHeight_) {
    shownHeight_ = held.Height();
    adjustSize();
  }
}

void frmElemFarFieldWindow::AfterEvent() {
  // The window is brought in line with the form before it is hidden, so it does not show old
  // values when it comes back.
  Refresh();
  // While the point is digitised on the map the dialog is hidden; the map shows it again.
  if (held.TakeDigitizeRequest()) done(QDialog::Rejected);
}

}  // namespace korvane
