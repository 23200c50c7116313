/*
 * Turns model elements and result grids into lines and filled bands on graphics target 4. Line and
 * area elements are intersected with the section's segments and point elements are kept when they
 * lie near one; either way the result is a distance along the line, while elevations come from the
 * records, the layers or the sampled grids. Marks are sized from the picture's scale, so the scale
 * has to be set before the plots run. The plots share one pen whose width and style persist, so
 * those that change them end at width 1 and solid. The grid plot also swaps the shared
 * concentration grid while it runs and reloads it at its end.
 */
#include "xsection/frmViewXSectionPlots.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "common/modGraphicsOutputColours.h"
#include "drawing/modGraphicsOutputResults.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryIntersections.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolyline.h"
#include "model/modGridOutputValue.h"
#include "platform/picture.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

using modCommonFunctions::MaxOf;
using modCommonFunctions::MinOf;
using modGridOutput::GetGridValue;

constexpr int kBilinear = modGridOutput::kBilinear;

// Grid samples above the threshold stand for "no value". They are very large numbers, so they win
// every MaxOf and lose every MinOf, which several plots below depend on.
bool Blank(double v) { return v > kGridBlankThreshold; }

// Coordinates are narrowed to float before the lookup: near 500000 neighbouring floats are about
// 0.03 apart, so finer differences in position are lost.
double Sample(const GridRecord& grid, double x, double y, bool blank) {
  return GetGridValue(grid, static_cast<float>(x), static_cast<float>(y), kBilinear, blank);
}

// The crossings of the ring or polyline's segments with the section's segments, as distances.
template <class Nodes>
void AddLineCrossings(const CommonState& st, const sectiongeometry::Section& s, const Nodes& nodes,
                      std::vector<double>& out) {
  // Only consecutive nodes are joined, so a ring has to repeat its first node as its last to be
  // closed. The smaller of the node count and the array sizes bounds the loop, and fewer than two
  // nodes give no crossings.
  const int n = std::min<int>(nodes.nNodes, static_cast<int>(std::min(nodes.x.size(), nodes.y.size())));
  for (int k = 0; k + 1 < n; ++k) {
    const auto a = static_cast<std::size_t>(k);
    for (int j = 0; j < s.Segments(); ++j) {
      double x = 0.0, y = 0.0;
      // Distances are appended in the order of the nodes, not along the section, and whatever the
      // caller already put in the list stays. Callers therefore sort the list before walking it.
      if (modGeometry::IntersectSegments(st, nodes.x[a], nodes.y[a], nodes.x[a + 1], nodes.y[a + 1], s.X(j), s.Y(j),
                                         s.X(j + 1), s.Y(j + 1), x, y))
        out.push_back(s.OnSegment(j, x, y));
    }
  }
}

}  // namespace

// line_ and section_ describe the same line: section_ turns crossings into distances and line_
// turns distances back into map points, so the two must agree. The picture pointer is taken once
// here and may be null.
SectionPlotter::SectionPlotter(WorkspaceAreaState& st, const PolylineRecord& line)
    : st_(st), line_(line), section_(line), layers_(st), picture_(st.graphics.targets[4]) {
  modGraphicsOutput::SetOutputTarget(st_, 4);
}

// Line, Width and Style do nothing without a picture, so a plot needs its own null check only
// where it reads the picture's scale.
void SectionPlotter::Line(double x1, double y1, double x2, double y2, Colour colour) {
  if (picture_ != nullptr) picture_->Line(x1, y1, x2, y2, colour);
}

void SectionPlotter::Width(int width) {
  if (picture_ != nullptr) picture_->SetDrawWidth(width);
}

void SectionPlotter::Style(int style) {
  if (picture_ != nullptr) picture_->SetDrawStyle(style);
}

// Layers are numbered downwards from 0, so this is the head of the top layer.
double SectionPlotter::Head0(double x, double y, bool blank) const {
  return Sample(st_.grids.HeadGrids[0], x, y, blank);
}

