/*
 * Checks the disabled, label and selection state that modEditElements keeps for elements addressed
 * by type id and index. The first test walks the types listed by ElementTypes() and holds each
 * against the two id sets; the later ones look at inverse flags, whole types, the selection list
 * and picking. A type without a flag ignores the setter and reads false. Tests that depend on the
 * map window use TestState, whose window double supplies the picked element and records pick
 * calls.
 */
#include <gtest/gtest.h>

#include <set>

#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementRecords.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modEditElements;

// Which types carry which flag.
const std::set<int> kDisabledTypes{1,   2,   3,   4,   5,   6,   7,  8,   9,   10,  11,
                                   12,  13,  14,  15,  16,  19,  21, 22,  31,  32,  601,
                                   602, 606, 608, 609, 610, 611, 50, 201, 202, 700, 801};
// The types here also have a disabled flag, except 406. In the other direction 50, 201, 202, 700
// and 801 can be disabled but not labelled. A new type has to be entered in the set of each flag
// it carries, or the first test fails for its id.
const std::set<int> kLabelTypes{1,  2,  3,  4,  5,  6,  7,   8,   9,   10,  11,  12,  13,  14, 15,
                                16, 19, 21, 22, 31, 32, 601, 602, 606, 608, 609, 610, 611, 406};

TEST(ElementFlags, EachTypeKeepsTheFlagsItHas) {
  for (const ElementTypeInfo& type : ElementTypes()) {
    doubles::TestState ts;
    State& st = ts.st;
    modElementRecords::AppendRecord(st, type.id);
    // A second record, so that index 1 can be changed while index 0 shows whether the setter
    // touches a neighbour.
    modElementRecords::AppendRecord(st, type.id);
    st.model.Solution.ContourMaskEnabled = true;
    // Basemaps store the opposite of disabled, so unless they start out visible the one at index 0
    // would read as disabled without being touched.
    for (BasemapRecord& basemap : st.model.Basemaps) basemap.Visible = true;

    SetElementDisabled(st, type.id, 1, true);
    EXPECT_EQ(IsElementDisabled(st, type.id, 1), kDisabledTypes.count(type.id) == 1) << type.id;
    EXPECT_FALSE(IsElementDisabled(st, type.id, -1)) << type.id;
    SetElementLabel(st, type.id, 1, true);
    EXPECT_EQ(IsElementLabelled(st, type.id, 1), kLabelTypes.count(type.id) == 1) << type.id;
    EXPECT_FALSE(IsElementLabelled(st, type.id, -1)) << type.id;
    // The other element keeps its flags, except the single contour mask.
    if (type.id != ElementType::ContourMask) {
      EXPECT_FALSE(IsElementDisabled(st, type.id, 0)) << type.id;
    }
    EXPECT_FALSE(IsElementLabelled(st, type.id, 0)) << type.id;

    SetElementDisabled(st, type.id, 1, false);
    EXPECT_FALSE(IsElementDisabled(st, type.id, 1)) << type.id;
  }
  // Ids that name no type, and indices past the last element, read False and change nothing.
  State st;
  SetElementDisabled(st, 17, 0, true);
  EXPECT_FALSE(IsElementDisabled(st, 17, 0));
  SetElementDisabled(st, ElementType::River, 0, true);
  EXPECT_FALSE(IsElementDisabled(st, ElementType::River, 0));
}

TEST(ElementFlags, BasemapsAndTheContourMaskKeepTheInverseFlag) {
  State st;
  modElementRecords::AppendRecord(st, ElementType::Basemap);
  st.model.Basemaps[0].Visible = true;
  SetElementDisabled(st, ElementType::Basemap, 0, true);
  EXPECT_FALSE(st.model.Basemaps[0].Visible);
  EXPECT_TRUE(IsElementDisabled(st, ElementType::Basemap, 0));

  st.model.Solution.ContourMaskEnabled = true;
  // The enabled flag of the mask decides whether the count is 1 or 0.
  EXPECT_EQ(ElementCount(st, ElementType::ContourMask), 1);
  SetElementDisabled(st, ElementType::ContourMask, 0, true);
  EXPECT_FALSE(st.model.Solution.ContourMaskEnabled);
  EXPECT_EQ(ElementCount(st, ElementType::ContourMask), 0);
  // Reads true although the count is now 0, where a missing river in the test above reads false:
  // the mask is not held to its count.
  EXPECT_TRUE(IsElementDisabled(st, ElementType::ContourMask, 0));
}

