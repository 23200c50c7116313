// Precision, species concentrations and the calibration flag of elements.
#include "model/modEditElementsValues.h"

#include "model/modEditElements.h"

namespace korvane::modEditElements {

namespace {

using namespace ElementType;

constexpr int kPrecisionClasses = 6;  // 0 (the model's default) to 5

// Wells, circular recharge zones and pilot points have no precision.
bool HasPrecision(int typeId) {
  // The range test relies on the ids from Lake to MLInhom being consecutive: a type given an id
  // between them would gain a precision without being named here.
  return typeId == River || typeId == PolyInhom || (typeId >= Lake && typeId <= MLInhom) ||
         typeId == NoFlow || typeId == BlobLake || typeId == RBFInhom;
}

bool HasConcentrations(int typeId) {
  return typeId == River || typeId == Well || typeId == Lake || typeId == HorWell;
}

// Circular lakes have no calibration range.
bool HasCalibrationFlag(int typeId) {
  switch (typeId) {
    case River:
    case PolyInhom:
    case Lake:
    case ThinInhom:
    case AreaSink:
    case CirInhom:
    case BaseInhom:
    case EllInhom:
    case EllLake:
    case CirAreaSink:
    case PilotPoint:
    case BlobLake:
      return true;
    default:
      return false;
  }
}

// Must be asked before a species number is cast to std::size_t, where -1 would become a huge index
// into Conc.
bool IsSpecies(int species) { return species >= 0 && species < TransportStore::kMaxSpecies; }

}  // namespace

int GetElementPrecision(const ModelState& st, int typeId, int index) {
  int precision = 0;
  if (!HasPrecision(typeId)) return precision;
  ForElementRecord(st.model, typeId, index, [&](const auto& r) {
    // The lambda is compiled for every record type it may be called with, and the requires test
    // drops the access for records without the field. HasPrecision is still needed, as it decides
    // by type id at run time.
    if constexpr (requires { r.Precision; }) precision = r.Precision;
  });
  return precision;
}

void SetElementPrecision(ModelState& st, int typeId, int index, int value) {
  // Values 0 to 5 pass; 6 equals kPrecisionClasses and is refused, leaving the record as it was.
  if (value < 0 || value >= kPrecisionClasses || !HasPrecision(typeId)) return;
  ForElementRecord(st.model, typeId, index, [&](auto& r) {
    if constexpr (requires { r.Precision; }) r.Precision = value;
  });
}

// The result starts at 0.0 and is replaced only when the species, the type and the record's fields
// all allow it, so a 0 may mean either no value or a true zero.
double GetElementConcentration(const ModelState& st, int typeId, int index, int species) {
  double conc = 0.0;
  if (!IsSpecies(species) || !HasConcentrations(typeId)) return conc;
  ForElementRecord(st.model, typeId, index, [&](const auto& r) {
    if constexpr (requires { r.Conc; }) conc = r.Conc[static_cast<std::size_t>(species)];
  });
  return conc;
}

void SetElementConcentration(ModelState& st, int typeId, int index, int species, double value) {
  if (!IsSpecies(species) || !HasConcentrations(typeId)) return;
  ForElementRecord(st.model, typeId, index, [&](auto& r) {
    // Writes the one species and leaves the others in the array alone.
    if constexpr (requires { r.Conc; }) r.Conc[static_cast<std::size_t>(species)] = value;
  });
}

bool HasCalibrationRange(const ModelState& st, int typeId, int index) {
  // Comes before the aquifer test, so -1 gives False for the aquifer too, although any other index
  // is ignored there.
  if (index == -1) return false;
  if (typeId == Aquifer) return st.model.Aquifer.HasCalibrationRange;
  bool flag = false;
  if (!HasCalibrationFlag(typeId)) return flag;
  ForElementRecord(st.model, typeId, index, [&](const auto& r) {
    // The flag is read for the types listed in HasCalibrationFlag; a record that has the field but
    // whose type is not listed still reports False.
    if constexpr (requires { r.HasCalibRange; }) flag = r.HasCalibRange;
  });
  return flag;
}

}  // namespace korvane::modEditElements
