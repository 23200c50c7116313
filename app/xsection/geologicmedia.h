// Geologic media: named materials with their hydraulic properties, kept in the program's master
// list (GMDatabase.csv of the program folder) and in each model's own copy.
#pragma once

#include <string>
#include <vector>

namespace korvane {

struct GeologicMediumRecord {
  std::string Name;
  double Conductivity = 0.0;  // metres per day
  double Porosity = 0.0;
  bool operator==(const GeologicMediumRecord&) const = default;
};

// The master list and the active model's list (cross-sections).
struct GeologicMediaLists {
  std::vector<GeologicMediumRecord> Master;
  std::vector<GeologicMediumRecord> Model;
};

}  // namespace korvane
