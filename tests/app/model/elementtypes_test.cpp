/*
 * Checks how element type numbers turn into keys and back, which geometry class, node-list flag
 * and name a type reports, and how many elements of a type a State holds. The key and type tests
 * need nothing but the static type table. The count tests start from an empty State and switch
 * single objects on through their flags, so count and upper bound can be compared for the same
 * type.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "state/state.h"

namespace korvane {
namespace {

using namespace modEditElements;

// A key is a six-character code, padded with blanks, followed by the index. Type 605 reads index 0
// although 9 is passed, and a type without a code gets "none".
TEST(ElementKeys, KeysOfTheTable) {
  const struct {
    int type, index;
    const char* key;
  } cases[] = {
      {3, 12, "Well  12"},  {100, 0, "Aquife0"},  {300, 2, "none  2"}, {605, 9, "CMesh 0"},
      {1, -1, "River -1"},  {1, 3, "River 3"},    {400, 0, "Obs   0"}, {32, 7, "DevIn 7"},
      {999, 4, "none  4"},  {22, 0, "PPoint0"},   {801, 1, "Base  1"},
  };
  for (const auto& c : cases) EXPECT_EQ(GetElementKey(c.type, c.index), c.key) << c.type;
}

// The code must match in case and with its padding: "River 3" gives 1, while "river 3" and the
// unpadded "River" give 0.
TEST(ElementKeys, TypesFromKeys) {
  const struct {
    const char* key;
    int type;
  } cases[] = {
      {"CMesh 0", 605}, {"none  3", 0}, {"river 3", 0}, {"River", 0},  {"River 3", 1},
      {"", 0},          {"Well  12", 3}, {"CirASk0", 19}, {"CirIn 5", 7}, {"BoreHl2", 406},
  };
  for (const auto& c : cases) EXPECT_EQ(GetTypeFromKey(c.key), c.type) << c.key;
}

// Reading back relies on the code alone, so two types sharing one could not be told apart. The set
// catches such a duplicate because insert reports false for it.
TEST(ElementKeys, EveryCodedTypeReadsBackFromItsKey) {
  std::set<std::string> codes;
  for (const ElementTypeInfo& type : ElementTypes()) {
    if (type.code.empty()) {
      EXPECT_EQ(GetTypeFromKey(GetElementKey(type.id, 5)), 0) << type.id;
      continue;
    }
    EXPECT_EQ(type.code.size(), 6u) << type.id;
    EXPECT_TRUE(codes.insert(std::string(type.code)).second) << "duplicate code of " << type.id;
    EXPECT_EQ(GetTypeFromKey(GetElementKey(type.id, 17)), type.id) << type.id;
  }
  // The codes of the Headwater (300), transects and the other code-less types stay unknown.
  EXPECT_EQ(codes.size(), 42u);
}

// Type 17 has no table entry and still answers Point, so a Point result does not prove that the
// type exists.
TEST(ElementTypes, GeometryClassesNodeListsAndNames) {
  EXPECT_EQ(ElementGeometryClass(22), GeometryClass::Point);
  EXPECT_EQ(ElementGeometryClass(201), GeometryClass::Circle);
  EXPECT_EQ(ElementGeometryClass(202), GeometryClass::Segment);
  EXPECT_EQ(ElementGeometryClass(31), GeometryClass::Blob);
  EXPECT_EQ(ElementGeometryClass(609), GeometryClass::Ellipse);
  EXPECT_EQ(ElementGeometryClass(17), GeometryClass::Point);
  EXPECT_EQ(ElementGeometryClass(-4), GeometryClass::Point);

  const std::set<int> nodeLists{1, 2, 4, 5, 6, 8, 10, 14, 16, 21, 450, 451, 453, 601, 602, 606};
  // The range runs past both ends of the listed types, so unlisted numbers must answer false too.
  for (int type = -1; type <= 1000; ++type) EXPECT_EQ(HasNodeList(type), nodeLists.count(type) == 1) << type;

  EXPECT_FALSE(IsFlowElementType(31));
  EXPECT_FALSE(IsFlowElementType(32));
  EXPECT_EQ(ElementTypeName(101), "Reference Point");
  EXPECT_EQ(ElementTypeName(0), "NULL element");
  EXPECT_EQ(ElementTypeName(603), "");
  EXPECT_EQ(ElementTypeName(18), "");
  for (int absent : {17, 18, 20, 23, 24, 30}) EXPECT_EQ(FindElementType(absent), nullptr) << absent;
}

// An upper bound of 0 does not prove that an element exists: type 100 has count 0 and bound 0,
// whereas an empty river list gives -1.
TEST(ElementCounts, AnEmptyStore) {
  const State st;
  EXPECT_EQ(ElementCount(st, 1), 0);
  EXPECT_EQ(ElementUpperBound(st, 1), -1);
  EXPECT_EQ(ElementCount(st, 100), 0);
  EXPECT_EQ(ElementUpperBound(st, 100), 0);
  EXPECT_EQ(ElementCount(st, 101), 1);
  EXPECT_EQ(ElementUpperBound(st, 101), 0);
  EXPECT_EQ(ElementCount(st, 802), 1);
  for (int type : {452, 605, 607, 700, 17, 5000}) {
    EXPECT_EQ(ElementCount(st, type), 0) << type;
    EXPECT_EQ(ElementUpperBound(st, type), 0) << type;
  }
}

TEST(ElementCounts, SingleObjectsCountWhenInForce) {
  State st;
  st.model.MomentPoint.Defined = true;
  st.model.Solution.ContourMaskEnabled = true;
  EXPECT_EQ(ElementCount(st, 452), 1);
  EXPECT_EQ(ElementCount(st, 700), 1);

  // Mesh and grid are both marked as present here, yet only the one chosen by the discretisation
  // setting counts.
  TransportStore& t = st.model.Transport;
  t.Mesh.BoundaryDefined = true;
  t.Grid.isValid = true;
  t.Settings.TransportDiscretisation = TransportDiscretisation::Mesh;
  EXPECT_EQ(ElementCount(st, 605), 1);
  EXPECT_EQ(ElementCount(st, 607), 0);
  t.Settings.TransportDiscretisation = TransportDiscretisation::Grid;
  EXPECT_EQ(ElementCount(st, 605), 0);
  EXPECT_EQ(ElementCount(st, 607), 1);
  EXPECT_EQ(ElementUpperBound(st, 607), 0);
}

}  // namespace
}  // namespace korvane
