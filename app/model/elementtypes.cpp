/*
 * Holds the fixed table of what is known of each element type and looks types up in it by id. The
 * table is built at compile time in ascending id order, and the lookup is a binary search that
 * relies on that order. Callers get views and pointers into the table itself, so nothing is copied
 * and the results stay valid for the whole run.
 */
#include "model/elementtypes.h"

#include <algorithm>
#include <array>

namespace korvane {

namespace {

using namespace ElementType;
using G = int;
// Short forms of the geometry classes, so that each table row fits on one line.
constexpr G kLine = GeometryClass::Polyline, kPoint = GeometryClass::Point,
            kRing = GeometryClass::Polygon, kCircle = GeometryClass::Circle,
            kSegment = GeometryClass::Segment, kEllipse = GeometryClass::Ellipse,
            kBlob = GeometryClass::Blob;

// The array's length follows from its rows, so a new type needs only a row at the place its id
// demands. The node-list flag is set separately because the geometry class does not settle it:
// Lake and FESubModel are both polygons, yet only Lake has the flag. Blanks are part of a code, so
// "Well  " with two of them does not equal "Well". Several rows have an empty code or name, which
// callers must expect.
constexpr std::array kTypes{
    ElementTypeInfo{Null, "", "NULL element", kPoint, false},
    ElementTypeInfo{River, "River ", "River", kLine, true},
    ElementTypeInfo{PolyInhom, "Inhom ", "Polygonal Inhomogeneity", kRing, true},
    ElementTypeInfo{Well, "Well  ", "Well", kPoint, false},
    ElementTypeInfo{Lake, "Lake  ", "Lake", kRing, true},
    ElementTypeInfo{ThinInhom, "ThinI ", "Thin Inhomogeneity", kLine, true},
    ElementTypeInfo{AreaSink, "AreaS ", "Recharge/Leakage Zone", kRing, true},
    ElementTypeInfo{CirInhom, "CirIn ", "Circular Inhomogeneity", kCircle, false},
    ElementTypeInfo{Qnorm, "Qnorm ", "Normal Flux Boundary", kLine, true},
    ElementTypeInfo{HorWell, "Hwell ", "Horizontal Well", kSegment, false},
    ElementTypeInfo{BaseInhom, "BInhom", "Base/Thickness Inhomogeneity", kRing, true},
    ElementTypeInfo{CirLake, "CirLak", "Circular Lake", kCircle, false},
    ElementTypeInfo{EllInhom, "EllInh", "Elliptical Inhomogeneity", kEllipse, false},
    ElementTypeInfo{EllLake, "EllLak", "Elliptical Lake", kEllipse, false},
    ElementTypeInfo{SmoothInhom, "SmoInh", "Smooth Inhomogeneity", kRing, true},
    ElementTypeInfo{MLCirInhom, "MLCrIn", "Cylindrical Inhomogeneity", kCircle, false},
    ElementTypeInfo{MLInhom, "MLInhm", "Multilayer Polygonal Inhomogeneity", kRing, true},
    ElementTypeInfo{CirAreaSink, "CirASk", "Circular Recharge/Leakage Zone", kCircle, false},
    ElementTypeInfo{NoFlow, "NoFlow", "No-Flow Boundary", kLine, true},
    ElementTypeInfo{PilotPoint, "PPoint", "Pilot Point", kPoint, false},
    ElementTypeInfo{BlobLake, "BlbLak", "Blobular Lake", kBlob, false},
    ElementTypeInfo{RBFInhom, "DevIn ", "RBF Inhomogeneity", kCircle, false},
    ElementTypeInfo{FESubModel, "FEsbmd", "Finite Element Submodel", kRing, false},
    ElementTypeInfo{Aquifer, "Aquife", "Aquifer", kPoint, false},
    ElementTypeInfo{FarField, "FarFie", "Reference Point", kPoint, false},
    ElementTypeInfo{Particle, "Part  ", "Particle", kPoint, false},
    ElementTypeInfo{PartCircle, "PrtCir", "Circle of Particles", kCircle, false},
    ElementTypeInfo{PartLine, "PrtLin", "Line of Particles", kSegment, false},
    ElementTypeInfo{Headwater, "", "Headwater", kPoint, false},
    ElementTypeInfo{HeadObs, "Obs   ", "Head Observation Point", kPoint, false},
    ElementTypeInfo{ConcObs, "", "Concentration Observation Point", kPoint, false},
    ElementTypeInfo{BaseFlowObs, "BFObs ", "Baseflow Observation Point", kPoint, false},
    ElementTypeInfo{GradientObs, "GrdObs", "Gradient Observation Point", kPoint, false},
    ElementTypeInfo{LakeObs, "LakObs", "Lake Observation Point", kPoint, false},
    ElementTypeInfo{Borehole, "BoreHl", "Borehole", kPoint, false},
    ElementTypeInfo{Transect, "", "Transect", kLine, true},
    ElementTypeInfo{ZoneBudget, "", "Zone Budget", kRing, true},
    ElementTypeInfo{MomentPoint, "", "Moment Calculation Point", kPoint, false},
    ElementTypeInfo{ConstraintPolygon, "", "Constraint Polygon", kRing, true},
    ElementTypeInfo{PoroZone, "Poro  ", "Porosity Inhomogeneity", kRing, true},
    ElementTypeInfo{SourceZone, "Source", "Polygonal Source Zone", kRing, true},
    ElementTypeInfo{InjectionFront, "InjFrn", "", kLine, false},
    ElementTypeInfo{TransportMesh, "CMesh ", "", kRing, false},
    ElementTypeInfo{SoilZone, "Soil  ", "Polygonal Soil Zone", kRing, true},
    ElementTypeInfo{TransportGrid, "", "", kPoint, false},
    ElementTypeInfo{EllSoilZone, "ElSoil", "Elliptical Soil Zone", kEllipse, false},
    ElementTypeInfo{EllSourceZone, "EllSrc", "Elliptical Source Zone", kEllipse, false},
    ElementTypeInfo{PlaneSource, "PlnSrc", "Plane Source", kSegment, false},
    ElementTypeInfo{PointSource, "PtSrc ", "Point Source", kPoint, false},
    ElementTypeInfo{ContourMask, "", "Contour Mask", kRing, false},
    ElementTypeInfo{Basemap, "Base  ", "Basemap", kPoint, false},
    ElementTypeInfo{GeorefPoints, "", "Georeferencing Points", kSegment, false},
};

// A row out of id order stops the build here instead of making lookups miss it at run time. Two
// rows with the same id would still pass, and the lookup would then find the first.
static_assert(std::is_sorted(kTypes.begin(), kTypes.end(),
                             [](const ElementTypeInfo& a, const ElementTypeInfo& b) { return a.id < b.id; }));

}  // namespace

std::span<const ElementTypeInfo> ElementTypes() { return kTypes; }

// Id 0 has a row of its own, so it yields the "NULL element" entry and not nullptr.
const ElementTypeInfo* FindElementType(int typeId) {
  // Finds the first row whose id is not below typeId, which need not be a match: 17 lands on the
  // row of 19.
  const auto it = std::lower_bound(kTypes.begin(), kTypes.end(), typeId,
                                   [](const ElementTypeInfo& t, int id) { return t.id < id; });
  // The end test comes first because an id above the last row, such as 900, leaves no row to read.
  // The id test then turns a near miss like 17 into nullptr.
  return it != kTypes.end() && it->id == typeId ? &*it : nullptr;
}

}  // namespace korvane
