// Geologic media: named aquifer materials with a default value and a range of four properties,
// kept in the program's master list (GMDatabase.csv of the program folder, shared by every
// model) and in the active model's local list (GMDatabase.csv of its folder). Every value is
// in metres and days; -12345 marks a value that is not specified.
#pragma once

#include <string>
#include <vector>

namespace korvane {

inline constexpr double kMediumNotSpecified = -12345.0;

// The fields in the order of the file's columns (the file's second column, the nickname, has
// no field).
struct GeologicMediumRecord {
  std::string name;
  double kxy = kMediumNotSpecified;  // horizontal conductivity [m/d]
  double kxy_min = kMediumNotSpecified;
  double kxy_max = kMediumNotSpecified;
  double kz = kMediumNotSpecified;  // vertical conductivity [m/d]
  double kz_min = kMediumNotSpecified;
  double kz_max = kMediumNotSpecified;
  double poro = kMediumNotSpecified;  // porosity [-]
  double poro_min = kMediumNotSpecified;
  double poro_max = kMediumNotSpecified;
  double stor = kMediumNotSpecified;  // specific storage [1/m]
  double stor_min = kMediumNotSpecified;
  double stor_max = kMediumNotSpecified;
  std::string description;
  std::string source;
  bool operator==(const GeologicMediumRecord&) const = default;
};

// The master list and the active model's local list, in file order followed by the media
// appended since.
struct GeologicMediaLists {
  std::vector<GeologicMediumRecord> MasterMedia;
  std::vector<GeologicMediumRecord> LocalMedia;

  std::vector<GeologicMediumRecord>& List(bool isMaster) { return isMaster ? MasterMedia : LocalMedia; }
  const std::vector<GeologicMediumRecord>& List(bool isMaster) const { return isMaster ? MasterMedia : LocalMedia; }
};

}  // namespace korvane
