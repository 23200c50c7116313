// The help of an element type: the program's manual, or the type's description.
#include "model/modEditElementsHelp.h"

#include <string>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "platform/dialogs.h"
#include "platform/shell.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;

// One row of the table that ElementHelpTopic searches. The topic is a view of a string literal,
// which lives as long as the program, so it can be handed to callers without a copy.
struct HelpTopic {
  int type;
  std::string_view topic;
};

// Shared topics are named once so that all the types filed under them return exactly the same
// text; a change here reaches each of their rows.
constexpr std::string_view kConductivityTopic = "Inhomogeneities in Conductivity";
constexpr std::string_view kLakesTopic = "Lakes";
constexpr std::string_view kParticlesTopic = "Particle Tracking / Capture Zones";
constexpr std::string_view kCalibrationTopic = "Calibration";

// Many types map to one topic, but a type should have one row, since the search stops at the first
// match. Types without a row, such as ConcObs or Headwater, have no topic. The grouping differs
// from that of the message boxes: NoFlow and PilotPoint are filed under conductivity here, but
// their boxes do not begin with the inhomogeneity sentences.
constexpr HelpTopic kTopics[] = {
    {River, "Rivers"},
    {PolyInhom, kConductivityTopic},
    {ThinInhom, kConductivityTopic},
    {CirInhom, kConductivityTopic},
    {EllInhom, kConductivityTopic},
    {SmoothInhom, kConductivityTopic},
    {MLCirInhom, kConductivityTopic},
    {MLInhom, kConductivityTopic},
    {NoFlow, kConductivityTopic},
    {PilotPoint, kConductivityTopic},
    {RBFInhom, kConductivityTopic},
    {Well, "Vertical Wells"},
    {Lake, kLakesTopic},
    {EllLake, kLakesTopic},
    {BlobLake, kLakesTopic},
    {AreaSink, "Recharge/Leakage Zones"},
    {CirAreaSink, "Recharge/Leakage Zones"},
    {Qnorm, "Normal-Discharge-Specified Boundaries"},
    {HorWell, "Horizontal Wells"},
    {BaseInhom, "Inhomogeneities in Base/Thickness"},
    {CirLake, "Circular Lakes"},
    {Aquifer, "Aquifer Properties"},
    {FarField, "Far Field Properties"},
    {Particle, kParticlesTopic},
    {PartCircle, kParticlesTopic},
    {PartLine, kParticlesTopic},
    {HeadObs, kCalibrationTopic},
    {BaseFlowObs, kCalibrationTopic},
    {GradientObs, kCalibrationTopic},
    {LakeObs, kCalibrationTopic},
};

// The first two sentences of the inhomogeneities' help, which the help of the other
// inhomogeneities begins with.
constexpr std::string_view kInhomogeneityHelp =
    "Inhomogeneities represent areas of a hydraulic conductivity which is different from "
    "that of the average conductivity. Water tends to flow around zones of low "
    "conductivity and is drawn toward zones of high conductivity.";
// Starts with a space because it is joined directly to kInhomogeneityHelp, which ends with a full
// stop. The adjacent literals are also joined without a separator, so each piece but the last must
// end with its own space.
constexpr std::string_view kThinInhomHelp =  // after kInhomogeneityHelp
    " Thin Inhomogeneities are used for such hydrogeologic features as slurry walls, sheet "
    "piling and clay-filled faults. A thin inhomogeneity is drawn as a line and is given a "
    "thickness and a conductivity. A conductivity under that of the aquifer makes it a "
    "barrier and a conductivity above it makes it a preferential pathway.";
// Used by two rows, CirInhom and MLCirInhom, so the wording has to suit both; only their titles
// differ.
constexpr std::string_view kCircularInhomHelp =  // after kInhomogeneityHelp
    " Though soil zones of a perfectly circular shape are unlikely to be found in nature, "
    "circular inhomogeneities are solved quickly and well suit lenses of sands or clays.";
