/*
 * Appends a lake to the model for each basemap polygon and a river for each polyline, filling in
 * defaults by hand. The lakes come first, and if the user agrees they pass through two stages:
 * polygons that fit an ellipse well become elliptical lakes, then elliptical lakes that are nearly
 * round become circles. The second stage reads the list that the first one feeds, so their order
 * matters. Rivers follow and take no part in the conversion.
 */
#include "gis/modShapefileHydrology.h"

#include <cmath>
#include <algorithm>
#include <cstdlib>

#include "common/messages.h"
#include "drawing/modRiverNodesDEM.h"
#include "formats/signednumber.h"
#include "geometry/modGeometryPolygonFits.h"
#include "model/elementtypes.h"
#include "model/modEditElementsCreate.h"
#include "model/modSimplify.h"
#include "model/modelstate.h"
#include "model/windowcalls.h"

namespace korvane::modShapefile {

namespace {

constexpr double kEllipseMisfit = 0.2;
constexpr double kRoundAxisRatio = 1.2;

bool HasDem(const ModelState& st) { return st.grids.TopographyGrid.Loaded; }

void AddLake(ModelState& st, const PolygonRecord& ring, const std::function<void(ModelState&, int)>& lakeElevations) {
  modEditElements::CreateElement(st, ElementType::Lake);
  const int index = st.model.Lakes.UpperBound();
  LakeRecord& lake = st.model.Lakes[index];
  lake.Outline = ring;
  // The new lake is already counted here, so the first lake of a model gets number 1.
  lake.Name = "Lake #" + tovel::SignedNumber(st.model.Lakes.Count());
  lake.Kind = 0;
  lake.Extraction = 0.0;
  lake.Head = 0.0;
  lake.BedConductivity = 0.0;
  lake.BedThickness = 1.0;
  lake.Depth = 0.0;
  lake.Precision = 0;
  lake.Disabled = false;
  lake.Label = st.labels.LabelAsDefault;
  // Runs last because the callback receives only the index and has to find the outline already in
  // the record.
  if (HasDem(st) && lakeElevations) lakeElevations(st, index);
}

void AddRiver(ModelState& st, const PolylineRecord& line) {
  modEditElements::CreateElement(st, ElementType::River);
  const int index = st.model.Rivers.UpperBound();
  RiverRecord& river = st.model.Rivers[index];
  river.Line = line;
  river.Name = "River #" + tovel::SignedNumber(st.model.Rivers.Count());
  // One slot more than the node count: 5 nodes give 6 entries in each list, and a zero or negative
  // count still gives one.
  const std::size_t slots = static_cast<std::size_t>(std::max(line.nNodes, 0)) + 1;
  river.Heads.assign(slots, 0.0);
  river.Depths.assign(slots, 0.0);
  river.Extractions.assign(slots, 0.0);
  river.Locks.assign(slots, false);
  river.Kind = 0;
  river.Width = 1.0;
  river.BedThickness = 1.0;
  river.BedConductivity = 0.0;
  river.Conductance = 0.0;
  river.RangeLow = 0.0;
  river.RangeHigh = 0.0;
  river.Precision = 0;
  river.Disabled = false;
  river.HasCalibRange = false;
  river.Label = st.labels.LabelAsDefault;
  if (HasDem(st)) modRiverNodes::AssignDEMelevs(st, index);
}

}  // namespace

void ConvertBasemapToHydrology(ModelState& st, const MapDataRecord& mapData,
                               const std::function<void(ModelState&, int)>& lakeElevations) {
  // Takes the smaller of the stated count and the stored size, so a count that is too large cannot
  // read past the end.
  const int polygons = std::min<int>(mapData.PolygonCount, static_cast<int>(mapData.Polygons.size()));
  for (int i = 0; i < polygons; ++i) AddLake(st, mapData.Polygons[static_cast<std::size_t>(i)], lakeElevations);
  RedrawMap(st, "misc");
  UpdateObjectTree(st, ElementType::Lake);
  const platform::Answer answer =
      MsgBox(st, "Do you wish to convert appropriate lake polygons to ellipses? (For improvement in computation)",
             platform::mb::YesNo, "Converting Basemap to Hydrology");
  if (answer == platform::Answer::Yes) {
    // Going from the last index down keeps the indices still to be visited valid if a conversion
    // takes its lake out of the list.
    for (int lake = st.model.Lakes.Count() - 1; lake >= 0; --lake) {
      PolygonRecord hull;
      modGeometry::CalcConvexHull(st, hull, st.model.Lakes[lake].Outline);
      EllipseRecord ellipse;
      // The huge starting value makes a fit that never sets the misfit fail the test below, and
      // the lake stays a polygon.
      double misfit = 1e30;
      modGeometry::FitEllipseToPolygon(st, ellipse, hull, misfit);
      if (std::fabs(misfit) < kEllipseMisfit && ellipse.a > 0.0 && ellipse.b > 0.0)
        modEditElements::ConvertLakeToEllipse(st, lake, ellipse);
    }
    UpdateObjectTree(st, ElementType::EllLake);
    for (int lake = st.model.EllLakes.Count() - 1; lake >= 0; --lake) {
      const EllipseRecord& e = st.model.EllLakes[lake].Ellipse;
      // The circle keeps the area of the ellipse: axes 11 and 10 give a ratio of 1.1, below 1.2,
      // and a radius of sqrt(110), about 10.49. Testing b first avoids a division by zero.
      if (e.b > 0.0 && e.a / e.b < kRoundAxisRatio)
        modEditElements::ConvertEllipseLakeToCircle(st, lake, CircleRecord{e.xc, e.yc, std::sqrt(e.a * e.b)});
    }
    UpdateObjectTree(st, ElementType::CirLake);
  }
  UpdateObjectTree(st, ElementType::Lake);
  RedrawMap(st, "misc");
  const int lines = std::min<int>(mapData.PolylineCount, static_cast<int>(mapData.Polylines.size()));
  for (int j = 0; j < lines; ++j) AddRiver(st, mapData.Polylines[static_cast<std::size_t>(j)]);
  RedrawMap(st, "misc");
  UpdateObjectTree(st, ElementType::River);
}

}  // namespace korvane::modShapefile
