// The shapes the converter reads from a shapefile: a point, a rectangle, and the composite
// shapes (multipoint, polygon, polyline) built from typed collections, with the part (one
// ring or line) in between. Collections are indexed from 1 and grow at the end; their
// iteration visits the elements in that order. Every composite shape keeps a bounding box
// whose Top is its largest y and Bottom its smallest.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace pellock {

[[noreturn]] void RaiseSubscript(const char* source);

// Anything that may be offered to a typed collection: it answers its class name.
class ShapeObject {
 public:
  virtual ~ShapeObject() = default;
  virtual std::string_view ClassName() const = 0;

 protected:
  ShapeObject() = default;
  ShapeObject(const ShapeObject&) = default;
  ShapeObject& operator=(const ShapeObject&) = default;
};

// The protocol of every shape: its box, its null flag and a distance. Its own bodies give 0
// and false.
class IShape : public ShapeObject {
 public:
  std::string_view ClassName() const override { return "IShape"; }
  virtual double Top() const { return 0.0; }
  virtual double Bottom() const { return 0.0; }
  virtual double Left() const { return 0.0; }
  virtual double Right() const { return 0.0; }
  virtual bool IsNull() const { return false; }
  virtual void MakeNull(bool) {}
  virtual double Distance(const IShape&) const { return 0.0; }
};

class PartShape;

// The ordered list of a collection class: Item and Remove take indices from 1; an index
// outside the list raises kSubscriptOutOfRange.
template <class T>
class Collection {
 public:
  std::int32_t Count() const { return static_cast<std::int32_t>(items_.size()); }
  const T& Item(std::int32_t index) const {
    if (!Holds(index)) RaiseSubscript("Pellock");
    return items_[static_cast<std::size_t>(index - 1)];
  }
  auto begin() const { return items_.begin(); }
  auto end() const { return items_.end(); }
  void Reserve(std::size_t n) { items_.reserve(n); }

 protected:
  bool Holds(std::int32_t index) const { return index >= 1 && static_cast<std::size_t>(index) <= items_.size(); }
  void RemoveItem(std::int32_t index, const char* source) {
    if (!Holds(index)) RaiseSubscript(source);
    items_.erase(items_.begin() + (index - 1));
  }

  std::vector<T> items_;
};

class CPoint final : public IShape {
 public:
  CPoint() = default;
  CPoint(double x, double y) : x_(x), y_(y) {}
  std::string_view ClassName() const override { return "CPoint"; }
  double X() const { return x_; }
  void SetX(double x) { x_ = x; }
  double Y() const { return y_; }
  void SetY(double y) { y_ = y; }
  void SetIsNull(bool isNull) { null_ = isNull; }
  double Top() const override { return y_; }
  double Bottom() const override { return y_; }
  double Left() const override { return x_; }
  double Right() const override { return x_; }
  bool IsNull() const override { return null_; }
  void MakeNull(bool isNull) override { null_ = isNull; }
  // 0 when either is null; the Euclidean distance to a point; the distance to the nearest
  // point of a polyline's lines or a polygon's rings; 0 to any other shape.
  double Distance(const IShape& other) const override;

 private:
  double DistanceToPoint(const CPoint& other) const;
  double DistanceToParts(const PartShape& shape) const;

  double x_ = 0.0;
  double y_ = 0.0;
  bool null_ = false;
};

// Left = top-left X, Top = top-left Y, Right = bottom-right X, Bottom = bottom-right Y.
class CRect final : public IShape {
 public:
  std::string_view ClassName() const override { return "CRect"; }
  double Top() const override { return topLeft_.Y(); }
  double Left() const override { return topLeft_.X(); }
  double Bottom() const override { return bottomRight_.Y(); }
  double Right() const override { return bottomRight_.X(); }
  void SetTop(double v) { topLeft_.SetY(v); }
  void SetBottom(double v) { bottomRight_.SetY(v); }
  void SetLeft(double v) { topLeft_.SetX(v); }
  void SetRight(double v) { bottomRight_.SetX(v); }
  void MakeEmpty() { MakeXY(0.0, 0.0, 0.0, 0.0); }
  // The top-left corner at origin, the bottom-right corner at corner (a corner, not a size).
  void Make(const CPoint& origin, const CPoint& corner) { MakeXY(origin.X(), origin.Y(), corner.X(), corner.Y()); }
  // Top-left (x1, y1), bottom-right (x2, y2).
  void MakeXY(double x1, double y1, double x2, double y2);
  void SetIsNull(bool isNull) { null_ = isNull; }
  bool IsNull() const override { return null_; }
  void MakeNull(bool isNull) override { null_ = isNull; }

