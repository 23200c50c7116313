/*
 * Puts Qt widgets in front of the contour settings logic held in the base frmGW_ContourInfo. The
 * user's input goes to the base's handlers, and the base's fields come back to the widgets through
 * the overrides Changed, Placed and SetShown. Input is taken from textEdited and clicked, which
 * setText and setChecked do not raise, so filling the widgets does not run the handlers again. The
 * constructor must create every widget before it calls Placed and Changed, since both use the
 * widget pointers.
 */
#include "mapwindow/ui/frmGW_ContourInfoWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include "platform/ui/qtpicture.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

constexpr int kTwipsPerPixel = 15;
// Whole pixels only, the remainder is dropped: 2955 and 2960 twips both give 197.
int Px(int twips) { return twips / kTwipsPerPixel; }
QString Q(const std::string& s) { return QString::fromStdString(s); }

// Copies one of the base's boxes to its widget. Text that is already equal is not set again,
// because setText moves the cursor to the end, which would disturb a user typing in the middle
// when Changed follows an edit.
void ShowText(QLineEdit* box, const frmGW_ContourInfo::Box& b) {
  if (box->text() != Q(b.text)) box->setText(Q(b.text));
  box->setEnabled(b.enabled);
  box->setVisible(b.visible);
  QPalette palette = box->palette();
  palette.setColor(QPalette::Text, platform::ToQColor(b.foreColour));
  box->setPalette(palette);
}

}  // namespace

frmGW_ContourInfoWindow::frmGW_ContourInfoWindow(ModelState& st, GraphicsWindow& map, QWidget* anchor)
    : QWidget(anchor, Qt::Tool), frmGW_ContourInfo(st, map), anchor_(anchor) {
  setObjectName("frmGW_ContourInfo");
  setWindowTitle("Contour Settings");
  frame_ = new QGroupBox("Contours", this);
  frame_->setObjectName("fraContours");
  frame_->setGeometry(2, 2, 191, 170);
  const char* captions[] = {"Autogenerate Contours", "# of Contours", "Contour Spacing"};
  // The rows are 19 pixels apart, which puts options 1 and 2 at 35 and 54, level with the number
  // and interval boxes created below.
  for (int i = 0; i < 3; ++i) {
    auto* option = new QRadioButton(captions[i], frame_);
    option->setObjectName(QString("optContType(%1)").arg(i));
    // The first option has its row to itself; the other two leave room for their boxes.
    option->setGeometry(6, 16 + i * 19, i == 0 ? 182 : 124, 18);
    options_[static_cast<std::size_t>(i)] = option;
    // The index is captured by value, since the loop variable is gone by the time a click arrives.
    platform::ConnectEntry(option, &QRadioButton::clicked, this, [this, i] { optContType_Click(i); });
  }
  number_ = new QLineEdit("10", frame_);
  number_->setObjectName("txtNumContours");
  number_->setGeometry(130, 35, 54, 18);
  interval_ = new QLineEdit("10", frame_);
  interval_->setObjectName("txtInterval");
  interval_->setGeometry(130, 54, 54, 18);
  platform::ConnectEntry(number_, &QLineEdit::textEdited, this,
                         [this](const QString& t) { txtNumContours_Change(t.toStdString()); });
  platform::ConnectEntry(interval_, &QLineEdit::textEdited, this,
                         [this](const QString& t) { txtInterval_Change(t.toStdString()); });
  const char* labels[] = {"# of Contours: ", "Contour Interval: ", "Min Plotting Contour: ", "Max PlottingContour: "};
  // The boxes sit at 76, 95, 114 and 133. The last two, minimum and maximum, share their rows with
  // the restore buttons at 114 and 133.
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(labels[i], frame_);
    label->setGeometry(6, 76 + i * 19, 122, 18);
    auto* box = new QLineEdit(frame_);
    box->setObjectName(QString("txtCont(%1)").arg(i));
    box->setGeometry(124, 76 + i * 19, 46, 18);
    boxes_[static_cast<std::size_t>(i)] = box;
    platform::ConnectEntry(box, &QLineEdit::textEdited, this,
                           [this, i](const QString& t) { txtCont_Change(i, t.toStdString()); });
  }
  calcMin_ = new QToolButton(frame_);
  calcMin_->setObjectName("picCalcMin");
  calcMin_->setToolTip("Restore to Default");
  calcMin_->setText("<");
  calcMin_->setGeometry(171, 114, 17, 18);
  calcMax_ = new QToolButton(frame_);
  calcMax_->setObjectName("picCalcMax");
  calcMax_->setToolTip("Restore to Default");
  calcMax_->setText("<");
  calcMax_->setGeometry(171, 133, 17, 18);
  platform::ConnectEntry(calcMin_, &QToolButton::clicked, this, [this] { picCalcMin_Click(); });
  platform::ConnectEntry(calcMax_, &QToolButton::clicked, this, [this] { picCalcMax_Click(); });
  labels_ = new QCheckBox("Label", frame_);
  labels_->setObjectName("chkContourLabels");
  labels_->setGeometry(6, 152, 60, 16);
  fill_ = new QCheckBox("Fill", frame_);
  fill_->setObjectName("chkFillContours");
  fill_->setGeometry(70, 152, 60, 16);
  platform::ConnectEntry(labels_, &QCheckBox::clicked, this, [this](bool on) { chkContourLabels_Click(on); });
  platform::ConnectEntry(fill_, &QCheckBox::clicked, this, [this](bool on) { chkFillContours_Click(on); });
  display_ = new QPushButton("Display", this);
  display_->setObjectName("cmdDisplay");
  display_->setGeometry(10, 176, 80, 22);
  ok_ = new QPushButton("OK", this);
  ok_->setObjectName("cmdOK");
  ok_->setGeometry(104, 176, 80, 22);
  display_->setAutoDefault(false);
  ok_->setAutoDefault(false);
  platform::ConnectEntry(display_, &QPushButton::clicked, this, [this] { cmdDisplay_Click(); });
  platform::ConnectEntry(ok_, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
  // Enter in any box plots and closes once the dialog has been activated (key preview).
  for (QLineEdit* box : {number_, interval_, boxes_[0], boxes_[1], boxes_[2], boxes_[3]}) box->installEventFilter(this);
  // Virtual calls made in a constructor run this class's own versions. The window is not visible
  // yet, so Placed sets the size and the button positions but does not move the window.
  Placed();
  Changed();
}

