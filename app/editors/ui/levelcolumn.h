// How a dialog gets its level column: a widget to place and the column's interface to drive.
// The program hands the dialogs a maker of the real column (app/xsection's MLSlice); without
// one they use the plain stand-in of editors/lines/ui/levelcolumnwidget.h.
#pragma once

#include <functional>

#include "editors/MLSliceInterface.h"

class QWidget;

namespace korvane {

struct LevelColumn {
  QWidget* widget = nullptr;
  MLSliceInterface* slice = nullptr;
};

// Makes a level column owned by the parent widget.
using LevelColumnMaker = std::function<LevelColumn(QWidget* parent)>;

// The stand-in column.
LevelColumn MakeStandInLevelColumn(QWidget* parent);

}  // namespace korvane
