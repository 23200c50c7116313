// The groups that geometry draws and hit-tests with, on top of the ground: the colour settings
// and the snap and pick settings, with the pick rules of the settings.
#pragma once

#include <array>

#include "common/commonstate.h"
#include "platform/colour.h"

namespace korvane {

// Display colours and flags of the colour settings (the colour settings window sets them;
// geometry draws with them).
struct ColourSettings {
  Colour LabelColor = kBlack;                      // labels and node marks; contrasts with the map
  Colour CalibrationRangeColour = RGB(255, 128, 128);  // parameter boxes with a calibration range
  Colour HighlightColor = RGB(180, 180, 0);        // rings round the selected node
  Colour OtherLayerGrayColor = RGB(125, 125, 125);  // elements of other layers drawn grey
  bool OtherLayerVisible = true;
  bool OtherLayerGray = true;
  bool HideDisabled = false;  // disabled elements are drawn invisible

  // The map background (white or black) and the feature colours of the map.
  Colour ScreenColor = kWhite;
  Colour InhomColor = kBlack;  // outlines of inhomogeneities; follows the screen colour
  Colour RiverColor = RGB(0, 0, 255);  // rivers and lakes
  Colour AreaSinkColor = RGB(0, 255, 255);
  Colour WellColor = RGB(255, 0, 255);
  Colour QnormColor = RGB(197, 27, 198);
  Colour ParticleColor = RGB(255, 0, 0);
  Colour ObsPtColor = RGB(0, 150, 0);
  Colour BaseInhomColor = RGB(0, 128, 128);
  Colour BaseFlowObsColor = RGB(0, 150, 0);  // as the observation points
  Colour LakeObsColor = kBlack;  // set by the first move of a lake observation
  Colour BoreholeColor = RGB(91, 46, 0);
  Colour TransectColor = RGB(217, 95, 14);
  Colour ZoneBudgetColor = RGB(247, 104, 161);
  Colour MomentPointColor = RGB(155, 0, 0);
  Colour ConstraintColor = RGB(197, 27, 198);
  Colour SoilZoneColor = RGB(91, 46, 0);
  // The colours of basemaps added while a model file is read, basemap n taking entry n mod 5.
  std::array<Colour, 5> BasemapColors{RGB(125, 125, 125), RGB(0, 0, 200), RGB(217, 95, 14), RGB(0, 200, 0),
                                      RGB(125, 0, 0)};
  int PorosityZoneFillStyle = 4;  // a brush style of the fill rules (-1 solid, 0-5 hatches)
  bool FillInhoms = false;         // inhomogeneity interiors are filled
  // The colours that follow the screen colour: the current one above, and its values for a
  // black and a white screen.
  Colour ScreenColorBlack = kBlack;
  Colour ScreenColorWhite = kWhite;
  Colour InhomColorBlack = kWhite;
  Colour InhomColorWhite = kBlack;
  Colour RefPtColor = kBlack;  // the far-field reference point
  Colour RefPtColorBlack = kWhite;
  Colour RefPtColorWhite = kBlack;
  Colour GridLineColor = RGB(240, 240, 240);  // the contouring grid's lines
  Colour GridLineColorBlack = RGB(30, 30, 30);
  Colour GridLineColorWhite = RGB(240, 240, 240);
  Colour LabelColorBlack = kWhite;
  Colour LabelColorWhite = kBlack;
  Colour InhomInteriorColor = RGB(210, 210, 210);  // uniform fill of inhomogeneity interiors
  bool FillInhomsByCond = false;   // the fill is graded by conductivity
  bool CaptureZoneColors = false;  // capture zones in distinct colours
  Colour PorosityZoneColor = RGB(200, 200, 0);
  Colour GradObsColor = RGB(100, 100, 100);
  Colour CalibMarkColor = RGB(255, 128, 128);  // values with a calibration range
  Colour SnapMarkerColor = RGB(255, 0, 0);
  // The colours of mesh property groups: table 0 for property type 0, 1 for types 1 and 2,
  // 2 for type 3, 3 for type 4; a group takes entry (its place among the groups) mod 6.
  std::array<std::array<Colour, 6>, 4> MeshGroupColors{};
};

// Snapping and picking options of the map (the map window sets them; the hit tests of geometry
// apply them). Per-type flags are indexed by the flow element type id - 1 (types 1 to 22).
struct SnapPickSettings {
  static constexpr int kFlowTypes = 22;
  bool SnapOn = true;
  bool SnapToDisabled = false;
  bool PickDisabled = true;
  std::array<bool, kFlowTypes> SnapFlags{};
  std::array<bool, kFlowTypes> PickFlags{};
  double SnapSensitivity = 120.0;

  SnapPickSettings() {
    SnapFlags.fill(true);
    PickFlags.fill(true);
    // Wells, recharge zones and the circular and elliptical elements are not snapped to.
    for (int type : {3, 6, 7, 11, 12, 13, 15}) SnapFlags[type - 1] = false;
  }
};

// The flow element types 1-16, 19, 21 and 22, the types with snap and pick flags.
bool IsFlowElementType(int typeId);

struct GeometryState : CommonState {
  ColourSettings colours;
  SnapPickSettings snapPick;
};

// May an element of this type with this disabled flag be picked on the map, by the pick
// settings.
bool IsPickable(const GeometryState& st, int typeId, bool disabled);
// May the nodes of such an element be snapped to.
bool IsSnappable(const GeometryState& st, int typeId, bool disabled);

}  // namespace korvane
