/*
 * Lets the user choose how the rows or columns of a finite-difference grid are edited, and shows
 * the grid's counts. The choices live in the shared meshes.gridEdit state: the radio buttons write
 * to it, and the picture is drawn from it again. Activate runs on each Open, copies the state into
 * the controls and puts the map into its editing mode; closing sets that mode to 0. Count changes
 * go through Prompt, reached from the buttons or from a click on a value label.
 */
#include <algorithm>

#include <QCloseEvent>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>

#include "common/modGraphicsOutput.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "meshes/ui/meshwindows.h"
#include "model/windowcalls.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// The picture of an operation in a direction: a small grid, the lines it acts on in red and the
// lines it makes in cyan.
QPixmap OperationPicture(int direction, int operation) {
  QPixmap picture(72, 56);
  picture.fill(Qt::white);
  QPainter p(&picture);
  const auto line = [&](double at, const QColor& colour, int width) {
    p.setPen(QPen(colour, width));
    if (direction == frmGridEdit::kRows) p.drawLine(QPointF(4, at), QPointF(68, at));
    else p.drawLine(QPointF(at, 4), QPointF(at, 52));
  };
  // Four cells span the 64 by 48 frame: rows are 48 / 4 = 12 pixels apart, at y 16, 28 and 40, and
  // columns 64 / 4 = 16 apart, at x 20, 36 and 52.
  const double span = direction == frmGridEdit::kRows ? 48.0 : 64.0;
  const double cell = span / 4.0;
  p.setPen(QPen(Qt::gray, 1));
  p.drawRect(4, 4, 64, 48);
  for (int k = 1; k < 4; ++k) line(4 + k * cell, Qt::gray, 1);
  const QColor cyan(0, 255, 255), red(150, 0, 0);
  switch (operation) {
    case frmGridEdit::kAdd: line(4 + 1.5 * cell, cyan, 2); break;
    case frmGridEdit::kDelete: line(4 + 2 * cell, red, 2); break;
    case frmGridEdit::kRefine:
      line(4 + 1 * cell, red, 2);
      line(4 + 3 * cell, red, 2);
      line(4 + 1.5 * cell, cyan, 1);
      line(4 + 2.5 * cell, cyan, 1);
      break;
    // Any other value gets the coarsening picture. White is painted over the gray lines at 1 and 3
    // cells, so they vanish and only the middle one is left between the red edges; this works only
    // because the gray grid was drawn first.
    default:
      line(4 + 0 * cell, red, 2);
      line(4 + 4 * cell, red, 2);
      line(4 + 1 * cell, Qt::white, 1);
      line(4 + 3 * cell, Qt::white, 1);
      break;
  }
  return picture;
}

}  // namespace

frmGridEditWindow::frmGridEditWindow(State& st, QWidget* parent) : QDialog(parent), st_(st) {
  setObjectName("frmGridEdit");
  setWindowTitle(" Finite Diff. Grid Edit");
  setModal(false);
  setFixedSize(250, 300);
  target_ = new QLineEdit(this);
  target_->setObjectName("txtTarget");
  target_->setReadOnly(true);
  target_->setGeometry(8, 8, 234, 22);
  // Radio buttons exclude each other within one parent, so separate group boxes keep the direction
  // and the operation independent.
  auto* directions = new QGroupBox(this);
  directions->setGeometry(8, 34, 110, 60);
  const char* directionCaptions[] = {"Edit Rows", "Edit Columns"};
  for (int i = 0; i < 2; ++i) {
    auto* option = new QRadioButton(directionCaptions[i], directions);
    option->setObjectName(QString("optRowCol(%1)").arg(i));
    option->setGeometry(6, 8 + i * 24, 100, 20);
    direction_[static_cast<std::size_t>(i)] = option;
    platform::ConnectEntry(option, &QRadioButton::toggled, this, [this, i](bool on) {
      // A change of choice emits toggled twice, off for the old button and on for the new; only
      // the second may act. The state is set before the picture, which is drawn from it.
      if (!on) return;
      frmGridEdit::SetDirection(st_.meshes.gridEdit, i == 0 ? frmGridEdit::kRows : frmGridEdit::kColumns);
      ShowOperationPicture();
    });
  }
  auto* operations = new QGroupBox(this);
  operations->setGeometry(8, 96, 110, 106);
  const char* operationCaptions[] = {"Add", "Delete", "Refine by 2 ", "Coarsen by 2"};
  for (int i = 0; i < 4; ++i) {
    auto* option = new QRadioButton(operationCaptions[i], operations);
    option->setObjectName(QString("optGridEditType(%1)").arg(i));
    option->setGeometry(6, 8 + i * 24, 100, 20);
    operation_[static_cast<std::size_t>(i)] = option;
    platform::ConnectEntry(option, &QRadioButton::toggled, this, [this, i](bool on) {
      if (!on) return;
      frmGridEdit::SetOperation(st_.meshes.gridEdit, i);
      if (map_ != nullptr) map_->GridEditAction = i;
      ShowOperationPicture();
    });
  }
  picture_ = new QLabel(this);
  picture_->setObjectName("picGrid");
  picture_->setGeometry(140, 40, 72, 56);
  relax_ = new QPushButton("Smooth Grid", this);
  relax_->setObjectName("cmdRelax");
  relax_->setAutoDefault(false);
  relax_->setGeometry(130, 120, 110, 26);
  platform::ConnectEntry(relax_, &QPushButton::clicked, this, [this] {
    GridFrame* grid = frmGridEdit::GridOfType(st_, st_.meshes.gridEdit.EditedGridType);
    if (grid != nullptr && grid->isValid) frmGridEdit::SmoothGrid(st_, *grid);
    modGraphicsOutput::RefreshOutputTarget(st_);
  });
  const char* infoCaptions[] = {"Number of Rows:", "Number of Cols:", "Total Cells:", "Orientation: "};
  for (int i = 0; i < 4; ++i) {
    auto* label = new QLabel(infoCaptions[i], this);
    label->setObjectName(i < 3 ? QString("lblInfo(%1)").arg(i) : QString("Label1"));
    label->setGeometry(8, 210 + i * 22, 100, 20);
    auto* value = new QLabel(this);
    value->setObjectName(QString("lblInformation(%1)").arg(i));
    value->setGeometry(110, 210 + i * 22, 80, 20);
    value->installEventFilter(this);
    information_[static_cast<std::size_t>(i)] = value;
  }
  for (int i = 0; i < 3; ++i) {
    auto* change = new QPushButton("...", this);
    change->setObjectName(QString("cmdRowColChange(%1)").arg(i));
    change->setAutoDefault(false);
    change->setGeometry(200, 210 + (i == 2 ? 3 : i) * 22, 30, 20);
    change_[static_cast<std::size_t>(i)] = change;
    platform::ConnectEntry(change, &QPushButton::clicked, this, [this, i] { Prompt(i); });
  }
}

