/*
 * Builds the borehole window's controls and keeps them in step with the form logic in held. The
 * constructor lays out the location, name and measurement frames, a drilling log of numbered rows,
 * the stratum's properties and a level column, which it hands to the logic. Refresh lets the base
 * class update the controls and then moves the highlight to the selected row. A mouse press or
 * release on the column passes through eventFilter, which queues a Refresh for after the column
 * has dealt with the event.
 */
#include "xsection/ui/frmObsBoreholeWindow.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include "xsection/ui/MLSlice.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Row controls are named by base and index: txtDepth with i = 3 gives txtDepth3.
std::string Name(const char* base, int i) { return base + std::to_string(i); }

// Twips of the design at 15 to the pixel: rows 360 twips apart, the first 600 from the frame's top.
constexpr int kRowPixels = 24;
constexpr int kFirstRowPixels = 40;

}  // namespace

// FormHolder is the first base, so held is already built when FormWindow receives it.
frmObsBoreholeWindow::frmObsBoreholeWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  QGroupBox* location = Frame("fraLocation");
  auto* ll = new QGridLayout(location);
  ll->addWidget(Label("lblWellType0"), 0, 0);
  ll->addWidget(Box("txtInfo0"), 0, 1);
  ll->addWidget(Label("lblWellType1"), 0, 2);
  ll->addWidget(Box("txtInfo1"), 0, 3);
  left->addWidget(location);
  QGroupBox* name = Frame("fraName");
  (new QHBoxLayout(name))->addWidget(Box("txtName"));
  left->addWidget(name);
  QGroupBox* measurements = Frame("fraMeasurements");
  auto* mg = new QGridLayout(measurements);
  mg->addWidget(Option("optDepth0"), 0, 0, 1, 3);
  mg->addWidget(Option("optDepth1"), 1, 0, 1, 3);
  mg->addWidget(Label("lblSurfElev"), 2, 0);
  mg->addWidget(Box("txtSurfaceElev"), 2, 1);
  mg->addWidget(Picture("picDEM", "DEM"), 2, 2);
  left->addWidget(measurements);

  // The drilling log: rows at fixed places, the highlight behind the selected one.
  QGroupBox* log = Frame("fraLog");
  log_ = log;
  // The rows are placed by hand and not by a layout, so the frame can't work out its own height
  // and is given one: 40 pixels above the rows, 24 for each row and 40 below.
  log->setMinimumSize(300, kFirstRowPixels + kRowPixels * frmObsBorehole::kLogRows + 40);
  highlight_ = Track("Shape1", new QWidget(log));
  highlight_->setAutoFillBackground(true);
  QPalette shade = highlight_->palette();
  shade.setColor(QPalette::Window, QColor(200, 150, 200));
  highlight_->setPalette(shade);
  QLabel* stratum = Label("Label20");
  // setParent moves a widget to (0, 0) of its new parent, so the geometry has to be set after it;
  // the same holds for the row controls.
  stratum->setParent(log);
  stratum->setGeometry(10, 20, 140, 18);
  QLabel* bottom = Label("Label21");
  bottom->setParent(log);
  bottom->setGeometry(160, 20, 130, 18);
  for (int i = 0; i < frmObsBorehole::kLogRows; ++i) {
    // Row 2 starts at 40 + 24 * 2 = 88.
    const int y = kFirstRowPixels + kRowPixels * i;
    QLineEdit* formation = Box(Name("txtFormation", i));
    formation->setParent(log);
    formation->setGeometry(10, y, 140, 20);
    QLineEdit* depth = Box(Name("txtDepth", i));
    depth->setParent(log);
    depth->setGeometry(160, y, 90, 20);
    QToolButton* media = Picture(Name("picGMDB", i), "DB");
    media->setParent(log);
    media->setGeometry(256, y, 32, 20);
  }
  auto* strata = new QHBoxLayout;
  strata->addWidget(Button("cmdAddStratum"));
  strata->addWidget(Button("cmdRemoveStratum"));
  left->addWidget(log);
  left->addLayout(strata);
  outer->addLayout(left);

  auto* middle = new QVBoxLayout;
  QGroupBox* properties = Frame("fraStratum");
  auto* pg = new QGridLayout(properties);
  pg->addWidget(Box("txtLevel"), 0, 0, 1, 2);
  QGroupBox* formation = Frame("fraFormation");
  (new QHBoxLayout(formation))->addWidget(Box("txtLevelName"));
  pg->addWidget(formation, 1, 0, 1, 2);
  pg->addWidget(Label("lblCond0"), 2, 0);
  pg->addWidget(Box("txtCond0"), 2, 1);

  pg->addWidget(Label("lblCond1"), 3, 0);
  pg->addWidget(Box("txtCond1"), 3, 1);
  pg->addWidget(Label("lblPoro"), 4, 0);
  pg->addWidget(Box("txtPoro"), 4, 1);
  pg->addWidget(Label("lblThick"), 5, 0);
  pg->addWidget(Box("txtThick"), 5, 1);
  auto* steps = new QHBoxLayout;
  steps->addWidget(Button("cmdPrevAquifer"));
  steps->addWidget(Button("cmdNextAquifer"));
  pg->addLayout(steps, 6, 0, 1, 2);
  for (const char* box : {"txtCond0", "txtCond1", "txtPoro", "txtThick"})
    if (auto* b = findChild<QLineEdit*>(box)) b->setMinimumWidth(110);
  middle->addWidget(properties);
  middle->addStretch();
  auto* closing = new QHBoxLayout;
  closing->addWidget(Check("chkLabel"));
  closing->addStretch();
  closing->addWidget(CloseButton("cmdOK"));
  middle->addLayout(closing);
  outer->addLayout(middle);

  column_ = new MLSlice(this);
  column_->setMinimumWidth(150);
  Track("MLSliceAq", column_);
  outer->addWidget(column_, 1);
  held.SetLevelColumn(column_);
  // The column's press and release reach the form, which changes the boxes: show them.
  column_->installEventFilter(this);
}

void frmObsBoreholeWindow::Refresh() {
  FormWindow::Refresh();
  // The bar starts 2 pixels above the 20-pixel boxes and ends 2 below them: for row 2 it runs from
  // 86 to 110, round boxes at 88 to 108.
  highlight_->setGeometry(6, kFirstRowPixels - 2 + kRowPixels * held.SelectedStratum(), log_->width() - 12, 24);
  highlight_->lower();
}

}  // namespace korvane

namespace korvane {

bool frmObsBoreholeWindow::eventFilter(QObject* watched, QEvent* event) {
  // The filter sees the event before the column does, so a refresh made here would show the state
  // before the press. The zero timer runs it once control is back in the event loop, and having
  // this window as its context drops it if the window is destroyed first.
  if (watched == column_ && (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease))
    QTimer::singleShot(0, this, [this, watched] {
      platform::RunEntry(this, watched, "Click", platform::EntryKind::Action, [this] { Refresh(); });
    });
  return FormWindow::eventFilter(watched, event);
}

}  // namespace korvane
