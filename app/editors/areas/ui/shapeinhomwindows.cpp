/*
 * Builds the one layout shared by the circle and ellipse dialogs, stacked from name to hints. The
 * derived windows supply only the form they hold and the number of geometry boxes.
 */
#include "editors/areas/ui/shapeinhomwindows.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvane {

ShapeInhomWindow::ShapeInhomWindow(AreaForm& form, int geometryBoxes, QWidget* parent)
    : AreaFormWindow(form, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());

  QGroupBox* properties = Frame("fraProperties");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(Label("lblCond", true), 0, 0);
  grid->addWidget(Box("txtCond"), 0, 1);
  grid->addWidget(Picture("picUC", "UC"), 0, 2);
  grid->addWidget(Picture("picGMDB", "DB"), 0, 3);
  grid->addWidget(Picture("picPelvane", "R"), 0, 4);
  AddRow(grid, 1, "lblPoro", "txtPoro");
  layout->addWidget(properties);

  // The circle window passes 3 here and the ellipse window 5; the count has to agree with the
  // geometry boxes of the form held.
  layout->addWidget(GeometryFrame("fraGeometry", geometryBoxes));

  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("fraHints", "lblHint"));
}

}  // namespace korvane
