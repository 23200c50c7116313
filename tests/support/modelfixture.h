// Small models for the tests, written straight into the store as the input would leave them:
// strings cut from vertex lists, wells, circles, ellipses and area sinks with their entries in
// the element list, and coefficients for every family.
#pragma once

#include <cmath>
#include <complex>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "base/store.h"
#include "elements/ellipsecoords.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/nesting.h"

namespace modelfixture {

using tovel::complex;
using tovel::Store;

// The corners of an axis-parallel rectangle, counter-clockwise from the lower left (or
// clockwise).
inline std::vector<complex> Box(complex lowerLeft, double width, double height, bool ccw = true) {
  const double x = lowerLeft.real(), y = lowerLeft.imag();
  std::vector<complex> v{{x, y}, {x + width, y}, {x + width, y + height}, {x, y + height}};
  if (!ccw) v = {v[0], v[3], v[2], v[1]};
  return v;
}
inline std::vector<complex> Square(complex lowerLeft, double side, bool ccw = true) {
  return Box(lowerLeft, side, side, ccw);
}

struct Builder {
  Store& s;

  int line(complex a, complex b, int order) {
    const int n = ++s.nlines;
    tovel::LineRecord& l = s.LINEDATA(n);
    l.x1 = a.real();
    l.y1 = a.imag();
    l.x2 = b.real();
    l.y2 = b.imag();
    l.order = order;
    return n;
  }

  // A string over the vertices; a closed one also runs from the last vertex to the first.
  int string(int type, const std::vector<complex>& v, bool closed, double K = 0.0, int order = 2, bool listed = true) {
    const int i = ++s.nstrings;
    tovel::StringRecord& r = s.STRINGDATA(i);
    r.type = type;
    r.conductivity = K;
    r.label = "String " + std::to_string(i);
    const int n = static_cast<int>(v.size()) - (closed ? 0 : 1);
    for (int k = 0; k < n; ++k) r.line(k + 1) = line(v[static_cast<std::size_t>(k)], v[static_cast<std::size_t>((k + 1) % v.size())], order);
    r.nlines = n;
    r.listpos = listed ? s.OUTPUTCONTROL.append(type, i) : -1;
    return i;
  }

  int well(complex z, double q, double rw) {
    const int i = ++s.nwells;
    tovel::WellRecord& w = s.WELLDATA(i);
    w.xw = z.real();
    w.yw = z.imag();
    w.q = q;
    w.rw = rw;
    w.label = "Well " + std::to_string(i);
    w.listpos = s.OUTPUTCONTROL.append(tovel::kElemWell, i);
    return i;
  }

  int circle(complex z, double r, double K, int order) {
    const int i = ++s.ncircles;
    tovel::CircleRecord& c = s.CIRCLEDATA(i);
    c.xc = z.real();
    c.yc = z.imag();
    c.rc = r;
    c.kc = K;
    c.order = order;
    c.label = "Circle " + std::to_string(i);
    c.listpos = s.OUTPUTCONTROL.append(tovel::kElemCircle, i);
    return i;
  }

  int ellipse(complex z, double a, double b, double angle, int subtype, double K, int order) {
    const int i = ++s.nellipses;
    tovel::EllipseRecord& e = s.ELLIPSEDATA(i);
    e.xe = z.real();
    e.ye = z.imag();
    e.ae = a;
    e.be = b;
    e.angle = angle;
    e.subtype = subtype;
    e.ke = K;
    e.order = order;
    e.fe = std::sqrt(a * a - b * b);
    double psi = 0.0;
    tovel::GETPSIANDETA(e.fe, psi, e.eta0, a, 0.0);
    e.label = "Ellipse " + std::to_string(i);
    e.listpos = s.OUTPUTCONTROL.append(tovel::kElemEllipseBase + subtype, i);
    return i;
  }

