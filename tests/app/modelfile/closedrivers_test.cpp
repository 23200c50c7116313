// After the lines of a model file: the report of lines that could not be used, and closed
// head-specified rivers turned into head-specified lakes.
#include <gtest/gtest.h>

#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

// Both tests read model text through ReadText and then check what is left once its last line is
// done: the list of refused lines, and the stores after closed rivers have moved from Rivers to
// Lakes.
TEST(ReadReport, EachBadLineIsAnEntryOfItsWordsEachWithABlank) {
  Model model;
  const ReadResult result = ReadText(model.st(), "Conductivity\nPorosity .25\nWindow   1 2\nConductivity 5\n");
  EXPECT_EQ(result.unrecognized, " line 1: Conductivity \n line 3: Window 1 2 \n");
  EXPECT_EQ(model.st().model.Aquifer.Conductivity, 5.0);
}

std::vector<std::string> RiverNames(const ModelStore& m) {
  std::vector<std::string> names;
  for (const RiverRecord& river : m.Rivers) names.push_back(river.Name);
  return names;
}

TEST(ClosedRivers, OnlyExactlyClosedHeadRiversBecomeLakesLastRiverFirst) {
  Model model;
  ReadText(model.st(),
           "Head Open\n 0 0 5\n 10 0 4\n&\n"
           "Head First loop\n 0 0 10\n 50 0 9\n 50 50 8\n 0 0 7\n&\n"
           "Head Nearly\n 0 0 10\n 50 0 9\n 0.01 0 8\n&\n"
           "SurfaceDrain Closed drain\n 0 0 10\n 5 5 9\n 0 0 8\n&\n"
           "Head Second loop Disable\n 100 100 3\n 110 100 2\n 100 100 1\n&\n");
  const ModelStore& m = model.st().model;
  // Open ends elsewhere, Nearly misses its start by 0.01, and the drain closes but is no Head
  // river.
  EXPECT_EQ(RiverNames(m), (std::vector<std::string>{"Open ", "Nearly ", "Closed drain "}));
  ASSERT_EQ(m.Lakes.Count(), 2);
  // Second loop comes later in the text, so it is converted first.
  EXPECT_EQ(m.Lakes[0].Name, "Second loop ");
  EXPECT_TRUE(m.Lakes[0].Disabled);
  // The lake takes the head of the river's last point: 1 from 3, 2, 1.
  EXPECT_EQ(m.Lakes[0].Head, 1.0);
  EXPECT_EQ(m.Lakes[0].Kind, LakeKind::HeadSpecified);
  EXPECT_EQ(m.Lakes[1].Name, "First loop ");
  EXPECT_EQ(m.Lakes[1].Head, 7.0);
  EXPECT_EQ(m.Lakes[1].Outline.nNodes, 4);
  // Five elements were read; conversion leaves the counter alone.
  EXPECT_EQ(m.ElementCounter, 5);
}

}  // namespace
