// The status-bar hints of creating and modifying elements, of the map window's screen modes
// and of a few dialogs. The texts are exact, trailing blanks included.
#include <string>

#include "model/frm_GraphicsWindowInterface.h"
#include "model/frm_MainInterface.h"
#include "model/modEditElementsHelp.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;

// One row of a hint table: the number looked up and the text shown for it. What the number stands
// for depends on the table, which may be keyed by element type, by screen mode, by rubber-band
// purpose or by activity mode, so a row must not be moved from one table to another without
// checking its key.
struct Hint {
  int subject;
  // The view points at a string literal, which lives as long as the program, so the tables can be
  // constexpr and own no memory. A text built at run time must not be stored here.
  std::string_view text;
};

// Tail that CreatingHint appends to the openings of the circular types. It starts with the colon,
// so those openings end without punctuation.
constexpr std::string_view kCircleHint =
    ": click and hold left button to define circle. Release to edit properties";
// Tail for the elliptical types, joined in the same way. The blank at the end belongs to the text.
constexpr std::string_view kEllipseHint =
    ": click and release left button to define center. Move mouse and repeat to define length "
    "and width. ";

// Keyed by element type. The rows marked with a plus hold only the opening, and the switch in
// CreatingHint adds the rest, so a new circular or elliptical type needs a row here and a case
// there; without the case only the opening would be shown. PartCircle is also drawn as a circle
// but has its full text here. Types without a row, such as PilotPoint or FarField, give an empty
// hint.
constexpr Hint kCreating[] = {
    {River, "Creating River: use left button to add nodes, right to finish / edit properties"},
    {PolyInhom,
     "Creating Inhomogeneity: use left button to add nodes, right to close polygon / edit "
     "properties"},
    {Well, "Creating Well: use left button to add well. The properties window will then appear"},
    {Lake, "Creating Lake: use left button to add nodes, right to close polygon /edit properties"},
    {ThinInhom,
     "Creating Thin Inhomogeneity: use left button to add nodes, right to close polygon / edit "
     "properties"},
    {AreaSink,
     "Creating Recharge/Leakage Zone: use left button to add nodes, right to close polygon / "
     "edit properties"},
    {CirAreaSink, "Creating Circular Recharge/Leakage Zone"},  // + kCircleHint
    {CirInhom, "Creating Circular Inhomogeneity"},             // + kCircleHint
    {MLCirInhom, "Creating Cylindrical Inhomogeneity"},        // + kCircleHint
    {MLInhom,
     "Creating Multilayer Inhomogeneity: use left button to add nodes, right to close polygon / "
     "edit properties"},
    {Qnorm,
     "Creating Normal Discharge Boundary: use left button to add nodes, right to finish / edit "
     "properties"},
    {NoFlow,
     "Creating No-flow Boundary: use left button to add nodes, right to finish / edit properties"},
    {HorWell,
     "Creating Horizontal Well: use left button to place nodes (Only 2 allowed), right to edit "
     "properties"},
    {BaseInhom,
     "Creating Inhomogeneity in Base/Thickness: use left button to add nodes, right to close "
     "polygon / edit properties"},
    {CirLake, "Creating Circular Lake"},              // + kCircleHint
    {EllInhom, "Creating Elliptical Inhomogeneity"},  // + kEllipseHint
    {EllLake, "Creating Elliptical Lake"},            // + kEllipseHint
    {BlobLake,
     "Creating Blobular Lake: use left button to add nodes along the lake perimeter, right to "
     "finish / edit properties"},
    {PoroZone,
     "Creating Inhomogeneity in Porosity: use left button to add nodes, right to close polygon / "
     "edit properties"},
    {SourceZone,
     "Creating Contaminant Source Zone: use left button to add nodes, right to close polygon / "
     "edit properties"},
    {EllSourceZone, "Creating Elliptical Source Zone"},  // + kEllipseHint
    {PlaneSource,
     "Creating Linear Source Zone: use left button to place nodes (Only 2 allowed), right to "
     "edit properties"},
    {PointSource,
     "Creating Point Source: use left button to add point source. Properties window will then "
     "appear"},
    {SoilZone,
     "Creating Soil Zone: use left button to add nodes, right to close polygon / edit properties"},
    {EllSoilZone, "Creating Elliptical Soil Zone"},  // + kEllipseHint
    {InjectionFront,
     "Creating Streamline Injection Front: use left button to add nodes, right to finish."},
    {TransportMesh,
     "Creating Concentration Mesh boundary: use left button to add nodes, right to close polygon "
     "/edit properties"},
    {HeadObs, "Placing Head Observation Location: use left button to create observation point"},
    {BaseFlowObs,
     "Placing Base Flow Observation Location: use left button to create observation point along "
     "river segment"},
    {GradientObs,
     "Placing Gradient Observation Location: use left button to create observation location"},
    {LakeObs,
     "Placing Lake Observation Location: use left button to create observation point within an "
     "existing lake"},
    {ConcObs, "Placing Observation Points: use left button to create observation point"},
    {Borehole, "Placing Boreholes: use left button to create new borehole"},
    {Particle,
     "Creating Particles: use left button to place particles. Tracking data may be modified "
     "using the \"duration\" and \"track\" buttons"},
    {PartCircle,
     "Creating Circle of Particles: click and hold left button to define circle. Release to "
     "specify the number of particles."},
    {PartLine,
     "Creating line of particles: use left button to place nodes (Only 2 allowed), right to "
     "specify the number of particles"},
    {MomentPoint,
     "Choosing Moment Points: use left button to add moment point. Location may be moved with "
     "edit button."},
    {Transect, "Creating Analysis Transect: use left button to place nodes, right to finish"},
    {ZoneBudget,
     "Creating Zone Budget Polygon: use left button to add nodes, right to close polygon"},
    {ConstraintPolygon,
     "Creating Optimization Constraint Polygon: use left button to add nodes, right to close "
     "polygon"},
    {Headwater,
     "Creating Headwater: use left button to place headwaters on river node (snap should be "
     "enabled), right to assign quantity of flow to that river"},
    {GeorefPoints,
     "Choosing Georeferencing Points: use left button to add corners of image, right to finish "
     "off and edit georeferencing properties. Locations may be moved with edit button."},
    {ContourMask,
     "Choosing Contour Mask Boundary: use left button to add nodes, right to close polygon"},
};

