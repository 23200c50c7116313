// Grids whose far elements come from grouped expansions, against grids of the same models summed
// element by element at every node: a regional model of rivers and wells, a lattice of circular
// inhomogeneities and a model with every kind of containment, within 1e-9 of each quantity's
// range, with the same blanks, leakage and containment; a model with nothing far byte for byte.
#include <cmath>
#include <cstring>
#include <gtest/gtest.h>
#include <memory>
#include <random>
#include <sstream>
#include <vector>

#include "base/constants.h"
#include "base/runio.h"
#include "base/status.h"
#include "base/store.h"
#include "base/threads.h"
#include "elements/fargroups.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "output/grid.h"
#include "scratch.h"

namespace {

using namespace tovel;
using testing_support::ScratchFolder;

class Model {
 public:
  Model() : store_(std::make_unique<Store>()) {
    ClearStore(*store_);
    Store& s = *store_;
    s.AQUIFERDATA.conductivity = 10.0;
    s.AQUIFERDATA.thickness = 30.0;
    s.AQUIFERDATA.base = 0.0;
  }
  Store& store() { return *store_; }

  double uniform(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(rng_); }

  // A string through the vertices (closed: back to the first) with random coefficients.
  int string(int type, const std::vector<complex>& v, bool closed, int order, double K = 0.0) {
    Store& s = *store_;
    const int i = ++s.nstrings;
    StringRecord& r = s.STRINGDATA(i);
    r.type = type;
    r.conductivity = K;
    const int n = static_cast<int>(v.size()) - (closed ? 0 : 1);
    for (int k = 0; k < n; ++k) {
      const int l = ++s.nlines;
      LineRecord& line = s.LINEDATA(l);
      const complex a = v[static_cast<std::size_t>(k)], b = v[static_cast<std::size_t>(k + 1) % v.size()];
      line.x1 = a.real();
      line.y1 = a.imag();
      line.x2 = b.real();
      line.y2 = b.imag();
      line.order = order;
      for (int j = 0; j <= order; ++j) line.coef[static_cast<std::size_t>(j)] = uniform(-4.0, 4.0) * std::pow(0.5, j);
      r.line(k + 1) = l;
    }
    r.nlines = n;
    return i;
  }

  void well(complex at, double q) {
    Store& s = *store_;
    WellRecord& w = s.WELLDATA(++s.nwells);
    w.xw = at.real();
    w.yw = at.imag();
    w.q = q;
    w.rw = 0.2;
  }

  void circle(complex at, double radius, int order) {
    Store& s = *store_;
    CircleRecord& c = s.CIRCLEDATA(++s.ncircles);
    c.xc = at.real();
    c.yc = at.imag();
    c.rc = radius;
    c.kc = 10.0 * std::exp(uniform(-1.0, 1.0));
    c.order = order;
    for (int k = 0; k <= order; ++k)
      c.A[static_cast<std::size_t>(k)] = complex(uniform(-1.0, 1.0), uniform(-1.0, 1.0)) * (30.0 * std::pow(0.5, k));
  }

  // Line kinds, end-term constants and the far series of every line element, and the window.
  void finish(int n, double xmin, double xmax, double ymin, double ymax) {
    Store& s = *store_;
    SETLINEKINDS(s);
    SETLINECONSTANTS(s);
    FGTables fg;
    F_AND_G(fg);
    for (int l = 1; l <= s.nlines; ++l) GETFAR(s.LINEDATA(l), fg, s.FARFIELDDATA, FARMOMENTS(), s.SOLVERSETTINGS);
    GridData& g = s.GRIDDATA;
    g.nx = g.ny = n;
    g.xmin = xmin;
    g.xmax = xmax;
    g.ymin = ymin;
    g.ymax = ymax;
  }

