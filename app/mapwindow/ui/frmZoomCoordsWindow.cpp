/*
 * Shows the three zoom values held by frmZoomCoords and sends each edit straight back to it. Open
 * loads that object first and then copies its texts into the boxes. OK, Enter and closing the
 * window all ask its Close, and the dialog goes away only when that answers true.
 */
#include "mapwindow/ui/frmZoomCoordsWindow.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "platform/ui/entrypoints.h"

namespace korvane {

frmZoomCoordsWindow::frmZoomCoordsWindow(State& st, frmZoomCoords& logic, QWidget* parent)
    : QDialog(parent), st_(st), logic_(logic) {
  setObjectName("frmZoomCoords");
  setWindowTitle(QString::fromUtf8(frmZoomCoords::kCaption));
  setModal(false);
  // Integer division from twips gives 298 by 100 pixels.
  setFixedSize(4480 / 15, 1500 / 15);
  auto* frame = new QGroupBox(this);
  frame->setGeometry(4, 0, 220, 96);
  const char* captions[] = {"Western Boundary:", "Southern Boundary:", "Height/Width:"};
  for (int i = 0; i < 3; ++i) {
    auto* label = new QLabel(QString::fromUtf8(captions[i]), frame);
    label->setObjectName(QString("lblZoomCoords(%1)").arg(i));
    label->setGeometry(6, 10 + i * 28, 100, 20);
    auto* box = new QLineEdit(frame);
    box->setObjectName(QString("txtCoords(%1)").arg(i));
    box->setGeometry(108, 10 + i * 28, 70, 20);
    auto* unit = new QLabel("[L]", frame);
    unit->setObjectName(QString("lblUnits(%1)").arg(i));
    unit->setGeometry(182, 10 + i * 28, 34, 20);
    boxes_[static_cast<std::size_t>(i)] = box;
    units_[static_cast<std::size_t>(i)] = unit;
    // The textEdited signal reports typing but not setText, so filling the boxes in Open does not
    // call Change.
    platform::ConnectEntry(box, &QLineEdit::textEdited, this,
                           [this, i](const QString& text) { logic_.Change(i, text.toStdString()); });
  }
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  // Without this the button could become the dialog's default; Enter is handled in keyPressEvent
  // instead.
  ok->setAutoDefault(false);
  ok->setGeometry(230, 60, 60, 26);
  platform::ConnectEntry(ok, &QPushButton::clicked, this, [this] { TryClose(); });
}

void frmZoomCoordsWindow::Open() {
  logic_.Load(st_);
  for (int i = 0; i < 3; ++i) {
    boxes_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(logic_.text(i)));
    units_[static_cast<std::size_t>(i)]->setText(QString::fromStdString(logic_.units()));
  }
  show();
  raise();
}

void frmZoomCoordsWindow::TryClose() {
  // A refusal leaves the dialog open with the typed values still in place.
  if (!logic_.Close(st_)) return;
  closing_ = true;
  hide();
  closing_ = false;
}

void frmZoomCoordsWindow::closeEvent(QCloseEvent* event) {
  bool close = closing_;
  // The flag stays false unless Close answers true, so otherwise the event is ignored and the
  // window remains.
  if (!close) platform::RunEntry(this, "Form_QueryUnload", [&] { close = logic_.Close(st_); });
  if (close) {
    event->accept();
  } else {
    event->ignore();
  }
}

void frmZoomCoordsWindow::keyPressEvent(QKeyEvent* event) {
  // Enter is taken before QDialog sees it; other keys, Escape among them, keep the dialog's usual
  // handling.
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    platform::RunEntry(this, "Form_KeyPress", [this] { TryClose(); });
    return;
  }
  QDialog::keyPressEvent(event);
}

}  // namespace korvane
