// Random models for the superblock tests: strings of every member type, closed inhomogeneities,
// circles, wells, an area sink and ellipses over a square of 1000 by 1000, with random
// coefficients, prepared for point evaluation.
#pragma once

#include <random>
#include <vector>

#include "base/store.h"
#include "elements/line.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "elements/superblocks.h"
#include "modelfixture.h"

namespace superfixture {

using tovel::complex;
using tovel::Store;

// Superblock settings as the SUPERBLOCKS keyword leaves them.
inline void Settings(Store& s, int level, int order, double factor, bool implicit) {
  tovel::SolverSettings& set = s.SOLVERSETTINGS;
  set.superblocks = true;
  set.nestlevel = level;
  set.superorder = order;
  set.oversampling = factor;
  set.implicit = implicit;
  s.SUPERBLOCKDATA.nblocks = tovel::BlockCount(level);
}

// The settings, then the tree built and every block fitted (INIT_SUPERBLOCKS): its status.
inline int Build(Store& s, int level, int order = 20, double factor = 1.5, bool implicit = true) {
  Settings(s, level, order, factor, implicit);
  int status = 0;
  tovel::INIT_SUPERBLOCKS(s, status);
  return status;
}

struct Counts {
  int lines = 1000;
  int circles = 1000;
};

// About counts.lines line elements in open strings of the member types and closed
// inhomogeneities, counts.circles circles of radius 0.5..4 (orders 2, 10 and 20), three
// wells, an area sink, an elliptical inhomogeneity and a lake.
inline void RandomModel(Store& s, std::mt19937_64& rng, Counts counts = {}) {
  modelfixture::Builder b{s};
  std::uniform_real_distribution<double> u(0.0, 1.0);
  s.FARFIELDDATA.xref = 1200.0;
  s.FARFIELDDATA.yref = 500.0;
  s.FARFIELDDATA.Qx0 = 0.01;
  s.FARFIELDDATA.Qy0 = -0.02;
  const int types[] = {tovel::kHead,  tovel::kQNormal, tovel::kQTangential,     tovel::kExtraction, tovel::kLeakyWall,
                       tovel::kDrain, tovel::kRiver,   tovel::kNormalDischarge, tovel::kHWell,      tovel::kJumpQt};
  const int orders[] = {2, 5, 10};
  int k = 0;
  while (s.nlines < counts.lines) {
    if (k % 5 == 4) {
      // A closed inhomogeneity: a small quadrilateral.
      const complex c(50.0 + 900.0 * u(rng), 50.0 + 900.0 * u(rng));
      const double r = 5.0 + 20.0 * u(rng);
      std::vector<complex> v;
      for (int j = 0; j < 4; ++j) v.push_back(c + r * std::polar(1.0, 1.5707963267948966 * j + 0.3 * u(rng)));
      b.string(tovel::kInhomogeneity, v, true, 1.0 + 5.0 * u(rng), orders[k % 3]);
    } else {
      std::vector<complex> v{complex(1000.0 * u(rng), 1000.0 * u(rng))};
      const int n = 2 + static_cast<int>(12 * u(rng));
      for (int j = 0; j < n; ++j) v.push_back(v.back() + std::polar(3.0 + 25.0 * u(rng), 6.283185307179586 * u(rng)));
      b.string(types[k % 10], v, false, 2.0, orders[k % 3]);
    }
    ++k;
  }
  const int corders[] = {2, 10, 20};
  for (int i = 0; i < counts.circles; ++i)
    b.circle(complex(1000.0 * u(rng), 1000.0 * u(rng)), 0.5 + 3.5 * u(rng), 0.5 + u(rng), corders[i % 3]);
  b.well({300.0, 310.0}, 50.0, 0.3);
  b.well({720.0, 640.0}, -20.0, 0.2);
  b.well({505.0, 120.0}, 10.0, 0.1);
  b.areasink(modelfixture::Box({600.0, 200.0}, 60.0, 40.0), {{610.0, 210.0}, {640.0, 230.0}});
  b.ellipse({150.0, 800.0}, 20.0, 10.0, 25.0, tovel::kEllipseInhomogeneity, 3.0, 10);
  b.ellipse({850.0, 150.0}, 15.0, 8.0, -40.0, tovel::kEllipseLake, 0.0, 10);
  tovel::INIT_OMEGAW(s);
  modelfixture::FillCoefficients(s, rng, modelfixture::Exact, false);
  for (int i = 1; i <= s.ncircles; ++i) s.CIRCLEDATA(i).B = s.CIRCLEDATA(i).A;
}

// A potential-only request with every family on: the one that goes through the superblocks.
inline tovel::EVALMASK PotentialOnly() {
  tovel::EVALMASK mask;
  tovel::ALLACTIVE(mask);
  mask.wantW = 0;
  return mask;
}

}  // namespace superfixture
