// The calibration groups as the calibration dialog edits them, and the constraint polygons.
#include <gtest/gtest.h>

#include "calibration/modCalibrationGroups.h"
#include "calibration/modEditElementsCalibration.h"
#include "model/modelstate.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace ElementType;
using namespace modCalibrationGroups;
using platform::Answer;

// Drives adding to, removing from and dissolving calibration groups, and creating and deleting
// constraint polygons, against the state held by a test double. Elements are appended straight to
// the model, and groups then refer to them by type and index. An answer is queued before the call
// that will ask for it, and the messages shown are collected afterwards, so each check sees only
// what came up since the last collection. Group numbers count from 0 in the calls but from 1 in
// the texts the user reads.
class Groups : public ::testing::Test {
 protected:
  doubles::TestState t;
  // Bound to the state inside t, so it must stay declared after it: members are initialised in
  // declaration order.
  State& st = t.st;
  void SetUp() override { ResetCalibration(st.calibration, "tovel"); }
  const CalibrationGroup& G(int g) const { return st.calibration.Groups[static_cast<std::size_t>(g)]; }
  // Sets value and bounds together because a group answered Yes copies all three: River(3, 1, 5)
  // gives the group Low 1, InitialGuess 3 and High 5.
  int River(double k, double low, double high) {
    const int i = st.model.Rivers.Append();
    RiverRecord& r = st.model.Rivers[i];
    r.BedConductivity = k;
    r.RangeLow = low;
    r.RangeHigh = high;
    r.HasCalibRange = true;
    return i;
  }
  // Flags a range but leaves its bounds at the record's defaults, so no test should count on
  // particular bounds from it.
  int Poly(double k) {
    const int i = st.model.PolyInhoms.Append();
    st.model.PolyInhoms[i].Conductivity = k;
    st.model.PolyInhoms[i].HasCalibRange = true;
    return i;
  }
  std::vector<std::string> Take() {
    auto m = t.dialogs.Messages();
    t.dialogs.shown.clear();
    return m;
  }
};

TEST_F(Groups, AMemberIsRefusedByAnotherGroupNamingItsOwnAsTheUserSeesIt) {
  const int r = River(1, 0, 2);
  t.dialogs.QueueAnswer(Answer::No);
  // The fixture's River method hides the constant of the same name, hence the qualified
  // ElementType::River.
  AddToCalibrationGroup(st, 2, ElementType::River, r);
  // Drops the question raised by the first member, leaving just the two refusals for the next
  // check.
  Take();
  AddToCalibrationGroup(st, 0, ElementType::River, r);
  AddToCalibrationGroup(st, 2, ElementType::River, r);
  EXPECT_EQ(Take(), (std::vector<std::string>{
                        "This element is already within calibration grouping #3. Please remove from this group first",
                        "This element is already within this group."}));
  EXPECT_EQ(G(0).MemberCount, 0);
  EXPECT_EQ(G(2).MemberCount, 1);
  // Valid groups are 0 to 4, so 5 is one past the end; the polygon itself exists, which leaves the
  // group number as the cause.
  AddToCalibrationGroup(st, 5, ElementType::PolyInhom, Poly(1));
  EXPECT_EQ(Take(), std::vector<std::string>{"Exceeded maximum calibration groupings (5). Must dissove existing "
                                             "grouping to create new groupings."});
  // Here the group is valid and the index is not: one polygon exists, at index 0.
  AddToCalibrationGroup(st, 1, ElementType::PolyInhom, 7);
  EXPECT_EQ(Take(), std::vector<std::string>{"AddToCalibrationGroup: Invalid element index"});
  EXPECT_EQ(G(1).MemberCount, 0);
}

