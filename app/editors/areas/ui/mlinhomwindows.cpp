/*
 * Lays out the windows of the layered inhomogeneities, with the boxes of one level beside drawn
 * columns of all levels. Each constructor first places the controls and makes the columns, then
 * hands the columns' slices to the form and installs a hook that refreshes the window. The slices
 * exist only once the columns are made, so that order has to stay. The boxes are served through
 * the form by control name, while the columns are linked to it directly.
 */
#include "editors/areas/ui/mlinhomwindows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSizePolicy>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvane {

namespace {

LevelColumn Column(const LevelColumnMaker& make, QWidget* parent, const char* name) {
  // The maker decides which widget draws the column. It has to return one, as the widget is used
  // without a test.
  const LevelColumn column = make(parent);
  column.widget->setObjectName(name);
  column.widget->setMinimumSize(180, 320);
  // The width is fixed and the height may grow from 320 pixels, so a taller window gives the room
  // to the levels and a wider one gives it to the boxes.
  column.widget->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Expanding);
  return column;
}

// The stepper row: the level's number between the buttons to the level above and below.
QWidget* Stepper(QWidget* parent, QLabel* label, QLineEdit* level, QPushButton* up, QPushButton* down) {
  // Adding the four controls to this row's layout makes the row their parent, so the caller only
  // has to place the row.
  auto* row = new QWidget(parent);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(label);
  layout->addWidget(level);
  layout->addWidget(up);
  layout->addWidget(down);
  // The narrow buttons leave the rest of the row to the label and the level box.
  up->setFixedWidth(28);
  down->setFixedWidth(28);
  return row;
}

}  // namespace

frmElemMLInhomWindow::frmElemMLInhomWindow(WorkspaceAreaState& st, QWidget* parent, const LevelColumnMaker& makeColumn)
    : FormHolder<frmElemMLInhom>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());

  auto* middle = new QHBoxLayout;
  QGroupBox* properties = Frame("fraProperties");
  auto* grid = new QGridLayout(properties);
  AddRow(grid, 0, "lblBaseElev", "txtBaseElev");
  // The previous aquifer is the level above and the next one the level below. The stepper spans
  // four columns: label, box, calculator and database button.
  grid->addWidget(Stepper(properties, Label("lblAquifer"), Box("txtLevel"), Button("cmdPrevAquifer"),
                          Button("cmdNextAquifer")),
                  1, 0, 1, 4);
  AddRow(grid, 2, "lblCond", "txtCond");
  grid->addWidget(Picture("picUC0", "UC"), 2, 2);
  grid->addWidget(Picture("picGMDB0", "DB"), 2, 3);
  AddRow(grid, 3, "lblThick", "txtThick");
  grid->addWidget(Picture("picUC1", "UC"), 3, 2);
  AddRow(grid, 4, "lblPoro", "txtPoro");
  grid->addWidget(Label("lblAquitard"), 5, 0);
  AddRow(grid, 6, "lblKv", "txtKv");
  // The calculators are numbered down the rows: 0 for txtCond, 1 for txtThick, 2 for txtKv and 3
  // for txtAqThick. The porosities and the resistance have none.
  grid->addWidget(Picture("picUC2", "UC"), 6, 2);
  grid->addWidget(Picture("picGMDB1", "DB"), 6, 3);
  AddRow(grid, 7, "lblAqThick", "txtAqThick");
  grid->addWidget(Picture("picUC3", "UC"), 7, 2);
  AddRow(grid, 8, "lblAqPoro", "txtAqPoro");
  AddRow(grid, 9, "lblResistance", "txtResistance");
  // The empty row 10 takes up spare height, so rows 0 to 9 stay together at the top.
  grid->setRowStretch(10, 1);
  middle->addWidget(properties);

  // On screen the element's column stands between two columns of the aquifer, so it has the
  // aquifer on either side for comparison.
  aquifer_ = Column(makeColumn, this, "MLSliceAq");
  element_ = Column(makeColumn, this, "MLSlice1");
  aquiferCopy_ = Column(makeColumn, this, "MLSliceAq2");
  middle->addWidget(aquifer_.widget);
  middle->addWidget(element_.widget);
  middle->addWidget(aquiferCopy_.widget);
  layout->addLayout(middle);
  layout->addWidget(PolygonNodeFrame());

  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("fraHints", "Label1"));

  // The order here is aquifer, aquifer copy, element, which differs from the order on screen. The
  // slices share one type, so swapped arguments would still compile.
  held.SetLevelColumns(aquifer_.slice, aquiferCopy_.slice, element_.slice);
  // The hook lets the form have the boxes refreshed after an event in a column, which does not
  // come through the window's own controls. It captures this, so it may run only while the window
  // exists.
  held.columnEventHandled = [this] { Refresh(); };
}

// The circle's window has the geometry above the level boxes and no rows for base elevation or
// porosity, so its row numbers differ from those of the polygon's window.
frmElemMLCirInhomWindow::frmElemMLCirInhomWindow(WorkspaceAreaState& st, QWidget* parent,
                                                 const LevelColumnMaker& makeColumn)
    : FormHolder<frmElemMLCirInhom>(st), AreaFormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());

  auto* middle = new QHBoxLayout;
  auto* left = new QVBoxLayout;
  left->addWidget(GeometryFrame("fraGeometry", 3));
  QGroupBox* properties = Frame("fraProperties");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(Stepper(properties, Label("lblAquifer"), Box("txtLevel"), Button("cmdPrevAquifer"),
                          Button("cmdNextAquifer")),
                  0, 0, 1, 4);
  AddRow(grid, 1, "lblCond", "txtCond");
  grid->addWidget(Picture("picUC0", "UC"), 1, 2);
  grid->addWidget(Picture("picPMDB0", "DB"), 1, 3);
  AddRow(grid, 2, "lblThick", "txtThick");
  grid->addWidget(Label("lblAquitard"), 3, 0);
  AddRow(grid, 4, "lblKv", "txtKv");
  // Only the two conductivities have calculators here, so picUC1 belongs to txtKv, whereas in the
  // polygon's window it belongs to txtThick. The database buttons are named picPMDB here and
  // picGMDB there.
  grid->addWidget(Picture("picUC1", "UC"), 4, 2);
  grid->addWidget(Picture("picPMDB1", "DB"), 4, 3);
  AddRow(grid, 5, "lblAqThick", "txtAqThick");
  AddRow(grid, 6, "lblResistance", "txtResistance");
  grid->setRowStretch(7, 1);
  left->addWidget(properties);
  middle->addLayout(left);

  aquifer_ = Column(makeColumn, this, "MLSliceAq");
  element_ = Column(makeColumn, this, "MLSlice1");
  middle->addWidget(aquifer_.widget);
  middle->addWidget(element_.widget);
  layout->addLayout(middle);

  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("fraHints", "Label1"));

  // This window has no second aquifer column, so the form gets a null slice in its place and has
  // to work without it.
  held.SetLevelColumns(aquifer_.slice, nullptr, element_.slice);
  held.columnEventHandled = [this] { Refresh(); };
}

}  // namespace korvane