 private:
  CPoint topLeft_;
  CPoint bottomRight_;
  bool null_ = false;
};

// One ring or line: its points and the smallest box around them (all sides 0 while empty).
class CPart final : public ShapeObject, public Collection<CPoint> {
 public:
  std::string_view ClassName() const override { return "CPart"; }
  double Left() const { return box_.Left(); }
  double Right() const { return box_.Right(); }
  double Top() const { return box_.Top(); }
  double Bottom() const { return box_.Bottom(); }
  void SetLeft(double v) { box_.SetLeft(v); }
  void SetRight(double v) { box_.SetRight(v); }
  void SetTop(double v) { box_.SetTop(v); }
  void SetBottom(double v) { box_.SetBottom(v); }
  // Removes point index; the box shrinks to the remaining points.
  void Remove(std::int32_t index);
  void Add(const CPoint& point);
  // Accepts only a CPoint; anything else, no object included, raises error 527.
  void Add(const ShapeObject* object);

 private:
  CRect box_;
};

// The box and null flag of the composite shapes. The reader sets the box from the record
// through the setters; additions then grow it.
class CompositeShape : public IShape {
 public:
  void SetIsNull(bool isNull) { null_ = isNull; }
  void SetLeft(double v) { box_.SetLeft(v); }
  void SetRight(double v) { box_.SetRight(v); }
  void SetTop(double v) { box_.SetTop(v); }
  void SetBottom(double v) { box_.SetBottom(v); }
  double Top() const override { return box_.Top(); }
  double Bottom() const override { return box_.Bottom(); }
  double Left() const override { return box_.Left(); }
  double Right() const override { return box_.Right(); }
  bool IsNull() const override { return null_; }
  void MakeNull(bool isNull) override { null_ = isNull; }

 protected:
  // The first addition's sides become the box; a later one widens it side by side.
  void Grow(double left, double right, double bottom, double top, bool first);

  CRect box_;
  bool null_ = false;
};

class CMultiPoint final : public CompositeShape, public Collection<CPoint> {
 public:
  std::string_view ClassName() const override { return "CMultiPoint"; }
  // Removes point index; the box stays as it was.
  void Remove(std::int32_t index) { RemoveItem(index, "CMultiPoint::Remove"); }
  void Add(const CPoint& point);
  // Accepts only a CPoint; anything else, no object included, raises error 527.
  void Add(const ShapeObject* object);
};

// A shape of parts: a polygon's rings or a polyline's lines. The first part sets the box and
// every later one widens it, so the box is the union of the parts' boxes.
class PartShape : public CompositeShape, public Collection<CPart> {
 public:
  // Removes part index; the box stays as it was.
  void Remove(std::int32_t index) { RemoveItem(index, texts_->removeSource); }
  void Add(CPart part);
  // Accepts only a CPart; anything else, no object included, raises error 527.
  void Add(const ShapeObject* object);

 protected:
  struct Texts {
    const char* addSource;
    const char* addDescription;
    const char* removeSource;
  };
  explicit PartShape(const Texts& texts) : texts_(&texts) {}

 private:
  const Texts* texts_;
};

class CPolygon final : public PartShape {
 public:
  CPolygon() : PartShape(kTexts) {}
  std::string_view ClassName() const override { return "CPolygon"; }

 private:
  static const Texts kTexts;
};

class CPolyLine final : public PartShape {
 public:
  CPolyLine() : PartShape(kTexts) {}
  std::string_view ClassName() const override { return "CPolyLine"; }

 private:
  static const Texts kTexts;
};

}  // namespace pellock
