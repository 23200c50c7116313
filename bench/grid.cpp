// Grid evaluation: seconds for GRID on a grid of 501 x 501 nodes (the largest grid of the
// large preset) for two models with given coefficients:
//  - a river valley: a meandering head-specified river of 40 line elements, a drain, a lake
//    boundary, two nested inhomogeneities, an area sink, 12 wells and uniform flow;
//  - 10,000 random non-overlapping circular inhomogeneities, with series of order 2 and 10.
// An optional argument gives the number of intervals per side (default 500).
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <ostream>
#include <random>
#include <streambuf>
#include <vector>

#include "base/constants.h"
#include "base/runio.h"
#include "base/store.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/nesting.h"
#include "output/grid.h"

namespace {

using namespace tovel;

// Each model is built by a function that fills an empty store, and Time then runs GRID on it and
// prints the cost per node. The builders write the records directly, without the input reader, so
// they must also set up what GRID needs, such as the lines' far fields and the window. All random
// numbers come from this one generator with a fixed seed. Its state carries over from model to
// model, so adding, removing or reordering draws or models changes whatever is built afterwards.
std::mt19937_64 g_rng(7);
double Uniform() { return std::uniform_real_distribution<double>(-1.0, 1.0)(g_rng); }

// A string through the vertices (closed: back to the first), coefficients decaying with order.
void AddString(Store& s, int type, const std::vector<complex>& v, bool closed, int order, double K = 0.0) {
  // Strings and lines are numbered from 1, so the raised count is also the new record's number.
  const int i = ++s.nstrings;
  StringRecord& r = s.STRINGDATA(i);
  r.type = type;
  r.conductivity = K;
  // An open string has one line fewer than vertices: the river's 41 points give 40 lines. A closed
  // one has as many: 16 points give 16.
  const int n = static_cast<int>(v.size()) - (closed ? 0 : 1);
  for (int k = 0; k < n; ++k) {
    const int l = ++s.nlines;
    LineRecord& line = s.LINEDATA(l);
    // The remainder matters for closed strings only: with 16 vertices, the last line (k = 15) ends
    // at 16 % 16 = 0, the first vertex.
    const complex a = v[static_cast<std::size_t>(k)], b = v[static_cast<std::size_t>(k + 1) % v.size()];
    line.x1 = a.real();
    line.y1 = a.imag();
    line.x2 = b.real();
    line.y2 = b.imag();
    line.order = order;
    for (int j = 0; j <= order; ++j) line.coef[static_cast<std::size_t>(j)] = Uniform() * std::pow(0.6, j);
    r.line(k + 1) = l;
  }
  r.nlines = n;
}

// Only the radius is jittered, by up to a tenth (300 gives 270 to 330). The angles stay evenly
// spaced, so the outline cannot cross itself.
std::vector<complex> Polygon(complex centre, double radius, int n) {
  std::vector<complex> v;
  for (int k = 0; k < n; ++k) v.push_back(centre + std::polar(radius * (1.0 + 0.1 * Uniform()), 2.0 * pi * k / n));
  return v;
}

// Covers the lines present at the time of the call, so it has to follow the last AddString.
void FarFields(Store& s) {
  SETLINEKINDS(s);
  FGTables fg;
  F_AND_G(fg);
  for (int l = 1; l <= s.nlines; ++l) GETFAR(s.LINEDATA(l), fg, s.FARFIELDDATA, FARMOMENTS(), s.SOLVERSETTINGS);
}

// n counts intervals, so each side has n + 1 nodes.
void Window(Store& s, int n, double xmin, double xmax, double ymin, double ymax) {
  GridData& g = s.GRIDDATA;
  g.nx = g.ny = n;
  g.xmin = xmin;
  g.xmax = xmax;
  g.ymin = ymin;
  g.ymax = ymax;
}

// The outlines are placed clear of one another: the river stays between y = 2100 and 2900, the
// larger inhomogeneity above 3030 and the area sink below 1940. Moving or enlarging one means
// checking its neighbours.
void RiverValley(Store& s, int n) {
  s.AQUIFERDATA.conductivity = 10.0;
  s.AQUIFERDATA.thickness = 20.0;
  s.FARFIELDDATA.constant = 3000.0;
  s.FARFIELDDATA.Qx0 = 0.2;
  s.FARFIELDDATA.Qy0 = 0.05;
  s.FARFIELDDATA.xref = 2500.0;
  s.FARFIELDDATA.yref = 2500.0;
  std::vector<complex> river;
  for (int k = 0; k <= 40; ++k) river.emplace_back(125.0 * k, 2500.0 + 400.0 * std::sin(k * 0.5));
  AddString(s, kHead, river, false, 5);
  std::vector<complex> drain;
  for (int k = 0; k <= 10; ++k) drain.emplace_back(500.0 + 300.0 * k, 800.0 + 50.0 * std::cos(k * 1.0));
  AddString(s, kDrain, drain, false, 5);
  AddString(s, kHead, Polygon({3800.0, 3900.0}, 300.0, 16), true, 5);
  AddString(s, kInhomogeneity, Polygon({1500.0, 3800.0}, 700.0, 12), true, 10, 25.0);
  // The inner outline reaches at most 275 from the shared centre, while the outer one stays more
  // than 600 away, so the nesting holds for every draw.
  AddString(s, kInhomogeneity, Polygon({1500.0, 3800.0}, 250.0, 8), true, 10, 2.0);
  AddString(s, kAreaOuter, Polygon({3500.0, 1500.0}, 400.0, 10), true, 5, -1.0);
  AddString(s, kAreaInner, Polygon({3500.0, 1500.0}, 400.0, 10), true, 5, -1.0);
  AreaSinkRecord& area = s.AREASINKDATA(++s.nareas);
  // These numbers rely on the outer and inner strings being the last two added, in that order;
  // here they are 6 and 7.
  area.outerstring = s.nstrings - 1;
  area.innerstring = s.nstrings;
  area.nbasis = area.nbasis2 = 4;
  area.rate = 0.001;
  for (int j = 1; j <= 4; ++j) {
    area.basisx[static_cast<std::size_t>(j)] = 3500.0 + 150.0 * Uniform();
    area.basisy[static_cast<std::size_t>(j)] = 1500.0 + 150.0 * Uniform();
    area.gamma[static_cast<std::size_t>(j)] = 1e-6 * Uniform();
  }
  for (int w = 0; w < 12; ++w) {
    WellRecord& well = s.WELLDATA(++s.nwells);
    well.xw = 2500.0 + 2000.0 * Uniform();
    well.yw = 2500.0 + 2000.0 * Uniform();
    well.q = 500.0 * Uniform();
    well.rw = 0.2;
  }
  FarFields(s);
  Window(s, n, 0.0, 5000.0, 0.0, 5000.0);
}

// Circles on a jittered lattice of 100 x 100 cells of 10: radius 1..4, each inside its cell.
void Circles(Store& s, int n, int order) {
  s.AQUIFERDATA.conductivity = 10.0;
  s.AQUIFERDATA.thickness = 20.0;
  s.FARFIELDDATA.constant = 5000.0;
  s.FARFIELDDATA.Qx0 = 1.0;
  for (int row = 0; row < 100; ++row) {
    for (int col = 0; col < 100; ++col) {
      CircleRecord& c = s.CIRCLEDATA(++s.ncircles);
      c.rc = 2.5 + 1.5 * Uniform();
      // The room left for shifting the centre shrinks as the circle grows. With radius 3 it is
      // 1.99, so in the first cell the centre lies between 3.01 and 6.99 and the edge between 0.01
      // and 9.99. Neighbouring circles therefore never touch.
      const double room = 5.0 - c.rc - 0.01;
      c.xc = 10.0 * col + 5.0 + room * Uniform();
      c.yc = 10.0 * row + 5.0 + room * Uniform();
      // The factor runs from 1/e to e, giving about 3.7 to 27 around the aquifer's 10.
      c.kc = 10.0 * std::exp(Uniform());
      c.order = order;
      for (int k = 0; k <= order; ++k) c.A[static_cast<std::size_t>(k)] = complex(Uniform(), Uniform()) * std::pow(0.5, k);
    }
  }
  Window(s, n, 0.0, 1000.0, 0.0, 1000.0);
}

class NullBuffer : public std::streambuf {
 protected:
  // With no buffer set, each character arrives here; returning it reports success, so the stream
  // stays usable while the text is dropped.
  int overflow(int c) override { return c; }
};

template <class Build>
void Time(const char* name, Build build) {
  auto s = std::make_unique<Store>();
  build(*s);
  // The clock starts after the model is built, so only GRID is measured.
  const auto start = std::chrono::steady_clock::now();
  int status = 0;
  GRID(*s, status);
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  const GridData& g = s->GRIDDATA;
  std::printf("%-40s %4d x %4d nodes  %8.2f s  (%.2f us per node; head %.4g .. %.4g)\n", name, g.nx + 1, g.ny + 1,
              seconds, 1e6 * seconds / static_cast<double>(g.nodes()), g.GRIDSTATS[1], g.GRIDSTATS[2]);
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const int n = argc > 1 ? std::atoi(argv[1]) : 500;
  // Text that is not a number becomes 0 in atoi and is turned away here too.
  if (n < 1 || n > maxdiv) {
    std::fprintf(stderr, "intervals per side: 1 .. %d\n", maxdiv);
    return 2;
  }
  NullBuffer nothing;
  std::ostream quiet(&nothing);
  Streams().console = &quiet;  // GRID's percentages
  Time("river valley", [n](Store& s) { RiverValley(s, n); });
  Time("10,000 circles of order 2", [n](Store& s) { Circles(s, n, 2); });
  Time("10,000 circles of order 10", [n](Store& s) { Circles(s, n, 10); });
  // The stream and its buffer are locals of main, so the shared pointer must not outlast them.
  Streams().console = nullptr;
  return 0;
}
