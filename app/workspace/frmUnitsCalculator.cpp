/*
 * Turns unit codes into numbers and text: a conversion multiplies the value by ratios of table
 * factors, while a caption joins table tokens by the kind of quantity. The same length and time
 * codes index the token and factor tables, so their entries must keep the same order. The captions
 * that take the state only find a model's codes and hand them to UnitsCaptionFor. A code outside a
 * table yields a factor of 0 or an empty token.
 */
#include "workspace/frmUnitsCalculator.h"

#include <array>
#include <string_view>

namespace korvane::frmUnitsCalculator {

namespace {

constexpr std::array<std::string_view, 9> kLengthTokens{"L",  "mi", "km", "m", "yd",
                                                        "ft", "in", "cm", "mm"};
// Minutes are "m", as metres are.
constexpr std::array<std::string_view, 6> kTimeTokens{"T", "yr", "d", "h", "m", "s"};

template <std::size_t N>
std::string Token(const std::array<std::string_view, N>& tokens, int code) {
  return code >= 0 && code < static_cast<int>(N)
             ? std::string(tokens[static_cast<std::size_t>(code)])
             : std::string();
}

// Metres per unit of the length codes 0 to 10 and units per hour of the time codes 0 to 5.
constexpr std::array<double, 11> kMetresPerUnit{1.0,    1609.344, 1000.0, 1.0,  0.9144,       0.3048,
                                                0.0254, 0.01,     0.001,  0.1,  0.15584912797};
// These factors run the other way from the lengths, as units per hour rather than hours per unit,
// so the time ratios in UnitsConvert are inverted. A year counts 365.25 days, or 8766 hours.
constexpr std::array<double, 6> kUnitsPerHour{1.0, 1.0 / 8766.0, 1.0 / 24.0, 1.0, 60.0, 3600.0};

template <std::size_t N>
double Factor(const std::array<double, N>& table, int code) {
  // No entry is 0, so 0 can mark a code outside the table for the caller.
  return code >= 0 && code < static_cast<int>(N) ? table[static_cast<std::size_t>(code)] : 0.0;
}

constexpr double kNoValue = -12345.0;

}  // namespace

double UnitsConvert(double value, int kind, int fromLength, int toLength, int fromTime, int toTime) {
  if (value == kNoValue) return value;
  // A 0 in any of the four codes ends the conversion, even one the kind does not use: a length
  // from miles to metres with both time codes 0 comes back unchanged.
  if (fromLength == 0 || toLength == 0 || fromTime == 0 || toTime == 0) return value;
  const double lf = Factor(kMetresPerUnit, fromLength);
  const double lt = Factor(kMetresPerUnit, toLength);
  const double tf = Factor(kUnitsPerHour, fromTime);
  const double tt = Factor(kUnitsPerHour, toTime);
  if (lf == 0.0 || lt == 0.0 || tf == 0.0 || tt == 0.0) return 0.0;  // a code outside the tables
  // Products left to right, as the calculator shows them.
  switch (kind) {
    case UnitKind::Length: return value * (lf / lt);
    case UnitKind::Time: return value * (tt / tf);
    // Time stands in the denominator, so its ratio is from over to: 1 m/h to m/d is 1 / (1/24) =
    // 24.
    case UnitKind::LengthPerTime: return value * (lf / lt) * (tf / tt);
    case UnitKind::AreaPerTime: return value * (lf / lt) * (lf / lt) * (tf / tt);
    // One US gallon per minute in m³/d: 0.15584912797 cubed is about 0.0037854, times 60 / (1/24)
    // = 1440 gives about 5.451.
    case UnitKind::VolumePerTime: return value * (lf / lt) * (lf / lt) * (lf / lt) * (tf / tt);
    case UnitKind::Volume: return value * (lf / lt) * (lf / lt) * (lf / lt);
    case UnitKind::LengthPerLength: return value;
    case UnitKind::PerTime: return value * (tf / tt);
    case UnitKind::PerLength: return value * (lt / lf);
    case UnitKind::Dimensionless: return value;
    default: return 0.0;
  }
}

std::string UnitsCaptionFor(int kind, bool brackets, int lengthUnit, int timeUnit) {
  const std::string L = Token(kLengthTokens, lengthUnit);
  const std::string T = Token(kTimeTokens, timeUnit);
  std::string body;
  switch (kind) {
    case UnitKind::Length:
      body = L;
      break;
    case UnitKind::Time:
      body = T;
      break;
    case UnitKind::LengthPerTime:
      body = L + "/" + T;
      break;
    case UnitKind::AreaPerTime:
      body = L + "\u00B2/" + T;
      break;
    case UnitKind::VolumePerTime:
      body = L + "\u00B3/" + T;
      break;
    case UnitKind::Concentration:
      body = "mg/L";
      break;
    case UnitKind::Mass:
      body = "mg";
      break;
    case UnitKind::MassPerTime:
      body = "mg/" + T;
      break;
    case UnitKind::LengthPerLength:
      body = L + "/" + L;
      break;
    case UnitKind::PerTime:
      body = "1/" + T;
      break;
    case UnitKind::PerLength:
      body = "1/" + L;
      break;
    case UnitKind::Dimensionless:
      if (!brackets) return {};
      body = "-";
      break;
    // Returns before the brackets are added, so a kind without a caption does not show as "[]".
    default:
      return {};
  }
  return brackets ? "[" + body + "]" : body;
}

std::string UnitsCaption(const State& st, int kind, bool brackets) {
  return UnitsCaptionFor(kind, brackets, st.workspace.LengthUnit, st.workspace.TimeUnit);
}

std::string UnitsCaption(const State& st, int kind, bool brackets, int& modelIndex) {
  if (modelIndex == -1) modelIndex = st.workspace.CurrentModelIndex;
  const auto& models = st.workspace.Models;
  // An index outside the list, also a -1 that is still there after the replacement, takes the
  // codes 0 and 0 and so the letters L and T.
  const bool open = modelIndex >= 0 && modelIndex < static_cast<int>(models.size());
  const ModelRecord* model = open ? &models[static_cast<std::size_t>(modelIndex)] : nullptr;
  return UnitsCaptionFor(kind, brackets, model != nullptr ? model->LengthUnit : 0,
                         model != nullptr ? model->TimeUnit : 0);
}

}  // namespace korvane::frmUnitsCalculator
