// The geometry records that every element of the interactive program keeps its shape in, the
// axis-aligned rectangle and the rotated grid frame. Plain values; element records embed them.
// Node numbers start at 0; counts are 32-bit so that rings and lines may hold any number of
// nodes.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <vector>

namespace korvane {

// A closed ring: a finished ring stores node 0 again as its last node (a triangle has 4 stored
// nodes). `area` is recomputed by every node operation and is never negative.
struct PolygonRecord {
  std::vector<double> x;
  std::vector<double> y;
  std::int32_t nNodes = 0;
  double area = 0.0;

  bool operator==(const PolygonRecord&) const = default;
};

// The nodes of a ring, node list or blob that its count names and its arrays really hold.
template <class Record>
int HeldNodes(const Record& record) {
  const std::size_t held = record.x.size() < record.y.size() ? record.x.size() : record.y.size();
  if (record.nNodes <= 0) return 0;
  return static_cast<std::size_t>(record.nNodes) < held ? record.nNodes : static_cast<int>(held);
}

// Sets the node count of a ring, node list or blob, growing or shrinking both arrays to it.
template <class Record>
void ResizeNodes(Record& record, int n) {
  const auto size = static_cast<std::size_t>(n);
  if (size == record.x.size() + 1 && size == record.y.size() + 1) {
    // One node more, as a reader appends them: the arrays grow in place, amortised.
    record.x.push_back(0.0);
    record.y.push_back(0.0);
  } else {
    record.x.resize(size);
    record.y.resize(size);
  }
  record.nNodes = n;
}

// An open node list; no node is repeated.
struct PolylineRecord {
  std::vector<double> x;
  std::vector<double> y;
  std::int32_t nNodes = 0;

  bool operator==(const PolylineRecord&) const = default;
};

struct PointRecord {
  double x = 0.0;
  double y = 0.0;

  bool operator==(const PointRecord&) const = default;
};

struct CircleRecord {
  double x = 0.0;
  double y = 0.0;
  double r = 0.0;

  bool operator==(const CircleRecord&) const = default;
};

// A two-point line; nDefined counts the end points set so far while it is created (1.0, 2.0).
struct SegmentRecord {
  std::array<double, 2> x{};
  std::array<double, 2> y{};
  double nDefined = 0.0;

  bool operator==(const SegmentRecord&) const = default;
};

// Semi-axis a lies along `angle` (radians, counter-clockwise from x), b across it; a >= b.
struct EllipseRecord {
  double xc = 0.0;
  double yc = 0.0;
  double angle = 0.0;
  double a = 0.0;
  double b = 0.0;
  bool operator==(const EllipseRecord&) const = default;
};

// A free-form closed outline: control nodes and a radius series about a centre, rebuilt from
// the control nodes after every node edit.
struct BlobRecord {
  std::vector<double> x;
  std::vector<double> y;
  double xc = 0.0;
  double yc = 0.0;
  std::int32_t nNodes = 0;
  double reserved = 0.0;
  double innerRadius = 0.0;
  double outerRadius = 0.0;
  std::int32_t nTerms = 0;
  std::vector<double> coefficients;
  bool operator==(const BlobRecord&) const = default;
};

// An axis-aligned rectangle; the same four values form the view window of the map.
// The empty rectangle (after modGeometry::ResetExtents) has north = east = -infinity and
// west = south = +infinity, so that the first point merged into it sets all four sides at any
// coordinate magnitude; modGeometry::IsEmptyExtents recognises it.
struct ExtentsRecord {
  double north = 0.0;
  double east = 0.0;
  double west = 0.0;
  double south = 0.0;

  bool operator==(const ExtentsRecord&) const = default;
};

// A rectangular grid rotated about its origin (the transport grid and the finite-difference
// grid). xs and ys are cumulative cell edges along the grid's own axes, starting at 0.
struct GridFrame {
  ExtentsRecord window;
  bool isValid = false;
  std::vector<double> xs;
  std::vector<double> ys;
  double x0 = 0.0;
  double y0 = 0.0;
  double angle = 0.0;
  std::int32_t nx = 0;
  std::int32_t ny = 0;
  std::int32_t resolution = 0;
};

// The geometry block of a basemap: what its file holds, with counts of the used entries, the
// bounding rectangle of everything read and whether the file has been read.
struct MapDataRecord {
  std::vector<PolylineRecord> Polylines;
  std::vector<PolygonRecord> Polygons;
  std::vector<PointRecord> Points;
  std::vector<EllipseRecord> Ellipses;
  std::int32_t PolylineCount = 0;
  std::int32_t PolygonCount = 0;
  std::int32_t PointCount = 0;
  std::int32_t EllipseCount = 0;
  ExtentsRecord Extents;
  bool Loaded = false;
};

}  // namespace korvane