// Sees the keys of the six edit boxes before the boxes do. Returning true consumes Enter, so the
// box does not handle it as well; while keyPreview is off, the key goes on to the box.
bool frmGW_ContourInfoWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && keyPreview) {
      platform::RunEntry(this, "Form_KeyPress", [this] { Form_KeyPress(13); });
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

// Takes an Enter that arrives at the window itself, and does not ask for keyPreview. Both Enter
// keys are passed on as 13, the carriage return code.
void frmGW_ContourInfoWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    platform::RunEntry(this, "Form_KeyPress", [this] { Form_KeyPress(13); });
    return;
  }
  QWidget::keyPressEvent(event);
}

// The close box hides the dialog, as OK does.
void frmGW_ContourInfoWindow::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps Qt from closing the window itself, so what happens next is decided by
  // cmdOK_Click alone.
  event->ignore();
  platform::RunEntry(this, "Form_QueryUnload", [this] { cmdOK_Click(); });
}

// Brings every widget in line with the base's fields. It can be called at any time after
// construction, as it only reads the fields.
void frmGW_ContourInfoWindow::Changed() {
  frame_->setTitle(Q(frameCaption));
  for (int i = 0; i < 3; ++i) {
    const QSignalBlocker block(options_[static_cast<std::size_t>(i)]);
    // Qt does not let the checked button of an exclusive set be switched off directly. Going from
    // option 0 to 2, the false for button 0 has no effect, and the button goes off when 2 is
    // checked.
    options_[static_cast<std::size_t>(i)]->setChecked(option == i);
  }
  for (int i = 0; i < 4; ++i) ShowText(boxes_[static_cast<std::size_t>(i)], txtCont[static_cast<std::size_t>(i)]);
  ShowText(number_, txtNumContours);
  ShowText(interval_, txtInterval);
  {
    const QSignalBlocker a(labels_), b(fill_);
    labels_->setChecked(labelsChecked);
    fill_->setChecked(fillChecked);
  }
  fill_->setVisible(fillVisible);
}

void frmGW_ContourInfoWindow::Placed() {
  // The height is at least 200 pixels: 2700 twips would be 180 and become 200. The buttons then
  // start at 173 and, being 22 high, end at 195, inside the window.
  resize(Px(place.width), std::max(Px(place.height), 200));
  display_->move(10, height() - 27);
  ok_->move(104, height() - 27);
  // Beside the observation window the place is on the screen, elsewhere in the map window.
  const bool onScreen = PlotType == ContourPlotType::ObservedHeads || PlotType == ContourPlotType::HeadError;
  // The position is applied only to a visible window, so a call made before showing sets just the
  // size. Relative to the map, a left of 150 and a top of 300 twips mean 10 pixels right of and 20
  // below the anchor's corner.
  if (isVisible() && onScreen) move(Px(place.left), Px(place.top));
  else if (isVisible() && anchor_ != nullptr)
    move(anchor_->mapToGlobal(QPoint(0, 0)) + QPoint(Px(place.left), Px(place.top)));
}

// Hiding keeps the widgets and their contents. Showing also raises the window, so that a dialog
// already open behind another window comes to the front.
void frmGW_ContourInfoWindow::SetShown(bool shown) {
  if (!shown) {
    hide();
    return;
  }
  show();
  raise();
}

}  // namespace korvane
