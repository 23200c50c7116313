// Clearing the model store.
#include "geometry/modGeometryExtents.h"
#include "model/modEditElements.h"

namespace korvane::modEditElements {

void ClearAllElements(ModelState& st) {
  ModelStore& m = st.model;
  m.Wells.Clear();
  m.HorWells.Clear();
  m.Rivers.Clear();
  m.Lakes.Clear();
  m.CirLakes.Clear();
  m.EllLakes.Clear();
  m.BlobLakes.Clear();
  m.PolyInhoms.Clear();
  m.ThinInhoms.Clear();
  m.CirInhoms.Clear();
  m.PilotPoints.Clear();
  m.RBFInhoms.Clear();
  m.EllInhoms.Clear();
  m.SmoothInhoms.Clear();
  m.MLCirInhoms.Clear();
  m.MLInhoms.Clear();
  m.BaseInhoms.Clear();
  m.AreaSinks.Clear();
  m.CirAreaSinks.Clear();
  m.NormalFluxBoundaries.Clear();
  m.NoFlowBoundaries.Clear();
  // CreateElement adds one to this counter for each new flow element, so it starts again with the
  // emptied arrays.
  m.ElementCounter = 0;
  m.FESubModels.Clear();
  m.Particles.Clear();
  m.PartCircles.Clear();
  m.PartLines.Clear();
  m.PoroZones.Clear();
  m.SourceZones.Clear();
  m.EllSourceZones.Clear();
  m.PlaneSources.Clear();
  m.PointSources.Clear();
  m.SoilZones.Clear();
  m.EllSoilZones.Clear();
  m.InjectionFronts.Clear();

  // Only the boundary, its flag and the node limit go back to their starting values; the spacings
  // and the other switches keep what the user set. The limit becomes 3000, not the 0 of a fresh
  // settings record.
  MeshGenerationSettings& mesh = m.Transport.Mesh;
  mesh.Boundary = PolygonRecord{};
  mesh.BoundaryDefined = false;
  mesh.MaxNodes = MeshGenerationSettings::kDefaultMaxNodes;
  m.TransportMesh = MeshRecord{};

  m.Transects.Clear();
  m.ZoneBudgets.Clear();
  m.ConstraintPolygons.Clear();
  m.Headwaters.Clear();
  m.Pipelines.Clear();
  m.HeadObservations.Clear();
  m.BaseFlowObservations.Clear();
  m.GradientObservations.Clear();
  m.LakeObservations.Clear();
  m.ConcObsPoints.Clear();
  m.Boreholes.Clear();

  // The geometry is emptied first, while the loop can still reach the basemap records.
  for (BasemapRecord& basemap : m.Basemaps) ClearMapData(basemap.MapData);
  m.Basemaps.Clear();
  m.GeorefPoints.nDefined = 0.0;
  m.GeorefImage = GeorefImageRecord{};

  // The schedules belong to the wells just removed; kept, they would pile up with every
  // model opened and new wells would point past them.
  m.Schedules.Clear();
}

void ClearMapData(MapDataRecord& mapData) {
  // Each array keeps one zero-filled entry while its count below goes to 0, so code that walks
  // these arrays must go by the counts and not by size().
  mapData.Polylines.assign(1, PolylineRecord{});
  mapData.Polygons.assign(1, PolygonRecord{});
  mapData.Points.assign(1, PointRecord{});
  mapData.Ellipses.assign(1, EllipseRecord{});
  mapData.Loaded = false;
  modGeometry::ResetExtents(mapData.Extents);
  mapData.PolylineCount = 0;
  mapData.PolygonCount = 0;
  mapData.PointCount = 0;
  mapData.EllipseCount = 0;
}

// The flag, the edge arrays and the counts are reset together, so that nx and ny never describe
// edges that are gone.
void ClearGridFrame(GridFrame& grid) {
  grid.isValid = false;
  grid.xs.clear();
  grid.ys.clear();
  grid.nx = 0;
  grid.ny = 0;
}

// ClearAllElements does not call this, so a caller that wants the selection emptied along with the
// elements has to do both.
void ClearSelection(ModelState& st) { st.model.SelectionList.clear(); }

}  // namespace korvane::modEditElements
