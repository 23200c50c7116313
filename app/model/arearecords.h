// Records of the area elements that change the aquifer inside a region: the inhomogeneities of
// every kind, pilot points, radial-basis inhomogeneities, recharge and leakage zones and
// porosity zones. Records are appended zero-filled.
#pragma once

#include <string>
#include <vector>

#include "common/georecords.h"
#include "model/pointrecords.h"

namespace korvane {

// Fall-off of a radial-basis inhomogeneity; the words of the model file.
namespace RbfKernel {
enum : int { Linear = 0, Exponential = 1, Gaussian = 2, Monod = 3 };
}

// A polygonal inhomogeneity (type 2). A porosity other than the aquifer's makes it a porosity
// zone in the engine input as well.
struct PolyInhomRecord {
  std::string Name;
  PolygonRecord Polygon;
  double Conductivity = 0.0;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  double Porosity = 0.0;
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool HasCalibRange = false;
  bool operator==(const PolyInhomRecord&) const = default;
};

// A multilayer polygonal inhomogeneity (type 16): level k is layer k and the aquitard below it.
struct MLInhomRecord {
  std::string Name;
  PolygonRecord Polygon;
  double BaseElevation = 0.0;
  LayerValues LayerConductivity{};
  LayerValues LayerThickness{};
  LayerValues LayerPorosity{};
  LayerValues AquitardConductivity{};
  LayerValues AquitardThickness{};
  LayerValues AquitardPorosity{};
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const MLInhomRecord&) const = default;
};

// A cylindrical inhomogeneity (type 15) through the layered aquifer; its thicknesses follow
// the aquifer's.
struct MLCirInhomRecord {
  std::string Name;
  CircleRecord Circle;
  LayerValues LayerConductivity{};
  LayerValues LayerThickness{};
  LayerValues LayerPorosity{};
  LayerValues AquitardConductivity{};
  LayerValues AquitardThickness{};
  LayerValues AquitardPorosity{};
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const MLCirInhomRecord&) const = default;
};

// A base/thickness inhomogeneity (type 10).
struct BaseInhomRecord {
  std::string Name;
  PolygonRecord Polygon;
  double Base = 0.0;
  double Thickness = 0.0;
  bool HasCalibRange = false;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const BaseInhomRecord&) const = default;
};

// An elliptical inhomogeneity (type 12).
struct EllInhomRecord {
  std::string Name;
  EllipseRecord Ellipse;
  double Conductivity = 0.0;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  int Precision = 0;
  bool Disabled = false;
  bool HasCalibRange = false;
  bool Label = false;
  bool operator==(const EllInhomRecord&) const = default;
};

// A smoothly varying inhomogeneity (type 14): conductivity given at control points.
struct SmoothInhomRecord {
  std::string Name;
  PolygonRecord Polygon;
  std::vector<PointRecord> ControlPoints;
  std::vector<double> ControlValues;
  int ControlPointCount = 0;
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const SmoothInhomRecord&) const = default;
};

// A polygonal recharge or leakage zone (type 6): one uniform rate, or rates at control points.
// Rates are magnitudes; `IsRecharge` gives their sign in the engine input.
struct AreaSinkRecord {
  std::string Name;
  PolygonRecord Polygon;
  double Rate = 0.0;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  bool HasCalibRange = false;
  bool IsUniform = false;
  bool IsRecharge = false;
  std::vector<PointRecord> ControlPoints;
  std::vector<double> ControlValues;
  int ControlPointCount = 0;
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const AreaSinkRecord&) const = default;
};

// A porosity zone (type 601). The model file carries porosity zones as the porosity of
// polygonal inhomogeneities, so nothing appends these.
struct PoroZoneRecord {
  std::string Name;
  PolygonRecord Polygon;
  double Porosity = 0.0;
  bool Disabled = false;
  bool Label = false;
  bool operator==(const PoroZoneRecord&) const = default;
};

// The record shared by the circular inhomogeneity (7), the circular recharge zone (19), the
// pilot point (22) and the radial-basis inhomogeneity (32); the array an element lives in
// tells which fields apply:
//   7:  Circle, Conductivity, RangeLow, RangeHigh, Precision, Disabled, HasCalibRange, Label
//   19: Circle, Rate, RangeLow, RangeHigh, HasCalibRange, IsRecharge, Disabled, Label
//   22: Point, Conductivity, RangeLow, RangeHigh, Radius, Disabled, HasCalibRange, Label
//   32: Circle (r: the half-contrast radius), Coefficient, MaxConductivity, Kernel,
//       AuxSetting, Precision, Disabled, Label
struct CircleElementRecord {
  std::string Name;
  CircleRecord Circle;
  PointRecord Point;
  double Conductivity = 0.0;
  double Rate = 0.0;
  double RangeLow = 0.0;
  double RangeHigh = 0.0;
  double Radius = 0.0;           // pilot point: radius of influence
  double Coefficient = 0.0;      // radial basis: shape coefficient
  double MaxConductivity = 0.0;  // radial basis: conductivity at the centre
  int Kernel = 0;                // radial basis: RbfKernel
  int AuxSetting = 0;
  bool IsRecharge = false;
  int Precision = 0;
  bool Disabled = false;
  bool HasCalibRange = false;
  bool Label = false;
  bool operator==(const CircleElementRecord&) const = default;
};

}  // namespace korvane
