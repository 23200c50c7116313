// What the element dialogs call of the geologic media database: choosing a medium's property.
#pragma once

#include <string>

namespace korvane {

class frmGMDatabaseInterface {
 public:
  virtual ~frmGMDatabaseInterface() = default;
  // Property numbers: 1 conductivity, 4 specific storage, 5 porosity, 6 vertical conductivity.
  enum Property : int { Conductivity = 1, SpecificStorage = 4, Porosity = 5, VerticalConductivity = 6 };
  // Shows the database modally; the chosen medium's property, or the value passed in when the
  // user chooses none.
  virtual double ImportFromGMDB(double defaultValue, int property) = 0;

  // All values of a medium (ImportAllFromGMDB).
  struct Medium {
    std::string name;
    double conductivity = 0.0;
    double verticalConductivity = 0.0;
    double porosity = 0.0;
    double storage = 0.0;
  };
  // Shows the database modally for choosing a medium; false when none was chosen.
  virtual bool ImportAllFromGMDB(Medium& /*medium*/) { return false; }
};

}  // namespace korvane