// Tail that ModifyingHint appends for the inhomogeneity types in its switch. Both the leading
// colon and the final blank are part of the text.
constexpr std::string_view kConductivityContrast =
    ": Water tends to go around low conductivity regions and is drawn towards high conductivity "
    "regions ";
// Shared by Lake, EllLake and BlobLake, which offer the three lake kinds. CirLake has a text of
// its own because only its elevation is entered.
constexpr std::string_view kLakeKinds =
    "Modifying Lake: Choose a lake type (extraction, resistance, or elevation specified), then "
    "enter the required data.";
// Shared by the polygonal, elliptical, linear and point sources, so a change of wording here
// reaches four rows.
constexpr std::string_view kSourceZone =
    "Modifying Source Zone: Specify type of source zone (initial conditions or constant), then "
    "specify concentration values for each species";
// Shared by the polygonal and the elliptical soil zone.
constexpr std::string_view kSoilZone =
    "Modifying Soil Zone: To add new soil zone type, click Add New at the bottom of the existing "
    "soil type list. Otherwise, use existing soil type";

// Hints that end in kConductivityContrast are given by their opening.
constexpr Hint kModifying[] = {
    {River,
     "Modifying River Properties: you can edit the elevation of the river at different nodes by "
     "choosing the node number"},
    {PolyInhom, "Modifying Inhomogeneity Properties"},
    {Well,
     "Modifying Well: Choose a pumping well type (discharge or head-specified), then enter the "
     "required data"},
    {Lake, kLakeKinds},
    {ThinInhom,
     "Modifying Thin Inhomogeneity: Conductivity lower than the background results in a "
     "wall-like behavior. Higher conductivity behaves much like a fracture or preferential "
     "pathway"},
    {AreaSink,
     "Modifying Recharge/Leakage Zone Properties: Variable recharge values may be assigned using "
     "the Pick Points button in the control points Frame"},
    {CirAreaSink, "Modifying Recharge/Leakage Zone Properties"},
    {CirInhom, "Modifying Circular Inhomogeneity"},
    {PilotPoint,
     "Modifying Pilot Point: specify the conductivity measured at the pilot point location."},
    {MLCirInhom, "Modifying Cylindrical Inhomogeneity"},
    {MLInhom, "Modifying Multilayer Inhomogeneity Properties"},
    {Qnorm,
     "Modifying Normal Discharge Boundary: Remember that the backside of these elements is not "
     "representative of realistic flow"},
    {NoFlow, "Modifying No-flow Boundary"},
    {HorWell,
     "Modifying Horizontal Well: Specify a pumping rate for the well. The head along the well "
     "will be constant, and the specified amount of water will be extracted along its length."},
    {BaseInhom,
     "Modifying Base/Thickness Inhomogeneity Properties: Only major changes in base and "
     "thickness should be included. Otherwise, the model may take too long to solve"},
    {CirLake, "Modifying Lake: Enter the specified elevation of the lake."},
    {EllInhom, "Modifying Inhomogeneity Properties"},
    {EllLake, kLakeKinds},
    {SmoothInhom, "Modifying Inhomogeneity Properties"},
    {BlobLake, kLakeKinds},
    {PoroZone,
     "Modifying Inhomogeneity Properties: values of prosity influence velocity of a single "
     "particle of water, but have no effect upon the flow solution"},
    {SourceZone, kSourceZone},
    {EllSourceZone, kSourceZone},
    {PlaneSource, kSourceZone},
    {PointSource, kSourceZone},
    {SoilZone, kSoilZone},
    {EllSoilZone, kSoilZone},
    {BaseFlowObs, "Modifying Base Flow Observations"},
    {GradientObs, "Modifying Gradient Observations"},
    {LakeObs, "Modifying Lake Observations"},
    {ConcObs, "Viewing Concentration Observations"},
    {Borehole,
     "Modifying Boreholes: add strata by clicking the \"add stratum\" button, then specify the "
     "formation type and the bottom depth of each stratum"},
    {PartCircle,
     "Modifying Circle of Particles: Specify the number of particles to evenly space along the "
     "circular boundary"},
    {PartLine,
     "Modifying Line of Particles: Specify the number of particles to evenly space along the "
     "linear boundary"},
    {Headwater, "Modifying Headwater: Specify quantity of added baseflow to the river"},
    {GeorefPoints,
     "Modifying Georeferencing Parameters: specify bounding box of image to be georeferenced."},
    {FarField,
     "Modifying FarField Properties: Add uniform flow to represent flow from distant sources."},
    {Aquifer,
     "Modifying Aquifer Properties: Specify really large thickness for unconfined conditions. "
     "Use 2-D Vertical Flow for modeling dam flow nets"},
};