  // An area sink over the polygon with its basis points; a reservoir adds a drain string.
  int areasink(const std::vector<complex>& v, const std::vector<complex>& basis, bool reservoir = false) {
    const int outer = string(tovel::kAreaOuter, v, true, -1.0, 5, false);
    const int inner = string(tovel::kAreaInner, v, true, -1.0, 5, false);
    if (reservoir) string(tovel::kDrain, v, true, 1e300, 2, false);
    const int i = ++s.nareas;
    tovel::AreaSinkRecord& a = s.AREASINKDATA(i);
    a.outerstring = outer;
    a.innerstring = inner;
    a.nbasis = a.nbasis2 = static_cast<int>(basis.size());
    complex centre;
    for (const complex p : v) centre += p / static_cast<double>(v.size());
    a.x0 = centre.real();
    a.y0 = centre.imag();
    for (std::size_t j = 0; j < basis.size(); ++j) {
      a.basisx[j + 1] = a.basisx[j + 101] = basis[j].real();
      a.basisy[j + 1] = a.basisy[j + 101] = basis[j].imag();
    }
    a.listpos = s.OUTPUTCONTROL.append(tovel::kElemAreaSink, i);
    return i;
  }
};

using Snap = std::function<double(double)>;
inline double Exact(double v) { return v; }

// Coefficients for every element: random values passed through snap (which rounds them to
// what a file holds), far fields from GETFAR (then snapped too when snapFar), the outside
// series of elliptical inhomogeneities from their inside series as the solve relates them,
// the reference coordinate of lakes and reservoirs.
inline void FillCoefficients(Store& s, std::mt19937_64& rng, const Snap& snap, bool snapFar) {
  std::uniform_real_distribution<double> u(-1.0, 1.0);
  auto r = [&](double scale) { return snap(scale * u(rng)); };
  s.FARFIELDDATA.constant = snap(7.25 + u(rng));
  tovel::SETLINEKINDS(s);
  tovel::FGTables fg;
  tovel::F_AND_G(fg);
  for (int l = 1; l <= s.nlines; ++l) {
    tovel::LineRecord& line = s.LINEDATA(l);
    for (int k = 0; k <= line.order; ++k) line.coef[static_cast<std::size_t>(k)] = r(std::pow(0.6, k));
    line.newcoef = line.coef;
    line.nfar = 0;
    tovel::GETFAR(line, fg, s.FARFIELDDATA, tovel::FARMOMENTS(), s.SOLVERSETTINGS);
    if (snapFar)
      for (auto& b : line.far) b = complex(snap(b.real()), 0.0);
    line.newnfar = line.nfar;
    line.newfar = line.far;
  }
  for (int i = 1; i <= s.ncircles; ++i) {
    tovel::CircleRecord& c = s.CIRCLEDATA(i);
    for (int k = 0; k <= c.order; ++k) c.A[static_cast<std::size_t>(k)] = complex(r(std::pow(0.8, k)), r(std::pow(0.8, k)));
  }
  for (int i = 1; i <= s.nellipses; ++i) {
    tovel::EllipseRecord& e = s.ELLIPSEDATA(i);
    for (int k = 0; k <= e.order; ++k) {
      const auto kk = static_cast<std::size_t>(k);
      e.inside[kk] = complex(r(std::pow(0.8, k)), r(std::pow(0.8, k)));
      e.outside[kk] = complex(r(std::pow(0.8, k)), r(std::pow(0.8, k)));
    }
    if (e.subtype == tovel::kEllipseInhomogeneity) {
      for (int k = 1; k <= e.order; ++k) {
        const auto kk = static_cast<std::size_t>(k);
        const double x = 2.0 * k * e.eta0;
        const double E = std::exp(x);
        e.inside[kk] = x >= 500.0 ? complex(0.0, 0.0) : e.inside[kk];
        e.outside[kk] = x >= 500.0 ? complex(0.0, 0.0)
                                   : complex(e.inside[kk].real() * (1.0 - E), -e.inside[kk].imag() * (1.0 + E));
      }
    } else {
      e.outside[0] = complex(e.outside[0].real(), 0.0);
      e.etar = tovel::ELLIPSEREFERENCEETA(e, s.FARFIELDDATA);
    }
  }
  for (int i = 1; i <= s.nareas; ++i) {
    tovel::AreaSinkRecord& a = s.AREASINKDATA(i);
    a.rate = r(0.01);
    for (int j = 1; j <= a.nbasis; ++j) a.gamma[static_cast<std::size_t>(j)] = r(0.001);
  }
}

// The coefficients a solution file carries, cleared (the reference point too when withReference).
inline void ClearCoefficients(Store& s, bool withReference) {
  s.FARFIELDDATA.constant = 0.0;
  if (withReference) s.FARFIELDDATA.xref = s.FARFIELDDATA.yref = 0.0;
  for (int l = 1; l <= s.nlines; ++l) {
    tovel::LineRecord& line = s.LINEDATA(l);
    line.coef.fill(0.0);
    line.newcoef.fill(0.0);
    line.far.fill(complex(0.0, 0.0));
    line.newfar.fill(complex(0.0, 0.0));
    line.nfar = line.newnfar = 0;
  }
  for (int i = 1; i <= s.ncircles; ++i) s.CIRCLEDATA(i).A.fill(complex(0.0, 0.0));
  for (int i = 1; i <= s.nellipses; ++i) {
    s.ELLIPSEDATA(i).inside.fill(complex(0.0, 0.0));
    s.ELLIPSEDATA(i).outside.fill(complex(0.0, 0.0));
    s.ELLIPSEDATA(i).etar = 0.0;
  }
}

// A model with an element of every kind: constant, uniform flow and reference point, two
// wells, one string of each open type, two nested inhomogeneities, an area sink, a
// reservoir, two nested circles (one of order 100) and three ellipses (an inhomogeneity of
// order 100, a lake and a reservoir).
inline void EveryKind(Store& s) {
  Builder b{s};
  s.FARFIELDDATA.xref = 60.0;
  s.FARFIELDDATA.yref = 55.0;
  s.FARFIELDDATA.Qx0 = 0.3;
  s.FARFIELDDATA.Qy0 = -0.2;
  s.AQUIFERDATA.conductivity = 5.0;
  s.AQUIFERDATA.thickness = 20.0;
  b.well({10.0, 12.0}, 100.0, 0.2);
  b.well({-14.0, 3.0}, -40.0, 0.1);
  b.string(tovel::kHead, {{-30.0, -20.0}, {-20.0, -25.0}, {-10.0, -22.0}}, false, 0.0, 5);
  b.string(tovel::kQNormal, {{30.0, -20.0}, {35.0, -10.0}}, false, 0.0, 2);
  b.string(tovel::kQTangential, {{30.0, 20.0}, {36.0, 22.0}}, false, 0.0, 2);
  b.string(tovel::kExtraction, {{-5.0, 30.0}, {5.0, 31.0}}, false, 0.0, 2);
  b.string(tovel::kLeakyWall, {{-25.0, 10.0}, {-25.0, 20.0}}, false, 1.0, 10);
  b.string(tovel::kDrain, {{20.0, -30.0}, {25.0, -28.0}}, false, 1.0, 2);
  b.string(tovel::kRiver, {{-40.0, 0.0}, {-38.0, 10.0}, {-36.0, 20.0}}, false, 1.0, 5);
  b.string(tovel::kJumpQt, {{40.0, 0.0}, {42.0, 5.0}}, false, 0.0, 2);
  b.string(tovel::kNormalDischarge, {{0.0, -40.0}, {8.0, -40.0}}, false, 0.0, 2);
  b.string(tovel::kHWell, {{-8.0, 15.0}, {-2.0, 16.0}}, false, 1e99, 2);
  b.string(tovel::kInhomogeneity, Square({0.0, 0.0}, 20.0), true, 2.0, 10);   // outer
  b.string(tovel::kInhomogeneity, Square({5.0, 5.0}, 6.0), true, 8.0, 30);    // inner
  b.areasink(Box({-30.0, -12.0}, 12.0, 8.0), {{-27.0, -10.0}, {-22.0, -6.0}});
  b.areasink(Square({50.0, -10.0}, 6.0), {{0.0, 0.0}}, true);
  b.circle({40.0, 40.0}, 8.0, 3.0, 10);
  b.circle({42.0, 41.0}, 2.0, 0.5, 100);
  b.ellipse({-30.0, 40.0}, 8.0, 4.0, 30.0, tovel::kEllipseInhomogeneity, 0.7, 100);
  b.ellipse({-10.0, 50.0}, 5.0, 3.0, -20.0, tovel::kEllipseLake, 0.0, 10);
  b.ellipse({15.0, 50.0}, 4.0, 2.5, 70.0, tovel::kEllipseReservoir, 0.0, 10);
}

// Random points over the model area of EveryKind.
inline std::vector<complex> Points(int n, std::mt19937_64& rng) {
  std::uniform_real_distribution<double> x(-50.0, 65.0), y(-45.0, 60.0);
  std::vector<complex> p;
  for (int i = 0; i < n; ++i) p.emplace_back(x(rng), y(rng));
  return p;
}

}  // namespace modelfixture
