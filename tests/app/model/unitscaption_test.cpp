/*
 * Checks the unit captions shown beside values, first for given unit codes and then for the units
 * of the active model.
 */
#include <gtest/gtest.h>

#include "model/frmUnitsCalculator.h"
#include "state/state.h"

namespace korvane {
namespace {

using frmUnitsCalculator::UnitsCaptionFor;

TEST(UnitsCaption, KindsSpelledInTheModelUnits) {
  struct Case {
    int kind;
    bool brackets;
    int length, time;
    const char* expected;
  };
  // A row reads kind, brackets, length code, time code: kind 3 with codes 5 and 2 is an area per
  // time in feet and days, "[ft²/d]". Kinds without a caption, such as 6, 9 and 101, give an empty
  // text even when brackets are asked for.
  const Case cases[] = {
      {0, true, 3, 2, "[m]"},
      {1, true, 3, 2, "[d]"},
      {2, true, 3, 2, "[m/d]"},
      {2, false, 3, 2, "m/d"},
      {3, true, 5, 2, "[ft\u00B2/d]"},
      {4, false, 3, 2, "m\u00B3/d"},
      {5, true, 3, 2, "[mg/L]"},
      {7, true, 3, 2, "[mg]"},
      {8, true, 3, 1, "[mg/yr]"},
      {20, true, 6, 2, "[in/in]"},
      {21, true, 3, 5, "[1/s]"},
      {22, false, 2, 2, "1/km"},
      {100, true, 3, 2, "[-]"},
      {100, false, 3, 2, ""},
      {6, true, 3, 2, ""},
      {9, true, 3, 2, ""},
      {101, true, 3, 2, ""},
      // Minutes and metres share the token "m".
      {2, false, 3, 4, "m/m"},
      // A model without units is spelled in letters.
      {2, true, 0, 0, "[L/T]"},
      {4, true, 0, 0, "[L\u00B3/T]"},
      {0, false, 1, 3, "mi"},
      {1, false, 8, 3, "h"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(UnitsCaptionFor(c.kind, c.brackets, c.length, c.time), c.expected)
        << c.kind << " " << c.brackets << " " << c.length << " " << c.time;
  }
}

// The same caption with its codes taken from the workspace: 5 is feet and 2 is days.
TEST(UnitsCaption, TheActiveModelsUnits) {
  State st;
  st.workspace.LengthUnit = 5;
  st.workspace.TimeUnit = 2;
  EXPECT_EQ(frmUnitsCalculator::UnitsCaption(st, 2, true), "[ft/d]");
}

}  // namespace
}  // namespace korvane