// Shown for a head observation when flag is false, while points are being added one after another.
constexpr std::string_view kObservedHeadsNew =
    "Modifying Observed Heads: Enter the observed head value. To add more points, select OK. To "
    "finish, Select View/Edit All Observations";
// Shown for a head observation when flag is true, while the list of existing observations is being
// edited.
constexpr std::string_view kObservedHeadsList =
    "Modifying Observed Heads: To add new observations, select Pick Points. To change "
    "observation values, select the observation ID and change the head value.";

// Used twice: for screen mode 16 and for rubber-band purpose 5, so the hint reads the same whether
// group editing is reached through its own mode or through the selection rectangle.
constexpr std::string_view kGroupEditingHint =
    "Group Editing Mode: Select elements and objects by clicking with left button or dragging "
    "window with right button.";
constexpr std::string_view kGridExtentsHint =
    "Choosing concentration grid extents: hold down left button to delineate extents, release to "
    "finish";

// Keyed by the screen mode of the map window. Modes 3 and 4 have no row because ScreenModeHint
// answers them from kRubberBands and kDigitising before it looks here; a row added for either
// would never be found. The order of the rows has no meaning, and a mode without a row gives an
// empty hint.
constexpr Hint kScreenModes[] = {
    {2,
     "Editing Mode: use left button to select any element or object. Stretch/move by dragging, "
     "edit properties with right button."},
    {16, kGroupEditingHint},
    {6, "Panning: hold down left button on screen to move viewing extents"},
    {18, "Panning: hold down left button on screen to move viewing extents"},
    {5,
     "Choosing Capture Zones: Click Left Button near pumping well to activate or deactivate "
     "capture zones"},
    {7, "Capture All Mode: Enter number of particles per well "},
    {9,
     "Cross Section Mode: Right click to change orientation of cross section. Left Click to pause "
     "on specific section"},
    {14,
     "Editing finite difference grid. Choose style/direction of editing from menu. Choose grid "
     "rows/cols or range beginning or ending with left button"},
    {19,
     "Using Thumbnail to move viewing window. Move red window with left button until desired "
     "area is shown on screen"},
    {15,
     "QuickTrack mode: left click on screen to forward track particle, right click to backtrack"},
    {20, "Sketching on screen: use left mouse button to sketch"},
};

