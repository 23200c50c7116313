// What the user does with the object tree: a press picks the element on the map and may open
// the popup menu, a double click opens the element's dialog, Delete and Backspace delete the
// picked element, expanding and collapsing are remembered, the filter buttons, and the popup
// menu's entries and commands.
#include "workspace/frm_ObjectManager.h"

#include "common/messages.h"
#include "gis/frmBasemap.h"
#include "gis/modShapefileHydrology.h"
#include "mapwindow/modZoom.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsDelete.h"
#include "model/modEditElementsFlags.h"
#include "model/modEditElementsNames.h"
#include "model/modEditElementsNodes.h"
#include "model/modEditElementsValues.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/frm_MainMenu.h"

namespace korvane::frm_ObjectManager {

namespace {

using namespace ElementType;

constexpr int kSelectMode = 2;
constexpr int kCreatingMode = 12;
constexpr int kGroupEditMode = 16;

struct GroupKey {
  const char* key;
  int type;
};

// The type a press on a group node picks ("nObs" acts as the monitoring wells).
constexpr GroupKey kGroupKeys[] = {
    {"nRiver", River},          {"nInhom", PolyInhom},       {"nWell", Well},
    {"nLake", Lake},            {"nThinInhom", ThinInhom},   {"nAreaSink", AreaSink},
    {"nCirASink", CirAreaSink}, {"nCirInhom", CirInhom},     {"nPilotPoint", PilotPoint},
    {"nEllInhom", EllInhom},    {"nMLCirInhom", MLCirInhom}, {"nMLInhom", MLInhom},
    {"nBaseInhom", BaseInhom},  {"nQnorm", Qnorm},           {"nNoFlow", NoFlow},
    {"nHorWell", HorWell},      {"nCirLake", CirLake},       {"nEllLake", EllLake},
    {"nObs", HeadObs},          {"nHeadObs", HeadObs},       {"nBFObs", BaseFlowObs},
    {"nGradObs", GradientObs},  {"nLakeObs", LakeObs},       {"nSourceZone", SourceZone},
    {"nEllSource", EllSourceZone}, {"nPlaneSource", PlaneSource}, {"nPointSource", PointSource},
    {"nParticle", Particle},    {"nSoilZone", SoilZone},     {"nBase", Basemap},
};

int GroupType(std::string_view key) {
  for (const GroupKey& g : kGroupKeys)
    if (key == g.key) return g.type;
  return 0;
}

bool IsObservationType(int type) {
  return type == HeadObs || type == BaseFlowObs || type == GradientObs || type == LakeObs;
}

bool IsTransportType(int type) {
  return type == PoroZone || type == SourceZone || type == SoilZone || type == EllSoilZone ||
         type == EllSourceZone || type == PlaneSource || type == PointSource;
}

}  // namespace

bool ObjectManagerWindow::MouseDown(std::string_view key, bool rightButton) {
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  if (map != nullptr) map->SetObjectTreeActive(true);
  groupNodeClicked_ = false;
  if (key.empty() || map == nullptr || map->GetScreenmode() == kCreatingMode) return false;
  map->SetPickType(0);
  const bool groupNode = key.front() == 'n';
  int type = 0;
  if (groupNode) {
    groupNodeClicked_ = true;
    type = GroupType(key);
  } else {
    type = modEditElements::GetTypeFromKey(key);
  }
  if (type == 0) return false;
  map->SetScreenmode(kSelectMode);
  map->SetPickType(type);
  if (!groupNode) {
    const TreeNode* node = FindNode(nodes_, key);
    const int index = node == nullptr || IsTagOn(node->tag) ? 0 : static_cast<int>(vb::Val(node->tag));
    bool found = false;
    map->Pick(type, index, -1, -1, false, found);
    SetElementMenuFlags(type);
    RedrawMap(st_, "misc", 0);
    return rightButton;
  }
  // A group press leaves no element picked, so that Delete cannot act on a stale index.
  map->SetPickInd(-1);
  return rightButton && SetGroupMenuFlags(type);
}

void ObjectManagerWindow::SetElementMenuFlags(int type) {
  flags_ = MenuFlags{};
  MenuFlags& f = flags_;
  if (modEditElements::IsFlowElementType(type)) {
    f.Delete = f.Disable = f.Label = f.ZoomTo = f.Properties = true;
    f.Discretize = modEditElements::HasNodeList(type);
    f.AssignConcentration = type == River || type == Well || type == Lake || type == CirLake || type == EllLake;
    f.Simplify = type == River || type == PolyInhom || type == Lake || type == ThinInhom || type == MLInhom;
  } else if (IsObservationType(type)) {
    f.Delete = f.Label = f.Properties = true;
  } else if (type == Particle) {
    f.Properties = f.Delete = true;
  } else if (type == PartCircle || type == PartLine) {
    f.Delete = f.Properties = f.ZoomTo = f.Discretize = true;
  } else if (type == Basemap) {
    f.Delete = f.Disable = f.Properties = f.ZoomTo = f.MoveBelow = f.MoveAbove = f.ConvertToSurfaceWater = true;
  } else if (IsTransportType(type)) {
    f.Delete = f.Properties = f.Disable = f.Label = f.ZoomTo = true;
  } else if (type == Aquifer || type == FarField) {
    f.Properties = true;
  }
}

bool ObjectManagerWindow::SetGroupMenuFlags(int type) {
  const int count = modEditElements::ElementCount(st_, type);
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  MenuFlags& f = flags_;
  if (modEditElements::IsFlowElementType(type)) {
    if (count < 1) return false;
    f = MenuFlags{};
    f.CreateNew = f.Disable = f.Delete = f.Label = f.GroupMenu = true;
  } else if (IsObservationType(type)) {
    if (count < 1) return false;
    map->SetPickType(type);
    f = MenuFlags{};
    f.Label = f.Delete = f.Properties = f.GroupMenu = true;
  } else if (IsTransportType(type)) {
    if (count < 1) return false;
    map->SetPickType(type);
    f = MenuFlags{};
    f.CreateNew = f.Label = f.Delete = f.Disable = f.GroupMenu = true;
  } else if (type == Basemap) {
    map->SetPickType(Basemap);
    f = MenuFlags{};
    f.CreateNew = f.Disable = f.GroupMenu = true;
    f.SelectAll = false;
  } else if (type == Particle) {
    map->SetPickType(Particle);
    f = MenuFlags{};
    f.CreateNew = f.GroupMenu = true;
    f.Delete = modEditElements::ElementCount(st_, Particle) > 0;
  } else {
    return false;
  }
  return true;
}

std::vector<PopupEntry> ObjectManagerWindow::PopupEntries() const {
  const MenuFlags& f = flags_;
  const bool E = !f.GroupMenu;
  const bool G = f.GroupMenu;
  const int type = PickType();
  const int index = PickInd();
  const int count = modEditElements::ElementCount(st_, type);
  const bool disabled = modEditElements::IsElementDisabled(st_, type, index);

  std::vector<PopupEntry> e;
  auto add = [&](const char* name, std::string caption, bool visible, bool enabled = true, bool checked = false) {
    e.push_back({name, std::move(caption), visible, enabled, checked});
  };
  const std::string createCaption =
      type == Basemap ? "Import Vector Base Map" : "Create New " + modEditElements::GetElementName(st_, type, -1);
  std::string captureCaption = "Add Capture Zone";
  if (type == Well && !groupNodeClicked_ && index != -1 && index < count)
    captureCaption = st_.model.Wells[index].CaptureZone ? "Remove Capture Zone" : "Place Capture Zone";
  std::string disableCaption = disabled ? "Enable" : "Disable";
  if (E && type == Basemap) disableCaption = disabled ? "Show" : "Hide";
  const bool groupDisable = G && f.Disable && !(type == Basemap && count == 0);

  add("mnuOMProp", "Properties...", f.Properties);
  add("mnuOMCreateNew", createCaption, f.CreateNew);
  add("mnuJunk", "-", (G && f.CreateNew) || (E && f.Properties));
  add("mnuMoveUp", "Move Below", f.MoveBelow, index > 0);
  add("mnuMoveDown", "Move Above", f.MoveAbove, index < count - 1);
  add("mnuOMCaptureZone", captureCaption, type == Well && E);
  add("mnuOMZoomToSel", "Zoom To Selected", E && f.ZoomTo);
  add("mnuOMDisable", disableCaption, E && f.Disable);
  add("mnuOMLabel", modEditElements::IsElementLabelled(st_, type, index) ? "Remove Label" : "Create Label",
      E && f.Label);
  add("mnuOMDelete", groupNodeClicked_ ? "Delete All" : "Delete", f.Delete);
  add("mnuOMDiscretize", type == PartCircle || type == PartLine ? "Dissolve" : "Discretize", E && f.Discretize);
  add("mnuSimplify", "Simplify Geometry", E && f.Simplify);
  add("mnuOMAssignConcentration", "Assign Concentration...", f.AssignConcentration);
  add("mnuHydrologyConvert", "Convert to Surface Water Elements", f.ConvertToSurfaceWater);
  add("mnuNotUsedAtAll", "-**************", false);
  add("mnuOMSelectAll", "Select All", G && f.SelectAll);
  add("mnuDisableAll", type == Basemap ? "Hide All" : "Disable all", groupDisable);
  add("mnuEnableAll", type == Basemap ? "Show All" : "Enable all", groupDisable);
  add("mnuJunkGroup", "-", G && f.Label && f.Disable);
  add("mnuLabelAll", "Label All", G && f.Label);
  add("mnuUnLabelAll", "Remove All Labels", G && f.Label);
  add("mnuOMCaptureAll", "Capture All", false, true, type == Well && G && st_.model.Tracking.CaptureAll);
  return e;
}

std::vector<std::string> ObjectManagerWindow::VisiblePopupCaptions() const {
  std::vector<std::string> captions;
  for (const PopupEntry& entry : PopupEntries())
    if (entry.visible && entry.caption != "-") captions.push_back(entry.caption);
  return captions;
}

void ObjectManagerWindow::DeletePicked() {
  // Only an element node's press leaves an element picked; after a group press nothing is.
  if (groupNodeClicked_ || PickInd() < 0) return;
  modEditElements::DeleteElement(st_, PickType(), PickInd(), true, false);
  RedrawMap(st_, "misc", 0);
}

void ObjectManagerWindow::PopupCommand(std::string_view entry) {
  const int type = PickType();
  const int index = PickInd();
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  const int redrawLevel = type == Basemap ? 1 : 0;
  if (entry == "mnuOMProp") {
    modEditElements::SetDialogElement(st_, type, index);
    modEditElements::ShowElementDialog(st_, type);
  } else if (entry == "mnuOMCreateNew") {
    if (type == Basemap)
      frm_MainMenu::mnuImportBaseMap_Click(st_, 0);
    else
      modEditElements::BeginCreateElement(st_, type);
  } else if (entry == "mnuMoveUp" || entry == "mnuMoveDown") {
    if (type == Basemap) frmBasemap::SwitchBasemapOrder(st_, index, entry == "mnuMoveUp" ? index - 1 : index + 1);
  } else if (entry == "mnuOMCaptureZone") {
    if (map != nullptr) map->CZset();
  } else if (entry == "mnuOMZoomToSel") {
    modZoom::ZoomToSelection(st_, type, index);
  } else if (entry == "mnuOMDisable") {
    modEditElements::SetElementDisabled(st_, type, index, !modEditElements::IsElementDisabled(st_, type, index));
    UpdateTree(type);
    RedrawMap(st_, "mnuOMDisable_Click", redrawLevel);
  } else if (entry == "mnuOMLabel") {
    modEditElements::SetElementLabel(st_, type, index, !modEditElements::IsElementLabelled(st_, type, index));
    RedrawMap(st_, "misc", 0);
  } else if (entry == "mnuOMDelete") {
    if (groupNodeClicked_)
      modEditElements::DeleteAllOfType(st_, type);
    else
      modEditElements::DeleteElement(st_, type, index, true, false);
    RedrawMap(st_, "misc", 0);
  } else if (entry == "mnuOMDiscretize") {
    modEditElements::DiscretizeElement(st_, type, index);
    RedrawMap(st_, "misc", 0);
  } else if (entry == "mnuSimplify") {
    ShowSimplify(type, index);
  } else if (entry == "mnuOMAssignConcentration") {
    const std::string answer = InputBox(st_, "Please specify the concentration of this water source (first species only)",
                                        "Assign Feature Concentration", "0.0");
    // A cancelled box (an empty answer) assigns nothing; any other text is read as a number.
    if (!answer.empty()) modEditElements::SetElementConcentration(st_, type, index, 0, vb::Val(answer));
  } else if (entry == "mnuHydrologyConvert") {
    if (type == Basemap && index >= 0 && index < st_.model.Basemaps.Count()) {
      const auto& lakeElevations = st_.forms.mainWindow.Operations.AssignLakeElevations;
      const MapDataRecord mapData = st_.model.Basemaps[index].MapData;
      modShapefile::ConvertBasemapToHydrology(st_, mapData, [&lakeElevations](ModelState& s, int lake) {
        if (lakeElevations) lakeElevations(static_cast<WorkspaceAreaState&>(s), Lake, lake);
      });
    }
  } else if (entry == "mnuOMSelectAll") {
    if (map != nullptr) map->SetScreenmode(kGroupEditMode);
    modEditElements::SelectAllOfType(st_, type);
    RedrawMap(st_, "misc", 0);
  } else if (entry == "mnuDisableAll" || entry == "mnuEnableAll") {
    modEditElements::SetTypeDisabled(st_, type, entry == "mnuDisableAll");
    UpdateTree(type);
    RedrawMap(st_, "mnuOMDisable_Click", redrawLevel);
  } else if (entry == "mnuLabelAll" || entry == "mnuUnLabelAll") {
    for (int i = 0; i < modEditElements::ElementCount(st_, type); ++i)
      modEditElements::SetElementLabel(st_, type, i, entry == "mnuLabelAll");
    RedrawMap(st_, "misc", 0);
  } else if (entry == "mnuOMCaptureAll") {
    // The item shows the switch ticked; choosing it turns capture-all the other way.
    if (map != nullptr) map->SetCaptureAllCheck(!st_.model.Tracking.CaptureAll);
  }
}

void ObjectManagerWindow::DoubleClick(std::string_view key) {
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  if (key.empty() || map == nullptr || map->GetScreenmode() == kCreatingMode) return;
  if (map->GetPickType() == 0 || groupNodeClicked_) return;
  modEditElements::SetDialogElement(st_, map->GetPickType(), map->GetPickInd());
  modEditElements::ShowElementDialog(st_, map->GetPickType());
}

void ObjectManagerWindow::KeyDown(int keyCode) {
  if (keyCode == 46) DeletePicked();
}

void ObjectManagerWindow::KeyPress(int character) {
  if (character != 8) return;
  const frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  if (map != nullptr && map->GetScreenmode() != kGroupEditMode) DeletePicked();
}

void ObjectManagerWindow::NodeExpanded(std::string_view key, bool expanded) {
  TreeNode* node = FindNode(nodes_, key);
  if (node == nullptr || node->children.empty()) return;  // an element node's tag is its index
  node->expanded = expanded;
  node->tag = expanded ? "ON" : "0";
}

void ObjectManagerWindow::FilterClicked(int index) {
  if (index < 0 || index > 4) return;
  filterMode_ = index;
  showEmptyGroups_ = index == 0;
  PopulateTree();
  UpdateTree(0);
}

}  // namespace korvane::frm_ObjectManager
