// The geometry that the section plots share: distances along the section line measured from a
// crossing's segment and line parameter (so that a crossing is told by its parameter, never by
// a point that stands for "none"), the crossings of a segment with a circle or an ellipse as
// line parameters, the nearness of a point to a segment, and the aquifer's layering at the
// points of one redraw, looked up once per point.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "common/georecords.h"
#include "model/modelstate.h"

namespace korvane::sectiongeometry {

// The section line with its segment lengths and the cumulative length at every node.
class Section {
 public:
  explicit Section(const PolylineRecord& line);
  const PolylineRecord& Line() const { return line_; }
  int Segments() const { return segments_; }
  double Length() const { return total_; }
  double StartOf(int segment) const { return start_[static_cast<std::size_t>(segment)]; }
  double LengthOf(int segment) const { return length_[static_cast<std::size_t>(segment)]; }
  double X(int node) const { return line_.x[static_cast<std::size_t>(node)]; }
  double Y(int node) const { return line_.y[static_cast<std::size_t>(node)]; }
  // The distance along the line of the point at parameter t of a segment.
  double At(int segment, double t) const { return StartOf(segment) + t * LengthOf(segment); }
  // The distance of a point lying on a segment: its segment's start plus its distance from the
  // segment's first node.
  double OnSegment(int segment, double x, double y) const;
  // The distance of the point of the segment nearest to (x, y).
  double Nearest(int segment, double x, double y) const;

 private:
  const PolylineRecord& line_;
  int segments_ = 0;
  double total_ = 0.0;
  std::vector<double> start_, length_;
};

// The parameters strictly between 0 and 1 at which the segment p1-p2 crosses the circle,
// larger first; a tangent gives its parameter twice. None for a segment of zero length or a
// line that misses the circle.
std::vector<double> SegmentCircleParameters(double x1, double y1, double x2, double y2, double cx, double cy,
                                            double r);
// The same for an ellipse, none when its first semi-axis is shorter than its second.
std::vector<double> SegmentEllipseParameters(double x1, double y1, double x2, double y2, const EllipseRecord& e);

// The layering of the aquifer at points, as frmElemBaseInhom's queries give it, with the
// governing inhomogeneity of each point found once (extents first) and kept for the redraw.
class LayerQueries {
 public:
  explicit LayerQueries(const ModelState& st);
  double Bottom(double x, double y, int layer);
  double Thickness(double x, double y, int layer);
  double Total(double x, double y);
  double Base(double x, double y) { return Bottom(x, y, st_.model.Aquifer.LayerCount - 1); }

 private:
  struct Candidate {
    ExtentsRecord box;
    double area = 0.0;
    const PolygonRecord* ring = nullptr;
    const BaseInhomRecord* base = nullptr;
    const MLInhomRecord* layered = nullptr;
  };
  // The governing candidate at the point; -1 none.
  int Governing(double x, double y);
  const ModelState& st_;
  std::vector<Candidate> candidates_;
  std::map<std::pair<double, double>, int> found_;
};

}  // namespace korvane::sectiongeometry
