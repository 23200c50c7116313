/*
 * Checks the values that element records share across types: precision, species concentrations and
 * the calibration flag. Tests walk the type table, append one record of each type to a fresh
 * State, write through the setter or straight into the record, and read back through the getter.
 * The sets of type numbers state which types must return the written value; the others must return
 * 0 or false.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/elementtypes.h"
#include "model/modEditElementsValues.h"
#include "model/modElementRecords.h"
#include "state/state.h"

namespace korvane {
namespace {

using namespace modEditElements;

// These sets are the expected answers for the walks over the type table, so a type that gains or
// loses one of these values needs its number changed here as well.
const std::set<int> kPrecisionTypes{1, 2, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 21, 31, 32};
const std::set<int> kConcentrationTypes{1, 3, 4, 9};
const std::set<int> kCalibrationTypes{1, 2, 4, 5, 6, 7, 10, 12, 13, 19, 22, 31};

TEST(ElementValues, PrecisionOfTheTypesThatHaveOne) {
  for (const ElementTypeInfo& type : ElementTypes()) {
    State st;
    st.model.Solution.Precision = 4;  // the model's default does not show through
    modElementRecords::AppendRecord(st, type.id);
    SetElementPrecision(st, type.id, 0, 3);
    EXPECT_EQ(GetElementPrecision(st, type.id, 0), kPrecisionTypes.count(type.id) ? 3 : 0)
        << type.id;
  }
}

// A value outside 0 to 5 is stored as 5 on either side of the range, so -1 becomes 5 and not 0.
TEST(ElementValues, PrecisionFromZeroToFive) {
  State st;
  modElementRecords::AppendRecord(st, ElementType::River);
  for (int value : {0, 1, 5}) {
    SetElementPrecision(st, ElementType::River, 0, value);
    EXPECT_EQ(st.model.Rivers[0].Precision, value);
  }
  for (int value : {6, -1, 100}) {
    SetElementPrecision(st, ElementType::River, 0, value);
    EXPECT_EQ(st.model.Rivers[0].Precision, 5) << value;
  }
  EXPECT_EQ(GetElementPrecision(st, ElementType::River, 1), 0);  // no such river
}

// Each species gets its own non-zero value, 10 to 15, so a mixed-up species index or an ignored
// write shows in the result.
TEST(ElementValues, ConcentrationsOfSpeciesZeroToFive) {
  for (const ElementTypeInfo& type : ElementTypes()) {
    State st;
    modElementRecords::AppendRecord(st, type.id);
    for (int species = 0; species < 6; ++species)
      SetElementConcentration(st, type.id, 0, species, 10.0 + species);
    const bool has = kConcentrationTypes.count(type.id) == 1;
    for (int species = 0; species < 6; ++species) {
      EXPECT_EQ(GetElementConcentration(st, type.id, 0, species), has ? 10.0 + species : 0.0)
          << type.id;
    }
    EXPECT_EQ(GetElementConcentration(st, type.id, -1, 0), 0.0) << type.id;
  }
  State st;
  modElementRecords::AppendRecord(st, ElementType::Well);
  SetElementConcentration(st, ElementType::Well, 0, 6, 1.0);  // room for it, but no species
  SetElementConcentration(st, ElementType::Well, 0, -1, 1.0);
  EXPECT_EQ(st.model.Wells[0].Conc, SpeciesValues{});
  EXPECT_EQ(GetElementConcentration(st, ElementType::Well, 0, 6), 0.0);
}

TEST(ElementValues, CalibrationFlag) {
  for (const ElementTypeInfo& type : ElementTypes()) {
    if (type.id == ElementType::Aquifer) continue;
    State st;
    modElementRecords::AppendRecord(st, type.id);
    // The requires test lets one lambda serve every record type: a record without the field is
    // left alone instead of failing to compile.
    ForElementRecord(st.model, type.id, 0, [](auto& r) {
      if constexpr (requires { r.HasCalibRange; }) r.HasCalibRange = true;
    });
    EXPECT_EQ(HasCalibrationRange(st, type.id, 0), kCalibrationTypes.count(type.id) == 1)
        << type.id;
    EXPECT_FALSE(HasCalibrationRange(st, type.id, -1)) << type.id;
  }
  // The aquifer is skipped in the loop because its flag has another name. It is a single object,
  // so index 7 answers like index 0, but -1 still gives false.
  State st;
  st.model.Aquifer.HasCalibrationRange = true;
  EXPECT_TRUE(HasCalibrationRange(st, ElementType::Aquifer, 0));
  EXPECT_TRUE(HasCalibrationRange(st, ElementType::Aquifer, 7));
  EXPECT_FALSE(HasCalibrationRange(st, ElementType::Aquifer, -1));
}

}  // namespace
}  // namespace korvane
