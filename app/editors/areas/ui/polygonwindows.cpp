/*
 * Builds the dialogs of the polygonal inhomogeneities from one shared layout. PolygonNodeWindow
 * stacks the frames, and the two derived windows differ only in the form they hold, the property
 * rows they pass and whether the DB and R buttons appear.
 */
#include "editors/areas/ui/polygonwindows.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvane {

PolygonNodeWindow::PolygonNodeWindow(AreaForm& form, const std::vector<PropertyRow>& properties,
                                     bool mediaAndRange, QWidget* parent)
    : AreaFormWindow(form, parent) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NameFrame());

  QGroupBox* frame = Frame("fraProperties");
  auto* grid = new QGridLayout(frame);
  for (std::size_t k = 0; k < properties.size(); ++k) {
    const int row = static_cast<int>(k);
    AddRow(grid, row, properties[k].label, properties[k].box);
    // A row with an empty picture name gets no calculator button and leaves column 2 free, as the
    // txtPoro row does.
    if (!properties[k].picture.empty()) grid->addWidget(Picture(properties[k].picture, "UC"), row, 2);
  }
  if (mediaAndRange) {
    // Both buttons sit in row 0, beside the first property passed, so a caller that sets
    // `mediaAndRange` has to list the property they belong to first.
    grid->addWidget(Picture("picGMDB", "DB"), 0, 3);
    grid->addWidget(Picture("picPelvane", "R"), 0, 4);
  }
  layout->addWidget(frame);

  layout->addWidget(PolygonNodeFrame());

  layout->addWidget(FlagsAndButtons());
  layout->addWidget(HintFrame("fraHints", "lblHint"));
}

frmElemInhomWindow::frmElemInhomWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<PolyInhomForm>(st),
      PolygonNodeWindow(held, {{"lblInhCond", "txtInhomCond", "picUC"}, {"lblPoro", "txtPoro", ""}},
                        true, parent) {}

frmElemBaseInhomWindow::frmElemBaseInhomWindow(WorkspaceAreaState& st, QWidget* parent)
    : FormHolder<BaseInhomForm>(st),
      PolygonNodeWindow(held, {{"lblBase", "txtBase", "picUC"}, {"lblThick", "txtThick", "picUC2"}},
                        false, parent) {}

}  // namespace korvane