 private:
  std::unique_ptr<Store> store_;
  std::mt19937_64 rng_{11};
};

// 200 wells and 10 meandering head-specified rivers of 100 line elements in uniform flow, as the
// regional benchmark model lays them out.
void Regional(Model& m, int n) {
  Store& s = m.store();
  s.FARFIELDDATA.constant = 9000.0;
  s.FARFIELDDATA.Qx0 = 0.3;
  s.FARFIELDDATA.Qy0 = 0.05;
  s.FARFIELDDATA.xref = 20000.0;
  s.FARFIELDDATA.yref = 0.0;
  for (int r = 0; r < 10; ++r) {
    std::vector<complex> river;
    for (int k = 0; k <= 100; ++k) {
      const double y = -2500.0 + 50.0 * k;
      river.emplace_back(400.0 * r + 40.0 * std::sin(y / 400.0 + r), y);
    }
    m.string(kHead, river, false, r % 3 == 0 ? 5 : 2);
  }
  for (int w = 0; w < 200; ++w)
    m.well(complex(400.0 * (w % 9) + 100.0 + m.uniform(0.0, 200.0), m.uniform(-2000.0, 2000.0)), m.uniform(20.0, 100.0));
  m.finish(n, -700.0, 4300.0, -2500.0, 2500.0);
}

// 20 by 20 circular inhomogeneities of radius 2.5..4.9 on cells of 10, in uniform flow.
void CircleLattice(Model& m, int n) {
  Store& s = m.store();
  s.FARFIELDDATA.constant = 9000.0;
  s.FARFIELDDATA.Qx0 = 1.0;
  for (int row = 0; row < 20; ++row)
    for (int col = 0; col < 20; ++col) {
      const double r = m.uniform(2.5, 4.9);
      const double room = 5.0 - r - 0.01;
      m.circle(complex(10.0 * col + 5.0 + m.uniform(-room, room), 10.0 * row + 5.0 + m.uniform(-room, room)), r,
               row % 2 == 0 ? 4 : 9);
    }
  m.finish(n, -20.0, 220.0, -20.0, 220.0);
}

std::vector<complex> Polygon(Model& m, complex centre, double radius, int n) {
  std::vector<complex> v;
  for (int k = 0; k < n; ++k) v.push_back(centre + std::polar(radius * (1.0 + 0.1 * m.uniform(-1.0, 1.0)), 2.0 * pi * k / n));
  return v;
}

// Wells and rivers around two nested inhomogeneities, an area sink and a few circles: the
// containment that the direct sums decide, among many far elements.
void Containments(Model& m, int n) {
  Store& s = m.store();
  s.FARFIELDDATA.constant = 9000.0;
  s.FARFIELDDATA.Qx0 = 0.2;
  s.FARFIELDDATA.Qy0 = -0.1;
  s.FARFIELDDATA.xref = 2500.0;
  s.FARFIELDDATA.yref = 6000.0;
  for (int r = 0; r < 4; ++r) {
    std::vector<complex> river;
    for (int k = 0; k <= 40; ++k) river.emplace_back(125.0 * k, 600.0 + 1200.0 * r + 200.0 * std::sin(k * 0.5 + r));
    m.string(kHead, river, false, 5);
  }
  m.string(kInhomogeneity, Polygon(m, {1500.0, 3800.0}, 700.0, 24), true, 5, 25.0);
  m.string(kInhomogeneity, Polygon(m, {1500.0, 3800.0}, 250.0, 12), true, 5, 2.0);
  const int outer = m.string(kAreaOuter, Polygon(m, {3500.0, 2500.0}, 400.0, 16), true, 5);
  const int inner = m.string(kAreaInner, Polygon(m, {3500.0, 2500.0}, 400.0, 16), true, 5);
  AreaSinkRecord& area = s.AREASINKDATA(++s.nareas);
  area.outerstring = outer;
  area.innerstring = inner;
  area.nbasis = area.nbasis2 = 4;
  area.rate = 0.001;
  for (int j = 1; j <= 4; ++j) {
    area.basisx[static_cast<std::size_t>(j)] = 3500.0 + m.uniform(-150.0, 150.0);
    area.basisy[static_cast<std::size_t>(j)] = 2500.0 + m.uniform(-150.0, 150.0);
    area.gamma[static_cast<std::size_t>(j)] = 1e-6 * m.uniform(-1.0, 1.0);
  }
  for (int c = 0; c < 12; ++c) m.circle(complex(600.0 + 300.0 * c, 4600.0 + 60.0 * (c % 3)), 40.0 + 5.0 * (c % 4), 6);
  for (int w = 0; w < 60; ++w) m.well(complex(m.uniform(0.0, 5000.0), m.uniform(0.0, 5000.0)), m.uniform(-50.0, 100.0));
  m.finish(n, 0.0, 5000.0, 0.0, 5000.0);
}

// A straight river along the x axis and a row of wells beyond its end on the same axis: the
// members lie on one line, and the wells' branch cuts run along the row.
void StraightRow(Model& m, int n) {
  Store& s = m.store();
  s.FARFIELDDATA.constant = 9000.0;
  s.FARFIELDDATA.Qx0 = 0.3;
  s.FARFIELDDATA.xref = 3000.0;
  s.FARFIELDDATA.yref = 8000.0;
  std::vector<complex> river;
  for (int k = 0; k <= 80; ++k) river.emplace_back(50.0 * k, 0.0);
  m.string(kHead, river, false, 2);
  for (int w = 0; w < 40; ++w) m.well(complex(4100.0 + 50.0 * w, 0.0), m.uniform(20.0, 100.0));
  m.finish(n, -1000.0, 7000.0, -2000.0, 2000.0);
}

struct Grids {
  GridData grouped, direct;
};

Grids BothGrids(Store& store) {
  Grids g;
  int status = -1;
  GridWithSums(store, status, GridSums::Direct);
  EXPECT_EQ(status, kSuccess);
  g.direct = store.GRIDDATA;
  GRID(store, status);
  EXPECT_EQ(status, kSuccess);
  g.grouped = store.GRIDDATA;
  return g;
}

bool SameBytes(const std::vector<double>& a, const std::vector<double>& b) {
  return a.size() == b.size() && std::memcmp(a.data(), b.data(), a.size() * sizeof(double)) == 0;
}

double Span(const std::vector<double>& v) {
  double lo = 1e300, hi = -1e300;
  for (const double x : v)
    if (x != blank) lo = std::min(lo, x), hi = std::max(hi, x);
  return hi > lo ? hi - lo : 0.0;
}

// Every quantity within 1e-9 of its range, blanks where the direct grid has them, the leakage
// exactly; and the grouped grid is not the direct one (the groups were taken).
void ExpectClose(const Grids& g) {
  struct Quantity {
    const char* name;
    std::vector<double> GridData::*values;
  };
  const Quantity quantities[] = {{"head", &GridData::head},
                                 {"stream function", &GridData::stream},
                                 {"Qx", &GridData::qx},
                                 {"Qy", &GridData::qy}};
  bool differs = false;
  for (const Quantity& q : quantities) {
    const std::vector<double>& direct = g.direct.*q.values;
    const std::vector<double>& grouped = g.grouped.*q.values;
    ASSERT_EQ(direct.size(), grouped.size());
    const double tolerance = 1e-9 * Span(direct);
    double worst = 0.0;
    int blanks = 0;
    for (std::size_t n = 0; n < direct.size(); ++n) {
      if ((direct[n] == blank) != (grouped[n] == blank)) ++blanks;
      if (direct[n] == blank || grouped[n] == blank) continue;
      worst = std::max(worst, std::abs(direct[n] - grouped[n]));
    }
    EXPECT_EQ(blanks, 0) << q.name;
    EXPECT_LE(worst, tolerance) << q.name << ": range " << Span(direct);
    differs = differs || !SameBytes(direct, grouped);
  }
  EXPECT_TRUE(SameBytes(g.direct.leakage, g.grouped.leakage));
  EXPECT_TRUE(differs) << "no node took a group";
}

class GridGroupsTest : public ::testing::Test {
 protected:
  void SetUp() override { Streams().console = &console_; }
  void TearDown() override {
    Streams().console = nullptr;
    Streams().progress.close();
    Streams().log.close();
    SetThreadCount(0);
  }
  ScratchFolder folder_;
  std::ostringstream console_;
};

TEST_F(GridGroupsTest, RegionalModelMatchesTheDirectSums) {
  Model m;
  Regional(m, 64);
  ExpectClose(BothGrids(m.store()));
}

TEST_F(GridGroupsTest, CircleLatticeMatchesTheDirectSums) {
  Model m;
  CircleLattice(m, 72);
  ExpectClose(BothGrids(m.store()));
}

TEST_F(GridGroupsTest, ContainmentsMatchTheDirectSums) {
  Model m;
  Containments(m, 64);
  ExpectClose(BothGrids(m.store()));
}

TEST_F(GridGroupsTest, MembersOnOneLineMatchTheDirectSums) {
  Model m;
  StraightRow(m, 64);
  ExpectClose(BothGrids(m.store()));
}

// The containment and everything else besides Omega and W, point by point.
TEST_F(GridGroupsTest, GroupedPointsFindTheDirectContainment) {
  Model m;
  Containments(m, 64);
  Store& s = m.store();
  NestingData nesting;
  FGTables fg;
  INIT_OMEGAW(s, nesting, fg);
  FarGroups groups;
  BuildFarGroups(s, 1e-6, 1e-9, groups);
  ASSERT_FALSE(groups.empty());
  std::vector<int> terms;
  int far = 0;
  const complex points[] = {{1500.0, 3800.0}, {1500.0, 3300.0}, {3500.0, 2500.0}, {3600.0, 2450.0},
                            {600.0, 4600.0},  {1200.0, 4620.0}, {300.0, 300.0},   {4800.0, 4900.0}};
  std::vector<complex> all(std::begin(points), std::end(points));
  for (int k = 0; k < 400; ++k) all.emplace_back(m.uniform(0.0, 5000.0), m.uniform(0.0, 5000.0));
  for (int i = 1; i <= s.nwells; ++i) all.emplace_back(s.WELLDATA(i).xw + 0.1, s.WELLDATA(i).yw);
  for (const complex z : all) {
    PointEval direct, grouped;
    EVALMASK mask;
    SumDirectly(s, nesting, fg, z, mask, direct);
    if (!FarGroupTerms(groups, z, terms)) continue;
    ++far;
    SumWithFarGroups(s, nesting, fg, groups, z, terms, grouped);
    EXPECT_EQ(grouped.inhomogeneity, direct.inhomogeneity);
    EXPECT_EQ(grouped.circle, direct.circle);
    EXPECT_EQ(grouped.area, direct.area);
    EXPECT_EQ(grouped.inwell, direct.inwell);
    EXPECT_EQ(grouped.K, direct.K);
    EXPECT_EQ(grouped.rate, direct.rate);
    EXPECT_NEAR(grouped.omega.real(), direct.omega.real(), 1e-5);
    EXPECT_NEAR(grouped.omega.imag(), direct.omega.imag(), 1e-5);
    EXPECT_NEAR(grouped.W.real(), direct.W.real(), 1e-8);
    EXPECT_NEAR(grouped.W.imag(), direct.W.imag(), 1e-8);
  }
  EXPECT_GT(far, 300);
}

// Elements spread over the whole window form one group that no node is far from.
TEST_F(GridGroupsTest, GridWithNothingFarIsTheDirectSumByteForByte) {
  Model m;
  Store& s = m.store();
  s.FARFIELDDATA.constant = 9000.0;
  s.FARFIELDDATA.Qx0 = 0.2;
  m.well({0.0, 0.0}, 50.0);
  m.well({1000.0, 1000.0}, 30.0);
  m.well({480.0, 530.0}, -20.0);
  m.string(kHead, {{100.0, 900.0}, {300.0, 870.0}, {500.0, 910.0}, {700.0, 880.0}}, false, 2);
  m.finish(60, 0.0, 1000.0, 0.0, 1000.0);
  const Grids g = BothGrids(s);
  for (auto values : {&GridData::head, &GridData::stream, &GridData::qx, &GridData::qy, &GridData::leakage})
    EXPECT_TRUE(SameBytes(g.direct.*values, g.grouped.*values));
  EXPECT_EQ(std::memcmp(g.direct.GRIDSTATS.data(), g.grouped.GRIDSTATS.data(), sizeof(double) * g.direct.GRIDSTATS.size()), 0);
}

// Every thread count gives the grid of one thread.
TEST_F(GridGroupsTest, ThreadCountsGiveTheSameGroupedGrid) {
  Model m;
  Regional(m, 64);
  Store& s = m.store();
  std::vector<GridData> grids;
  for (const int threads : {1, 3, 8}) {
    SetThreadCount(threads);
    int status = -1;
    GRID(s, status);
    ASSERT_EQ(status, kSuccess);
    grids.push_back(s.GRIDDATA);
  }
  for (std::size_t k = 1; k < grids.size(); ++k)
    for (auto values : {&GridData::head, &GridData::stream, &GridData::qx, &GridData::qy})
      EXPECT_TRUE(SameBytes(grids[0].*values, grids[k].*values));
}

}  // namespace
