/*
 * Lays out the four lake windows and draws the small pictures of the lake kinds. Three of the
 * windows share LakeValueRows for the kind, head, extraction and bed rows, while the circular lake
 * builds its own shorter grid. The constructors only place controls created by name; the values,
 * and which controls are enabled or visible, come from the form held by the window.
 */
#include "editors/areas/ui/lakewindows.h"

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

namespace korvane {

QPixmap LakeKindPicture(int kind) {
  QPixmap picture(72, 40);
  picture.fill(Qt::white);
  QPainter p(&picture);
  const QColor ground(150, 110, 60);
  const QColor water(70, 130, 220);
  // The ground with a basin, the water in it.
  p.setPen(Qt::NoPen);
  // The ground covers y 14 to 40 over the whole width, and the water x 12 to 60, y 14 to 30. That
  // leaves 12 pixels of ground at each side and 10 below, of which the bed of kind 2 takes y 30 to
  // 34.
  p.setBrush(ground);
  p.drawRect(0, 14, 72, 26);
  p.setBrush(water);
  p.drawRect(12, 14, 48, 16);
  if (kind == 2) {  // a bed of low conductivity under the water
    p.setBrush(QColor(90, 60, 30));
    p.drawRect(12, 30, 48, 4);
  }
  // The fills above are drawn without an outline; the lines below need a pen again or they would
  // not appear.
  p.setPen(QPen(Qt::black, 2));
  if (kind == 1) {  // water taken out of the reservoir
    p.drawLine(36, 20, 36, 3);
    p.drawLine(36, 3, 31, 8);
    p.drawLine(36, 3, 41, 8);
  } else {  // the given level
    // Kinds 0 and 2 both get this mark: a line along the water surface at y 14 and two strokes
    // meeting at (66, 13), an arrowhead pointing down at it.
    p.drawLine(4, 14, 68, 14);
    p.drawLine(62, 8, 66, 13);
    p.drawLine(70, 8, 66, 13);
  }
  return picture;
}

// Fills rows 0 to 7: the options in 0 to 2, the head in 3, the extraction in 4 and the bed in 5 to
// 7. A caller adding to the same grid has to start at row 8.
void AreaFormWindow::LakeValueRows(QGridLayout* grid) {
  for (int k = 0; k < 3; ++k) grid->addWidget(Option("opths" + std::to_string(k)), k, 0, 1, 2);
  auto* pictures = new QGridLayout;
  // The three pictures lie on top of each other in one cell, so the kind can be read only while
  // the form leaves just one of them visible.
  for (int k = 0; k < 3; ++k)
    pictures->addWidget(Drawing("picLake" + std::to_string(k), LakeKindPicture(k)), 0, 0);
  grid->addLayout(pictures, 0, 2, 3, 2);
  AddRow(grid, 3, "lblHead", "txtHead");
  grid->addWidget(Picture("picUC0", "UC"), 3, 2);
  grid->addWidget(Picture("picDEM", "DEM"), 3, 3);
  AddRow(grid, 4, "lblExtract", "txtExtraction");
  grid->addWidget(Picture("picUC1", "UC"), 4, 2);
  // The calibration range sits by the value it calibrates, a reservoir's extraction.
  grid->addWidget(Picture("picPelvane", "R"), 4, 3);
  for (int k = 0; k < 3; ++k) {
    // The calculators picUC0 and picUC1 belong to the head and the extraction, so the bed's start
    // at 2: k = 0 puts txtResistance0 in row 5 beside picUC2.
    AddRow(grid, 5 + k, "lblResistance" + std::to_string(k), "txtResistance" + std::to_string(k));
    grid->addWidget(Picture("picUC" + std::to_string(k + 2), "UC"), 5 + k, 2);
  }
}

// FormHolder comes first among the base classes, so held is already constructed when
// AreaFormWindow takes its reference and is destroyed after the window part.
frmElemLakeWindow::frmElemLakeWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemLake>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());

  QGroupBox* properties = Frame("fraProperties");
  auto* grid = new QGridLayout(properties);
  LakeValueRows(grid);
  grid->addWidget(Button("cmdAssignConc"), 8, 0, 1, 2);
  layout->addWidget(properties);

  QGroupBox* geometry = Frame("fraGeometry");
  auto* nodes = new QGridLayout(geometry);
  // The node editor is laid out by hand because its boxes are named txtLakeInfo, while
  // PolygonNodeFrame makes txtInhomInfo. The labels in row 0 head the list and the two boxes in
  // row 1.
  for (int k = 0; k < 3; ++k) nodes->addWidget(Label("lblInhomInfo" + std::to_string(k)), 0, k);
  nodes->addWidget(List("cmbNodeIDs"), 1, 0);
  nodes->addWidget(Box("txtLakeInfo0"), 1, 1);
  nodes->addWidget(Box("txtLakeInfo1"), 1, 2);
  layout->addWidget(geometry);

  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("FrameInhomHint", "lblRiverHint"));
}

