/*
 * Measures distances from a point to other shapes and keeps the bounding boxes of parts and
 * composite shapes in step with what is added. The Add overloads that take a ShapeObject check its
 * real class and pass it to the typed Add, which updates the box and then appends. Wrong classes
 * and bad indices leave as a ConverterError, before the list or its box has changed.
 */
#include "shapes.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

#include "errors.h"

namespace pellock {

namespace {

// Must never return: its callers dereference the cast pointer right after the null check.
[[noreturn]] void RefuseObject(const char* source, const char* description) {
  throw ConverterError(kWrongObjectType, source, description);
}

}  // namespace

// Not in the unnamed namespace, because the Collection template in the header calls it.
void RaiseSubscript(const char* source) { throw ConverterError(kSubscriptOutOfRange, source, "Subscript out of range"); }

// A result of 0 can mean the same place, a null shape or a class that is not measured, such as a
// multipoint; callers cannot tell these apart.
double CPoint::Distance(const IShape& other) const {
  if (other.IsNull() || null_) return 0.0;
  if (const auto* point = dynamic_cast<const CPoint*>(&other)) return DistanceToPoint(*point);
  if (const auto* shape = dynamic_cast<const PartShape*>(&other)) return DistanceToParts(*shape);
  return 0.0;
}

double CPoint::DistanceToPoint(const CPoint& other) const {
  // Also catches equal infinite coordinates, whose difference would be NaN.
  if (x_ == other.x_ && y_ == other.y_) return 0.0;
  return std::hypot(x_ - other.x_, y_ - other.y_);
}

// The nearest of every vertex and of every segment's foot of the perpendicular that falls
// inside the segment. A part of one point is that point; a shape without points gives 0.
double CPoint::DistanceToParts(const PartShape& shape) const {
  double best = std::numeric_limits<double>::infinity();
  for (const CPart& part : shape) {
    // Starts afresh for each part, so no segment joins two parts. A ring is not closed here
    // either: its closing side counts only if the first point is repeated at the end.
    const CPoint* previous = nullptr;
    for (const CPoint& q : part) {
      best = std::min(best, DistanceToPoint(q));
      if (previous != nullptr) {
        const double dx = q.x_ - previous->x_, dy = q.y_ - previous->y_;
        const double wx = x_ - previous->x_, wy = y_ - previous->y_;
        const double length = std::hypot(dx, dy);
        // The distance of the foot from previous, measured along the segment. From (3, 4) to the
        // segment (0, 0)-(10, 0), t is 30 / 10 = 3, the foot is (3, 0) and the distance 4, less
        // than the 5 to the nearer end. A segment of length 0 gets t = 0, which avoids dividing by
        // zero.
        const double t = length > 0.0 ? (wx * dx + wy * dy) / length : 0.0;
        if (t > 0.0 && t < length) {
          best = std::min(best, std::hypot(wx - dx * t / length, wy - dy * t / length));
        }
      }
      previous = &q;
    }
  }
  return std::isinf(best) ? 0.0 : best;
}

void CRect::MakeXY(double x1, double y1, double x2, double y2) {
  topLeft_.SetX(x1);
  topLeft_.SetY(y1);
  bottomRight_.SetX(x2);
  bottomRight_.SetY(y2);
}

void CPart::Remove(std::int32_t index) {
  RemoveItem(index, "CPart::Remove");
  if (items_.empty()) return;
  // Restarts from one remaining point, since the loop can only widen the box.
  box_.Make(items_.front(), items_.front());
  for (const CPoint& p : items_) {
    box_.SetLeft(std::min(box_.Left(), p.X()));
    box_.SetRight(std::max(box_.Right(), p.X()));
    box_.SetBottom(std::min(box_.Bottom(), p.Y()));
    box_.SetTop(std::max(box_.Top(), p.Y()));
  }
}

void CPart::Add(const CPoint& point) {
  if (items_.empty()) {
    box_.Make(point, point);
  } else {
    // The else branches suffice while Left <= Right and Bottom <= Top: one point cannot lie beyond
    // both sides.
    if (point.X() < box_.Left()) {
      box_.SetLeft(point.X());
    } else if (point.X() > box_.Right()) {
      box_.SetRight(point.X());
    }
    if (point.Y() < box_.Bottom()) {
      box_.SetBottom(point.Y());
    } else if (point.Y() > box_.Top()) {
      box_.SetTop(point.Y());
    }
  }
  items_.push_back(point);
}

void CPart::Add(const ShapeObject* object) {
  // A null object casts to null and is refused like a wrong class.
  const auto* point = dynamic_cast<const CPoint*>(object);
  if (point == nullptr) RefuseObject("CPart::Add", "CPart can only accept objects of type CPoint");
  Add(*point);
}

void CompositeShape::Grow(double left, double right, double bottom, double top, bool first) {
  // The first element replaces all four sides, including any given earlier through the setters.
  if (first) {
    box_.MakeXY(left, top, right, bottom);
    return;
  }
  // Four separate tests, as an added box may pass both sides at once: 0..9 added to 2..4 moves
  // left and right.
  if (left < box_.Left()) box_.SetLeft(left);
  if (right > box_.Right()) box_.SetRight(right);
  if (bottom < box_.Bottom()) box_.SetBottom(bottom);
  if (top > box_.Top()) box_.SetTop(top);
}

void CMultiPoint::Add(const CPoint& point) {
  // Grow comes before push_back, because items_.empty() is what marks the first element.
  Grow(point.X(), point.X(), point.Y(), point.Y(), items_.empty());
  items_.push_back(point);
}

void CMultiPoint::Add(const ShapeObject* object) {
  const auto* point = dynamic_cast<const CPoint*>(object);
  if (point == nullptr) {
    RefuseObject("CMultiPoint::Add", "CMultiPoint Add can only accept objects of type CPoints");
  }
  Add(*point);
}

void PartShape::Add(CPart part) {
  // The sides must be read before the part is moved away below.
  Grow(part.Left(), part.Right(), part.Bottom(), part.Top(), items_.empty());
  items_.push_back(std::move(part));
}

void PartShape::Add(const ShapeObject* object) {
  const auto* part = dynamic_cast<const CPart*>(object);
  if (part == nullptr) RefuseObject(texts_->addSource, texts_->addDescription);
  Add(*part);
}

// Each shape keeps a pointer to its class's texts, so they must outlive it; static storage ensures
// that.
const PartShape::Texts CPolygon::kTexts = {"CPolygon::Add", "CPolygon Add can only accept objects of type CPart",
                                           "C_Polygon::Remove"};
const PartShape::Texts CPolyLine::kTexts = {"CPolyLine::Add", "CPolyLine Add can only accept objects of type CPart",
                                            "CPolyLine::Remove"};

}  // namespace pellock
