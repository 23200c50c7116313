/*
 * Turns positions on a section line into running distances and tells what the aquifer's layers are
 * at a point. A crossing is found as a parameter t between 0 and 1 on one segment, and the section
 * converts it into a distance from the line's first node. Ellipses are mapped onto the circle
 * case. The layer queries share one cached lookup of the governing inhomogeneity and fall back to
 * the aquifer's own settings where there is none. Both classes keep references to their input, so
 * the line and the model must outlive them.
 */
#include "xsection/sectiongeometry.h"

#include <algorithm>
#include <cmath>

#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonTests.h"
#include "model/frmElemInhomConductivity.h"

namespace korvane::sectiongeometry {

Section::Section(const PolylineRecord& line) : line_(line) {
  // The shorter coordinate array caps the count, so a record whose nNodes is too large is not read
  // past its end.
  const int n = std::min<int>(line.nNodes, static_cast<int>(std::min(line.x.size(), line.y.size())));
  segments_ = std::max(n - 1, 0);
  for (int j = 0; j < segments_; ++j) {
    const auto k = static_cast<std::size_t>(j);
    const double l = std::hypot(line.x[k + 1] - line.x[k], line.y[k + 1] - line.y[k]);
    // The start is stored before the length is added: lengths 30 and 40 give starts 0 and 30 and a
    // total of 70.
    start_.push_back(total_);
    length_.push_back(l);
    total_ += l;
  }
}

double Section::OnSegment(int segment, double x, double y) const {
  return StartOf(segment) + std::hypot(x - X(segment), y - Y(segment));
}

// Projects the point onto the segment and clamps to its ends: from (0, 0) to (10, 0), the point
// (12, 5) gives t = 1.2, cut to 1. A segment of zero length takes t = 0 instead of dividing by
// zero.
double Section::Nearest(int segment, double x, double y) const {
  const double dx = X(segment + 1) - X(segment), dy = Y(segment + 1) - Y(segment);
  const double l2 = dx * dx + dy * dy;
  const double t = l2 > 0.0 ? std::clamp(((x - X(segment)) * dx + (y - Y(segment)) * dy) / l2, 0.0, 1.0) : 0.0;
  return At(segment, t);
}

std::vector<double> SegmentCircleParameters(double x1, double y1, double x2, double y2, double cx, double cy,
                                            double r) {
  // Quadratic in t for the points at distance r from the centre. From (0, 0) to (10, 0) with
  // radius 3 about (5, 0): a = 100, b = -100, c = 16, root = 60, so t is 0.8 and 0.2.
  const double dx = x2 - x1, dy = y2 - y1;
  const double a = dx * dx + dy * dy;
  if (a == 0.0) return {};
  const double fx = x1 - cx, fy = y1 - cy;
  const double b = 2.0 * (fx * dx + fy * dy);
  const double c = fx * fx + fy * fy - r * r;
  const double disc = b * b - 4.0 * a * c;
  if (disc < 0.0) return {};
  const double root = std::sqrt(disc);
  std::vector<double> t;
  for (const double v : {(-b + root) / (2.0 * a), (-b - root) / (2.0 * a)})
    if (v > 0.0 && v < 1.0) t.push_back(v);
  return t;
}

std::vector<double> SegmentEllipseParameters(double x1, double y1, double x2, double y2, const EllipseRecord& e) {
  if (e.a < e.b || e.b <= 0.0) return {};
  // Both ends are turned into the ellipse's axes and the second axis is stretched by a / b, which
  // makes the ellipse a circle of radius a about the origin. Such a mapping keeps proportions
  // along a line, so the t found there also holds on the original segment.
  const double c = std::cos(-e.angle), s = std::sin(-e.angle);
  const auto frame = [&](double x, double y, double& u, double& v) {
    const double px = x - e.xc, py = y - e.yc;
    u = px * c - py * s;
    v = (px * s + py * c) * e.a / e.b;
  };
  double u1, v1, u2, v2;
  frame(x1, y1, u1, v1);
  frame(x2, y2, u2, v2);
  return SegmentCircleParameters(u1, v1, u2, v2, 0.0, 0.0, e.a);
}

LayerQueries::LayerQueries(const ModelState& st) : st_(st) {
  // Candidates point into the model's records, so the inhomogeneity lists must not change while
  // this object lives. Either base or layered is set, and the queries tell the two kinds apart by
  // that.
  const auto add = [&](const PolygonRecord& ring, const BaseInhomRecord* base, const MLInhomRecord* layered) {
    Candidate c;
    modGeometry::GetPolygonExtents(ring, c.box);
    c.area = modGeometry::CalcPolygonArea(ring);
    c.ring = &ring;
    c.base = base;
    c.layered = layered;
    candidates_.push_back(c);
  };
  for (const BaseInhomRecord& r : st.model.BaseInhoms)
    if (!r.Disabled) add(r.Polygon, &r, nullptr);
  for (const MLInhomRecord& r : st.model.MLInhoms)
    if (!r.Disabled) add(r.Polygon, nullptr, &r);
}

int LayerQueries::Governing(double x, double y) {
  const auto key = std::make_pair(x, y);
  if (const auto it = found_.find(key); it != found_.end()) return it->second;
  int best = -1;
  double smallest = 1e99;
  for (int i = 0; i < static_cast<int>(candidates_.size()); ++i) {
    const Candidate& c = candidates_[static_cast<std::size_t>(i)];
    if (x < c.box.west || x > c.box.east || y < c.box.south || y > c.box.north) continue;
    // The smallest containing area wins, so an inhomogeneity nested in a larger one governs its
    // own interior. Of equal areas the first listed stays, and base inhomogeneities are listed
    // before layered ones.
    if (!(c.area < smallest) || !modGeometry::PointInPolygon(*c.ring, x, y)) continue;
    smallest = c.area;
    best = i;
  }
  // A miss is kept as -1 too, so a point outside them all is not searched twice.
  found_.emplace(key, best);
  return best;
}

double LayerQueries::Bottom(double x, double y, int layer) {
  const AquiferSettings& a = st_.model.Aquifer;
  if (layer < 0 || layer > a.LayerCount) return 0.0;
  const int g = Governing(x, y);
  if (g >= 0) {
    const Candidate& c = candidates_[static_cast<std::size_t>(g)];
    if (c.base != nullptr) return c.base->Base;
    return frmElemBaseInhom::CalcLayerBottom(layer, c.layered->LayerThickness, c.layered->AquitardThickness,
                                             c.layered->BaseElevation);
  }
  if (a.LayerCount == 1) return a.BaseElevation;
  return frmElemBaseInhom::CalcLayerBottom(layer, a.LayerThickness, a.AquitardThickness, a.BaseElevation);
}

// Unlike Bottom, this does not check the layer: it must be a valid index wherever layer arrays are
// read.
double LayerQueries::Thickness(double x, double y, int layer) {
  const AquiferSettings& a = st_.model.Aquifer;
  const auto at = [&](const LayerValues& v) { return v[static_cast<std::size_t>(layer)]; };
  const int g = Governing(x, y);
  if (g >= 0) {
    const Candidate& c = candidates_[static_cast<std::size_t>(g)];
    return c.base != nullptr ? c.base->Thickness : at(c.layered->LayerThickness);
  }
  return a.LayerCount == 1 ? a.Thickness : at(a.LayerThickness);
}

double LayerQueries::Total(double x, double y) {
  const AquiferSettings& a = st_.model.Aquifer;
  const int g = Governing(x, y);
  if (g >= 0) {
    const Candidate& c = candidates_[static_cast<std::size_t>(g)];
    if (c.base != nullptr) return c.base->Thickness;
    return frmElemBaseInhom::CalcTotalAqThickness(st_, c.layered->LayerThickness, c.layered->AquitardThickness);
  }
  return a.LayerCount == 1 ? a.Thickness : frmElemBaseInhom::CalcTotalAqThickness(st_, a.LayerThickness, a.AquitardThickness);
}

}  // namespace korvane::sectiongeometry