frmElemCirLakeWindow::frmElemCirLakeWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemCirLake>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());

  QGroupBox* properties = Frame("fraProperties");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(Option("optType0"), 0, 0, 1, 2);
  grid->addWidget(Option("optType1"), 1, 0, 1, 2);
  auto* pictures = new QGridLayout;
  // There are three pictures for only two options, so the picture shown does not follow from the
  // option's number alone.
  for (int k = 0; k < 3; ++k)
    pictures->addWidget(Drawing("picLake" + std::to_string(k), LakeKindPicture(k)), 0, 0);
  grid->addLayout(pictures, 0, 2, 2, 2);
  AddRow(grid, 2, "lblHead", "txtElev");
  grid->addWidget(Picture("picUC0", "UC"), 2, 2);
  grid->addWidget(Picture("picDEM", "DEM"), 2, 3);
  const char* boxes[] = {"txtCond", "txtThick", "txtDepth"};
  // With no extraction row, the bed starts at row 3 and its calculators at 1: k = 0 pairs
  // lblResistance0 with txtCond in row 3 beside picUC1.
  for (int k = 0; k < 3; ++k) {
    AddRow(grid, 3 + k, "lblResistance" + std::to_string(k), boxes[k]);
    grid->addWidget(Picture("picUC" + std::to_string(k + 1), "UC"), 3 + k, 2);
  }
  layout->addWidget(properties);

  layout->addWidget(GeometryFrame("fraGeometry", 3));

  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("fraHints", "Label1"));
}

frmElemEllLakeWindow::frmElemEllLakeWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemEllLake>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());
  QGroupBox* properties = Frame("Frame1");
  auto* grid = new QGridLayout(properties);
  LakeValueRows(grid);
  layout->addWidget(properties);
  // An ellipse takes five geometry rows, txtInfo0 to txtInfo4, where the circle takes three.
  layout->addWidget(GeometryFrame("Frame2", 5));
  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("fraHints", "Label1"));
}

frmElemBlobLakeWindow::frmElemBlobLakeWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemBlobLake>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(NameRow());
  auto* grid = new QGridLayout;
  // LakeValueRows needs nothing but a grid, so it also serves this window, which has no frames
  // around its values and nodes.
  LakeValueRows(grid);
  grid->addWidget(Button("cmdDEMEstimate"), 8, 0, 1, 2);
  layout->addLayout(grid);
  auto* nodes = new QGridLayout;
  for (int k = 0; k < 3; ++k) nodes->addWidget(Label("lblInhomInfo" + std::to_string(k)), 0, k);
  nodes->addWidget(List("cmbNodeIDs"), 1, 0);
  nodes->addWidget(Box("txtLakeInfo0"), 1, 1);
  nodes->addWidget(Box("txtLakeInfo1"), 1, 2);
  layout->addLayout(nodes);
  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("FrameInhomHint", "lblRiverHint"));
}

}  // namespace korvane