// Parallels the circular text for EllInhom and likewise needs its leading space, since the row
// puts the shared sentences in front of it.
constexpr std::string_view kEllipticalInhomHelp =  // after kInhomogeneityHelp
    " Though soil zones of a perfectly elliptical shape are unlikely to be found in "
    "nature, elliptical inhomogeneities are solved quickly and suit long lenses of sands "
    "or clays.";
// Stands alone, without the shared inhomogeneity sentences. Two of the four kinds it describes,
// extraction-specified and disconnected, are those that the mean specified head leaves out.
constexpr std::string_view kRiverHelp =
    "River elements are used in order to model streams, rivers or creeks- any linear "
    "surface water feature that may interact with the groundwater. A river is drawn as a "
    "string of line segments from its upstream end to its downstream end, and each node "
    "carries the elevation of the water surface at that point. Four kinds of rivers are "
    "available. A head-specified river holds the groundwater head at its stage and takes "
    "or gives whatever water is needed to do so. A resistance-specified river is separated "
    "from the aquifer by a bed of given conductivity, width and thickness, so that the "
    "exchange of water depends on the difference between the stage and the head below the "
    "bed. An extraction-specified river takes a known amount of water from the aquifer "
    "along its length. A disconnected river loses water through its bed to an aquifer "
    "whose head lies below the bottom of the bed.";
constexpr std::string_view kWellHelp =
    "Well elements are used in order to represent pumping wells and injection wells that "
    "fully penetrate an aquifer. A well is either discharge-specified, with a known "
    "pumping rate, or head-specified, with a known head at its screen, or transient, with "
    "a pumping schedule.";
// Shown for the polygonal lake only, as it speaks of a polygon drawn along the shore; the
// circular, elliptical and blob lakes use kSmallLakeHelp.
constexpr std::string_view kLakeHelp =
    "Lake Elements are used in order large bodies of water, such as lakes, ponds, "
    "reservoirs, bays and seas. A lake is drawn as a closed polygon along its shore. An "
    "elevation-specified lake holds the groundwater head at its water level over its whole "
    "area. A resistance-specified lake is separated from the aquifer by a bed of given "
    "conductivity and thickness, so that the leakage through its bottom depends on the "
    "difference between the lake level and the head beneath it. An extraction-specified "
    "lake takes a known amount of water from the aquifer evenly over its area.";
// Belongs to the polygonal AreaSink. It names the Pick Points button, so a new label for that
// button has to be carried over into this text.
constexpr std::string_view kRechargeHelp =
    "Recharge Zones (negative leakage) may be used to represent the influence of "
    "infiltration of water over a large area, such as the rainfall that reaches the water "
    "table, irrigated farm fields or the seepage from ponds and wetlands. Leakage zones "
    "represent areas where water leaves the aquifer, for example by evaporation or through "
    "a leaky confining layer into a deeper aquifer. A zone is drawn as a closed polygon "
    "and is given a rate in units of length per time, which is the volume of water that "
    "enters or leaves the aquifer per unit area and per unit of time. The rate may be "
    "uniform over the zone, or it may vary from place to place: control points are then "
    "placed inside the zone with the Pick Points button, each with its own rate, and the "
    "rate is interpolated smoothly between the points and towards the edges of the zone.";
// Kept apart from kRechargeHelp because a circular zone is given by centre and radius and has one
// rate, so the passages on polygons and control points do not apply.
constexpr std::string_view kCircularRechargeHelp =
    "Recharge Zones (negative leakage) may be used to represent the influence of "
    "infiltration of water over a large area, such as the rainfall that reaches the water "
    "table or the seepage from a pond. Leakage zones represent areas where water leaves "
    "the aquifer, for example by evaporation or through a leaky confining layer of clay. A "
    "circular zone is drawn by its centre and by its radius and is given one rate in units "
    "of length per time, which is the volume of water that enters or leaves the aquifer "
    "per unit area and per unit of time over the whole area of the circle.";
