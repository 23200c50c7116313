// Per-element values read and written without knowing the record type: the precision (the
// order of the element's expansion; 0 follows the model's default), the source concentration
// of each species and the calibration-range flag. Types without the value read 0 or False and
// ignore a write.
#pragma once

#include "model/modelstate.h"

namespace korvane::modEditElements {

// The types with a precision: 1, 2, 4 to 16, 21, 31 and 32.
int GetElementPrecision(const ModelState& st, int typeId, int index);
// Sets the precision for a value from 0 to 5; any other value changes nothing.
void SetElementPrecision(ModelState& st, int typeId, int index, int value);

// Rivers, wells, lakes and horizontal wells carry one concentration per species, 0 to 5.
double GetElementConcentration(const ModelState& st, int typeId, int index, int species);
void SetElementConcentration(ModelState& st, int typeId, int index, int species, double value);

// The record's calibration-range flag (types 1, 2, 4 to 7, 10, 12, 13, 19, 22, 31), or the
// aquifer's (100, whatever the index); False for the index -1.
bool HasCalibrationRange(const ModelState& st, int typeId, int index);

}  // namespace korvane::modEditElements
