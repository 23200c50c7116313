// Capacities of the input reader and its model keywords, in the preset under test.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>

#include "base/capacity.h"
#include "base/runio.h"
#include "driver/input.h"
#include "driver/read.h"
#include "input_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing_input::ReadRun;

// A window centred on (0, 0) with boxes of size 1, so nx boxes reach from -nx / 2 to nx / 2; the
// xmax check below rests on this.
std::string window(int nx, int ny) { return "WINDOW 0 0 1 " + std::to_string(nx) + " " + std::to_string(ny) + "\n"; }

TEST(InputCapacity, GridBoxesUpToMaxdiv) {
  ReadRun full(window(maxdiv, maxdiv));
  EXPECT_EQ(full.status, kSuccess);
  EXPECT_EQ(full.store.GRIDDATA.nx, maxdiv);
  EXPECT_EQ(full.store.GRIDDATA.xmax, maxdiv / 2.0);

  for (const std::string& line : {window(maxdiv + 1, 10), window(10, maxdiv + 1)}) {
    ReadRun r("REMARK\n" + line);
    EXPECT_EQ(r.status, kCapacityExceeded) << line;
    EXPECT_THAT(r.log, ElementsAre(" to many grid boxes, line           2", " too many elements at line            2",
                                   " the offensive line reads:", line.substr(0, line.size() - 1)));
    // nx keeps its earlier value of 100, even in the second case where the line gives a valid 10:
    // both counts are checked before one is stored.
    EXPECT_EQ(r.store.GRIDDATA.nx, 100);
  }
  // The size is checked before the box counts.
  EXPECT_EQ(ReadRun("WINDOW 0 0 0 " + std::to_string(maxdiv + 1) + " 1\n").status, kInconsistentInput);
}

TEST(InputCapacity, ControlPointsDefaultToThePresetLimit) {
  EXPECT_EQ(ReadRun("").store.SOLVERSETTINGS.controlpoints, maxctrpts);
}

Store quietStore() {
  Store s;
  s.RUNFLAGS[kRunGrid] = s.RUNFLAGS[kRunTrack] = false;
  return s;
}

TEST(InputCapacity, ReusedCirclesAndEllipsesStayWithinTheirFamilies) {
  testing_support::ScratchFolder folder;
  // One record in the form the generators write: keyword line, values, closing line.
  testing_support::writeFile("circle.tmp", "CircularInh 1\n 1 2 3 4\n&\n");
  testing_support::writeFile("ellipse.tmp", "Elliptical 1\n 1 2 3 5 3 0\n&\n");
  struct Case {
    bool circles;
    std::string message;
  };
  for (const Case& c : {Case{true, " to many circular inhomogeneities in circle.tmp, line           2"},
                        Case{false, " to many elliptical inhomogeneities in ellipse.tmp, line           2"}}) {
    Store s = quietStore();
    // Both families are full in both cases, so the message shows which file was being read.
    s.ncircles = maxcircles;
    s.nellipses = maxellipses;
    InputContext in;
    if (c.circles)
      in.circlereuse = in.circlefile.open("circle.tmp");
    else
      in.ellipsereuse = in.ellipsefile.open("ellipse.tmp");
    // COMPLETEINPUT is called directly here, without READ, so the test opens the log itself and
    // closes it before reading it back.
    Streams().log.open("debug.out");
    int status = kSuccess;
    COMPLETEINPUT(s, in, status);
    Streams().log.close();
    EXPECT_EQ(status, kCapacityExceeded);
    EXPECT_EQ(testing_support::rtrim(testing_support::readLines("debug.out").at(0)), c.message);
    EXPECT_EQ(s.ncircles, maxcircles);
    EXPECT_EQ(s.nellipses, maxellipses);
  }
  // The last free slot is taken (only where the family is small enough to fill cheaply).
  if (maxcircles <= 1000) {
    Store s = quietStore();
    // One place is free and the file holds one circle. It must land at the index maxcircles with
    // the radius 4 of the record.
    s.ncircles = maxcircles - 1;
    InputContext in;
    in.circlereuse = in.circlefile.open("circle.tmp");
    int status = kSuccess;
    COMPLETEINPUT(s, in, status);
    EXPECT_EQ(status, kSuccess);
    EXPECT_EQ(s.ncircles, maxcircles);
    EXPECT_EQ(s.CIRCLEDATA(maxcircles).rc, 4.0);
  }
}

// CAPTUREALL shares the particles still free among the pumping wells.
TEST(InputCapacity, CaptureAllStaysWithinMaxpart) {
  Store s = quietStore();
  for (int w = 1; w <= 4; ++w) {
    ++s.nwells;
    s.WELLDATA(w).q = w == 2 ? -1.0 : 1.0;  // three pumping wells
    s.WELLDATA(w).rw = 0.1;
    s.WELLDATA(w).xw = 10.0 * w;
  }
  // Ten places are free for three pumping wells: 10 / 3 gives 3 each, below the 10 requested. Nine
  // are used and one stays empty, hence maxpart - 1.
  s.PARTICLEDATA.npart = maxpart - 10;
  InputContext in;
  in.captureallswitch = 1;
  in.captureallcount = 10;
  int status = kSuccess;
  COMPLETEINPUT(s, in, status);
  EXPECT_EQ(status, kSuccess);
  EXPECT_EQ(s.PARTICLEDATA.npart, maxpart - 1);  // 3 per well
  // The last particle belongs to well 4 at x = 40. It lies 1.0001 well radii from the centre, just
  // outside the well, in the direction of positive x.
  EXPECT_NEAR(s.PARTICLEDATA.xp[static_cast<std::size_t>(maxpart - 1)], 40.0 + 0.1 * 1.0001, 1e-12);

  // The context still asks for 10 particles per well, but no place is free, so the share is 0 and
  // the count must not move.
  Store full = quietStore();
  full.nwells = 1;
  full.WELLDATA(1).q = 1.0;
  full.PARTICLEDATA.npart = maxpart;
  COMPLETEINPUT(full, in, status);
  EXPECT_EQ(full.PARTICLEDATA.npart, maxpart);
}

}  // namespace
}  // namespace tovel
