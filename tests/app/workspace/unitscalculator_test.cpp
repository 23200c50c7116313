// Significant figures, the unit captions of a model of the list, and the units calculator.
#include <gtest/gtest.h>

#include <cmath>

#include "workspace/frmUnitsCalculator.h"
#include "workspace/frmUnitsCalculatorInterface.h"
#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

namespace units = frmUnitsCalculator;
namespace kind = frmUnitsCalculator::UnitKind;

// The arguments after the kind are the length unit from and to, then the time unit from and to.
// Two days in hours therefore ends in 2, 3 and gives 48, while lengths 3 to 5 turn 1 m/d into
// about 3.28 ft/d.
TEST(UnitsConvert, TheExamplesOfTheCalculator) {
  EXPECT_DOUBLE_EQ(units::UnitsConvert(1.0, kind::Volume, 3, 9, 2, 2), 1000.0);
  EXPECT_DOUBLE_EQ(units::UnitsConvert(2.0, kind::Time, 1, 1, 2, 3), 48.0);
  EXPECT_NEAR(units::UnitsConvert(1.0, kind::LengthPerTime, 3, 5, 2, 2), 3.2808399, 1e-7);
  // The value -12345 passes through unconverted; as an ordinary length it would come out near
  // -40502.
  EXPECT_EQ(units::UnitsConvert(-12345.0, kind::Length, 3, 5, 2, 2), -12345.0);
  // A unit of 0 leaves the value as it is, even in the time pair, which a length does not use;
  // otherwise 7 m would give about 22.97 ft.
  EXPECT_EQ(units::UnitsConvert(7.0, kind::Length, 3, 5, 0, 2), 7.0);
  // There and back again is the identity.
  for (int k : {kind::Length, kind::Time, kind::LengthPerTime, kind::AreaPerTime, kind::VolumePerTime,
                kind::Volume, kind::PerTime, kind::PerLength}) {
    const double there = units::UnitsConvert(3.7, k, 2, 6, 1, 4);
    EXPECT_NEAR(units::UnitsConvert(there, k, 6, 2, 4, 1), 3.7, 1e-12) << k;
  }
}

TEST_F(WorkspaceTest, CaptionsOfAModelOfTheList) {
  st.workspace.Models.resize(2);
  st.workspace.Models[0].LengthUnit = 5;
  st.workspace.Models[0].TimeUnit = 2;
  st.workspace.Models[1].LengthUnit = 3;
  st.workspace.Models[1].TimeUnit = 4;
  st.workspace.CurrentModelIndex = 1;
  int first = 0;
  EXPECT_EQ(units::UnitsCaption(st, kind::AreaPerTime, true, first), "[ft\u00B2/d]");
  // The index goes in by reference: -1 asks for the active model, and the call writes that model's
  // index back, here 1.
  int active = -1;
  EXPECT_EQ(units::UnitsCaption(st, kind::LengthPerTime, false, active), "m/m");
  EXPECT_EQ(active, 1);
}

// A count is one below the number of digits when the leading mantissa is under the root of ten
// (about 3.16): 987 counts 3, 123 counts 2 and 2 counts 0. Trailing zeros of a whole number are
// left out, so 250 gives 1.
TEST_F(WorkspaceTest, SignificantFigures) {
  struct Count {
    double value;
    int figures;
  };
  for (const Count& c : {Count{123.45, 4}, Count{123, 2}, Count{987, 3}, Count{5, 1}, Count{2, 0}, Count{0, 0},
                         Count{250, 1}}) {
    EXPECT_EQ(units::GetSigFigs(st, c.value), c.figures) << c.value;
  }
  // Trimming uses the same scale: with 3, 987.654 keeps three digits and becomes 988, but 123.456
  // keeps four and becomes 123.5. With 0 the value is left alone.
  struct Trim {
    double value;
    int digits;
    double expected;
  };
  for (const Trim& t : {Trim{123.456, 3, 123.5}, Trim{987.654, 3, 988}, Trim{-987.654, 2, -990},
                        Trim{0.0012345, 2, 0.00123}, Trim{25, 1, 25}, Trim{3.3, 0, 3.3}}) {
    int digits = t.digits;
    EXPECT_NEAR(units::TrimToSigFig(st, t.value, digits), t.expected, 1e-12) << t.value;
  }
  // The digits are passed by reference and come back capped at 9. As 1.23 is under the root of
  // ten, 9 still stands for ten digits.
  int twelve = 12;
  EXPECT_NEAR(units::TrimToSigFig(st, 1.23456789012, twelve), 1.23456789, 1e-12);
  EXPECT_EQ(twelve, 9);
  // Trimming a value to its own count keeps it.
  for (double v : {123.45, 0.5, 7.25, 1234.5}) {
    int n = units::GetSigFigs(st, v);
    EXPECT_DOUBLE_EQ(units::TrimToSigFig(st, v, n), v);
  }
  EXPECT_TRUE(Messages().empty());
}

TEST_F(WorkspaceTest, FiguresThatDoNotFitAreReported) {
  EXPECT_EQ(units::GetSigFigs(st, 3.14159265358979), 0);
  int digits = 9;
  // A failed trim hands the value back unchanged and reports through a message, not an exception.
  EXPECT_EQ(units::TrimToSigFig(st, 3.14159265358979e12, digits), 3.14159265358979e12);
  EXPECT_EQ(Messages(), (std::vector<std::string>{"Error in Routine UnitsCalculator::GetSignificantFigures",
                                                  "Error in Routine UnitsCalculator::TrimToSignificantFigures"}));
}

