// The steps after the last input line, on models set up directly in the store.
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/runio.h"
#include "base/store.h"
#include "driver/commands.h"
#include "driver/input.h"
#include "driver/read.h"
#include "scratch.h"

namespace tovel {
namespace {

using testing::ElementsAre;

// A vertex with the value specified there; addString turns the values of two neighbouring vertices
// into one line's mean and half difference.
struct Point {
  double x, y, value;
};

// A string of line elements through the points; the values become the specified values.
int addString(Store& s, int type, const std::vector<Point>& points, bool closed = false) {
  // The store counts from one, so the raised count is also the index of the new record; the same
  // holds for nlines below. The returned number is what area sinks use to refer to a string.
  const int n = ++s.nstrings;
  StringRecord& str = s.STRINGDATA(n);
  str.type = type;
  // A closed string has one segment per point, an open one has one fewer. The subtraction is
  // unsigned, so an open string needs at least one point.
  const std::size_t segments = closed ? points.size() : points.size() - 1;
  for (std::size_t j = 0; j < segments; ++j) {
    const Point& a = points[j];
    // The modulo joins the last point of a closed string back to the first; in an open string j +
    // 1 stays below the size and it has no effect.
    const Point& b = points[(j + 1) % points.size()];
    const int l = ++s.nlines;
    LineRecord& line = s.LINEDATA(l);
    line.x1 = a.x;
    line.y1 = a.y;
    line.x2 = b.x;
    line.y2 = b.y;
    // The end values are vmean - vhalf and vmean + vhalf: 12 and 14 are stored as 13 and 1.
    line.vmean() = (a.value + b.value) / 2.0;
    line.vhalf() = (b.value - a.value) / 2.0;
    str.line(static_cast<int>(j) + 1) = l;
  }
  str.nlines = static_cast<int>(segments);
  return n;
}

// Adds a well and returns its one-based number. In these tests a positive q pumps and a negative q
// injects.
int addWell(Store& s, double x, double y, double q, double rw, const std::string& label) {
  const int n = ++s.nwells;
  WellRecord& w = s.WELLDATA(n);
  w.xw = x;
  w.yw = y;
  w.q = q;
  w.rw = rw;
  w.label = fio::Chars(label, 100);
  return n;
}

// COMPLETEINPUT on the store with debug.out captured.
struct Completion {
  // Exists from construction on, so a test that writes input files must create its Completion
  // before it writes them.
  testing_support::ScratchFolder folder;
  std::vector<std::string> log;
  int status = kSuccess;