// Converts section units to pixels by hand. With scale top 100 and height -120, elevation 40 gives
// (40 - 100) / -120 = 0.5, half way down the picture. The ring's closing node is dropped, so a
// band of 5 nodes passes 4 points, and 4 nodes are the least that enclose an area.
void SectionPlotter::FillSectionPolygon(const PolygonRecord& polygon, Colour colour, int hatch) {
  if (picture_ == nullptr || polygon.nNodes < 4) return;
  const platform::PictureScale s = picture_->Scale();
  std::vector<platform::PixelPoint> points;
  for (int i = 0; i <= polygon.nNodes - 2; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double px = (polygon.x[k] - s.left) * picture_->PixelWidth() / s.width;
    const double py = (polygon.y[k] - s.top) * picture_->PixelHeight() / s.height;
    // One NaN or infinite corner drops the whole polygon, since such a value has no defined
    // conversion to int. The clamp to 1e8 keeps finite but far-off corners within int range.
    if (!std::isfinite(px) || !std::isfinite(py)) return;
    points.push_back({static_cast<int>(std::lround(std::clamp(px, -1e8, 1e8))),
                      static_cast<int>(std::lround(std::clamp(py, -1e8, 1e8)))});
  }
  platform::FillBrush brush;
  brush.colour = colour;
  // A hatch of -1 leaves the brush at its default kind; another value is used as the hatch style.
  if (hatch != -1) {
    brush.kind = platform::FillBrush::Kind::Hatch;
    brush.hatchStyle = hatch;
  }
  if (!picture_->FillPolygon(points, brush)) MsgBox(st_, "failed");
}

// The search radius is a hundredth of the section's length, so a 1500 long line looks 15 to either
// side. Each segment is tested on its own, so a point near a bend can yield two distances and be
// drawn twice.
std::vector<double> SectionPlotter::NearDistances(double x, double y) const {
  std::vector<double> out;
  const double r = section_.Length() / 100.0;
  for (int j = 0; j < section_.Segments(); ++j) {
    if (sectiongeometry::SegmentCircleParameters(section_.X(j), section_.Y(j), section_.X(j + 1), section_.Y(j + 1),
                                                 x, y, r)
            .empty())
      continue;
    out.push_back(section_.Nearest(j, x, y));
  }
  return out;
}

// A triangle standing on its tip at the level z. Elevation grows upwards, so the scale's height is
// negative and z - h lies above z: with width 600 and height -90 the upper edge runs from d - 2 to
// d + 2 at z + 3. Tying the size to the scale keeps the mark equally large on the picture at any
// zoom.
void SectionPlotter::WaterLevelMark(double d, double z) {
  if (picture_ == nullptr) return;
  const platform::PictureScale s = picture_->Scale();
  const Colour c = st_.colours.RiverColor;
  const double w = s.width / 300.0, h = s.height / 30.0;
  Line(d, z, d - w, z - h, c);
  Line(d, z, d + w, z - h, c);
  Line(d + w, z - h, d - w, z - h, c);
}

// Layers: every layer's bottom and top as lines that step where the line crosses a layered
// inhomogeneity, the band below the lowest layer hatched.
void SectionPlotter::PlotSectionLayers() {
  if (picture_ == nullptr) return;
  const double L = section_.Length();
  // The two end values lie just outside the line, so the loop below covers its full length even
  // when nothing is crossed. They also sort to the two ends of the list.
  std::vector<double> c{-1.0, L + 1.0};
  for (const BaseInhomRecord& r : st_.model.BaseInhoms)
    if (!r.Disabled) AddLineCrossings(st_, section_, r.Polygon, c);
  for (const MLInhomRecord& r : st_.model.MLInhoms)
    if (!r.Disabled) AddLineCrossings(st_, section_, r.Polygon, c);
  const platform::PictureScale s = picture_->Scale();
  // 100 units below the picture's lower edge, so the hatched band runs out of view and shows no
  // lower end.
  const double lower = s.top + s.height - 100.0;
  std::sort(c.begin(), c.end());
  const int n = st_.model.Aquifer.LayerCount;
  const Colour colour = st_.colours.BaseInhomColor;
  for (int k = 0; k < n; ++k) {
    double x = 0.0, y = 0.0;
    modGeometry::GetPolylinePointAtDistance(st_, line_, 0.0, x, y);
    double bp = layers_.Bottom(x, y, k);
    double tp = bp + layers_.Thickness(x, y, k);
    // Starting at -1, the same as the first list entry, makes the first pass zero wide: it only
    // loads the levels of the first stretch.
    double dp = -1.0;
    for (const double cm : c) {
      // Samples a little past the crossing, to read the levels of the stretch that begins there
      // rather than those on the boundary. With L = 1200 and a crossing at 300 the sample is taken
      // at 302.
      modGeometry::GetPolylinePointAtDistance(st_, line_, cm + L / 600.0, x, y);
      const double b = layers_.Bottom(x, y, k);
      const double t = b + layers_.Thickness(x, y, k);
      // Only the lowest layer gets the band, and it is filled before the lines so that they stay
      // visible on top of it.
      if (k == n - 1) {
        PolygonRecord band;
        band.x = {dp, dp, cm, cm, dp};
        band.y = {bp, lower, lower, bp, bp};
        band.nNodes = 5;
        FillSectionPolygon(band, kLayerFillColor, platform::kHatchBackwardDiagonal);
      }
      Width(1);
      // The stretch before the crossing is drawn with the previous levels and joined to the new
      // ones by a vertical step. If the bottom is 10 up to 300 and 14 beyond, the line runs at 10
      // to 300 and then steps up to 14.
      Line(dp, bp, cm, bp, colour);
      Line(cm, b, cm, bp, colour);
      Line(dp, tp, cm, tp, colour);
      Line(cm, tp, cm, t, colour);
      dp = cm;
      bp = b;
      tp = t;
    }
  }
}