// The rectangle of the rubber-band mode (3), by its purpose.
constexpr Hint kRubberBands[] = {
    {1,
     "Choosing Zoom Window: hold down left button to delineate viewing window, release to "
     "finish"},
    {2,
     "Choosing Plotting Window: hold down left button to delineate location of contour plots. "
     "Simply click red grid button to select entire screen"},
    {3, kGridExtentsHint},
    {5, kGroupEditingHint},
    {6,
     "Choosing Analytic Solution Plotting Window: hold down left button to delineate location of "
     "contour plots. Simply click red grid button to select entire screen"},
    {7,
     "Choosing Georeferenced Image Extents: hold down left button to delineate image extents, "
     "release to finish"},
};

// Digitising for a dialog (mode 4), by the type digitised.
constexpr Hint kDigitising[] = {
    {AreaSink,
     "Choosing recharge/leakage Basis points: left click to place, right click to edit recharge "
     "zone properties"},
    {MomentPoint, "Choosing moment point: left click to place. May move later using edit tool"},
};

// Keyed by the activity mode itself, not by a subject. The same number means something else in
// kScreenModes: 5 is element precision here and capture zones there. Mode 7 is absent because its
// text contains the program's title and is put together in StatusHintText.
constexpr Hint kDialogModes[] = {
    {4,
     "Displaying Output: Check the boxes next to the desired graphical output results. Hit "
     "\"Display\" button "},
    {5,
     "Modifying Element Precision: use the slider to choose the precision of the element, or the "
     "checkbox for default model precision."},
    {6,
     "Choosing Particle Tracking Parameters: If Pathlines are not showing up, extend the tracking "
     "duration. If they are not smooth, increase the resolution."},
    {8,
     "Starting a new model: choose an option- start a brand new model, copy an existing model "
     "which has been opened, or load an existing model."},
    {9,
     "Editing/Viewing model properties: New models will be saved (by default) in a new folder "
     "underneath the program directory. Otherwise, they will be saved in the program directory "
     "(not suggested)"},
    {10, "Tracking Duration Mode: Enter duration of time that particles should be tracked"},
};

// A screen mode, compared with the subject of activity mode 3. Asking for subject 3 in mode 3
// while the map's rubber-band purpose is 1 therefore gives the zoom window hint.
constexpr int kRubberBandMode = 3;
// Also a screen mode. It is unrelated to activity mode 4, which is the output display dialog in
// kDialogModes.
constexpr int kDigitisingMode = 4;

// Looks a number up in any of the tables. The array is taken by reference so that its length N is
// deduced, and rows can be added without keeping a count anywhere.
template <std::size_t N>
std::string Find(const Hint (&hints)[N], int subject) {
  // A linear search in which the first match wins, so a second row with the same subject would
  // have no effect.
  for (const Hint& h : hints)
    if (h.subject == subject) return std::string(h.text);
  // An empty string is the ordinary answer for a number without a hint. Callers pass it on, and it
  // ends up clearing the status panel.
  return {};
}

// Takes the row of the type and completes it when the row is only an opening. CirLake, for
// example, gives "Creating Circular Lake" followed by ": click and hold left button to define
// circle. Release to edit properties".
std::string CreatingHint(int typeId) {
  std::string hint = Find(kCreating, typeId);
  // The cases must match the rows of kCreating that hold only an opening. A type listed here
  // without a row would produce a hint that begins with the colon.
  switch (typeId) {
    case CirAreaSink:
    case CirInhom:
    case MLCirInhom:
    case CirLake:
      return hint + std::string(kCircleHint);
    // The elliptical types are defined by a centre and two further clicks, so they take the longer
    // tail.
    case EllInhom:
    case EllLake:
    case EllSourceZone:
    case EllSoilZone:
      return hint + std::string(kEllipseHint);
    // The row is already a full text, or the type has none and the hint stays empty.
    default:
      return hint;
  }
}

