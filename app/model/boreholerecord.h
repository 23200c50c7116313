// A borehole (type 406): a drilling log at one point of the map, its ground-surface elevation
// and its strata (stratum 0 the uppermost), each with its bottom, formation name and hydraulic
// properties in model units. The bottoms are absolute elevations, or, when measured from the
// surface, signed offsets from the surface elevation (negative below it); switching the mode
// re-reads the same numbers in the other meaning.
#pragma once

#include <string>
#include <vector>

namespace korvane {

struct BoreholeRecord {
  double X = 0.0;
  double Y = 0.0;
  std::string Name;
  std::vector<double> StratumBottom;
  double SurfaceElevation = 0.0;
  bool MeasuredFromSurface = false;
  std::vector<std::string> FormationName;
  std::vector<double> Conductivity;
  std::vector<double> VertConductivity;
  std::vector<double> Porosity;
  std::vector<double> Thickness;  // kept and saved, never edited by the window
  int StratumCount = 0;
  bool Label = false;

  // The absolute elevation of the bottom of stratum i.
  double BottomElevation(int i) const {
    return StratumBottom.at(static_cast<std::size_t>(i)) + (MeasuredFromSurface ? SurfaceElevation : 0.0);
  }
};

}  // namespace korvane