// Inhomogeneity boundaries: a line through the aquifer at every crossing.
void SectionPlotter::PlotSectionInhoms() {
  const double L = section_.Length();
  std::vector<double> c{-1.0, L + 1.0};
  Style(platform::kSolid);
  const ModelStore& m = st_.model;
  for (const PolyInhomRecord& r : m.PolyInhoms)
    if (!r.Disabled) AddLineCrossings(st_, section_, r.Polygon, c);
  for (const ThinInhomRecord& r : m.ThinInhoms)
    if (!r.Disabled) AddLineCrossings(st_, section_, r.Line, c);
  for (const NoFlowRecord& r : m.NoFlowBoundaries)
    if (!r.Disabled) AddLineCrossings(st_, section_, r.Line, c);
  for (const MLInhomRecord& r : m.MLInhoms)
    if (!r.Disabled) AddLineCrossings(st_, section_, r.Polygon, c);
  // Circles, like the ellipses below, yield line parameters on a segment, which At turns into
  // distances; polygons and polylines yield points instead, turned into distances by OnSegment.
  const auto circle = [&](const CircleRecord& circle) {
    for (int j = 0; j < section_.Segments(); ++j)
      for (const double t : sectiongeometry::SegmentCircleParameters(section_.X(j), section_.Y(j), section_.X(j + 1),
                                                                     section_.Y(j + 1), circle.x, circle.y, circle.r))
        c.push_back(section_.At(j, t));
  };
  for (const CircleElementRecord& r : m.CirInhoms)
    if (!r.Disabled) circle(r.Circle);
  for (const EllInhomRecord& r : m.EllInhoms) {
    if (r.Disabled) continue;
    for (int j = 0; j < section_.Segments(); ++j)
      for (const double t : sectiongeometry::SegmentEllipseParameters(section_.X(j), section_.Y(j), section_.X(j + 1),
                                                                      section_.Y(j + 1), r.Ellipse))
        c.push_back(section_.At(j, t));
  }
  for (const MLCirInhomRecord& r : m.MLCirInhoms)
    if (!r.Disabled) circle(r.Circle);
  std::sort(c.begin(), c.end());
  Width(1);
  // Skips the first and last entries, which are the added end values and not boundaries.
  for (std::size_t i = 1; i + 1 < c.size(); ++i) {
    double x = 0.0, y = 0.0;
    modGeometry::GetPolylinePointAtDistance(st_, line_, c[i], x, y);
    const double base = layers_.Base(x, y);
    const double total = layers_.Total(x, y);
    const double topo = Sample(st_.grids.TopographyGrid, x, y, true);
    // The line ends at the lower of ground surface and aquifer top: with base 0, total 30 and
    // ground at 25 it stops at 25. Where the topography is blank its huge value loses and the
    // aquifer top is used.
    Line(c[i], base, c[i], MinOf(topo, base + total), st_.colours.InhomColor);
  }
  Style(platform::kSolid);
}

