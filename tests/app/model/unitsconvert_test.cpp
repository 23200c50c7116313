#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "model/frmUnitsCalculator.h"

namespace korvane {
namespace {

using frmUnitsCalculator::UnitsConvert;
namespace kind = frmUnitsCalculator::UnitKind;

TEST(UnitsConvert, ConvertsEachKindBetweenUnitCodes) {
  struct Case {
    double value;
    int kind, fromLength, toLength, fromTime, toTime;
    double expected;
  };
  const Case cases[] = {
      {2.0, kind::Length, 2, 3, 2, 2, 2000.0},                // km to m
      {1.0, kind::Volume, 3, 9, 2, 2, 1000.0},                // litres in a cubic metre
      {1.0, kind::Volume, 5, 9, 2, 2, 28.316846592},          // litres in a cubic foot
      {1.0, kind::VolumePerTime, 3, 9, 2, 3, 1000.0 / 24.0},  // m3/d to L/h
      {3.0, kind::Time, 3, 3, 2, 3, 72.0},                    // days to hours
      {1.0, kind::LengthPerTime, 5, 3, 2, 5, 0.3048 / 86400.0},
      {10.0, kind::AreaPerTime, 3, 7, 3, 3, 1e5},
      {0.5, kind::PerTime, 3, 3, 1, 2, 0.5 * 24.0 / 8766.0},  // per year to per day
      {2.0, kind::PerLength, 3, 2, 2, 2, 2000.0},             // per metre to per km
      {4.0, kind::LengthPerLength, 1, 8, 2, 5, 4.0},
      {4.0, kind::Dimensionless, 1, 8, 2, 5, 4.0},
      {4.0, kind::Concentration, 1, 8, 2, 5, 0.0},
      {4.0, kind::Mass, 3, 3, 2, 2, 0.0},
      {4.0, 55, 3, 3, 2, 2, 0.0},
      {4.0, kind::Length, 0, 3, 2, 2, 4.0},  // no unit: unchanged
      {4.0, kind::Length, 3, 3, 0, 2, 4.0},
      {-12345.0, kind::Volume, 3, 9, 2, 2, -12345.0},  // the no-value marker
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "kind " << c.kind << " " << c.fromLength << "->" << c.toLength);
    EXPECT_NEAR(UnitsConvert(c.value, c.kind, c.fromLength, c.toLength, c.fromTime, c.toTime), c.expected,
                1e-12 * std::max(1.0, std::abs(c.expected)));
  }
}

}  // namespace
}  // namespace korvane
