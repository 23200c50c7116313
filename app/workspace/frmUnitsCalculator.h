// The units service: unit captions (the text of a quantity's units spelled with a model's
// length and time units, such as [m/d] or [ft³/d]), conversions between units, significant
// figures, and the logic of the units calculator window.
#pragma once

#include <string>

#include "model/state.h"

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
std::string UnitsCaption(const State& st, int kind, bool brackets);
// The caption in the units of the model at that index of the model list; -1 names the active
// model and is replaced by its index.
std::string UnitsCaption(const State& st, int kind, bool brackets, int& modelIndex);

// The value converted between unit codes (length codes as above, 9 a decimetre, whose cube is a
// litre, 10 the edge of a cube holding one US gallon; time codes as above). A code 0 (no unit)
// or the no-value marker -12345 returns the value unchanged; kinds without a conversion (5, 7,
// 8 and unknown kinds) give 0.
double UnitsConvert(double value, int kind, int fromLength, int toLength, int fromTime, int toTime);

// The number of figures of the value below its leading power of ten (0 to 9), the exponent
// rounded to the nearest integer: 123.45 gives 4, 123 gives 2, 250 gives 1. A value whose
// figures do not fit the count gives 0, with a message.
int GetSigFigs(const State& st, double value);
// The value rounded to that many figures below its leading power of ten (the same rounded
// exponent); digits above 9 become 9, also in the caller's variable; 0 digits or a value of 0
// return the value. A value that does not fit is returned unchanged, with a message.
double TrimToSigFig(const State& st, double value, int& digits);
// The calculator's count and trim, on the exponent truncated instead: every figure of the
// value after its first (2.5 gives 1, 123 gives 2), so that a converted value keeps as many
// figures as the value typed, wherever its mantissa lies.
int CalculatorSigFigs(const State& st, double value);
double CalculatorTrimToSigFig(const State& st, double value, int digits);

// The calculator window. Length options 0 to 7 are the codes 1 to 8 on both sides, from-side
// options 8 ("Gallons") and 9 ("Liters") the codes 10 and 9; time options 0 to 4 the codes 1
// to 5; kind options 0 to 4 the kinds 0 to 4.
// Activation: metres and days on both sides, the kind the caller asked for, the active model's
// units as the target (metres and days for ConvertValueToMD), and the layout: a model with
// units gets only the source units, the kind and the target fixed.
void Activate(State& st);
// The captions and visibility of the unit options for the current kind.
void ShowUnitOptions(State& st);
// The result of the value typed, converted and (with "Preserve Significant Figures") trimmed
// to its figures.
void UpdateConversion(State& st);
void SetValueText(State& st, const std::string& text);
void SelectFromLength(State& st, int option);
void SelectFromTime(State& st, int option);
void SelectToLength(State& st, int option);
void SelectToTime(State& st, int option);
void SelectKind(State& st, int option);
void SetPreserveSignificantFigures(State& st, bool preserve);
// "Apply" keeps the result for the caller; both buttons close the window, whose controls start
// from their designed texts at the next showing.
void Apply(State& st);
void Cancel(State& st);

// Shows the calculator for a dialog's value text of the kind and gives the converted value
// after Apply, or the text read as a number after a cancel (its leading number; the strict
// reading for ConvertValueToMD, which converts to metres and days and raises a run-time error
// for a text that is not a number).
double ConvertValue(State& st, const std::string& text, int kind);
double ConvertValueToMD(State& st, const std::string& text, int kind);

}  // namespace korvane::frmUnitsCalculator