TEST_F(Groups, TheFirstMemberSetsTheKindWhichStaysWhenTheGroupEmpties) {
  const int r = River(3, 1, 5);
  const int p = Poly(20);
  t.dialogs.QueueAnswer(Answer::Yes);
  AddToCalibrationGroup(st, 0, ElementType::River, r);
  EXPECT_EQ(Take(), std::vector<std::string>{kPreviouslyEmptyQuestion});
  EXPECT_EQ(G(0).ParameterType, 3);
  EXPECT_EQ(GroupTypeText(G(0).ParameterType), "Resistance");
  EXPECT_EQ((std::array<double, 3>{G(0).Low, G(0).InitialGuess, G(0).High}), (std::array<double, 3>{1, 3, 5}));

  AddToCalibrationGroup(st, 0, ElementType::PolyInhom, p);
  EXPECT_EQ(Take(), std::vector<std::string>{
                        "Cannot add this type of element to this calibration grouping. Parameter types are not "
                        "consistent"});
  // Starts at a value neither outcome produces, so both the 0 and the later -1 must have been
  // written by the call.
  int was = -2;
  RemoveFromCalibGroup(st, ElementType::River, r, was);
  EXPECT_EQ(was, 0);
  EXPECT_EQ(G(0).MemberCount, 0);
  EXPECT_EQ(GroupTypeText(G(0).ParameterType), "Resistance");
  RemoveFromCalibGroup(st, ElementType::River, r, was);
  EXPECT_EQ(was, -1);

  // Empty again, it takes the inhomogeneity; No keeps the range it had.
  t.dialogs.QueueAnswer(Answer::No);
  AddToCalibrationGroup(st, 0, ElementType::PolyInhom, p);
  EXPECT_EQ(G(0).ParameterType, 1);
  // The new member's conductivity is 20, yet the guess stays 3: the kind follows the member, the
  // range follows the answer.
  EXPECT_EQ((std::array<double, 3>{G(0).Low, G(0).InitialGuess, G(0).High}), (std::array<double, 3>{1, 3, 5}));
  EXPECT_EQ(t.dialogs.UnusedAnswers(), 0u);
}

TEST_F(Groups, KindsByFirstMember) {
  const struct {
    int type;
    int kind;
  } cases[] = {{Aquifer, 1}, {CirInhom, 1}, {EllInhom, 1}, {PolyInhom, 1}, {ThinInhom, 1},
               {PilotPoint, 1}, {AreaSink, 2}, {ElementType::River, 3}};
  for (const auto& c : cases) {
    // Empties group 4 again, so each of the eight cases is a first member and raises the question
    // once.
    ResetCalibration(st.calibration, "tovel");
    // The aquifer has no record to append; the other types are distinct, so each one's new record
    // lands at index 0.
    if (c.type != Aquifer) ForElementArray(st.model, c.type, [](auto& a) { a.Append(); });
    t.dialogs.QueueAnswer(Answer::No);
    AddToCalibrationGroup(st, 4, c.type, 0);
    EXPECT_EQ(G(4).ParameterType, c.kind) << c.type;
    EXPECT_EQ(G(4).MemberCount, 1) << c.type;
  }
  EXPECT_EQ(Take(), std::vector<std::string>(8, kPreviouslyEmptyQuestion));
}

TEST_F(Groups, RemovingMatchesTypeAndIndexTogether) {
  for (int i = 0; i < 4; ++i) {
    Poly(1);
    st.model.CirInhoms.Append();
  }
  t.dialogs.QueueAnswer(Answer::No);
  AddToCalibrationGroup(st, 1, PolyInhom, 3);
  // Shares index 3 with the polygon before it, so a removal matching on index alone would take the
  // wrong member.
  AddToCalibrationGroup(st, 1, CirInhom, 3);
  AddToCalibrationGroup(st, 1, CirInhom, 1);
  int was = -1;
  RemoveFromCalibGroup(st, CirInhom, 3, was);
  EXPECT_EQ(was, 1);
  ASSERT_EQ(G(1).MemberCount, 2);
  EXPECT_EQ(G(1).MemberTypes[0], PolyInhom);
  EXPECT_EQ(G(1).MemberIndices[0], 3);
  // The circle with index 1 moves from slot 2 to slot 1, since removal closes the gap and keeps
  // the order.
  EXPECT_EQ(G(1).MemberTypes[1], CirInhom);
  EXPECT_EQ(G(1).MemberIndices[1], 1);
}

