/*
 * Builds the dialogs of the recharge zones, the variable inhomogeneity and the saltwater values.
 * The element windows arrange widgets that their window base creates by control name, and two of
 * them share PointFrame for the control points. The saltwater dialog makes its own widgets
 * instead: showing it loads its form object and copies the texts into the boxes, and typing passes
 * each change back to that object.
 */
#include "editors/areas/ui/zonewindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "platform/ui/entrypoints.h"

namespace korvane {

// Draws three vertical arrows across a ground surface at y = 20, the top of the brown band. Pixel
// y grows downwards, so a recharge arrow has its tip at 30 with barbs back to 25 and points into
// the ground, while a leakage arrow has its tip at 6 with barbs at 11 and points out of it.
QPixmap ZoneKindPicture(bool recharge) {
  QPixmap picture(48, 40);
  picture.fill(Qt::white);
  QPainter p(&picture);
  p.setPen(Qt::NoPen);
  p.setBrush(QColor(150, 110, 60));
  p.drawRect(0, 20, 48, 20);
  p.setPen(QPen(QColor(40, 90, 200), 2));
  for (int x : {12, 24, 36}) {
    p.drawLine(x, 6, x, 30);
    const int tip = recharge ? 30 : 6;
    const int back = recharge ? 25 : 11;
    p.drawLine(x, tip, x - 4, back);
    p.drawLine(x, tip, x + 4, back);
  }
  return picture;
}

frmElemCirASinkWindow::frmElemCirASinkWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemCirASink>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());
  QGroupBox* properties = Frame("fraProp");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(Option("optRecharge0"), 0, 0, 1, 2);
  grid->addWidget(Option("optRecharge1"), 1, 0, 1, 2);
  auto* pictures = new QGridLayout;
  pictures->addWidget(Drawing("picRecharge0", ZoneKindPicture(false)), 0, 0);
  // Both drawings share one grid cell. The form shows one and hides the other according to the
  // zone's kind, so switching kinds does not shift the layout.
  pictures->addWidget(Drawing("picRecharge1", ZoneKindPicture(true)), 0, 0);
  grid->addLayout(pictures, 0, 2, 2, 2);
  AddRow(grid, 2, "lblLeak", "txtAreaSinkLeak");
  grid->addWidget(Picture("picUC1", "UC"), 2, 2);
  grid->addWidget(Picture("picPelvane", "R"), 2, 3);
  grid->addWidget(Check("chkTransient"), 3, 0);
  grid->addWidget(Picture("picSchedule", "S"), 3, 1, Qt::AlignLeft);
  layout->addWidget(properties);
  layout->addWidget(GeometryFrame("fraGeometry", 3));
  layout->addWidget(FlagsAndButtons(false));
  layout->addWidget(HintFrame("FraHint", "lblHint"));
}

// The labels start in column 0 and the boxes in column 1, because the point list takes the first
// column. Box k thus stands under label k + 1: the x box, stem plus "0", is below lblLeakPts1.
QGroupBox* ControlPointWindow::PointFrame(const std::string& pointBoxes) {
  QGroupBox* points = Frame("fraControlPts");
  auto* grid = new QGridLayout(points);
  grid->addWidget(Button("cmdDigitize"), 0, 0, 1, 4);
  for (int k = 0; k < 4; ++k) grid->addWidget(Label("lblLeakPts" + std::to_string(k)), 1, k);
  grid->addWidget(List("cmbPointIDs"), 2, 0);
  for (int k = 0; k < 3; ++k) grid->addWidget(Box(pointBoxes + std::to_string(k)), 2, k + 1);
  grid->addWidget(Picture("picUC2", "UC"), 2, 4);
  return points;
}