// Works like CreatingHint, but on kModifying and with one possible tail. Only head observations
// look at flag; for other types it makes no difference.
std::string ModifyingHint(int typeId, bool flag) {
  // Answered before the table is searched, because one row could not hold two texts. HeadObs has
  // no row in kModifying, so without this line its hint would be empty.
  if (typeId == HeadObs) return std::string(flag ? kObservedHeadsList : kObservedHeadsNew);
  std::string hint = Find(kModifying, typeId);
  // These are the types whose rows stop at the opening. CirInhom becomes "Modifying Circular
  // Inhomogeneity" plus the sentence on conductivity contrast. ThinInhom, BaseInhom and PoroZone
  // are inhomogeneities too, but their rows are complete and must stay out of this list.
  switch (typeId) {
    case PolyInhom:
    case CirInhom:
    case MLCirInhom:
    case MLInhom:
    case EllInhom:
    case SmoothInhom:
      return hint + std::string(kConductivityContrast);
    default:
      return hint;
  }
}

// Two screen modes serve several purposes, so their number alone does not determine the hint and
// the map window is asked for the detail. The other modes are looked up directly and work without
// a map window.
std::string ScreenModeHint(const ModelState& st, int screenMode) {
  // May be null, so it is tested in both branches that use it.
  const frm_GraphicsWindowInterface* map = st.windows.graphicsWindow;
  // The purpose tells apart rectangles that are drawn in the same way, such as zooming (1) and
  // placing contour plots (2).
  if (screenMode == kRubberBandMode)
    return map != nullptr ? Find(kRubberBands, map->GetRubberBandPurpose()) : std::string();
  // The draw type is an element type here, and only AreaSink and MomentPoint have a digitising
  // hint.
  if (screenMode == kDigitisingMode)
    return map != nullptr ? Find(kDigitising, map->GetDrawType()) : std::string();
  return Find(kScreenModes, screenMode);
}

}  // namespace

// Picks the table by mode, after which subject is read in that table's terms: an element type for
// modes 1 and 2, a screen mode for mode 3, and unused otherwise. The state is needed only for mode
// 3, which asks the map window, and mode 7, which shows the title.
std::string StatusHintText(const ModelState& st, int subject, int mode, bool flag) {
  switch (mode) {
    case 0:
      return "Presently not in any particular mode";
    case 1:
      return CreatingHint(subject);
    case 2:
      return ModifyingHint(subject, flag);
    case 3:
      return ScreenModeHint(st, subject);
    // Handled apart from the other dialog modes because the title is known only at run time and
    // cannot be part of a constexpr table.
    case 7:
      return "Welcome To " + st.AppTitle +
             ", the user-friendly Analytic Element Modeling Interface.";
    // Covers the remaining dialog modes. A mode outside the known range also lands here and yields
    // an empty text instead of an error.
    default:
      return Find(kDialogModes, mode);
  }
}

// The text is worked out first and then handed to the main window, so StatusHintText can be used
// on its own without any window.
void SetStatusHint(const ModelState& st, int subject, int mode, bool flag) {
  const std::string hint = StatusHintText(st, subject, mode, flag);
  // Without a main window the hint is dropped silently. An empty hint is still passed on, since
  // otherwise the text of the previous activity would stay in the panel.
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->SetStatusHint(hint);
}

// Restores the hint that a dialog replaced, choosing by whether the element is new or already
// existed.
void ShowModeHint(const ModelState& st, int typeId) {
  if (!st.model.EditingExistingElement) {
    // The flag matters only in mode 2, so false is just a filler here.
    SetStatusHint(st, typeId, 1, false);
  } else {
    // Subject 2 in mode 3 is the "Editing Mode" row of kScreenModes. The type plays no part, since
    // the user is back to selecting any element.
    SetStatusHint(st, 2, 3, false);
  }
}

}  // namespace korvane::modEditElements