  void run(Store& store, InputContext& in) {
    // Keep the default checks quiet: no grid or tracking unless a test asks for it.
    Streams().log.open("debug.out");
    COMPLETEINPUT(store, in, status);
    // The log has to be closed before it is read back. The lines are appended to `log` without
    // their trailing blanks, so expectations leave out the padding.
    Streams().log.close();
    for (const auto& line : testing_support::readLines("debug.out")) log.push_back(testing_support::rtrim(line));
  }
};

// Everything but the two flags keeps its default. Tests rely on that: refhead is 0.0 in a fresh
// store and 10.0 once the later steps have run, which shows whether they were reached.
Store quietStore() {
  Store s;
  s.RUNFLAGS[kRunGrid] = false;
  s.RUNFLAGS[kRunTrack] = false;
  return s;
}

// The start point (9, 1) is about 1.41 from the east well and 9.06 from the west well. The
// injection well sits exactly on the point and must still be passed over.
TEST(CompleteInput, CaptureZoneParticlesCircleTheNearestPumpingWell) {
  Store s = quietStore();
  addWell(s, 0.0, 0.0, 5.0, 0.5, "WELL west");
  addWell(s, 10.0, 0.0, 5.0, 2.0, "WELL east");
  addWell(s, 9.0, 1.0, -5.0, 1.0, "WELL injection");  // nearer, but injecting
  InputContext in;
  in.reserveCaptureZone(1);
  in.ncapture = 1;
  in.xcz[1] = 9.0;
  in.ycz[1] = 1.0;
  // Four particles after the first two: the zone fills slots 3 to 6, which npart = 6 already
  // counts.
  in.ncz[1] = 4;
  in.firstcz[1] = 2;
  s.PARTICLEDATA.npart = 6;
  Completion c;
  c.run(s, in);
  EXPECT_EQ(c.status, kSuccess);
  const ParticleData& p = s.PARTICLEDATA;
  // The circle is slightly wider than the well's own radius of 2.0, so the particles start just
  // outside the well.
  const double r = 2.0 * 1.0001;
  for (int k = 1; k <= 4; ++k) {
    // The angles run from a quarter turn to a full turn: k = 1 gives (10, 2.0002) in slot 3 and k
    // = 4 gives (12.0002, 0) in slot 6.
    const double angle = 2.0 * pi * k / 4;
    EXPECT_NEAR(p.xp[static_cast<std::size_t>(2 + k)], 10.0 + r * std::cos(angle), 1e-12) << k;
    EXPECT_NEAR(p.yp[static_cast<std::size_t>(2 + k)], r * std::sin(angle), 1e-12) << k;
    EXPECT_NEAR(std::hypot(p.xp[static_cast<std::size_t>(2 + k)] - 10.0, p.yp[static_cast<std::size_t>(2 + k)]), r, 1e-12);
  }
  // The label numbers the particle within its zone, hence 1 for slot 3. Its 29 characters and 71
  // blanks fill the fixed width of 100.
  EXPECT_EQ(p.plabel[3], "Particle     1 from WELL east" + std::string(71, ' '));
  EXPECT_EQ(p.plabel[3].size(), 100u);
  EXPECT_EQ(p.npart, 6);
}

// The single well injects, so no well qualifies. Both particles then fall on the middle of the
// grid window, x = (0 + 10) / 2 = 5 and y = (-4 + 0) / 2 = -2, and their labels say that they were
// not assigned.
TEST(CompleteInput, CaptureZoneWithoutPumpingWellStartsAtTheWindowCentre) {
  Store s = quietStore();
  addWell(s, 0.0, 0.0, -1.0, 0.5, "WELL recharge");
  s.GRIDDATA.xmin = 0.0;
  s.GRIDDATA.xmax = 10.0;
  s.GRIDDATA.ymin = -4.0;
  s.GRIDDATA.ymax = 0.0;
  InputContext in;
  in.reserveCaptureZone(1);
  in.ncapture = 1;
  in.ncz[1] = 2;
  in.firstcz[1] = 0;
  s.PARTICLEDATA.npart = 2;
  Completion c;
  c.run(s, in);
  for (int p = 1; p <= 2; ++p) {
    EXPECT_EQ(s.PARTICLEDATA.xp[static_cast<std::size_t>(p)], 5.0);
    EXPECT_EQ(s.PARTICLEDATA.yp[static_cast<std::size_t>(p)], -2.0);
  }
  EXPECT_EQ(testing_support::rtrim(s.PARTICLEDATA.plabel[2]), "Particle     2 not assigned");
}

// Wells a and c pump and receive ten particles each, so the count grows from 3 to 3 + 2 * 10 = 23.
// Slots 4 to 13 belong to a and 14 to 23 to c; the numbering in the labels restarts at each well.
TEST(CompleteInput, CaptureAllSharesTheFreeParticlesAmongPumpingWells) {
  Store s = quietStore();
  addWell(s, 0.0, 0.0, 1.0, 0.1, "WELL a");
  addWell(s, 5.0, 0.0, -1.0, 0.1, "WELL b");
  addWell(s, 10.0, 0.0, 2.0, 0.1, "WELL c");
  InputContext in;
  in.captureallswitch = 1;
  in.captureallcount = 10;
  s.PARTICLEDATA.npart = 3;
  Completion c;
  c.run(s, in);
  EXPECT_EQ(s.PARTICLEDATA.npart, 23);
  EXPECT_EQ(testing_support::rtrim(s.PARTICLEDATA.plabel[4]), "Particle     1 from WELL a");
  EXPECT_EQ(testing_support::rtrim(s.PARTICLEDATA.plabel[23]), "Particle    10 from WELL c");
  EXPECT_NEAR(s.PARTICLEDATA.xp[23], 10.0 + 0.1 * 1.0001, 1e-12);  // angle 2 pi
}

TEST(CompleteInput, SuperblockCountAndCodeLimits) {
  struct Case {
    int level;
    int status;
    int blocks;
    std::size_t messages;
  };
  // Each nest level has four times the blocks of the one before: level 4 gives 4 + 16 + 64 + 256 =
  // 340, the largest count accepted. Beyond that the count stops at 341, the first value over the
  // limit, so level 1000 ends with the same number as level 5.
  for (const Case k : {Case{0, kSuccess, 0, 0}, Case{1, kSuccess, 4, 0}, Case{4, kSuccess, 340, 0},
                       Case{5, kSuperblockLimit, 341, 2}, Case{1000, kSuperblockLimit, 341, 2}}) {
    Store s = quietStore();
    s.SOLVERSETTINGS.superblocks = true;
    s.SOLVERSETTINGS.nestlevel = k.level;
    InputContext in;
    Completion c;
    c.run(s, in);
    EXPECT_EQ(c.status, k.status) << k.level;
    EXPECT_EQ(s.SUPERBLOCKDATA.nblocks, k.blocks) << k.level;
    EXPECT_EQ(c.log.size(), k.messages) << k.level;
    // The check lets the remaining steps run.
    EXPECT_EQ(s.FARFIELDDATA.refhead, 10.0) << k.level;
  }
  // A separate run at level 5 pins the wording of the two messages, one for the number of blocks
  // and one for the size of the block codes.
  Store s = quietStore();
  s.SOLVERSETTINGS.superblocks = true;
  s.SOLVERSETTINGS.nestlevel = 5;
  InputContext in;
  Completion c;
  c.run(s, in);
  EXPECT_THAT(c.log, ElementsAre(" superblock nest level           5 needs more than         340 superblocks",
                                 " superblock nest level           5 gives block codes above        4444"));
}

TEST(CompleteInput, DuplicateHeadLinesWithTheSvdSolver) {
  Store s = quietStore();
  s.SOLVERSETTINGS.solver = kw::SVD;
  addString(s, kHead, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
  addString(s, kHead, {{3, 3, 1}, {2, 0, 1}, {1, 0, 1}});  // second segment reverses the first string's second
  addString(s, kQNormal, {{0, 0, 1}, {1, 0, 1}});          // not a head string
  InputContext in;
  Completion c;
  c.run(s, in);
  EXPECT_EQ(c.status, kInconsistentInput);
  ASSERT_EQ(c.log.size(), 3u);
  EXPECT_EQ(c.log[0], " Duplicates!");
  EXPECT_THAT(c.log[1], testing::StartsWith(" " + fio::I(1, 12) + fio::I(2, 12) + "(   1.0"));
  EXPECT_THAT(c.log[2], testing::StartsWith(" " + fio::I(2, 12) + fio::I(2, 12) + "(   2.0"));
  // Without the SVD solver nothing is compared.
  Store t = quietStore();
  addString(t, kHead, {{0, 0, 1}, {1, 0, 1}});
  addString(t, kHead, {{1, 0, 1}, {0, 0, 1}});
  Completion d;
  d.run(t, in);
  EXPECT_EQ(d.status, kSuccess);
}

// The base of 10 is subtracted from heads. A value below it is reported with its string or ellipse
// number, but the conversion still goes through the remaining elements, so one run lists the
// errors together.
TEST(CompleteInput, HeadsBecomeHeightsAboveTheBase) {
  Store s = quietStore();
  s.AQUIFERDATA.base = 10.0;
  addString(s, kHead, {{0, 0, 12}, {1, 0, 14}});
  addString(s, kRiver, {{0, 1, 9}, {1, 1, 11}});           // first vertex below the base
  addString(s, kExtraction, {{0, 2, 1}, {1, 2, 1}});      // not a head
  addString(s, kHead, {{0, 3, 10}, {1, 3, 9.5}, {2, 3, 12}});  // second vertex below
  s.nellipses = 2;
  s.ELLIPSEDATA(1).subtype = kEllipseLake;
  s.ELLIPSEDATA(1).he = 9.0;
  s.ELLIPSEDATA(2).subtype = kEllipseInhomogeneity;
  s.ELLIPSEDATA(2).he = -1.0;
  InputContext in;
  Completion c;
  c.run(s, in);
  EXPECT_EQ(c.status, kInconsistentInput);
  EXPECT_THAT(c.log, ElementsAre(" head below base, string           2", " head below base, string           4",
                                 " head below base, ellipse           1"));
  // The mean of 12 and 14 becomes 13 - 10 = 3. The half difference stays 1 because the base
  // cancels out of it.
  EXPECT_EQ(s.LINEDATA(1).vmean(), 3.0);
  EXPECT_EQ(s.LINEDATA(1).vhalf(), 1.0);
  EXPECT_EQ(s.LINEDATA(3).vmean(), 1.0);  // extraction untouched
  // The lake's head is converted although it was reported: 9 - 10 = -1. The inhomogeneity holds
  // the same number because its he is no head and is left as it was.
  EXPECT_EQ(s.ELLIPSEDATA(1).he, -1.0);
  EXPECT_EQ(s.ELLIPSEDATA(2).he, -1.0);
  EXPECT_EQ(s.FARFIELDDATA.headstring, 1);
  EXPECT_EQ(s.SOLVECONTROL.refswitch, 0);
}

TEST(CompleteInput, SeriesOrdersDegreesAndRelaxation) {
  Store s = quietStore();
  addString(s, kHead, {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}});
  s.LINEDATA(2).order = 20;  // given by its block's class
  addString(s, kExtraction, {{0, 1, 1}, {1, 1, 1}});
  s.LINEDATA(3).order = 30;
  const int outer = addString(s, kAreaOuter, {{0, 5, 0}, {1, 5, 0}, {1, 6, 0}}, true);
  const int inner = addString(s, kAreaInner, {{0, 5, 0}, {1, 5, 0}, {1, 6, 0}}, true);
  s.nareas = 1;
  s.AREASINKDATA(1).outerstring = outer;
  s.AREASINKDATA(1).innerstring = inner;
  s.AREASINKDATA(1).nbasis = 3;
  s.ncircles = 2;
  s.CIRCLEDATA(2).order = 50;
  s.nellipses = 1;
  s.LINEDATA(40).degree = 0;  // a slot beyond the used ones
  InputContext in;
  in.precision = 3;
  Completion c;
  c.run(s, in);
  EXPECT_EQ(c.status, kSuccess);
  EXPECT_EQ(s.LINEDATA(1).order, 10);
  EXPECT_EQ(s.LINEDATA(2).order, 20);
  EXPECT_EQ(s.LINEDATA(3).order, 2);    // extraction
  EXPECT_EQ(s.LINEDATA(4).order, 10);   // area-sink boundary, class 3
  EXPECT_EQ(s.LINEDATA(9).order, 10);
  EXPECT_EQ(s.CIRCLEDATA(1).order, 20);
  EXPECT_EQ(s.CIRCLEDATA(2).order, 50);
  EXPECT_EQ(s.ELLIPSEDATA(1).order, 20);
  EXPECT_EQ(s.LINEDATA(40).degree, 1);
  // The divisor is the number of elements: 9 lines, 2 circles and 1 ellipse, so the factor is 0.5
  // / 12.
  EXPECT_DOUBLE_EQ(s.LINEDATA(1).relax, 0.5 / (9 + 2 + 1));
  EXPECT_EQ(s.LINEDATA(40).relax, 1.0);  // not in a string

  // Few basis points, and a low class.
  Store t = quietStore();
  const int o = addString(t, kAreaOuter, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}, true);
  t.nareas = 2;
  t.AREASINKDATA(1).outerstring = o;
  t.AREASINKDATA(1).nbasis = 1;
  const int o2 = addString(t, kAreaOuter, {{5, 0, 0}, {6, 0, 0}, {6, 1, 0}}, true);
  t.AREASINKDATA(2).outerstring = o2;
  t.AREASINKDATA(2).nbasis = 2;
  InputContext low;
  low.precision = 2;
  Completion d;
  d.run(t, low);
  EXPECT_EQ(t.LINEDATA(1).order, 2);
  EXPECT_EQ(t.LINEDATA(4).order, 5);
}

TEST(CompleteInput, ReferencePointSwitch) {
  Store s = quietStore();
  s.FARFIELDDATA.refflag = -1;
  s.FARFIELDDATA.refhead = 3.0;
  addString(s, kRiver, {{0, 0, 1}, {1, 0, 1}});
  InputContext in;
  Completion c;
  c.run(s, in);
  // With refflag at -1 and a river as the only string, the switch is set and no head string is
  // chosen, the reverse of the values in HeadsBecomeHeightsAboveTheBase.
  EXPECT_EQ(s.SOLVECONTROL.refswitch, 1);
  EXPECT_EQ(s.FARFIELDDATA.headstring, 0);
}

// circle.tmp and ellipse.tmp as the generators write them: header, data, "&".
TEST(CompleteInput, ReusedCirclesAndEllipsesAreAppended) {
  testing_support::ScratchFolder folder;
  testing_support::writeFile("circle.tmp",
                             "CircularInh       1\n  1.0000000000E+00  2.0000000000E+00  3.0000000000E-01  4.0000000000E+00 \n&\n"
                             "CircularInh       2\n 5 6 0 0.5\n&\n"
                             "CircularInh       3\n 7 8 1 1\n");  // the file ends after the data record
  // The second ellipse is a header without a data record. It ends the list without an error, so
  // one ellipse is added.
  testing_support::writeFile("ellipse.tmp", "Elliptical        1\n 1 2 3 5 3 30\n&\nElliptical        2\n");
  Store s = quietStore();
  // The well and the circle take positions 1 and 2 of the output list, so the three reused circles
  // follow at 3 to 5 and the ellipse at 6.
  s.nwells = 1;
  s.OUTPUTCONTROL.append(kElemWell, 1);
  s.ncircles = 1;
  s.CIRCLEDATA(1).order = 10;
  s.OUTPUTCONTROL.append(kElemCircle, 1);
  s.CIRCLEDATA(2).order = 50;  // a slot left by a disabled circle
  InputContext in;
  ASSERT_TRUE(in.circlefile.open("circle.tmp"));
  ASSERT_TRUE(in.ellipsefile.open("ellipse.tmp"));
  std::string first;
  in.circlefile.next(first);  // the reader starts from the beginning wherever the file stands
  in.circlereuse = in.ellipsereuse = true;
  in.precision = 2;
  int status = kSuccess;
  COMPLETEINPUT(s, in, status);
  EXPECT_EQ(status, kSuccess);
  ASSERT_EQ(s.ncircles, 4);
  const CircleRecord& c2 = s.CIRCLEDATA(2);
  EXPECT_EQ(c2.xc, 1.0);
  EXPECT_EQ(c2.yc, 2.0);
  EXPECT_EQ(c2.kc, 0.3);
  EXPECT_EQ(c2.rc, 4.0);
  EXPECT_EQ(c2.order, 10);  // the default of class 2, not the old slot's
  EXPECT_EQ(c2.label, fio::Chars("Circular     2 ", 100));
  EXPECT_EQ(c2.listpos, 3);
  EXPECT_EQ(s.CIRCLEDATA(4).xc, 7.0);
  EXPECT_EQ(s.OUTPUTCONTROL.elemkind[5], kElemCircle);
  EXPECT_EQ(s.OUTPUTCONTROL.elemindex[5], 4);

  ASSERT_EQ(s.nellipses, 1);
  const EllipseRecord& e = s.ELLIPSEDATA(1);
  EXPECT_EQ(e.subtype, kEllipseInhomogeneity);
  EXPECT_EQ(e.ke, 3.0);
  EXPECT_EQ(e.he, -1.0);
  EXPECT_EQ(e.qe, -1.0);
  EXPECT_EQ(e.ae, 5.0);
  EXPECT_EQ(e.be, 3.0);
  EXPECT_EQ(e.angle, 30.0);
  // The focal distance follows from the half axes: sqrt(25 - 9) = 4. With it cosh(eta0) = 5 / 4
  // and sinh(eta0) = 3 / 4, which the next two checks confirm from either axis.
  EXPECT_EQ(e.fe, 4.0);
  EXPECT_NEAR(e.eta0, std::acosh(5.0 / 4.0), 1e-14);  // the ellipse x = f cosh(eta0)
  EXPECT_NEAR(4.0 * std::sinh(e.eta0), 3.0, 1e-14);
  EXPECT_EQ(e.listpos, 6);
  EXPECT_EQ(s.OUTPUTCONTROL.elemkind[6], 31);
  EXPECT_EQ(e.label, fio::Chars("Elliptical     1 ", 100));
  EXPECT_EQ(e.order, 10);
  // COMPLETEINPUT closes the reuse files itself once it has read them.
  EXPECT_FALSE(in.circlefile.isOpen());
  EXPECT_FALSE(in.ellipsefile.isOpen());
}

TEST(CompleteInput, UnusableReuseRecordsStopTheRead) {
  struct Case {
    const char* circles;
    const char* ellipses;
    std::string message;
  };
  // The message names the line of the data record: 2 in the first record, 5 in the second, after a
  // header, data, "&" and another header. Rejected are missing or unreadable numbers, a zero
  // radius, a negative third value, equal half axes and a zero half axis. A null pointer means
  // that the file is not used.
  const Case cases[] = {
      {"CircularInh 1\n 1 2 3\n&\n", nullptr, " unusable circle record in circle.tmp, line           2"},
      {"CircularInh 1\n 1 2 3 4\n&\nCircularInh 2\n 1 2 3 x\n&\n", nullptr,
       " unusable circle record in circle.tmp, line           5"},
      {"CircularInh 1\n 1 2 3 0\n&\n", nullptr, " unusable circle record in circle.tmp, line           2"},
      {"CircularInh 1\n 1 2 -1 1\n&\n", nullptr, " unusable circle record in circle.tmp, line           2"},
      {nullptr, "Elliptical 1\n 1 2 3 2 2 0\n&\n", " unusable ellipse record in ellipse.tmp, line           2"},
      {nullptr, "Elliptical 1\n 1 2 3 2 0 0\n&\n", " unusable ellipse record in ellipse.tmp, line           2"},
      {nullptr, "Elliptical 1\n 1 2 3 2 1\n&\n", " unusable ellipse record in ellipse.tmp, line           2"},
  };
  for (const Case& k : cases) {
    Completion c;
    Store s = quietStore();
    InputContext in;
    if (k.circles) {
      testing_support::writeFile("circle.tmp", k.circles);
      // The reuse flag is the result of opening the file, so it is set only when there is
      // something to read.
      in.circlereuse = in.circlefile.open("circle.tmp");
    }
    if (k.ellipses) {
      testing_support::writeFile("ellipse.tmp", k.ellipses);
      in.ellipsereuse = in.ellipsefile.open("ellipse.tmp");
    }
    c.run(s, in);
    EXPECT_EQ(c.status, kInconsistentInput) << k.message;
    EXPECT_THAT(c.log, ElementsAre(k.message));
    EXPECT_EQ(s.FARFIELDDATA.refhead, 0.0) << "no later step ran";
  }
}

}  // namespace
}  // namespace tovel
