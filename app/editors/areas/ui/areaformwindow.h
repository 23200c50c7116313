// A dialog window over an area element's form logic (editors/areas/areaform.h), on the shell of
// every form's window (editors/ui/formwindow.h). The window hands the logic what the user does:
// a typed text, a box left, a check box clicked, a list item chosen, a button or label clicked.
// OK, Enter and the close box all run the form's closing, which may keep the window open.
#pragma once

#include <string>

#include "editors/areas/areaform.h"
#include "editors/ui/formwindow.h"

class QGridLayout;
class QGroupBox;

namespace korvane {

// The window of an area element's dialog (editors/areas/areaform.h) and the rows the area
// dialogs share. Unlike a line dialog's, it is not modal when shown, so that it can hide itself
// for digitising on the map; opening it only shows the stored values.
class AreaFormWindow : public FormShell {
  Q_OBJECT

 public:
  explicit AreaFormWindow(AreaForm& form, QWidget* parent = nullptr);
  AreaForm& form() { return form_; }

 protected:
  // Rows of label and box in a grid: the label's control and the box's.
  void AddRow(QGridLayout* grid, int row, const std::string& label, const std::string& box);
  // The bottom rows every dialog has: the name, the two flags, Advanced and OK, the hints.
  QGroupBox* NameFrame();
  // The name as a row of its own: lblName and txtName.
  QGridLayout* NameRow();
  // A geometry frame of `boxes` rows: lblInfo0 with txtInfo0, ...
  QGroupBox* GeometryFrame(const std::string& frame, int boxes);
  // The node editor of a polygon: the node list under lblNode and the node's coordinates
  // txtInhomInfo0 and txtInhomInfo1 under lblX and lblY.
  QGroupBox* PolygonNodeFrame() { return NodeFrame({"lblNode", "lblX", "lblY"}, {"txtInhomInfo0", "txtInhomInfo1"}); }
  QWidget* FlagsAndButtons(bool advanced = true);
  QGroupBox* HintFrame(const std::string& frame, const std::string& label);
  // The rows of a lake with three kinds: the options with their pictures, head, extraction and
  // the three bed boxes with their units calculators, the DEM and calibration range buttons
  // (rows 0 to 7 of the grid).
  void LakeValueRows(QGridLayout* grid);

 private:
  AreaForm& form_;
};

}  // namespace korvane