constexpr std::string_view kNormalDischargeHelp =
    "Normal discharge boundaries are for use in more advanced groundwater models where the "
    "discharge across the boundaries is known. The boundary is drawn as a line and is "
    "given the discharge per unit length that crosses it, in the direction normal to the "
    "line; a zero discharge makes the line impermeable. These elements are usually placed "
    "along the edge of the modelled area to represent inflow from the outside. Remember "
    "that the side of the boundary away from the model is not representative of a "
    "realistic flow!";
constexpr std::string_view kHorizontalWellHelp =
    "Horizontal wells are used to represent a pumping well which has been installed "
    "horizontally through the soil, such as a collector well or a tile drain. The well is "
    "drawn by its two endpoints and is given a pumping rate and a layer; the head along "
    "the well is constant and the specified amount of water is extracted along its whole "
    "length.";
// Tells the user that porosity serves particle tracking only and that several layers may be given;
// a change to either has to be made in this text as well.
constexpr std::string_view kAquiferHelp =
    "The aquifer values determine the background parameters of the system. The hydraulic "
    "conductivity, the base elevation and the thickness of the aquifer apply everywhere, "
    "except where an inhomogeneity changes them. A head above the top of the aquifer makes "
    "the flow confined, and a head below it makes the flow unconfined; specify a really "
    "large thickness for unconfined conditions. The porosity is used in particle tracking "
    "only. Several layers may be given for a multilayer model, each with its own "
    "conductivity and thickness.";
constexpr std::string_view kFarFieldHelp =
    "The farfield conditions are designed to model the influence of far away hydrogeologic "
    "features upon the system. The reference point is a location where the head is known, "
    "and the model adds a constant so that the computed head there equals the specified "
    "head. It is best placed far away from the elements of the model, several times the "
    "size of the model away. Uniform flow adds a regional flow of a given discharge and "
    "direction, which represents the flow that is caused by sources and sinks outside the "
    "model. Without uniform flow the model is driven only by its elements and by the "
    "reference head.";

// The common message of CirLake, EllLake and BlobLake, whose rows also leave out the icon.
constexpr std::string_view kSmallLakeHelp =
    "Lake Elements are used in order large bounded bodies of water, such as lakes and ponds";
// Common to single particles and to the circles and lines of particles, so it says nothing about
// how they are placed.
constexpr std::string_view kParticleHelp =
    "Particles are used to simulate the path of a parcel of water traveling through the aquifer";
// Shared by the head, base flow, gradient and lake observations. Concentration observations have
// their own message and title.
constexpr std::string_view kObservationHelp = "Observation Point/Calibration  Help";
// Covers the polygonal and the elliptical source zone; plane and point sources take
// kAnalyticSourceHelp, which adds the limit on the solution method.
constexpr std::string_view kSourceZoneHelp =
    "Source zones are used to represent areas of contaminated water";
constexpr std::string_view kAnalyticSourceHelp =
    "Analytic Source zones are used to represent areas of contaminated water, but can only be "
    "used with the analytical solution method";
constexpr std::string_view kSoilZoneHelp =
    "Soil zones are used to represent areas with different chemical properties (e.g., sorption) "
    "or physical properties (e.g., bulk dry density)";

// The message box of a type without the manual. The title is titleBefore, the program's title
// when programTitle is set, and titleAfter; the message follows the inhomogeneities' two
// sentences when afterInhomogeneity is set.
struct HelpBox {
  int type;
  // Comes directly before the program's title, so a row that uses both ends this part with a
  // space, as "see " does for ConcObs.
  std::string_view titleBefore;
  bool programTitle;
  // Follows the program's title without a separator, which is why the entries that carry text
  // begin with a space.
  std::string_view titleAfter;
  // Lets several rows share the general sentences instead of repeating them; a message that
  // follows them supplies its own leading space.
  bool afterInhomogeneity;
  std::string_view message;
  // Added to the button flag when the box is shown, so it must be an icon flag or kNoIcon.
  int icon;
};