// Surface water: river crossings with their levels and stages, lake stretches with surface,
// computed level and, for leaky circular and elliptical lakes, bottom, bed and walls.
void SectionPlotter::PlotSectionSurfaceWater() {
  if (picture_ == nullptr) return;
  const ModelStore& m = st_.model;
  const Colour blue = st_.colours.RiverColor;
  const double sw = picture_->Scale().width;
  for (const RiverRecord& r : m.Rivers) {
    const int n = std::min<int>(r.Line.nNodes, static_cast<int>(r.Line.x.size()));
    for (int k = 0; k + 1 < n; ++k) {
      const auto a = static_cast<std::size_t>(k);
      for (int j = 0; j < section_.Segments(); ++j) {
        double x = 0.0, y = 0.0;
        if (!modGeometry::IntersectSegments(st_, r.Line.x[a], r.Line.y[a], r.Line.x[a + 1], r.Line.y[a + 1],
                                            section_.X(j), section_.Y(j), section_.X(j + 1), section_.Y(j + 1), x, y))
          continue;
        const double d = section_.OnSegment(j, x, y);
        // The mark sits at the computed head of the top layer, but not below the aquifer base.
        WaterLevelMark(d, MaxOf(Head0(x, y, false), layers_.Base(x, y)));
        // The stage is interpolated by x, so a segment with equal x at both ends would divide by
        // zero. With x from 100 to 200, a crossing at 125 and heads 10 and 14, t is 0.25 and the
        // stage 11. Both end heads must be present.
        if (r.Kind != RiverKind::ExtractionSpecified && r.Line.x[a] != r.Line.x[a + 1] && r.Heads.size() > a + 1) {
          const double t = (x - r.Line.x[a]) / (r.Line.x[a + 1] - r.Line.x[a]);
          const double stage = r.Heads[a] + t * (r.Heads[a + 1] - r.Heads[a]);
          Line(d + sw / 500.0, stage, d - sw / 500.0, stage, blue);
        }
      }
    }
  }
  // One stretch of a circular or elliptical lake: surface, bed and walls by kind, computed level.
  const auto stretch = [&](const LakeProperties& lake, double p0, double p1, bool wall0, bool wall1, double level) {
    // Head 50, depth 6 and bed thickness 1 give the surface at 50, the lake bottom at 44 and the
    // underside of the bed at 43.
    const double surface = lake.Head, bottom = lake.Head - lake.Depth, bed = bottom - lake.BedThickness;
    if (lake.Kind != LakeKind::ExtractionSpecified) {
      Width(2);
      Line(p0, surface, p1, surface, blue);
    }
    // Only resistance-specified lakes have a bed to draw, with a wall where the section crosses
    // the shore. Other kinds get the computed level as a line instead, and every kind gets the
    // level mark.
    if (lake.Kind == LakeKind::ResistanceSpecified) {
      Width(1);
      Line(p0, bottom, p1, bottom, kLakeBedColor);
      Line(p0, bed, p1, bed, kLakeBedColor);
      if (wall0) Line(p0, bed, p0, surface, kLakeBedColor);
      if (wall1) Line(p1, bed, p1, surface, kLakeBedColor);
    } else {
      Width(1);
      Line(p0, level, p1, level, blue);
    }
    Width(1);
    WaterLevelMark((p0 + p1) / 2.0, level);
  };
  // The stretches of a convex lake along each section segment, told by the crossings' line
  // parameters: a segment inside at both ends has no walls, a crossing is a wall.
  const auto convex = [&](const LakeProperties& lake, double cx, double cy, auto inside, auto parameters) {
    // The level is sampled once at the lake's centre, so all stretches of one lake show the same
    // level; it is held at or above the bottom of the top layer.
    const double level = MaxOf(Head0(cx, cy, false), layers_.Bottom(cx, cy, 0));
    for (int j = 0; j < section_.Segments(); ++j) {
      const bool in0 = inside(section_.X(j), section_.Y(j));
      const bool in1 = inside(section_.X(j + 1), section_.Y(j + 1));
      std::vector<double> t = parameters(j);
      const double d0 = section_.StartOf(j), d1 = section_.StartOf(j) + section_.LengthOf(j);
      // Convexity lets two end tests settle the case: with both ends inside, the whole segment is.
      // With one end inside, the stretch reaches from that end to the crossing farthest from it in
      // the list. With both outside, two crossings are needed, so a mere touch draws nothing;
      // parameters 0.7 and 0.2 are put in order and the stretch runs from 0.2 to 0.7.
      if (in0 && in1) {
        stretch(lake, d0, d1, false, false, level);
      } else if (in0 && !t.empty()) {
        stretch(lake, d0, section_.At(j, *std::min_element(t.begin(), t.end())), false, true, level);
      } else if (in1 && !t.empty()) {
        stretch(lake, section_.At(j, *std::max_element(t.begin(), t.end())), d1, true, false, level);
      } else if (t.size() >= 2) {
        const double a = section_.At(j, std::min(t[0], t[1])), b = section_.At(j, std::max(t[0], t[1]));
        stretch(lake, a, b, true, true, level);
      }
    }
  };
  for (const CirLakeRecord& r : m.CirLakes) {
    if (r.Disabled) continue;
    const CircleRecord& c = r.Circle;
    convex(
        r, c.x, c.y, [&](double x, double y) { return modGeometry::PointInCircle(c, x, y); },
        [&](int j) {
          return sectiongeometry::SegmentCircleParameters(section_.X(j), section_.Y(j), section_.X(j + 1),
                                                          section_.Y(j + 1), c.x, c.y, c.r);
        });
  }
  for (const LakeRecord& r : m.Lakes) {
    if (r.Disabled) continue;
    std::vector<double> c;
    AddLineCrossings(st_, section_, r.Outline, c);
    std::sort(c.begin(), c.end());
    double cx = 0.0, cy = 0.0;
    modGeometry::CalcPolygonCentroid(r.Outline, cx, cy);
    const double level = MaxOf(Head0(cx, cy, false), layers_.Bottom(cx, cy, 0));
    // An outline need not be convex, so the sorted crossings are taken in pairs as way in and way
    // out: 120, 180, 300 and 360 give water from 120 to 180 and from 300 to 360. A crossing left
    // without a partner is not drawn.
    for (std::size_t i = 0; i + 1 < c.size(); i += 2) {
      Width(2);
      Line(c[i], r.Head, c[i + 1], r.Head, blue);
      Width(1);
      WaterLevelMark((c[i] + c[i + 1]) / 2.0, level);
    }
  }
  for (const EllLakeRecord& r : m.EllLakes) {
    if (r.Disabled) continue;
    const EllipseRecord& e = r.Ellipse;
    convex(
        r, e.xc, e.yc, [&](double x, double y) { return modGeometry::PointInEllipse(e, x, y); },
        [&](int j) {
          return sectiongeometry::SegmentEllipseParameters(section_.X(j), section_.Y(j), section_.X(j + 1),
                                                           section_.Y(j + 1), e);
        });
  }
}

