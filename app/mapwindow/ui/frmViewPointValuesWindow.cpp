/*
 * Puts the point value viewer's state on Qt widgets. The constructor builds a frame with one text
 * box and one unit label per row, and Changed copies the texts, units and list choices that the
 * base class holds into those widgets. User actions travel the other way: list choices, the
 * button, mouse moves and presses call the base class's handlers through the platform entry
 * functions. Positions held in twips become pixels at 15 to one.
 */
#include "mapwindow/ui/frmViewPointValuesWindow.h"

#include <QComboBox>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>

#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

constexpr int kTwipsPerPixel = 15;
// Integer division drops the fraction: 100 twips give 6 pixels, and -20 give -1.
int Px(int twips) { return twips / kTwipsPerPixel; }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// The direction indicator: a line from its fixed start to the end the viewer computes.
class DirectionLine : public QWidget {
 public:
  DirectionLine(const frmViewPointValues& viewer, QWidget* parent) : QWidget(parent), viewer_(viewer) {
    setObjectName("lnRotate");
    // The line widget lies over the top left of the frame, so without this attribute it would take
    // the mouse events meant for the widgets under it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setPen(QPen(Qt::black, 2));
    // Dividing by a double keeps part pixels, so 100 twips become 6.67, not the 6 that Px would
    // give.
    const QPointF a(viewer_.lineX1 / double(kTwipsPerPixel), viewer_.lineY1 / double(kTwipsPerPixel));
    const QPointF b(viewer_.lineX2 / double(kTwipsPerPixel), viewer_.lineY2 / double(kTwipsPerPixel));
    if (a == b) p.drawPoint(a);
    else p.drawLine(a, b);
  }

 private:
  const frmViewPointValues& viewer_;
};

}  // namespace

frmViewPointValuesWindow::frmViewPointValuesWindow(ModelState& st, GraphicsWindow& map, QWidget* anchor)
    : QWidget(anchor, Qt::Tool), frmViewPointValues(st, map), anchor_(anchor) {
  setObjectName("frmViewPointValues");
  setWindowTitle("Point Values");
  frame_ = new QWidget(this);
  frame_->setObjectName("Frame1");
  frame_->setMouseTracking(true);
  // The frame covers the window, so the mouse events arrive there; the filter hands them to this
  // window.
  frame_->installEventFilter(this);
  line_ = new DirectionLine(*this, this);
  line_->setGeometry(0, 0, 48, 48);
  const char* labels[] = {"X:", "Y:", "Head:", "Leakage: ", "Elevation: "};
  select1_ = new QComboBox(frame_);
  select1_->setObjectName("cmbSelect1");
  select2_ = new QComboBox(frame_);
  select2_->setObjectName("cmbSelect2");
  for (int i = 0; i < kRows; ++i) {
    const int top = 4 + i * 22;
    // Rows 0 to 4 have fixed captions; rows 5 and 6 put a list in the caption's place.
    if (i < 5) {
      auto* label = new QLabel(labels[i], frame_);
      label->setGeometry(52, top, 60, 20);
    } else {
      (i == 5 ? select1_ : select2_)->setGeometry(4, top, 108, 20);
    }
    auto* row = new QLineEdit(frame_);
    row->setObjectName(QString("txtInfo(%1)").arg(i));
    row->setReadOnly(true);
    row->setGeometry(114, top, 80, 20);
    rows_[static_cast<std::size_t>(i)] = row;
    auto* unit = new QLabel(frame_);
    unit->setObjectName(QString("lblUnits(%1)").arg(i));
    unit->setGeometry(196, top, 50, 20);
    units_[static_cast<std::size_t>(i)] = unit;
  }
  location_ = new QPushButton("Enter X,Y", frame_);
  location_->setObjectName("cmdSpecifyLocation");
  location_->setGeometry(4, 4 + kRows * 22, 80, 22);
  frame_->setGeometry(0, 0, 250, 8 + (kRows + 1) * 22);
  line_->raise();
  resize(frame_->size());
  // The activated signal follows a user's choice only, so the index that Changed sets does not
  // come back as a click.
  platform::ConnectEntry(select1_, &QComboBox::activated, this, [this](int row) { cmbSelect1_Click(row); });
  platform::ConnectEntry(select2_, &QComboBox::activated, this, [this](int row) { cmbSelect2_Click(row); });
  platform::ConnectEntry(location_, &QPushButton::clicked, this, [this] { cmdSpecifyLocation_Click(); });
}

void frmViewPointValuesWindow::Changed() {
  refreshing_ = true;
  for (QComboBox* list : {select1_, select2_}) {
    // Filling or clearing a list moves its current index, which must not be signalled as a change.
    // The items go in only while the list is empty, so repeated calls add no duplicates.
    const QSignalBlocker block(list);
    if (listsFilled && list->count() == 0)
      for (const char* item : Items()) list->addItem(item);
    if (!listsFilled) list->clear();
  }
  {
    const QSignalBlocker a(select1_), b(select2_);
    select1_->setCurrentIndex(select1);
    select2_->setCurrentIndex(select2);
  }
  for (int i = 0; i < kRows; ++i) {
    rows_[static_cast<std::size_t>(i)]->setText(Q(txtInfo[static_cast<std::size_t>(i)]));
    units_[static_cast<std::size_t>(i)]->setText(Q(lblUnits[static_cast<std::size_t>(i)]));
  }
  line_->update();
  // The place is an offset from the anchor's top left corner on the screen: a left of 300 twips
  // puts the window 20 pixels to its right.
  if (anchor_ != nullptr && isVisible())
    move(anchor_->mapToGlobal(QPoint(0, 0)) + QPoint(Px(place.left), Px(place.top)));
  refreshing_ = false;
}

void frmViewPointValuesWindow::SetShown(bool shown) {
  if (shown) show();
  else hide();
}

void frmViewPointValuesWindow::BringToFront() {
  if (isVisible()) raise();
}

void frmViewPointValuesWindow::mousePressEvent(QMouseEvent* event) {
  const int button = event->button() == Qt::LeftButton ? 1 : event->button() == Qt::RightButton ? 2 : 4;
  platform::RunEntry(this, "Form_MouseDown", [&] { Form_MouseDown(button); });
}

bool frmViewPointValuesWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == frame_ && event->type() == QEvent::MouseMove)
    platform::RunEntry(this, watched, "MouseMove", platform::EntryKind::Continuous, [this] { Frame1_MouseMove(); });
  // Consuming the press keeps it from also travelling up to this window as its parent, where
  // Form_MouseDown would run a second time.
  if (watched == frame_ && event->type() == QEvent::MouseButtonPress) {
    mousePressEvent(static_cast<QMouseEvent*>(event));
    return true;
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace korvane
