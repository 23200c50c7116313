// A borehole (type 406) with its strata, one entry per level.
#pragma once

#include <string>
#include <vector>

namespace korvane {

struct BoreholeRecord {
  double X = 0.0;
  double Y = 0.0;
  std::string Name;
  std::vector<double> Depths;
  double SurfaceElevation = 0.0;
  bool DepthsFromSurface = false;  // the level values are relative to the surface elevation
  std::vector<std::string> FormationNames;
  std::vector<double> Conductivity;
  std::vector<double> VerticalConductivity;
  std::vector<double> Porosity;
  std::vector<double> Thickness;
  int LevelCount = 0;
  bool Label = false;
};

}  // namespace korvane