// Wells near the line: one line through the aquifer, or one per layer coloured by its screen.
void SectionPlotter::PlotSectionWells() {
  Width(2);
  const int n = st_.model.Aquifer.LayerCount;
  for (const WellRecord& w : st_.model.Wells) {
    // Disabled wells are still shown, but thin and dotted; the pen is reset after each well so
    // that the next one is not affected.
    if (w.Disabled) {
      Width(1);
      Style(platform::kDot);
    }
    for (const double d : NearDistances(w.X, w.Y)) {
      const double b0 = layers_.Bottom(w.X, w.Y, 0);
      const double total = layers_.Total(w.X, w.Y);
      if (n == 1) {
        const double topo = Sample(st_.grids.TopographyGrid, w.X, w.Y, false);
        const double head = Head0(w.X, w.Y, false);
        // With a single layer the line reaches the highest of ground, head and aquifer top: 42, 38
        // and 40 give 42.
        Line(d, b0, d, MaxOf(topo, MaxOf(head, b0 + total)), st_.colours.WellColor);
        continue;
      }
      // Each layer gets its own piece from bottom to top, so a gap between two layers stays empty.
      // Screened must hold a flag for each layer.
      for (int k = 0; k < n; ++k) {
        const double bk = layers_.Bottom(w.X, w.Y, k);
        const double tk = bk + layers_.Thickness(w.X, w.Y, k);
        const bool screened = w.Screened[static_cast<std::size_t>(k)];
        Line(d, bk, d, tk, screened ? st_.colours.WellColor : kScreenlessColor);
      }
    }
    Width(2);
    Style(platform::kSolid);
  }
  Width(1);
}

// Head observations near the line: a line from the base up to the observed head and a tick.
void SectionPlotter::PlotSectionObservations() {
  if (picture_ == nullptr) return;
  // Half the tick's width, so the tick spans a two-hundredth of the picture at any scale.
  const double w = picture_->Scale().width / 400.0;
  Width(2);
  for (const ObservationRecord& o : st_.model.HeadObservations) {
    for (const double d : NearDistances(o.X, o.Y)) {
      const double base = layers_.Base(o.X, o.Y);
      Line(d, base, d, o.Value, st_.colours.ObsPtColor);
      Line(d + w, o.Value, d - w, o.Value, st_.colours.ObsPtColor);
    }
    Width(2);
    Style(platform::kSolid);
  }
  Width(1);
}