TEST_F(Groups, DissolvingGivesTheMembersTheGroupsRange) {
  const int a = Poly(10), b = Poly(30);
  // Cleared so that the flags found set at the end cannot be left over from Poly.
  st.model.PolyInhoms[a].HasCalibRange = st.model.PolyInhoms[b].HasCalibRange = false;
  t.dialogs.QueueAnswer(Answer::No);
  AddToCalibrationGroup(st, 1, PolyInhom, a);
  AddToCalibrationGroup(st, 1, PolyInhom, b);
  EXPECT_EQ(Take(), std::vector<std::string>{kPreviouslyEmptyQuestion});
  CalibrationGroup& g = st.calibration.Groups[1];
  g.Name = "Sands";
  g.Low = 2;
  g.High = 50;
  g.InitialGuess = 15;
  DissolveCalibrationGroup(st, 1);
  EXPECT_EQ(g.Name, "Grouping #2");
  EXPECT_EQ(g.MemberCount, 0);
  EXPECT_EQ(g.ParameterType, 0);
  EXPECT_EQ(g.InitialGuess, 0.0);
  // The bounds outlive the dissolving, unlike the name, kind and initial guess, which return to
  // their defaults.
  EXPECT_EQ(g.Low, 2.0);
  EXPECT_EQ(g.High, 50.0);
  for (int i : {a, b}) {
    const PolyInhomRecord& r = st.model.PolyInhoms[i];
    EXPECT_TRUE(r.HasCalibRange);
    EXPECT_EQ(r.RangeLow, 2.0);
    EXPECT_EQ(r.RangeHigh, 50.0);
    int group = 0;
    EXPECT_FALSE(modEditElements::FindCalibGroup(st, PolyInhom, i, group));
  }
  EXPECT_TRUE(Take().empty());
}

TEST_F(Groups, ConstraintPolygonsAreCreatedPickedAndDeleted) {
  EXPECT_EQ(CreateConstraintPoly(st), 0);
  EXPECT_EQ(CreateConstraintPoly(st), 1);
  EXPECT_EQ(t.graphicsWindow.pickInd, 1);
  // Marks the second polygon so it can be recognised once deleting the first shifts it from index
  // 1 to 0.
  st.model.ConstraintPolygons[1].ControlPointCount = 30;
  DeleteConstraintPoly(st, 0);
  ASSERT_EQ(st.model.ConstraintPolygons.Count(), 1);
  EXPECT_EQ(st.model.ConstraintPolygons[0].ControlPointCount, 30);
  DeleteConstraintPoly(st, 0);
  EXPECT_EQ(st.model.ConstraintPolygons.Count(), 0);
}

TEST(CalibrationTexts, GeneralNumbersAndKinds) {
  EXPECT_EQ(GeneralText(5), "5");
  EXPECT_EQ(GeneralText(0.25), "0.25");
  EXPECT_EQ(GeneralText(-0.5), "-0.5");
  // Small values switch to an exponent with a capital E and at least two digits.
  EXPECT_EQ(GeneralText(1e-7), "1E-07");
  EXPECT_EQ(ParameterKindText(ElementType::River), "bed conductivity");
  EXPECT_EQ(ParameterKindText(Aquifer), "conductivity");
  EXPECT_EQ(ParameterKindText(Lake), "net extraction");
  EXPECT_EQ(ParameterKindText(AreaSink), "recharge");
  EXPECT_EQ(ParameterKindText(Well), "unknown");
}

}  // namespace
}  // namespace korvane
