// The section plots of the cross-section viewer, drawn on the section picture (target 4) in its
// coordinates: x the distance along the section line from its first node, y the elevation. The
// viewer's redraw calls them in a fixed order: layers, inhomogeneity boundaries, surface water,
// wells, head observations, boreholes, then the profiles of the result grids with their
// leakage and recharge bars.
#pragma once

#include "common/georecords.h"
#include "platform/colour.h"
#include "workspace/workspaceforms.h"
#include "xsection/sectiongeometry.h"

namespace korvane {

namespace platform {
class Picture;
}

class SectionPlotter {
 public:
  // Draws along `line` on the picture of target 4 (nothing when there is none).
  SectionPlotter(WorkspaceAreaState& st, const PolylineRecord& line);

  void PlotSectionLayers();
  void PlotSectionInhoms();
  void PlotSectionSurfaceWater();
  void PlotSectionWells();
  void PlotSectionObservations();
  void PlotSectionBoreholes();
  // The grid profiles; `paused` draws the species' concentration profiles too, and concTime
  // and concSpecies are the map's concentration selection, read back at the end.
  void PlotSectionGrids(int sampleCount, double sectionTop, double sectionBottom, bool topography, bool leakage,
                        bool waterTable, bool paused, int concSpecies, int concTime);

  // Fills a node list whose last node repeats the first (fewer than 4 nodes: nothing) with a
  // solid brush (hatch -1) or a hatch of styles 0 to 5, in the picture's pixels.
  void FillSectionPolygon(const PolygonRecord& polygon, Colour colour, int hatch);

  static constexpr Colour kLakeBedColor = RGB(91, 46, 0);
  static constexpr Colour kLayerFillColor = RGB(225, 225, 225);
  static constexpr Colour kScreenlessColor = RGB(200, 150, 150);

 private:
  void Line(double x1, double y1, double x2, double y2, Colour colour);
  void Width(int width);
  void Style(int style);
  void WaterLevelMark(double d, double z);
  double Head0(double x, double y, bool blank) const;
  // The distances at which a point near the line is drawn: one per segment whose circle of
  // radius L / 100 about the point crosses the segment, each at the point's nearest point on it.
  std::vector<double> NearDistances(double x, double y) const;
  void LeakageBars(double d1, double d2, double x1, double y1, double x2, double y2, double s);

  WorkspaceAreaState& st_;
  const PolylineRecord& line_;
  sectiongeometry::Section section_;
  sectiongeometry::LayerQueries layers_;
  platform::Picture* picture_;
};

}  // namespace korvane
