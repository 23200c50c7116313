// Significant figures: the count of a value's figures and the rounding to a count, on the
// exponent rounded (the dialogs) or truncated (the calculator).
#include <cmath>

#include "model/messages.h"
#include "model/modCommonFunctions.h"
#include "platform/vbruntime.h"
#include "workspace/frmUnitsCalculator.h"

namespace korvane::frmUnitsCalculator {

namespace {

constexpr int kMaxFigures = 9;

int Exponent(double value, bool truncate) {
  const double e = modCommonFunctions::Log10(value);
  return static_cast<int>(truncate ? std::floor(e) : vb::RoundHalfEven(e));
}

// The figures below the leading power of ten; a scaled value beyond a 32-bit integer raises
// an overflow.
int CountFigures(double value, bool truncate) {
  double p = std::pow(10.0, Exponent(value, truncate));
  for (int n = 0;; ++n) {
    const double q = value / p;
    const double r = std::fabs(q - static_cast<double>(vb::CLng(q)));
    if (r <= 1e-8 || n >= kMaxFigures) return n;
    p /= 10.0;
  }
}

double TrimFigures(double value, int digits, bool truncate) {
  if (digits <= 0 || value == 0.0) return value;
  const bool negative = value < 0.0;
  const double magnitude = std::fabs(value);
  const double scale = std::pow(10.0, Exponent(magnitude, truncate) - digits);
  const double trimmed = scale * static_cast<double>(vb::CLng(magnitude / scale));
  return negative ? -trimmed : trimmed;
}

int GuardedCount(const State& st, double value, bool truncate) {
  try {
    return CountFigures(value, truncate);
  } catch (const vb::VbError&) {
    MsgBox(st, "Error in Routine UnitsCalculator::GetSignificantFigures");
    return 0;
  }
}

double GuardedTrim(const State& st, double value, int digits, bool truncate) {
  try {
    return TrimFigures(value, digits, truncate);
  } catch (const vb::VbError&) {
    MsgBox(st, "Error in Routine UnitsCalculator::TrimToSignificantFigures");
    return value;
  }
}

}  // namespace

int GetSigFigs(const State& st, double value) { return GuardedCount(st, value, false); }

double TrimToSigFig(const State& st, double value, int& digits) {
  if (digits > kMaxFigures) digits = kMaxFigures;
  return GuardedTrim(st, value, digits, false);
}

int CalculatorSigFigs(const State& st, double value) { return GuardedCount(st, value, true); }

double CalculatorTrimToSigFig(const State& st, double value, int digits) {
  return GuardedTrim(st, value, digits > kMaxFigures ? kMaxFigures : digits, true);
}

}  // namespace korvane::frmUnitsCalculator
