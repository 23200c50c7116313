// Unit captions: the text of a quantity's units spelled with a model's length and time units,
// such as [m/d] or [ft³/d].
#pragma once

#include <string>

#include "model/modelstate.h"

namespace korvane::frmUnitsCalculator {

// Quantity kinds of the captions.
namespace UnitKind {
enum : int {
  Length = 0,
  Time = 1,
  LengthPerTime = 2,
  AreaPerTime = 3,
  VolumePerTime = 4,
  Concentration = 5,
  Volume = 6,
  Mass = 7,
  MassPerTime = 8,
  LengthPerLength = 20,
  PerTime = 21,
  PerLength = 22,
  Dimensionless = 100,
};
}

// The caption of the kind in the given unit codes (length 0 none, 1 mi, 2 km, 3 m, 4 yd, 5 ft,
// 6 in, 7 cm, 8 mm; time 0 none, 1 yr, 2 d, 3 h, 4 min, 5 s); a model without units gets the
// letters L and T. With brackets the caption is enclosed in "[" and "]". Kinds without a
// caption (6 among them) give an empty text, and kind 100 is "-" only with brackets.
std::string UnitsCaptionFor(int kind, bool brackets, int lengthUnit, int timeUnit);
// The caption in the units of the active model.
std::string UnitsCaption(const ModelState& st, int kind, bool brackets);

// The value converted between unit codes (length codes as above, 9 a decimetre, whose cube is a
// litre, 10 the edge of a cube holding one US gallon; time codes as above). A code 0 (no unit)
// or the no-value marker -12345 returns the value unchanged; kinds without a conversion (5, 7,
// 8 and unknown kinds) give 0.
double UnitsConvert(double value, int kind, int fromLength, int toLength, int fromTime, int toTime);

}  // namespace korvane::frmUnitsCalculator