// Boreholes near the line: a thick line down to the deepest stratum, a tick at every bottom.
void SectionPlotter::PlotSectionBoreholes() {
  if (picture_ == nullptr) return;
  const double w = picture_->Scale().width / 400.0;
  Width(2);
  const Colour colour = st_.colours.BoreholeColor;
  for (const BoreholeRecord& b : st_.model.Boreholes) {
    // Limited to the bottoms actually stored. Boreholes without strata are passed over, as the
    // deepest one is read at strata - 1.
    const int strata = std::min<int>(b.StratumCount, static_cast<int>(b.StratumBottom.size()));
    if (strata < 1) continue;
    for (const double d : NearDistances(b.X, b.Y)) {
      // The upper end for boreholes not measured from the surface: the higher of ground and
      // aquifer top. Otherwise the record's own surface elevation is used.
      const double top = MaxOf(Sample(st_.grids.TopographyGrid, b.X, b.Y, false),
                               MaxOf(layers_.Total(b.X, b.Y) + layers_.Bottom(b.X, b.Y, 0), -100000.0));
      Width(2);
      Line(d, b.BottomElevation(strata - 1), d, b.MeasuredFromSurface ? b.SurfaceElevation : top, colour);
      Width(1);
      for (int i = 0; i < strata; ++i) Line(d + w, b.BottomElevation(i), d - w, b.BottomElevation(i), colour);
    }
    Width(2);
    Style(platform::kSolid);
  }
  Width(1);
}

// One interval's leakage bars of every layer, with the leaky circular lakes and the recharge of
// the top layer (step B of the grid profiles).
void SectionPlotter::LeakageBars(double d1, double d2, double x1, double y1, double x2, double y2, double s) {
  const ResultGrids& g = st_.grids;
  const int n = st_.model.Aquifer.LayerCount;
  // Offsets e1 and e2 are measured from the base. This outline has both sides; the open one leaves
  // out the right side, where the next interval draws its left.
  const auto closed = [&](double base, double e1, double e2, Colour colour) {
    Line(d1, base + e1, d1, base, colour);
    Line(d1, base + e1, d2, base + e2, colour);
    Line(d2, base + e2, d2, base, colour);
  };
  const auto open = [&](double base, double e1, double e2, Colour colour) {
    Line(d1, base + e1, d1, base, colour);
    Line(d1, base + e1, d2, base + e2, colour);
  };
  for (int k = 0; k < n; ++k) {
    const auto kk = static_cast<std::size_t>(k);
    const double bk = layers_.Bottom(x1, y1, k);
    // The top of the layer below, from which positive leakage hangs; the lowest layer has none
    // below it and uses its own bottom.
    const double tk = k < n - 1 ? layers_.Thickness(x1, y1, k + 1) + layers_.Bottom(x1, y1, k + 1) : bk;
    // Lake fluxes at the two ends, reset for each layer and filled only for the top one. They are
    // added to the leakage and, where positive, to the recharge.
    double q1 = 0.0, q2 = 0.0;
    if (k == 0) {
      for (const CirLakeRecord& lake : st_.model.CirLakes) {
        if (lake.Disabled || lake.Kind != LakeKind::ResistanceSpecified) continue;
        // A bed without conductivity or thickness has no resistance to draw a flux from.
        if (!(lake.BedConductivity > 0.0) || !(lake.BedThickness > 0.0)) continue;
        const double bottom = lake.Head - lake.Depth;
        // The bed's resistance: thickness 0.5 over conductivity 0.01 gives 50, so a lake head 2
        // above the aquifer head yields a flux of 0.04.
        const double c = lake.BedThickness / lake.BedConductivity;
        // Writes q only for a point inside the lake, so lakes elsewhere leave an earlier result
        // alone. A head at or below the layer bottom, or a blank one, counts as no flux.
        const auto flux = [&](double x, double y, double& q) {
          if (!modGeometry::PointInCircle(lake.Circle, x, y)) return false;
          const double floor = layers_.Bottom(x, y, 0);
          const double h = MaxOf(Head0(x, y, true), floor);
          q = h == floor || Blank(h) ? 0.0 : (lake.Head - h) / c;
          return true;
        };
        const bool in1 = flux(x1, y1, q1);
        const bool in2 = flux(x2, y2, q2);
        // The lake's own bar needs both ends inside. A positive flux hangs below the bed, a
        // negative one rises from the lake bottom.
        if (in1 && in2) {
          const Colour colour = g.LeakageGrids[0].ContourColor;
          closed(q1 < 0.0 ? bottom : bottom - lake.BedThickness, -s * q1, -s * q2, colour);
        }
      }
    }
    const double l1 = Sample(g.LeakageGrids[kk], x1, y1, true);
    const double l2 = Sample(g.LeakageGrids[kk], x2, y2, true);
    // With s = 100 a leakage of 0.02 is drawn 2 down from tk and one of -0.02 is drawn 2 up from
    // bk. The sign at the first end picks the base for both.
    if (!Blank(l1) && !Blank(l2))
      open(l1 < 0.0 ? bk : tk, -s * (l1 + q1), -s * (l2 + q2), g.LeakageGrids[kk].ContourColor);
    if (k == 0 && g.RechargeGrid.Loaded && g.RechargeGrid.ZMin() < 0.0) {
      const double r1 = Sample(g.RechargeGrid, x1, y1, false) + MaxOf(q1, 0.0);
      const double r2 = Sample(g.RechargeGrid, x2, y2, false) + MaxOf(q2, 0.0);
      // Recharge hangs from the picture's upper edge: a rate of -0.03 with a lake flux of 0.01
      // leaves -0.02, which at s = 100 reaches 2 down. The product test leaves out intervals where
      // the rate is zero at an end or changes sign.
      if (r1 * r2 > 0.0 && picture_ != nullptr) closed(picture_->Scale().top, s * r1, s * r2, g.RechargeGrid.ContourColor);
    }
  }
}