constexpr int kInfo = platform::mb::Information;
// Zero leaves the button flag unchanged in the sum, which gives a box without an icon.
constexpr int kNoIcon = 0;

// Each row gives its values in the field order of HelpBox. For ConcObs the title becomes "see ",
// then the program's title, then " Help-Concentration Obs. Points". The row order has no effect as
// long as each type appears once; with two rows for a type, the second would never be reached.
constexpr HelpBox kHelpBoxes[] = {
    {River, "", true, " Help-Rivers", false, kRiverHelp, kInfo},
    {PolyInhom, "", true, " Help-Inhomogeneities", true, "", kInfo},
    {Well, "", true, " Help-Wells", false, kWellHelp, kInfo},
    {Lake, "", true, " Help-Lakes", false, kLakeHelp, kInfo},
    {ThinInhom, "", true, " Help-Thin Inhomogeneities", true, kThinInhomHelp, kInfo},
    {AreaSink, "", true, " Help-Recharge/Leakage Zones", false, kRechargeHelp, kInfo},
    {CirAreaSink, "", true, " Help-Recharge/Leakage Zones", false, kCircularRechargeHelp, kInfo},
    {CirInhom, "", true, " Help-Circular Inhomogeneities", true, kCircularInhomHelp, kInfo},
    {MLCirInhom, "", true, " Help-Cylindrical Inhomogeneities", true, kCircularInhomHelp, kInfo},
    {PilotPoint, "", true, " Help-Pilot Points", false,
     "Pilot points represent points of specified hydraulic conductivity. Between pilot points, "
     "the hydraulic conductivity is interpolated.",
     kInfo},
    {MLInhom, "", true, " Help-Multilayer Inhomogeneities", true, " ", kInfo},
    {Qnorm, "", true, " Help-Normal Discharge Elements", false, kNormalDischargeHelp, kInfo},
    {NoFlow, "", true, " Help-No-Flow Boundary Elements", false,
     "No-Flow Boundaries are used to represent impermeable boundaries to your model (e.g., "
     "mountain ranges)",
     kInfo},
    {HorWell, "", true, " Help-Horizontal Wells", false, kHorizontalWellHelp, kInfo},
    {BaseInhom, "", true, " Help-Inhomogeneities", false,
     "Base/Thickness inhomogeneities represent areas of variation in layer base and thickness",
     kInfo},
    {CirLake, "", true, "", false, kSmallLakeHelp, kNoIcon},
    {EllLake, "", true, "", false, kSmallLakeHelp, kNoIcon},
    {BlobLake, "", true, "", false, kSmallLakeHelp, kNoIcon},
    {EllInhom, "", true, " Help-Elliptical Inhomogeneities", true, kEllipticalInhomHelp, kInfo},
    {Aquifer, "", true, " Help-Aquifer", false, kAquiferHelp, kInfo},
    {FarField, "", true, " Help-Far Field", false, kFarFieldHelp, kInfo},
    {Particle, "", true, " Help-Particle Tracking", false, kParticleHelp, kInfo},
    {PartCircle, "", true, " Help-Particle Tracking", false, kParticleHelp, kInfo},
    {PartLine, "", true, " Help-Particle Tracking", false, kParticleHelp, kInfo},
    {HeadObs, "", true, " Help-Calibration", false, kObservationHelp, kInfo},
    {BaseFlowObs, "", true, " Help-Calibration", false, kObservationHelp, kInfo},
    {GradientObs, "", true, " Help-Calibration", false, kObservationHelp, kInfo},
    {LakeObs, "", true, " Help-Calibration", false, kObservationHelp, kInfo},
    {ConcObs, "see ", true, " Help-Concentration Obs. Points", false,
     "Concentration Observation Point Help", kInfo},
    // For headwaters and boreholes the description is the title.
    {Headwater,
     "Headwaters represent contributions of unmodeled surface water features to baseflow of "
     "rivers",
     false, "", false, "Headwater Help", kInfo},
    {Borehole,
     "Boreholes are not used in the model - they are simply observations of geologic strata", false,
     "", false, "Borehole Help", kInfo},
    {MomentPoint, "", true, "", false, "Moment Help", kInfo},
    {PoroZone, "", true, " Help-Porosity Zones", false,
     "Porosity Zones represent areas of variation in porosity from the background aquifer value",
     kInfo},
    {SourceZone, "", true, " Help-Source Zones", false, kSourceZoneHelp, kInfo},
    {EllSourceZone, "", true, " Help-Source Zones", false, kSourceZoneHelp, kInfo},
    {PlaneSource, "", true, " Help-Source Zones", false, kAnalyticSourceHelp, kInfo},
    {PointSource, "", true, " Help-Source Zones", false, kAnalyticSourceHelp, kInfo},
    {SoilZone, "", true, " Help-Soil Zones", false, kSoilZoneHelp, kInfo},
    {EllSoilZone, "", true, " Help-Soil Zones", false, kSoilZoneHelp, kInfo},
    {GeorefPoints, "", true, "", false, "Georeferencing Help", kInfo},
};