frmElemAreaSinkWindow::frmElemAreaSinkWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemAreaSink>(st), ControlPointWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());
  QGroupBox* properties = Frame("fraProperties");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(Option("optRecharge0"), 0, 0);
  grid->addWidget(Option("optRecharge1"), 1, 0);
  auto* pictures = new QGridLayout;
  pictures->addWidget(Drawing("picRecharge0", ZoneKindPicture(false)), 0, 0);
  pictures->addWidget(Drawing("picRecharge1", ZoneKindPicture(true)), 0, 0);
  grid->addLayout(pictures, 0, 1, 2, 1);
  // The check box doubles as the caption of the rate box beside it: the form writes the zone's
  // kind and the units into its text.
  grid->addWidget(Check("chkLeak"), 2, 0);
  grid->addWidget(Box("txtAreaSinkLeak"), 2, 1);
  grid->addWidget(Picture("picUC1", "UC"), 2, 2);
  grid->addWidget(Picture("picPelvane", "R"), 2, 3);
  layout->addWidget(properties);
  layout->addWidget(NodeFrame());
  // The stem must equal the one frmElemAreaSink passes to ControlPointForm; with another, the
  // boxes would carry names the form never looks for.
  layout->addWidget(PointFrame("txtLeakInfo"));
  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("FraHint", "lblHint"));
}

// There is no properties frame here, since the conductivities are entered per control point in
// PointFrame.
frmElemSmoothInhomWindow::frmElemSmoothInhomWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemSmoothInhom>(st), ControlPointWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(NameRow());
  layout->addWidget(NodeFrame());
  layout->addWidget(PointFrame("txtCondInfo"));
  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("FraHint", "lblHint"));
}

frmAssignSaltwaterPropsWindow::frmAssignSaltwaterPropsWindow(WorkspaceAreaState& st, QWidget* parent)
    : QDialog(parent), logic_(st) {
  setObjectName("frmAssignSaltwaterProps");
  setWindowTitle(" Saltwater Intrusion Properties");
  auto* layout = new QVBoxLayout(this);
  auto* frame = new QGroupBox(this);
  frame->setObjectName("Frame1");
  auto* grid = new QGridLayout(frame);
  for (int k = 0; k < 2; ++k) {
    const std::string index = std::to_string(k);
    labels_[k] = new QLabel(frame);
    labels_[k]->setObjectName(QString::fromStdString("lblCoastal" + index));
    boxes_[k] = new QLineEdit(frame);
    boxes_[k]->setObjectName(QString::fromStdString("txtCoastal" + index));
    grid->addWidget(labels_[k], k, 0);
    grid->addWidget(boxes_[k], k, 1);
    // textEdited fires for typing but not for setText, so filling the boxes in showEvent does not
    // come back as an edit. The lambda copies `index` because the string ends with its loop pass.
    platform::ConnectEntry(boxes_[k], &QLineEdit::textEdited, this, [this, index](const QString& text) {
      logic_.Edit("txtCoastal" + index, text.toStdString());
    });
  }
  layout->addWidget(frame);
  auto* ok = new QPushButton("OK", this);
  ok->setObjectName("cmdOK");
  // As the default button, OK also answers Enter. It only closes the dialog, because every edit
  // has already reached `logic_`.
  ok->setDefault(true);
  connect(ok, &QPushButton::clicked, this, &QDialog::accept);
  layout->addWidget(ok, 0, Qt::AlignRight);
}

// Loads the form object first and then copies its texts, so the boxes are filled before the base
// class handles the event. Each show event repeats this, replacing what the widgets held.
void frmAssignSaltwaterPropsWindow::showEvent(QShowEvent* event) {
  platform::RunEntry(this, "Form_Load", [this] {
    logic_.Load();
    for (int k = 0; k < 2; ++k) {
      const std::string index = std::to_string(k);
      labels_[k]->setText(QString::fromStdString(logic_.Text("lblCoastal" + index)));
      boxes_[k]->setText(QString::fromStdString(logic_.Text("txtCoastal" + index)));
    }
  });
  QDialog::showEvent(event);
}

}  // namespace korvane