// The calculator as a dialog uses it: the value typed in other units, Apply or Cancel.
struct ScriptedCalculator : frmUnitsCalculatorInterface {
  State& st;
  explicit ScriptedCalculator(State& state) : st(state) {}
  std::function<void()> user;
  // Activate comes first because it fills the state that the scripted user then reads and changes.
  void ShowModal() override {
    units::Activate(st);
    if (user) user();
  }
};

struct Calculator : WorkspaceTest {
  ScriptedCalculator window{st};
  Calculator() {
    st.windows.unitsCalculator = &window;
    st.workspace.Models.resize(1);
    st.workspace.CurrentModelIndex = 0;
  }
  // The model's units are the target of a conversion; 0 for both makes a model without units.
  void ModelUnits(int length, int time) {
    st.workspace.Models[0].LengthUnit = length;
    st.workspace.Models[0].TimeUnit = time;
  }
  const UnitsCalculatorState& c() const { return st.forms.unitsCalculator; }
};

// The result keeps the figures of the value typed, also where the mantissa passes the root
// of ten (2.5 m is 8.2 ft, not 8 ft).
TEST_F(Calculator, PreservesTheFiguresTyped) {
  struct Case {
    const char* text;
    int kind, from, to;
    double expected;
  };
  // 2.5 counts 1, but 8.2021 lies above the root of ten and needs a count of 2 to stay 8.2. The
  // other way, 987 ft is 300.8 m, below the root, where a count of 2 already keeps the three
  // digits of 301.
  const Case cases[] = {
      {"2.5", kind::Length, 3, 5, 8.2},   {"123", kind::LengthPerTime, 3, 5, 404.0},
      {"987", kind::Length, 5, 3, 301.0}, {"1", kind::Length, 2, 3, 1000.0},
      {"12.5", kind::Length, 3, 7, 1250.0},
      // A single figure has none below it: the result is not trimmed.
      {"0.5", kind::Length, 3, 5, 0.5 / 0.3048},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.text);
    ModelUnits(k.to, 2);
    window.user = [&] {
      // The option buttons count from 0 and these length units from 1, so metres (3) are button 2.
      units::SelectFromLength(st, k.from - 1);
      units::Apply(st);
    };
    EXPECT_NEAR(units::ConvertValue(st, k.text, k.kind), k.expected, 1e-9);
  }
}

TEST_F(Calculator, AModelWithUnitsFixesKindAndTarget) {
  ModelUnits(5, 3);
  window.user = [&] {
    EXPECT_FALSE(c().ConvertToVisible);
    EXPECT_FALSE(c().UnitsVisible);
    EXPECT_EQ(c().UnitsLittle, "[ft\u00B3/h]");
    EXPECT_EQ(c().ToLengthUnit, 5);
    EXPECT_EQ(c().ToTimeUnit, 3);
    EXPECT_EQ(c().LengthFrameCaption, "Volume Units");
    EXPECT_TRUE(c().VolumeUnitsVisible);
    // With the figures preserved, the two digits of 24 would cut the result to 0.035.
    units::SetPreserveSignificantFigures(st, false);
    units::SelectFromLength(st, 9);  // litres
    units::SelectFromTime(st, 1);    // per day
    units::SetValueText(st, "24");
    // 24 litres per day is 1 litre per hour, or 0.0353 cubic feet per hour.
    EXPECT_EQ(c().Converted, "0.0353146667214886");
    units::Cancel(st);  // the window's close box
  };
  // Cancel returns the value passed in, 0, and not the 24 typed meanwhile.
  EXPECT_NEAR(units::ConvertValue(st, "0", kind::VolumePerTime), 0.0, 1e-15);
  EXPECT_EQ(c().ToConvert, "0.0");  // cancelled and closed: the designed text again
}

TEST_F(Calculator, CancelGivesTheTextAsANumber) {
  ModelUnits(0, 0);
  window.user = [&] {
    EXPECT_TRUE(c().ConvertToVisible);
    EXPECT_FALSE(c().UnitsVisible);
    EXPECT_EQ(c().UnitsLittle, "[L/T]");
    units::Cancel(st);
  };
  // The plain call reads the leading number and drops the rest, where the call for metres and days
  // throws on the same text.
  EXPECT_EQ(units::ConvertValue(st, "12abc", kind::LengthPerTime), 12.0);
  EXPECT_THROW(units::ConvertValueToMD(st, "12abc", kind::LengthPerTime), vb::VbError);
}

TEST_F(Calculator, ToMetresAndDays) {
  ModelUnits(5, 2);
  window.user = [&] {
    EXPECT_EQ(c().ConvertToLittle, "[m/d]");
    EXPECT_EQ(c().UnitsLittle, "[ft/d]");
    units::SelectFromLength(st, 4);  // feet
    units::SetPreserveSignificantFigures(st, false);
    units::Apply(st);
  };
  // The target is m/d although the model is in feet: 10 ft/d is 3.048 m/d. The flag that selects
  // this target is down again after the call.
  EXPECT_NEAR(units::ConvertValueToMD(st, "10", kind::LengthPerTime), 3.048, 1e-12);
  EXPECT_FALSE(c().ConvertToMetresDays);
}

}  // namespace
}  // namespace korvane::workspace_tests
