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

}  // namespace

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
    default:
      return {};
  }
  return brackets ? "[" + body + "]" : body;
}

std::string UnitsCaption(const State& st, int kind, bool brackets) {
  return UnitsCaptionFor(kind, brackets, st.workspace.LengthUnit, st.workspace.TimeUnit);
}

}  // namespace korvane::frmUnitsCalculator
