// The units service: unit captions (the text of a quantity's units spelled with a model's
// length and time units, such as [m/d] or [ft³/d]), conversions between units and significant
// figures. The logic of the calculator window is the workspace's
// (workspace/frmUnitsCalculatorWindow.h).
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
// The caption in the units of the model at that index of the model list; -1 names the active
// model and is replaced by its index.
std::string UnitsCaption(const ModelState& st, int kind, bool brackets, int& modelIndex);

// The value converted between unit codes (length codes as above, 9 a decimetre, whose cube is a
// litre, 10 the edge of a cube holding one US gallon; time codes as above). A code 0 (no unit)
// or the no-value marker -12345 returns the value unchanged; kinds without a conversion (5, 7,
// 8 and unknown kinds) give 0.
double UnitsConvert(double value, int kind, int fromLength, int toLength, int fromTime, int toTime);

// The number of figures of the value below its leading power of ten (0 to 9), the exponent
// rounded to the nearest integer: 123.45 gives 4, 123 gives 2, 250 gives 1. A value whose
// figures do not fit the count gives 0, with a message.
int GetSigFigs(const CommonState& st, double value);
// The value rounded to that many figures below its leading power of ten (the same rounded
// exponent); digits above 9 become 9, also in the caller's variable; 0 digits or a value of 0
// return the value. A value that does not fit is returned unchanged, with a message.
double TrimToSigFig(const CommonState& st, double value, int& digits);
// The calculator's count and trim, on the exponent truncated instead: every figure of the
// value after its first (2.5 gives 1, 123 gives 2), so that a converted value keeps as many
// figures as the value typed, wherever its mantissa lies.
int CalculatorSigFigs(const CommonState& st, double value);
double CalculatorTrimToSigFig(const CommonState& st, double value, int digits);

}  // namespace korvane::frmUnitsCalculator
