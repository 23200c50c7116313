// The element keywords through READ: one model that uses every string type, every well,
// circle and ellipse form, an area sink, a reservoir, a headwater, particles, times, a
// capture zone, an analysis face and a zone budget, and what each leaves in the store.
#include <cmath>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <string>
#include <vector>

#include "analysis/inversereport.h"
#include "base/store.h"
#include "elements/ellipsecoords.h"
#include "input_support.h"

namespace tovel {
namespace {

using testing::ElementsAre;
using testing::ElementsAreArray;
using testing_input::ReadRun;

const char* const kModel =
    "INHOMOGENEITY Pond\n"        // string 1: lines 1-4
    " 2.5 -2 5\n"
    " 0 0\n"
    " 10 0 Disab\n"
    " 10 10\n"
    " 0 10\n"
    "& 3\n"
    "HEAD river north\n"          // string 2: lines 5, 6
    " 0 20 5\n"
    " 10 20 7\n"
    " 20 20 8\n"
    "&\n"
    "QNORMAL qn\n"                // 3: line 7
    " 0 30 1\n"
    " 10 30 3\n"
    "&1\n"
    "QTANGENTIAL qt\n"            // 4: line 8
    " 0 40 2\n"
    " 10 40 4\n"
    "&\n"
    "EXTRACTION ex\n"             // 5: line 9
    " 0 50 1\n"
    " 10 50 2\n"
    "& 5\n"
    "LEAKYWALL lw\n"              // 6: line 10
    " 0.5\n"
    " 2 1 3\n"
    " 0 60\n"
    " 10 60\n"
    "&\n"
    "PHREATIC ph\n"               // 7: line 11
    " 0.25\n"
    " 0\n"
    " 0 70\n"
    " 10 70\n"
    "&\n"
    "DRAIN dr\n"                  // 8: line 12
    " 2\n"
    " 4 9\n"                      // one bound only: no range
    " 0 80\n"
    " 10 80\n"
    "& 2\n"
    "RIVER rv\n"                  // 9: line 13
    " 1 4\n"
    " 3 1 5\n"
    " 0 90 10 0\n"
    " 10 90 8 1.5\n"
    "&\n"
    "JUMPQT jq\n"                 // 10: line 14
    " 0 100 1\n"
    " 10 100 5\n"
    "&\n"
    "NORMALDISCHARGE nd\n"        // 11: line 15
    " 0 110 2\n"
    " 10 110 6\n"
    "&\n"
    "HWELL hw\n"                  // 12: line 16
    " 25 1 2\n"
    " 0 120\n"
    " 10 120\n"
    "& 4\n"
    "WELL Pumping\n"
    " 1 2 100 0.3\n"
    "&\n"
    "WELL Injection\n"
    " 7 8 -20 0.2\n"
    "& 9 ignored\n"
    "CIRCULARINHOMOGENEITY lens\n"
    " 30 30 0 2\n"
    "& 2\n"
    "ELLIPTICALINHOMOGENEITY e1\n"
    " 40 40 3 5 3 30\n"
    "&\n"
    "ELLIPTICALLAKE e2\n"
    " 50 50 12 5 3 0\n"
    "& 4\n"
    "ELLIPTICALRESERVOIR e3\n"
    " 60 60 -50 5 4 45\n"
    "&\n"
    "AREASINK recharge\n"         // strings 13, 14: lines 17-22
    " 0 0\n"
    " 1 0\n"
    " 0 1\n"
    "& 3\n"                       // no class after a polygon of an area sink
    " 0.2 0.2 0.001 0 0.01\n"
    " 0.5 0.2 0.002 0.001\n"
    "&\n"
    "RESERVOIR pond\n"            // strings 15, 16, 17: lines 23-34
    " 10 5 20\n"
    " 0 0\n"
    " 2 0\n"
    " 2 1\n"
    " 0 1\n"
    "& 3\n"
    "HDWATER 1 2 3 spring\n"
    "PARTICLE 5 5 west field\n"
    "TIME 10 5\n"
    "TIME 20 2\n"
    "TIME 30 0\n"
    "CAPTUREZONE 1 2 3\n"
    "TWEXDIFUSIVITY 0\n"
    "POROSITY 1\n"
    "ANALYSISFACE 7 0 0 4 0 4\n"
    "ZONEBUDGET zone\n"
    " 0 0\n"
    " 1 0\n"
    " 1 1\n"
    " 0 1\n"
    "&\n"
    "ENDINPUT\n";

std::string label(const std::string& text) { return text + std::string(100 - text.size(), ' '); }

class ElementModel : public testing::Test {
 protected:
  static void SetUpTestSuite() { run_ = new ReadRun(kModel); }
  static void TearDownTestSuite() {
    delete run_;
    run_ = nullptr;
  }
  static const Store& store() { return run_->store; }
  static ReadRun* run_;
};

ReadRun* ElementModel::run_ = nullptr;

TEST_F(ElementModel, LoadsWithoutMessages) {
  EXPECT_EQ(run_->status, kSuccess);
  EXPECT_THAT(run_->log, ElementsAre());
}

// Per string: type, list kind and position, line elements, conductivity, thickness, order.
TEST_F(ElementModel, Strings) {
  struct Row {
    int type, listpos, nlines, first;  // first line element
    double conductivity, thickness;
    int order;       // after the input: class, default 30, or a forced order
    int phreatic;
    const char* label;
  };
  const Row rows[] = {
      {1, 1, 4, 1, 2.5, 0.0, 10, 0, "INHOMOGENEITY Pond"},
      {2, 2, 2, 5, 0.0, 0.0, 30, 0, "HEAD river north"},
      {3, 3, 1, 7, 0.0, 0.0, 2, 0, "QNORMAL qn"},
      {4, 4, 1, 8, 0.0, 0.0, 30, 0, "QTANGENTIAL qt"},
      {5, 5, 1, 9, 0.0, 0.0, 2, 0, "EXTRACTION ex"},  // extraction strings always take order 2
      {6, 6, 1, 10, 2.0, 0.5, 30, 0, "LEAKYWALL lw"},
      {6, 7, 1, 11, 0.0, 0.25, 30, 1, "PHREATIC ph"},
      {7, 8, 1, 12, 4.0, 2.0, 5, 0, "DRAIN dr"},
      {8, 9, 1, 13, 3.0, 0.25, 30, 0, "RIVER rv"},
      {9, 10, 1, 14, 0.0, 0.0, 30, 0, "JUMPQT jq"},
      {10, 11, 1, 15, 0.0, 0.0, 30, 0, "NORMALDISCHARGE nd"},
      {13, 12, 1, 16, 1.0e99, 1.0, 20, 0, "HWELL hw"},
      {11, -1, 3, 17, -1.0, -1.0, 10, 0, "AREASINK recharge"},
      {12, -1, 3, 18, -1.0, -1.0, 10, 0, "AREASINK recharge"},
      {11, -1, 4, 23, 2.0, 2.0, 2, 0, "RESERVOIR pond"},
      {12, -1, 4, 24, 2.0, 2.0, 2, 0, "RESERVOIR pond"},
      {7, -1, 4, 25, 1.0e300, 1.0, 10, 0, "RESERVOIR pond"},
  };
  const Store& s = store();
  ASSERT_EQ(s.nstrings, 17);
  ASSERT_EQ(s.nlines, 34);
  for (int i = 1; i <= 17; ++i) {
    const Row& r = rows[i - 1];
    const StringRecord& str = s.STRINGDATA(i);
    SCOPED_TRACE(r.label);
    EXPECT_EQ(str.type, r.type);
    EXPECT_EQ(str.listpos, r.listpos);
    EXPECT_EQ(str.nlines, r.nlines);
    EXPECT_EQ(str.label, label(r.label));
    EXPECT_EQ(str.conductivity, r.conductivity);
    EXPECT_EQ(str.thickness, r.thickness);
    EXPECT_EQ(str.phreatic, r.phreatic);
    // The boundary strings of an area interleave: vertex k starts one line element in each.
    const int stride = i >= 13 && i <= 14 ? 2 : (i >= 15 ? 3 : 1);
    for (int k = 1; k <= r.nlines; ++k) {
      EXPECT_EQ(str.line(k), r.first + stride * (k - 1)) << k;
      EXPECT_EQ(s.LINEDATA(str.line(k)).order, r.order) << k;
    }
  }
  // Element list: the strings, the wells, the circle, the three ellipses and both areas.
  const OutputControl& list = s.OUTPUTCONTROL;
  ASSERT_EQ(list.nelem, 20);
  const std::vector<int> kinds(list.elemkind.begin() + 1, list.elemkind.end());
  const std::vector<int> index(list.elemindex.begin() + 1, list.elemindex.end());
  EXPECT_THAT(kinds, ElementsAreArray({1, 2, 3, 4, 5, 6, 6, 7, 8, 9, 10, 13, 40, 40, 51, 31, 32, 33, 20, 20}));
  EXPECT_THAT(index, ElementsAreArray({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 1, 2, 1, 1, 2, 3, 1, 2}));
}

struct Segment {
  double x1, y1, x2, y2, vmean, vhalf;
  int edgeon;
};

TEST_F(ElementModel, LineElements) {
  const Segment segments[] = {
      {0, 0, 10, 0, 0, 0, 1},    {10, 0, 10, 10, 0, 0, 0},  // the edge from a vertex with the word Disab is off
      {10, 10, 0, 10, 0, 0, 1},  {0, 10, 0, 0, 0, 0, 1},    // closed: the fourth runs back to the first vertex
      {0, 20, 10, 20, 6, 1, 1},  {10, 20, 20, 20, 7.5, 0.5, 1},
      {0, 30, 10, 30, 2, 1, 1},  {0, 40, 10, 40, 3, 1, 1},
      {0, 50, 10, 50, 1.5, 0.5, 1}, {0, 60, 10, 60, 0, 0, 1},
      {0, 70, 10, 70, 0, 0, 1},  {0, 80, 10, 80, 0, 0, 1},
      {0, 90, 10, 90, 9, -1, 1}, {0, 100, 10, 100, 3, 2, 1},
      {0, 110, 10, 110, 4, 2, 1}, {0, 120, 10, 120, 25, 0, 1},
  };
  const Store& s = store();
  for (int l = 1; l <= 16; ++l) {
    const Segment& e = segments[l - 1];
    const LineRecord& line = s.LINEDATA(l);
    SCOPED_TRACE(l);
    EXPECT_EQ(line.x1, e.x1);
    EXPECT_EQ(line.y1, e.y1);
    EXPECT_EQ(line.x2, e.x2);
    EXPECT_EQ(line.y2, e.y2);
    EXPECT_EQ(line.vmean(), e.vmean);
    EXPECT_EQ(line.vhalf(), e.vhalf);
    EXPECT_EQ(line.edgeon, e.edgeon);
    EXPECT_EQ(line.degree, 1);
  }
  // River depths 0 and 1.5 at the two ends.
  EXPECT_EQ(s.RIVERDATA(13).q[0], 0.75);
  EXPECT_EQ(s.RIVERDATA(13).q[1], 0.75);
  // The three reservoir boundaries run over the same edges; the last one closes the square.
  for (int i = 0; i < 3; ++i) {
    const LineRecord& last = s.LINEDATA(32 + i);
    EXPECT_EQ(last.x1, 0.0);
    EXPECT_EQ(last.y1, 1.0);
    EXPECT_EQ(last.x2, 0.0);
    EXPECT_EQ(last.y2, 0.0);
  }
}

TEST_F(ElementModel, WellsCirclesEllipses) {
  const Store& s = store();
  ASSERT_EQ(s.nwells, 2);
  const WellRecord& w = s.WELLDATA(1);
  EXPECT_EQ(w.label, label("WELL Pumping"));
  EXPECT_EQ(w.xw, 1.0);
  EXPECT_EQ(w.yw, 2.0);
  EXPECT_EQ(w.q, 100.0);
  EXPECT_EQ(w.rw, 0.3);
  EXPECT_EQ(w.listpos, 13);
  EXPECT_EQ(s.WELLDATA(2).q, -20.0);
  EXPECT_EQ(s.WELLDATA(2).listpos, 14);

  ASSERT_EQ(s.ncircles, 1);
  const CircleRecord& c = s.CIRCLEDATA(1);
  EXPECT_EQ(c.label, label("CIRCULARINHOMOGENEITY lens"));
  EXPECT_EQ(c.kc, 0.0);
  EXPECT_EQ(c.rc, 2.0);
  EXPECT_EQ(c.xc, 30.0);
  EXPECT_EQ(c.order, 10);  // class 2
  EXPECT_EQ(c.listpos, 15);

  struct Row {
    int subtype;
    double ke, he, qe, a, b, angle, fe;
    int order;
  };
  const Row rows[] = {{1, 3.0, -1.0, -1.0, 5, 3, 30, 4, 100},
                      {2, -1.0, 12.0, -1.0, 5, 3, 0, 4, 50},
                      {3, -1.0, -1.0, -50.0, 5, 4, 45, 3, 100}};
  ASSERT_EQ(s.nellipses, 3);
  for (int i = 1; i <= 3; ++i) {
    const Row& r = rows[i - 1];
    const EllipseRecord& e = s.ELLIPSEDATA(i);
    SCOPED_TRACE(i);
    EXPECT_EQ(e.subtype, r.subtype);
    EXPECT_EQ(e.ke, r.ke);
    EXPECT_EQ(e.he, r.he);
    EXPECT_EQ(e.qe, r.qe);
    EXPECT_EQ(e.ae, r.a);
    EXPECT_EQ(e.be, r.b);
    EXPECT_EQ(e.angle, r.angle);
    EXPECT_EQ(e.fe, r.fe);
    EXPECT_EQ(e.order, r.order);
    EXPECT_EQ(e.listpos, 15 + i);
    EXPECT_EQ(e.xe, 30.0 + 10.0 * i);
    // The boundary is the ellipse of elliptical radius eta0: x = f cosh(eta0) at psi = 0.
    EXPECT_NEAR(r.fe * std::cosh(e.eta0), r.a, 1e-12);
    EXPECT_NEAR(r.fe * std::sinh(e.eta0), r.b, 1e-12);
  }
}

TEST_F(ElementModel, AreaSinkAndReservoir) {
  const Store& s = store();
  ASSERT_EQ(s.nareas, 2);
  const AreaSinkRecord& a = s.AREASINKDATA(1);
  EXPECT_EQ(a.outerstring, 13);
  EXPECT_EQ(a.innerstring, 14);
  EXPECT_EQ(a.listpos, 19);
  EXPECT_EQ(a.nbasis, 2);
  EXPECT_EQ(a.nbasis2, 2);
  EXPECT_EQ(a.basisx[1], 0.2);
  EXPECT_EQ(a.basisx[101], 0.2);
  EXPECT_EQ(a.basisx[2], 0.5);
  EXPECT_EQ(a.basisy[102], 0.2);
  EXPECT_EQ(a.gamma[101], 0.001);
  EXPECT_EQ(a.gamma[102], 0.002);

  const AreaSinkRecord& r = s.AREASINKDATA(2);
  EXPECT_EQ(r.outerstring, 15);
  EXPECT_EQ(r.innerstring, 16);
  EXPECT_EQ(r.listpos, 20);
  EXPECT_EQ(r.nbasis, 1);
  EXPECT_EQ(r.basisx[1], 0.0);
  EXPECT_EQ(r.basisy[101], 0.0);
  EXPECT_EQ(r.gamma[101], 5.0);  // 10 over an area of 2
}

TEST_F(ElementModel, InverseParameters) {
  struct Row {
    int pstring;
    double plow, pinit, phigh;
    int pcontrol, parea;
  };
  const Row rows[] = {
      {1, 0.0, 2.5, 5.0, 0, 0},     // an inhomogeneity range below 0 starts at 0
      {6, 1.0, 2.0, 3.0, 0, 0},     // leaky wall
      {9, 1.0, 3.0, 5.0, 0, 0},     // river
      {14, 0.0, 0.001, 0.01, 1, 1}, // the first control point of the area sink
      {16, 2.5, 5.0, 10.0, 1, 2},   // reservoir: the range over the area
  };
  const InverseData& inv = store().INVERSEDATA;
  ASSERT_EQ(inv.npar, 5);
  for (int p = 1; p <= 5; ++p) {
    const Row& r = rows[p - 1];
    const InverseParameter& q = inv.par(p);
    SCOPED_TRACE(p);
    EXPECT_EQ(q.pstring, r.pstring);
    EXPECT_EQ(q.plow, r.plow);
    EXPECT_EQ(q.pinit, r.pinit);
    EXPECT_EQ(q.phigh, r.phigh);
    EXPECT_EQ(q.pcontrol, r.pcontrol);
    EXPECT_EQ(q.parea, r.parea);
  }
}

TEST_F(ElementModel, ParticlesTimesFacesZones) {
  const Store& s = store();
  const ParticleData& p = s.PARTICLEDATA;
  ASSERT_EQ(p.npart, 4);  // one particle and three of the capture zone
  EXPECT_EQ(p.xp[1], 5.0);
  EXPECT_EQ(p.plabel[1], label("Particle     1 west field"));
  // The capture zone's particles circle the pumping well.
  EXPECT_NEAR(std::hypot(p.xp[4] - 1.0, p.yp[4] - 2.0), 0.3 * 1.0001, 1e-12);
  EXPECT_EQ(p.direction, -1.0);
  EXPECT_EQ(p.diffusivity, 0.0);
  EXPECT_EQ(s.AQUIFERDATA.porosity, 1.0);
  ASSERT_EQ(p.ntimes, 7);
  const std::vector<double> times(p.times.begin() + 1, p.times.begin() + 8);
  EXPECT_THAT(times, ElementsAre(2, 4, 6, 8, 10, 15, 20));

  ASSERT_EQ(s.ntransects, 1);
  const TransectRecord& face = s.TRANSECTDATA(1);
  EXPECT_EQ(face.faceid, 7);
  EXPECT_EQ(face.ndiv, 4);
  EXPECT_EQ(face.x2, 4.0);
  const std::vector<double> xm(face.xm.begin() + 1, face.xm.begin() + 5);
  EXPECT_THAT(xm, ElementsAre(0.5, 1.5, 2.5, 3.5));
  EXPECT_TRUE(s.run(kRunTransects));

  ASSERT_EQ(s.nzones, 1);
  const ZoneBudgetRecord& zone = s.ZONEBUDGETDATA(1);
  EXPECT_EQ(zone.nsides, 4);
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(zone.sides(k).ndiv, 20);
  const TransectRecord& fourth = zone.sides(4);
  EXPECT_EQ(fourth.x1, 0.0);
  EXPECT_EQ(fourth.y1, 1.0);
  EXPECT_EQ(fourth.x2, 0.0);
  EXPECT_EQ(fourth.y2, 0.0);
  EXPECT_NEAR(fourth.ym[1], 0.975, 1e-15);
  EXPECT_NEAR(fourth.ym[20], 0.025, 1e-15);
  EXPECT_EQ(zone.zbvalues[1] + zone.zbvalues[2] + zone.zbvalues[3], 0.0);
  EXPECT_TRUE(s.run(kRunZoneBudgets));
}

}  // namespace
}  // namespace tovel
