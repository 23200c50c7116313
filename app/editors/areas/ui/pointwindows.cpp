/*
 * Lays out the pilot point and radial-basis inhomogeneity dialogs. Each constructor hands its form
 * object `held` to the window base, then asks that base's helpers for widgets by control name and
 * stacks them from top to bottom. No values are read or stored here.
 */
#include "editors/areas/ui/pointwindows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvane {

// FormHolder is the first base in the class declaration, so `held` is constructed before
// AreaFormWindow receives a reference to it. Swapping the bases there would pass on a form that
// does not exist yet.
frmElemPilotPointWindow::frmElemPilotPointWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemPilotPoint>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());
  QGroupBox* properties = Frame("fraProperties");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(Label("lblCond"), 0, 0);
  grid->addWidget(Box("txtCond"), 0, 1);
  grid->addWidget(Picture("picUC", "UC"), 0, 2);
  grid->addWidget(Picture("picGMDB", "DB"), 0, 3);
  grid->addWidget(Picture("picPelvane", "R"), 0, 4);
  layout->addWidget(properties);
  layout->addWidget(GeometryFrame("fraGeometry", 3));
  layout->addWidget(FlagsAndButtons(false));
  layout->addWidget(HintFrame("fraHints", "lblHint"));
}

frmElemDevInhomWindow::frmElemDevInhomWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<frmElemDevInhom>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  auto* top = new QGridLayout;
  top->addWidget(Label("lblName"), 0, 0);
  top->addWidget(Box("txtName"), 0, 1, 1, 2);
  top->addWidget(Label("lblCond"), 1, 0);
  top->addWidget(Box("txtCond"), 1, 1);
  top->addWidget(Picture("picUC", "UC"), 1, 2);
  layout->addLayout(top);
  QGroupBox* kernel = Frame("fraForm");
  auto* options = new QGridLayout(kernel);
  // Options 0 to 3 fill the grid two by two: k = 3 lands in row 1, column 1. The coefficient
  // therefore goes to row 2.
  for (int k = 0; k < 4; ++k) options->addWidget(Option("optRBFType" + std::to_string(k)), k / 2, k % 2);
  AddRow(options, 2, "lblCoeff", "txtCoeff");
  layout->addWidget(kernel);
  layout->addWidget(GeometryFrame("fraGeometry", 3));
  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("fraHints", "lblHint"));
}

}  // namespace korvane
