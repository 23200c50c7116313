/*
 * Edits the outline and values of polygon elements. A shared base form offers a node list with an
 * x and a y box; the two dialogs built on it add conductivity with porosity, or base with
 * thickness. Each dialog's FieldEdited() first offers the box to NodeEdited(), which moves the
 * selected node through the virtual MoveNode(), recalculates the area and redraws the map. The
 * last held node of a ring closes it and repeats the first, so it cannot be edited by itself.
 */
#include "editors/areas/polygonforms.h"

#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPolygon.h"
#include "model/elementtypes.h"
#include "model/frmUnitsCalculator.h"
#include "model/windowcalls.h"

namespace korvane {

// The two box names are built once from the prefix in names, "0" for x and "1" for y. Later events
// are matched against them, so a dialog may name its boxes differently without its own node code.
PolygonNodeForm::PolygonNodeForm(WorkspaceAreaState& st, int typeId, std::string form,
                                 std::string caption, NodeEditorNames names)
    : AreaForm(st, typeId, std::move(form), std::move(caption)),
      xBox_(names.boxes + "0"),
      yBox_(names.boxes + "1") {
  Design("fraGeometry", "Geometry");
  Design(names.node, "Node");
  Design(names.x, "X");
  Design(names.y, "Y");
  Design("cmbNodeIDs");
  Design(xBox_);
  Design(yBox_);
  Design("fraProperties", "Properties");
  Design("picUC", "Units Calculator");
}

// The area is derived from the nodes, so it is calculated anew on opening, as after each node
// edit.
void PolygonNodeForm::OpenExisting() { Ring().area = modGeometry::CalcPolygonArea(Ring()); }

// The list counts from 1 and the ring from 0: item 0 reads " 1". An empty ring selects -1 and
// blanks both boxes, which NodeEdited() relies on to refuse an entry.
void PolygonNodeForm::FillNodes() {
  const int n = HeldNodes(Ring());
  std::vector<std::string> items;
  for (int k = 0; k < n; ++k) items.push_back(" " + std::to_string(k + 1));
  SetItems("cmbNodeIDs", std::move(items), n > 0 ? 0 : -1);
  if (n > 0) {
    ShowNode(0);
  } else {
    Show(xBox_, "");
    Show(yBox_, "");
  }
}

void PolygonNodeForm::ShowNode(int k) {
  const PolygonRecord& ring = Ring();
  const int n = HeldNodes(ring);
  // An index outside the ring, such as -1 for no selection, leaves the boxes as they are.
  if (k < 0 || k >= n) return;
  ShowNumber(xBox_, ring.x[static_cast<std::size_t>(k)]);
  ShowNumber(yBox_, ring.y[static_cast<std::size_t>(k)]);
  // The closing node is shown but locked: of 5 held nodes, index 4 cannot be edited, and its place
  // is changed by moving node 0.
  const bool open = k != n - 1;
  SetEnabled(xBox_, open);
  SetEnabled(yBox_, open);
}

void PolygonNodeForm::FieldSelected(const std::string& name, int item) {
  if (name == "cmbNodeIDs") ShowNode(item);
}

// True means the box belonged to the node editor, even when no node was selected and nothing was
// stored; callers then stop.
bool PolygonNodeForm::NodeEdited(const std::string& name) {
  if (name != xBox_ && name != yBox_) return false;
  const int k = Control("cmbNodeIDs").selected;
  if (k < 0 || k >= HeldNodes(Ring())) {
    Tell("Must select node first");
    Show(name, "");
    return true;
  }
  const int axis = name == xBox_ ? 1 : 0;
  // The move must come before the area calculation, which reads the stored ring. MoveNode() is
  // virtual, so each dialog decides how a node is moved.
  MoveNode(k, axis, CoordinateOf(name, axis, RoundsNodes()));
  Ring().area = modGeometry::CalcPolygonArea(Ring());
  RedrawMap(st_, "misc");
  return true;
}

PolyInhomForm::PolyInhomForm(WorkspaceAreaState& st)
    : PolygonNodeForm(st, ElementType::PolyInhom, "frmElemInhom", " Inhomogeneity") {
  Design("lblInhCond");
  Design("txtInhomCond");
  Design("lblPoro", "Porosity [-]:");
  Design("txtPoro");
  Design("picGMDB", "Import Data from Porous Media Database");
  Design("picPelvane", "Calibration Range");
  Design("fraHints", "Inhomogeneity  Hints");
  Design("lblHint",
         "Inhomogeneity elements should not intersect each other. They may intersect other "
         "elements, however, as long as nodes are shared.");
}

// Only one coordinate was edited, but the geometry routine takes both, so the other comes from the
// ring: x = 30 for a node at (10, 20) gives (30, 20).
void PolygonNodeForm::MoveNode(int k, int axis, double value) {
  PolygonRecord& ring = Ring();
  const auto at = static_cast<std::size_t>(k);
  const double x = axis == 1 ? value : ring.x[at];
  const double y = axis == 1 ? ring.y[at] : value;
  modGeometry::MovePolygonNode(st_, ring, k, x, y, false);
}

void PolyInhomForm::Fill() {
  const PolyInhomRecord& r = Record();
  Show("lblInhCond", UnitsLabel("Conductivity ", frmUnitsCalculator::UnitKind::LengthPerTime));
  ShowNumber("txtInhomCond", r.Conductivity);
  ShowNumber("txtPoro", r.Porosity);
  ShowCalibrated("txtInhomCond", r.HasCalibRange);
  FillNodes();
}

void PolyInhomForm::FieldEdited(const std::string& name) {
  if (NodeEdited(name)) return;
  if (name == "txtInhomCond") {
    Record().Conductivity = PositiveOf(name);
    RedrawMap(st_, "misc");
  } else if (name == "txtPoro") {
    Record().Porosity = PositiveOf(name);
  }
}

void PolyInhomForm::FieldClicked(const std::string& name) {
  // The database gives the porosity too.
  if (name == "picGMDB") {
    // Without a choice both boxes stay unchanged. A chosen medium is entered as text in the boxes,
    // not written to the record here.
    if (const std::optional<MediumChoice> medium = ChooseMedium()) {
      EnterText("txtInhomCond", GeneralNumber(medium->horizontalK));
      EnterText("txtPoro", GeneralNumber(medium->porosity));
    }
    return;
  }
  ConductivityButton(name, "txtInhomCond");
}

// Conductivity and porosity are both checked, so two warnings can appear. A porosity of 0 returns
// at once and overrides the earlier result: conductivity -1 with porosity 0 gives
// KeptOpenNoRefresh, not KeptOpen. A conductivity equal to the aquifer's only warns, and a
// porosity of exactly 1 passes.
AreaForm::Closing PolyInhomForm::Checks() {
  const PolyInhomRecord& r = Record();
  Closing closing = Closing::Closed;
  if (r.Conductivity < 0.0) {
    Warn("Negative Conductivity Entered. Please Modify.");
    closing = Closing::KeptOpen;
  } else if (r.Conductivity == st_.model.Aquifer.Conductivity) {
    Warn("Inhomogeneity has same conductivity as aquifer");
  }
  if (r.Porosity == 0.0) {
    Warn("The inhomogeneity porosity cannot be zero. Please revise.");
    return Closing::KeptOpenNoRefresh;
  }
  if (r.Porosity > 1.0) {
    Warn("The inhomogeneity porosity cannot be greater than 1. Please revise.");
    closing = Closing::KeptOpen;
  }
  return closing;
}

BaseInhomForm::BaseInhomForm(WorkspaceAreaState& st)
    : PolygonNodeForm(st, ElementType::BaseInhom, "frmElemBaseInhom",
                      " Base/Thickness Inhomogeneity") {
  Design("lblBase");
  Design("txtBase");
  Design("lblThick");
  Design("txtThick");
  // The base form's picUC serves the base box, so only the thickness needs a second button.
  Design("picUC2", "Units Calculator");
  Design("fraHints", "Base/Thickness Inhomogeneity  Hints");
  Design("lblHint",
         "Base Inhomogeneity elements should not intersect each other. They may intersect "
         "other elements, however, as long as nodes are shared.");
}

// Writes the ring directly instead of going through modGeometry::MovePolygonNode().
void BaseInhomForm::MoveNode(int k, int axis, double value) { StoreNode(k, axis, value); }

void PolygonNodeForm::StoreNode(int k, int axis, double value) {
  PolygonRecord& ring = Ring();
  std::vector<double>& along = axis == 1 ? ring.x : ring.y;
  along[static_cast<std::size_t>(k)] = value;
  const int n = HeldNodes(ring);
  // Keeps the ring closed: moving node 0 of 5 to x = 30 sets x[0] and x[4]. The reverse case is
  // not needed, as ShowNode() locks the last node.
  if (k == 0 && n > 1) along[static_cast<std::size_t>(n - 1)] = value;
}

void BaseInhomForm::Fill() {
  const BaseInhomRecord& r = Record();
  Show("lblBase", UnitsLabel("Base ", frmUnitsCalculator::UnitKind::Length));
  Show("lblThick", UnitsLabel("Thickness ", frmUnitsCalculator::UnitKind::Length));
  ShowNumber("txtBase", r.Base);
  ShowNumber("txtThick", r.Thickness);
  FillNodes();
}

void BaseInhomForm::FieldEdited(const std::string& name) {
  if (NodeEdited(name)) return;
  if (name == "txtBase") {
    // Read with TextToNum() rather than PositiveOf(), which the conductivity box uses.
    Record().Base = modCreateInput::TextToNum(Text(name));
  } else if (name == "txtThick") {
    Record().Thickness = modCreateInput::TextToNum(Text(name));
  } else {
    return;
  }
  RedrawMap(st_, "misc");
}

void BaseInhomForm::FieldClicked(const std::string& name) {
  if (name == "picUC") {
    ConvertInBox("txtBase", frmUnitsCalculator::UnitKind::Length);
  } else if (name == "picUC2") {
    ConvertInBox("txtThick", frmUnitsCalculator::UnitKind::Length);
  }
}

// Both checks only warn, and the dialog closes with the values as entered. The first needs base
// and thickness both to equal the aquifer's exactly; one differing value is enough to pass.
AreaForm::Closing BaseInhomForm::Checks() {
  const BaseInhomRecord& r = Record();
  const AquiferSettings& aq = st_.model.Aquifer;
  if (r.Base == aq.BaseElevation && r.Thickness == aq.Thickness)
    Warn("Base inhomogeneity has same base and thickness as aquifer");
  if (r.Thickness <= 0.0) Warn("Negative or zero thickness Entered. Please Modify Later.");
  return Closing::Closed;
}

}  // namespace korvane