// Returns a pointer into the constant table, so the caller neither owns nor frees it and it stays
// valid. Null means that the type has no row, which the caller must check before reading a field.
const HelpBox* FindHelpBox(int typeId) {
  for (const HelpBox& box : kHelpBoxes)
    if (box.type == typeId) return &box;
  return nullptr;
}

// Opens the manual; false when it is missing or no viewer starts.
bool OpenProgramManual(const ModelState& st) {
  // The file and the shell are both checked before the shell is used, so a state without a shell
  // gives false instead of a null dereference. The result of OpenDocument is passed on, so a
  // viewer that does not start leads to the message box just as a missing manual does.
  const std::filesystem::path manual = ProgramManualPath(st);
  if (!modFileManagement::FileExists(manual) || st.platform.shell == nullptr) return false;
  return st.platform.shell->OpenDocument(modFileManagement::ResolveFileName(manual));
}

}  // namespace

// The path is only put together here and may name a file that does not exist; OpenProgramManual
// does the checking. The slash operator adds the separator, so ProgramFolder needs none at its
// end.
std::filesystem::path ProgramManualPath(const ModelState& st) {
  return st.workspace.ProgramFolder / kProgramManual;
}

// Gives an empty view for a type without a row, so callers can test for empty. ShowElementHelp
// does not use the topic: it opens the manual as a whole document, without a place to jump to.
std::string_view ElementHelpTopic(int typeId) {
  for (const HelpTopic& t : kTopics)
    if (t.type == typeId) return t.topic;
  return {};
}

// The manual comes first, and one that opens ends the call, so the type matters only for the
// message box. When the manual does not open and the type has no row either, nothing is shown.
void ShowElementHelp(const ModelState& st, int typeId) {
  if (OpenProgramManual(st)) return;
  const HelpBox* box = FindHelpBox(typeId);
  if (box == nullptr) return;
  // The views are converted explicitly because a string_view does not turn into a std::string by
  // itself. For Headwater and Borehole programTitle is false, so the description in titleBefore
  // stands without the program's title.
  const std::string title = std::string(box->titleBefore) + (box->programTitle ? st.AppTitle : "") +
                            std::string(box->titleAfter);
  // For ThinInhom this gives the two shared sentences followed by the slurry wall text; for Well
  // the first part is empty and the message is kWellHelp alone.
  const std::string message =
      (box->afterInhomogeneity ? std::string(kInhomogeneityHelp) : std::string()) +
      std::string(box->message);
  MsgBox(st, message, platform::mb::OKOnly + box->icon, title);
}

}  // namespace korvane::modEditElements