void SectionPlotter::PlotSectionGrids(int sampleCount, double sectionTop, double sectionBottom, bool topography,
                                      bool leakage, bool waterTable, bool paused, int concSpecies, int concTime) {
  ResultGrids& g = st_.grids;
  const int n = st_.model.Aquifer.LayerCount;
  const double L = section_.Length();
  const int N = sampleCount;
  // The bar scale: the largest rate drawn a tenth of the vertical range tall.
  double m = 1e-5;
  // This replaces the small starting value, so m can become 0 when the recharge minimum is 0 and
  // no leakage raises it. The scale below tests for that before dividing.
  if (g.RechargeGrid.ZMax() > g.RechargeGrid.ZMin()) m = std::abs(g.RechargeGrid.ZMin());
  for (int k = 0; k < n; ++k) {
    const GridRecord& leak = g.LeakageGrids[static_cast<std::size_t>(k)];
    if (leak.ZMax() >= leak.ZMin()) m = std::max(m, MaxOf(std::abs(leak.ZMin()), std::abs(leak.ZMax())));
  }
  // With a range from 40 to 100 and a largest rate of 0.03, s is 60 / 10 / 0.03 = 200, and that
  // rate is drawn 6 tall.
  const double s = m == 0.0 ? 1.0 : (sectionTop - sectionBottom) / 10.0 / m;
  const auto point = [&](double d, double& x, double& y) { modGeometry::GetPolylinePointAtDistance(st_, line_, d, x, y); };
  for (int j = 0; j < N; ++j) {
    const double d1 = j * L / N, d2 = (j + 1) * L / N;
    double x1, y1, x2, y2;
    point(d1, x1, y1);
    point(d2, x2, y2);
    if (waterTable) {
      for (int k = 0; k < n; ++k) {
        const GridRecord& head = g.HeadGrids[static_cast<std::size_t>(k)];
        const double b1 = layers_.Bottom(x1, y1, k), b2 = layers_.Bottom(x2, y2, k);
        const double h1 = MaxOf(Sample(head, x1, y1, true), b1), h2 = MaxOf(Sample(head, x2, y2, true), b2);
        // A head equal to the layer bottom after MaxOf means the layer is dry there, so the
        // interval is left out, as it is when either end is blank.
        if (h1 == b1 || h2 == b2 || Blank(h1) || Blank(h2)) continue;
        // Deeper layers are drawn darker in their own contour colour: with three layers the
        // factors are 1.0, 0.7 and 0.4, and none falls to 0.1 or below.
        const double f = (1.0 - static_cast<double>(k) / n) * 0.9 + 0.1;
        const auto part = [&](int c) {
          return static_cast<int>(vb::RoundHalfEven(modGraphicsOutput::GetColorComponent(head.ContourColor, c) * f));
        };
        Line(d1, h1, d2, h2, RGB(part(1), part(2), part(3)));
      }
    }
    if (leakage) LeakageBars(d1, d2, x1, y1, x2, y2, s);
    if (topography && g.TopographyGrid.Loaded) {
      const double t1 = Sample(g.TopographyGrid, x1, y1, true), t2 = Sample(g.TopographyGrid, x2, y2, true);
      // An interval with a blank end is skipped, leaving a gap in the profile instead of a spike
      // up to the blank value.
      if (!Blank(t1) && !Blank(t2)) Line(d1, t1, d2, t2, g.TopographyGrid.ContourColor);
    }
    if (g.ObservedHeadGrid.Loaded) {
      Style(platform::kDot);
      const double o1 = Sample(g.ObservedHeadGrid, x1, y1, true), o2 = Sample(g.ObservedHeadGrid, x2, y2, true);
      if (!Blank(o1) && !Blank(o2)) Line(d1, o1, d2, o2, g.ObservedHeadGrid.ContourColor);
      Style(platform::kSolid);
    }
    if (st_.model.Aquifer.Coastal && g.SaltwaterGrid.Loaded) {
      const double s1 = Sample(g.SaltwaterGrid, x1, y1, true), s2 = Sample(g.SaltwaterGrid, x2, y2, true);
      if (!Blank(s1) && !Blank(s2)) Line(d1, s1, d2, s2, g.SaltwaterGrid.ContourColor);
    }
    const GridRecord& conc = g.ConcentrationGrid;
    if (conc.Loaded && conc.ZMax() > 0.0 && conc.UseColorRamp) {
      // One colour fills the interval, taken from the mean of its two ends: between contour limits
      // 0 and 50 a mean of 20 gives f = 0.4.
      const double c = (Sample(conc, x1, y1, true) + Sample(conc, x2, y2, true)) / 2.0;
      const double range = conc.ContourMax - conc.ContourMin;
      double f = range == 0.0 ? 0.0 : (MinOf(c, conc.ContourMax) - conc.ContourMin) / range;
      if (c > conc.ContourMax) f = 1.0;
      // Must follow the test above: a blank mean also exceeds the contour maximum and would
      // otherwise keep the ramp's top colour.
      if (c > 1e30) f = 0.0;
      const double bt1 = layers_.Bottom(x1, y1, 0), bt2 = layers_.Bottom(x2, y2, 0);
      const double h1 = MaxOf(Head0(x1, y1, true), bt1), h2 = MaxOf(Head0(x2, y2, true), bt2);
      // The band fills only the saturated part of the top layer: with bottom 0 and thickness 20 a
      // head of 12 fills to 12 and a head of 25 to 20.
      const double top1 = MinOf(h1, bt1 + layers_.Thickness(x1, y1, 0));
      const double top2 = MinOf(h2, bt2 + layers_.Thickness(x2, y2, 0));
      if (!(h1 > 1e30 || h2 > 1e30 || f > 1.0)) {
        PolygonRecord band;
        band.x = {d1, d1, d2, d2, d1};
        band.y = {bt1, top1, top2, bt2, bt1};
        band.nNodes = 5;
        FillSectionPolygon(band, modGraphicsOutput::ColorRamp(f, conc.Ramp), -1);
      }
    }
  }
  // The species curves load one grid per species, so they are drawn only while the section is held
  // still.
  if (!paused) return;
  static constexpr Colour kSpecies[] = {RGB(255, 0, 0),    RGB(0, 255, 0),   RGB(254, 143, 44), RGB(245, 240, 22),
                                        RGB(255, 0, 255),  RGB(0, 255, 255), RGB(0, 255, 255)};
  // Bounded by the seven colours above; further species get no curve.
  const int species = std::min(st_.model.Transport.SpeciesCount, 7);
  double cMax = 1e-10;
  for (int sp = 0; sp < species; ++sp) cMax = MaxOf(g.MaxConcentration[static_cast<std::size_t>(sp)], cMax);
  // All species share one scale, so their curves can be compared: with a range from 40 to 100 and
  // a largest value of 30, s2 is 2 and a concentration of 15 is drawn at 70. The starting 1e-10
  // keeps the divisor above zero.
  const double s2 = (sectionTop - sectionBottom) / cMax;
  for (int sp = 0; sp < species; ++sp) {
    // Each load overwrites the shared ConcentrationGrid that the loop then samples; a species
    // whose grid cannot be loaded is skipped.
    if (!modGraphicsOutput::LoadConcentrationGrid(st_, sp, concTime, false)) continue;
    for (int j = 0; j < N; ++j) {
      double x1, y1, x2, y2;
      point(j * L / N, x1, y1);
      point((j + 1) * L / N, x2, y2);
      const double c1 = Sample(g.ConcentrationGrid, x1, y1, true), c2 = Sample(g.ConcentrationGrid, x2, y2, true);
      if (Blank(c1) || Blank(c2)) continue;
      Line(j * L / N, sectionBottom + c1 * s2, (j + 1) * L / N, sectionBottom + c2 * s2, kSpecies[sp]);
    }
  }
  // Loads the caller's species and time again, so that later readers of the shared grid do not
  // find the last species plotted here.
  modGraphicsOutput::LoadConcentrationGrid(st_, concSpecies, concTime, false);
}

}  // namespace korvane