TEST(ElementFlags, LabelAndDisabledAreIndependent) {
  State st;
  modElementRecords::AppendRecord(st, ElementType::NoFlow);
  SetElementLabel(st, ElementType::NoFlow, 0, true);
  EXPECT_TRUE(IsElementLabelled(st, ElementType::NoFlow, 0));
  EXPECT_FALSE(IsElementDisabled(st, ElementType::NoFlow, 0));
  SetElementDisabled(st, ElementType::NoFlow, 0, true);
  // The label is cleared after disabling, which would undo the disabling if both flags shared one
  // field.
  SetElementLabel(st, ElementType::NoFlow, 0, false);
  EXPECT_TRUE(IsElementDisabled(st, ElementType::NoFlow, 0));
  EXPECT_FALSE(IsElementLabelled(st, ElementType::NoFlow, 0));
}

TEST(ElementFlags, WholeTypesAndTheSelection) {
  State st;
  EXPECT_TRUE(AllElementsDisabled(st, ElementType::Well));  // no wells at all
  for (int i = 0; i < 3; ++i) modElementRecords::AppendRecord(st, ElementType::Well);
  EXPECT_FALSE(AllElementsDisabled(st, ElementType::Well));
  SetTypeDisabled(st, ElementType::Well, true);
  EXPECT_TRUE(AllElementsDisabled(st, ElementType::Well));
  SetElementDisabled(st, ElementType::Well, 2, false);
  EXPECT_FALSE(AllElementsDisabled(st, ElementType::Well));

  modElementRecords::AppendRecord(st, ElementType::River);
  st.model.SelectionList = {{ElementType::Well, 0, -1}, {ElementType::River, 0, 2}};
  // Only well 0 and river 0 are listed. Well 1 stays disabled from SetTypeDisabled, which shows
  // that the call keeps to the list. The third value of an entry, -1 or 2, makes no difference.
  SetSelectionDisabled(st, false);
  SetSelectionLabel(st, true);
  EXPECT_FALSE(st.model.Wells[0].Disabled);
  EXPECT_TRUE(st.model.Wells[1].Disabled);
  EXPECT_FALSE(st.model.Rivers[0].Disabled);
  EXPECT_TRUE(st.model.Wells[0].Label);
  EXPECT_FALSE(st.model.Wells[1].Label);
  EXPECT_TRUE(st.model.Rivers[0].Label);
}

TEST(ElementFlags, SelectedIsThePickedElementOrInGroupEditingTheSelection) {
  doubles::TestState ts;
  State& st = ts.st;
  ts.graphicsWindow.pickType = ElementType::Well;
  ts.graphicsWindow.pickInd = 1;
  st.model.SelectionList = {{ElementType::River, 4, -1}};
  EXPECT_TRUE(IsElementSelected(st, ElementType::Well, 1));
  EXPECT_FALSE(IsElementSelected(st, ElementType::Well, 0));
  EXPECT_FALSE(IsElementSelected(st, ElementType::River, 4));  // not in group editing
  // 16 is group editing, where the selection list counts as well. The picked well stays selected
  // besides.
  ts.graphicsWindow.screenMode = 16;
  EXPECT_TRUE(IsElementSelected(st, ElementType::River, 4));
  EXPECT_TRUE(IsElementSelected(st, ElementType::Well, 1));
  EXPECT_FALSE(IsElementSelected(st, ElementType::River, 3));
}

TEST(ElementFlags, SelectAllOfTypePicksEveryElement) {
  doubles::TestState ts;
  State& st = ts.st;
  for (int i = 0; i < 3; ++i) modElementRecords::AppendRecord(st, ElementType::Lake);
  SelectAllOfType(st, ElementType::Lake);
  // The selection is made through the window, one pick for each lake in index order, with node and
  // point at -1 because the whole element is meant. Asserted, since the loop below reads three
  // entries.
  ASSERT_EQ(ts.graphicsWindow.picks.size(), 3u);
  for (int i = 0; i < 3; ++i) {
    const doubles::PickCall& p = ts.graphicsWindow.picks[static_cast<std::size_t>(i)];
    EXPECT_EQ(p.typeId, ElementType::Lake);
    EXPECT_EQ(p.index, i);
    EXPECT_EQ(p.node, -1);
    EXPECT_EQ(p.point, -1);
    EXPECT_FALSE(p.snapOnly);
  }
}

}  // namespace
}  // namespace korvane
