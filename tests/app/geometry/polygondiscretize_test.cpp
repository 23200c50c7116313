/*
 * Runs DiscretizePolygon on a 10 by 10 square with scripted dialog replies and checks the ring
 * that comes back. The routine asks whether to work from a segment length or from a partition
 * count, then reads the number from an input box, so DiscretizedSquare has to queue the replies
 * before the call. The TestState records the dialogs shown, which lets the tests check the wording
 * and the refusals as well as the nodes.
 */
#include <gtest/gtest.h>

#include "geometry/modGeometryPolygon.h"
#include "polygonfixture.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGeometry;
using platform::Answer;
using testrings::Nodes;
using testrings::Square;
using Path = std::vector<std::pair<double, double>>;

const char* const kQuestion =
    "Would you like to specify an estimated segment length? (If you answer no, you will be asked "
    "for the number of partitions per segment)";
const char* const kError = "An error has occurred in the polyline discretization routine";

// The square discretised with this answer to the first question and this text in the input box.
PolygonRecord DiscretizedSquare(doubles::TestState& t, Answer answer, const char* input) {
  PolygonRecord ring = Square(t.st);
  t.dialogs.QueueAnswer(answer);
  // Cancel ends the exchange at the question, so no text is queued for an input box that does not
  // open.
  if (answer != Answer::Cancel) t.dialogs.QueueInput(input);
  DiscretizePolygon(t.st, ring);
  return ring;
}

TEST(PolygonDiscretize, PartitionsPerEdge) {
  doubles::TestState t;
  const PolygonRecord ring = DiscretizedSquare(t, Answer::No, "2");
  // Two partitions add one node in the middle of each edge: 4 edges of 2 segments plus the closing
  // node make 9.
  EXPECT_EQ(Nodes(ring), (Path{{0, 0}, {5, 0}, {10, 0}, {10, 5}, {10, 10}, {5, 10}, {0, 10},
                               {0, 5}, {0, 0}}));
  EXPECT_EQ(ring.nNodes, 9);
  EXPECT_DOUBLE_EQ(ring.area, 100.0);
  // ASSERT rather than EXPECT, because the lines below index both entries.
  ASSERT_EQ(t.dialogs.shown.size(), 2u);
  EXPECT_EQ(t.dialogs.shown[0].text, kQuestion);
  EXPECT_EQ(t.dialogs.shown[0].title, "Discretize");
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::YesNoCancel);
  EXPECT_EQ(t.dialogs.shown[1].text, "Input number of partitions for each polyline segment");
  EXPECT_EQ(t.dialogs.shown[1].title, "Discretize Polyline");
  EXPECT_EQ(t.dialogs.shown[1].defaultText, "");
}

TEST(PolygonDiscretize, EstimatedSegmentLength) {
  doubles::TestState t;
  // round(10 / 4) + 1 = 3 partitions on every edge.
  const PolygonRecord ring = DiscretizedSquare(t, Answer::Yes, "4");
  // Three partitions on 4 edges give 12 segments and 13 nodes. The comparison is exact, so 10 / 3
  // has to come back as 3.3333, with four decimals.
  EXPECT_EQ(Nodes(ring), (Path{{0, 0}, {3.3333, 0}, {6.6667, 0}, {10, 0}, {10, 3.3333},
                               {10, 6.6667}, {10, 10}, {6.6667, 10}, {3.3333, 10}, {0, 10},
                               {0, 6.6667}, {0, 3.3333}, {0, 0}}));
  EXPECT_EQ(t.dialogs.shown[1].text, "Input estimated (maximum) length for each polyline segment");
  // A length longer than every edge leaves the ring as it is.
  EXPECT_EQ(Nodes(DiscretizedSquare(t, Answer::Yes, "50")), Nodes(Square(t.st)));
}

TEST(PolygonDiscretize, RefusalsLeaveTheRingUnchanged) {
  struct Case {
    Answer answer;
    const char* input;
    const char* message;  // nullptr: no message
  };
  // The two counts too large for 16 bits arise differently: 10 / 0.0001 gives 100000 from a
  // length, while 40000 is typed in directly.
  for (const Case& c : {
           Case{Answer::No, "1", "Invalid number of partitions specified. Must be greater than one"},
           Case{Answer::No, "-4", "Invalid number of partitions specified. Must be greater than one"},
           Case{Answer::No, "abc", kError},
           Case{Answer::No, "", kError},  // the input box cancelled
           Case{Answer::Yes, "0", "Invalid length specified. Must be greater than zero"},
           Case{Answer::Yes, "-3", "Invalid length specified. Must be greater than zero"},
           Case{Answer::Yes, "x", kError},
           // More than a 16-bit count of partitions on one edge.
           Case{Answer::Yes, "0.0001", kError},
           Case{Answer::No, "40000", kError},
           Case{Answer::Cancel, "", nullptr},
       }) {
    // A fresh state for each row keeps the dialogs and queued replies of one row out of the next.
    doubles::TestState t;
    EXPECT_EQ(Nodes(DiscretizedSquare(t, c.answer, c.input)), Nodes(Square(t.st))) << c.input;
    EXPECT_EQ(t.dialogs.UnusedAnswers(), 0u);
    // Messages() holds the question but not the input box, so a refusal is the second message
    // although it is the third dialog shown.
    const auto messages = t.dialogs.Messages();
    if (c.message == nullptr) {
      EXPECT_EQ(messages.size(), 1u);
      EXPECT_EQ(t.dialogs.shown.size(), 1u);
    } else {
      ASSERT_EQ(messages.size(), 2u) << c.input;
      EXPECT_EQ(messages[1], c.message) << c.input;
      EXPECT_EQ(t.dialogs.shown.back().title, "Korvane");
    }
  }
}

TEST(PolygonDiscretize, HalvesOfAPartitionCountGoToEven) {
  doubles::TestState t;
  // 4 * 2 + 1 = 9 nodes; rounding 2.5 up to 3 would give 13.
  EXPECT_EQ(DiscretizedSquare(t, Answer::No, "2.5").nNodes, 9);  // 2 partitions
}

TEST(PolygonDiscretize, ManyNodes) {
  doubles::TestState t;
  const PolygonRecord ring = DiscretizedSquare(t, Answer::No, "10000");
  // 4 * 10000 + 1 nodes. Index 10000 is therefore the corner (10, 0), 5000 the middle of the first
  // edge and 40000 the closing node.
  EXPECT_EQ(ring.nNodes, 40001);
  EXPECT_EQ(ring.x[10000], 10.0);
  EXPECT_EQ(ring.y[10000], 0.0);
  EXPECT_EQ(ring.x[5000], 5.0);
  EXPECT_EQ(ring.x[40000], 0.0);
  EXPECT_NEAR(ring.area, 100.0, 1e-9);
}

}  // namespace
}  // namespace korvane
