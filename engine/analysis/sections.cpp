// Section statistics of the field: K, Vx and Vy sampled along S+1 straight sections normal
// to each axis, with a covariance block and a density block per section and quantity.
#include "analysis/sections.h"

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "analysis/histgram.h"
#include "analysis/lagsums.h"
#include "analysis/parallel.h"
#include "analysis/statfiles.h"
#include "base/index.h"
#include "base/runio.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

constexpr int kPointsPerTask = 64;

// The three quantities of a section, in single precision, points m = 1..T+1 at index m-1.
struct Section {
  std::array<std::vector<float>, 3> values;  // K, Vx, Vy
};

// Samples T+1 evenly spaced points from (xa, ya) to (xb, yb), both ends included, so T must be at
// least 1. Each task writes only its own slots of the presized vectors, which needs no lock and
// gives the same result for any thread count.
Section SampleSection(const FieldSampler& sampler, int T, double xa, double ya, double xb, double yb, int threads) {
  Section s;
  for (auto& v : s.values) v.assign(At(T) + 1, 0.0f);
  // T+1 points divided by the block size, rounded up: T = 128 gives 192 / 64 = 3 tasks, the last
  // holding point 129 alone.
  const int tasks = (T + kPointsPerTask) / kPointsPerTask;
  // With fewer than two full blocks the section is sampled in the calling thread.
  ParallelFor(tasks, T + 1 < 2 * kPointsPerTask ? 1 : threads, [&](int task) {
    const int first = task * kPointsPerTask + 1, last = std::min(T + 1, first + kPointsPerTask - 1);
    for (int m = first; m <= last; ++m) {
      const PointSample p = sampler.sample(xa + (m - 1) * (xb - xa) / T, ya + (m - 1) * (yb - ya) / T);
      const std::size_t k = At(m - 1);
      s.values[0][k] = p.K;
      s.values[1][k] = p.Vx;
      s.values[2][k] = p.Vy;
    }
  });
  return s;
}

}  // namespace

// For each section the extremes and moments are formed first, because the covariance block needs
// the variance and the density block needs lo and hi. The settings S, T and M are divisors here
// and must be positive.
void WriteSectionFiles(const FieldSampler& sampler, const HistogramSettings& set, double L, int threads) {
  // Created in this order; [orientation][quantity].
  const char* covarNames[2][3] = {{"covarsxhcy.dat", "covarsxvxy.dat", "covarsxvyy.dat"},
                                  {"covarsyhcx.dat", "covarsyvxx.dat", "covarsyvyx.dat"}};
  const char* pdfNames[2][3] = {{"pdfsxhc.dat", "pdfsxvx.dat", "pdfsxvy.dat"}, {"pdfsyhc.dat", "pdfsyvx.dat", "pdfsyvy.dat"}};
  // The writers stay open over all sections, so the blocks of one orientation follow each other in
  // the same file.
  fio::TextWriter covar[2][3], pdf[2][3];
  for (int q = 0; q < 3; ++q)
    for (int o = 0; o < 2; ++o) covar[o][q].open(covarNames[o][q]);
  for (int o = 0; o < 2; ++o)
    for (int q = 0; q < 3; ++q) pdf[o][q].open(pdfNames[o][q]);

  const int T = set.T, M = set.M;
  // Slot 0 stays unused, as ClassOf numbers the classes from 1 to M.
  std::vector<long long> count(At(M) + 1);
  for (int o = 0; o < 2; ++o) {
    const bool normalToX = o == 0;
    // A section normal to x runs along y, so its point spacing comes from the y extent, and the
    // reverse for the other orientation.
    const double spacing = normalToX ? (set.sy2 - set.sy1) / T : (set.sx2 - set.sx1) / T;
    // Across the flow every lag is written, along it only the first tenth.
    const int lags = normalToX ? T : T / 10;
    for (int k = 1; k <= set.S + 1; ++k) {
      if (Streams().process == 0) ConsoleRecord(fio::Record() << (normalToX ? "col" : "row") << k);
      Section section;
      fio::Record position;
      if (normalToX) {
        const double xk = set.sx1 + (k - 1) * (set.sx2 - set.sx1) / set.S;
        section = SampleSection(sampler, T, xk, set.sy1, xk, set.sy2, threads);
        position << "section normal to x axis at x=" << fio::Real4(xk / L);
      } else {
        const double yk = set.sy1 + (k - 1) * (set.sy2 - set.sy1) / set.S;
        section = SampleSection(sampler, T, set.sx1, yk, set.sx2, yk, threads);
        position << "section normal to y axis at y=" << fio::Real4(yk / L);
      }
      for (fio::TextWriter* file : {&covar[o][0], &covar[o][1], &covar[o][2], &pdf[o][0], &pdf[o][1], &pdf[o][2]}) {
        file->write(fio::Record() << " ");
        file->write(position);
      }
      std::array<Moments, 3> summary;
      for (int q = 0; q < 3; ++q) {
        for (const float v : section.values[At(q)]) summary[At(q)].add(v);
        const Moments& s = summary[At(q)];
        covar[o][q].write(fio::Record() << s.lo << s.hi);
        covar[o][q].write(fio::Record() << s.mean() << s.variance());
        covar[o][q].write(fio::Record() << " ");
      }
      for (int q = 0; q < 3; ++q) {
        const std::vector<float>& v = section.values[At(q)];
        // The samples are widened to double before the squared differences are summed.
        const std::vector<double> values(v.begin(), v.end());
        const std::vector<double> sums = LagSums(values, values, T + 1, 1, lags, LagTerm::SquaredDifference, threads);
        const double variance = summary[At(q)].variance();
        for (int l = 0; l <= lags; ++l) {
          // Half the mean squared difference over the T+1-l pairs at lag l: with T = 100 and l =
          // 10 there are 91 pairs and the divisor is 182. The covariance written is the variance
          // minus this, so lag 0 gives the variance itself.
          const double gamma = l == 0 ? 0.0 : sums[At(l)] / (2.0 * (T + 1 - l));
          covar[o][q].write(fio::Record() << l * spacing / L << variance - gamma);
        }
      }
      for (int q = 0; q < 3; ++q) {
        const std::vector<float>& v = section.values[At(q)];
        const Moments& s = summary[At(q)];
        // When all values are equal w is 0: ClassOf then puts every point into class 1, and
        // ClassDensity gives 1 there and 0 elsewhere.
        const double w = (s.hi - s.lo) / M;
        std::fill(count.begin(), count.end(), 0);
        // The last point of the section is not counted.
        for (int m = 1; m <= T; ++m) ++count[At(ClassOf(v[At(m - 1)], s.lo, w, M))];
        // Dividing by T matches the T points counted, so the fractions add up to 1. With lo = 0, w
        // = 0.2 and 20 of 100 points in class 3, the record holds the midpoint 0.5 and the density
        // 0.2 / 0.2 = 1.
        for (int c = 1; c <= M; ++c)
          pdf[o][q].write(fio::Record() << (c - 0.5) * w + s.lo
                                        << ClassDensity(static_cast<double>(count[At(c)]) / T, w));
      }
    }
  }
}

}  // namespace tovel