bool frmGridEditWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonPress) {
    // A click on the rows, columns or orientation value opens its prompt.
    static constexpr int kPrompt[] = {0, 1, -1, 2};
    // kPrompt turns a label's position into a prompt number: the orientation, label 3, opens
    // prompt 2, while a press on the total, with -1, opens none and goes on to QDialog.
    for (int i = 0; i < 4; ++i) {
      if (watched == information_[static_cast<std::size_t>(i)] && kPrompt[i] >= 0) {
        platform::RunEntry(this, watched, "Click", platform::EntryKind::Action, [&] { Prompt(kPrompt[i]); });
        return true;
      }
    }
  }
  return QDialog::eventFilter(watched, event);
}

void frmGridEditWindow::Prompt(int index) {
  frmGridEdit::ChangeByPrompt(st_, st_.meshes.gridEdit, index);
  ShowGridInfo();
}

void frmGridEditWindow::ShowOperationPicture() {
  const GridEditState& e = st_.meshes.gridEdit;
  picture_->setPixmap(OperationPicture(e.Direction, e.Operation));
}

void frmGridEditWindow::ShowGridInfo() {
  GridFrame* grid = frmGridEdit::GridOfType(st_, st_.meshes.gridEdit.EditedGridType);
  // With no grid of the edited type the labels keep their former text.
  if (grid == nullptr) return;
  const auto info = frmGridEdit::GridInfo(*grid);
  for (int i = 0; i < 4; ++i)
    information_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(info[static_cast<std::size_t>(i)]));
}

void frmGridEditWindow::Activate() {
  GridEditState& e = st_.meshes.gridEdit;
  if (map_ != nullptr) {
    // Beside the map: the map window's top, the left of its picture.
    if (QWidget* picture = map_->picMain())
      move(picture->mapToGlobal(QPoint(0, 0)).x(), map_->mapToGlobal(QPoint(0, 0)).y());
    if (map_->GetScreenmode() != 14) map_->SetScreenmode(14);
  }
  target_->setText(QString::fromStdString(frmGridEdit::TargetCaption(e.EditedGridType)));
  // Copied first, since checking a direction button can run a handler that is handed the same
  // state.
  const int operation = e.Operation;
  direction_[e.Direction == frmGridEdit::kRows ? 0 : 1]->setChecked(true);
  // An operation outside 0 to 3 checks the nearest button, so 7 checks button 3.
  operation_[static_cast<std::size_t>(std::clamp(operation, 0, 3))]->setChecked(true);
  // setChecked emits toggled only when the check changes, so on a repeated Open the handlers may
  // stay silent; the map's action and the picture are therefore set here too.
  if (map_ != nullptr) map_->GridEditAction = e.Operation;
  ShowOperationPicture();
  ShowGridInfo();
}

void frmGridEditWindow::Open() {
  show();
  raise();
  Activate();
}

// Closing only hides the window, which is kept for the next Open, and that sets the map's mode
// again.
void frmGridEditWindow::closeEvent(QCloseEvent* event) {
  platform::RunEntry(this, "Form_Unload", [this] {
    if (map_ != nullptr) map_->SetScreenmode(0);
    RedrawMap(st_, "misc");
  });
  event->accept();
}

}  // namespace korvane
