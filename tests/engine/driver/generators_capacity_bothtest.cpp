// Capacities of the field generators, the particle box and the control-point count, in the
// preset under test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "base/capacity.h"
#include "input_support.h"
#include "lines_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing_input::LinesRun;
using testing_input::ReadRun;
using testing_support::ScratchFolder;

// Filling a family up to its capacity is cheap only in the small preset.
const bool kCheapToFill = maxcircles <= 1000;

// The records of a refused line: its message, the generic message, the echo.
std::vector<std::string> refused(const std::string& message, const std::string& line, int n = 2) {
  return {" " + message + fio::I(n, 12), " too many elements at line " + fio::I(n, 12), " the offensive line reads:", line};
}

TEST(GeneratorCapacity, BoxOfCirclesAndEllipses) {
  ScratchFolder folder;
  {
    Store s;
    // Two places are free and the line asks for three circles. The whole line is refused before a
    // circle is added, so the count must still be maxcircles - 2 afterwards.
    s.ncircles = maxcircles - 2;
    LinesRun r(s, "BOXOFCIRCLES\n 100 120 100 120 0 1 0 0.5 0 3\n&\n");
    EXPECT_EQ(r.status, kCapacityExceeded);
    EXPECT_THAT(r.log, testing::ElementsAreArray(refused("to many circular inhomogeneities, line",
                                                         " 100 120 100 120 0 1 0 0.5 0 3")));
    EXPECT_EQ(s.ncircles, maxcircles - 2);
  }
  {
    Store s;
    s.nellipses = maxellipses - 2;
    LinesRun r(s, "BOXOFELLIPSES\n 100 120 100 120 0 1 0 2 0.5 1 0.2 0 90 3 0 0\n&\n");
    EXPECT_EQ(r.status, kCapacityExceeded);
    EXPECT_EQ(r.log.front(), " to many elliptical inhomogeneities, line           2");
    EXPECT_EQ(s.nellipses, maxellipses - 2);
  }
  if (kCheapToFill) {
    Store s;
    // The exact fit: two places free and two elements requested in either family. Records count
    // from 1, so the last one filled has the index maxcircles or maxellipses.
    s.ncircles = maxcircles - 2;
    s.nellipses = maxellipses - 2;
    LinesRun r(s, "BOXOFCIRCLES\n 100 120 100 120 0 1 0 0.5 0 2\n&\n"
                  "BOXOFELLIPSES\n 100 120 100 120 0 1 0 2 0.5 1 0.2 0 90 2 0 0\n&\n");
    EXPECT_EQ(r.status, kSuccess) << testing::PrintToString(r.log);
    EXPECT_EQ(s.ncircles, maxcircles);
    EXPECT_EQ(s.nellipses, maxellipses);
    EXPECT_EQ(s.CIRCLEDATA(maxcircles).rc, 0.5);
    EXPECT_GT(s.ELLIPSEDATA(maxellipses).ae, 0.0);
  }
}

TEST(GeneratorCapacity, Particles) {
  ScratchFolder folder;
  Store s;
  // Four places are free. The first line places 2 x 2 = 4 particles and fills them, so the single
  // particle of the second line is one too many and the count stays at maxpart.
  s.PARTICLEDATA.npart = maxpart - 4;
  LinesRun r(s, "BOXPARTICLES 0 1 0 1 2 2\nBOXPARTICLES 0 1 0 1 1 1\n");
  EXPECT_EQ(r.status, kCapacityExceeded);
  EXPECT_EQ(s.PARTICLEDATA.npart, maxpart);
  EXPECT_THAT(r.log, testing::ElementsAreArray(refused("to many particles, line", "BOXPARTICLES 0 1 0 1 1 1")));
  // A count that overflows 32 bits is refused too.
  Store t;
  // 100000 x 100000 is 10,000,000,000, above the 32-bit limit of 2,147,483,647. Wrapped to 32 bits
  // it would be 1,410,065,408, so the check must not rest on a 32-bit product.
  LinesRun big(t, "BOXPARTICLES 0 1 0 1 100000 100000\n");
  EXPECT_EQ(big.status, kCapacityExceeded);
  EXPECT_EQ(t.PARTICLEDATA.npart, 0);
}

// The lattice generators fail when a circle is about to be appended to a full family.
TEST(GeneratorCapacity, LatticeGenerators) {
  ScratchFolder folder;
  struct Case {
    const char* text;
    const char* message;
  };
  const Case cases[] = {
      {"RADIAL\n 0 0 5 0 1 0 0.3 2 0\n&\n", "to many cir. inh., line "},
      {"CHECKBOARD\n 0 10 0 10 0 1 0 0.3 10 0\n&\n", "to many cir. inh., line "},
      {"DENSECIRCLES\n 0 10 0 6 0 1 0 1 0.5 1 0\n&\n", "to many cir. inh.,line"},
  };
  for (const Case& c : cases) {
    Store s;
    s.ncircles = maxcircles;
    LinesRun r(s, c.text);
    EXPECT_EQ(r.status, kCapacityExceeded) << c.text;
    // The first two messages have a blank after the word "line", the DENSECIRCLES one has none;
    // the whole record is compared.
    EXPECT_EQ(r.log.front(), std::string(" ") + c.message + fio::I(2, 12)) << c.text;
    EXPECT_EQ(s.ncircles, maxcircles);
  }
  if (!kCheapToFill) return;
  // Each pass of DENSECIRCLES has its own message: 30 large circles, then 30 small ones per
  // pass over the same lattice.
  struct Pass {
    int room;
    const char* message;
  };
  // With 30 places the large circles fit and the first small pass fails at its first circle. With
  // 60 the first small pass fits as well and the second one fails.
  for (const Pass& p : {Pass{30, " to many cir. inh, line"}, Pass{60, " to many circles, line"}}) {
    Store s;
    s.ncircles = maxcircles - p.room;
    LinesRun r(s, "DENSECIRCLES\n 0 10 0 6 0 1 0 1 0.5 2 0\n&\n");
    EXPECT_EQ(r.status, kCapacityExceeded);
    EXPECT_EQ(r.log.front(), p.message + fio::I(2, 12));
    // Unlike the box generators, this one keeps the circles appended before the failure, so the
    // count has risen to the capacity.
    EXPECT_EQ(s.ncircles, maxcircles);
  }
}

TEST(GeneratorCapacity, ControlPointsUpToMaxctrpts) {
  const std::string most = std::to_string(maxctrpts), more = std::to_string(maxctrpts + 1);
  ReadRun constraints("CONSTRAINTS " + most + " SVD A1S\n");
  EXPECT_EQ(constraints.status, kSuccess);
  EXPECT_EQ(constraints.store.SOLVERSETTINGS.controlpoints, maxctrpts);
  // One above the limit gives the inconsistent-input status, not the capacity status that the
  // generators return.
  for (const std::string& line : {"CONSTRAINTS " + more + " SVD A1S", "SECRETLINE " + more + " 0 0 0 0"}) {
    ReadRun r(line + "\n");
    EXPECT_EQ(r.status, kInconsistentInput) << line;
    EXPECT_THAT(r.log, ElementsAre("----ERROR-----------------------------------------",
                                   " too many control points specified, line            1",
                                   " Increase MAXCTRPTS in params.inc", std::string(50, '-'),
                                   " inconsistent parameters at line            1", " the offensive line reads:", line))
        << line;
  }
  EXPECT_EQ(ReadRun("SECRETLINE " + most + " 0 0 0 0\n").store.SOLVERSETTINGS.controlpoints, maxctrpts);
}

}  // namespace
}  // namespace tovel
