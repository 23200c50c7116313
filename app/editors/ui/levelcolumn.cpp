/*
 * Builds the plain level column, handing out one object as widget and interface.
 */
#include "editors/ui/levelcolumn.h"

#include "editors/lines/ui/levelcolumnwidget.h"

namespace korvane {

LevelColumn MakeStandInLevelColumn(QWidget* parent) {
  auto* column = new LevelColumnWidget(parent);
  return {column, column};
}

}  // namespace korvane
