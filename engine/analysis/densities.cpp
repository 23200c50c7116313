// One-point statistics of the lattice: the field summary, the head variance in rings about
// the window centre (headvar.dat) and the densities of K, Vx and Vy.
#include "analysis/densities.h"

#include <cmath>
#include <vector>

#include "analysis/histgram.h"
#include "analysis/statfiles.h"
#include "base/index.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

constexpr int kRings = 100;

std::string E155(double v) { return fio::E(v, 15, 5); }

}  // namespace

FieldSummary SummariseField(const FieldLattice& f) {
  FieldSummary s;
  const int n = f.nodes();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const std::size_t k = f.at(i, j);
      const double K = f.K[k];
      s.K.add(K);
      s.lnK.add(std::log(K));
      s.Vx.add(f.Vx[k]);
      s.Vy.add(f.Vy[k]);
      s.h.add(f.h(i, j));
    }
  return s;
}

void WriteHeadVariance(const FieldLattice& f) {
  const double xc = (f.x1 + f.x2) * 0.5, yc = (f.y1 + f.y2) * 0.5;
  const double R = std::sqrt((f.x2 - xc) * (f.x2 - xc) + (f.y2 - yc) * (f.y2 - yc));
  const auto rin = [R](int m) { return (m - 1) * R / kRings; };
  const auto rout = [R](int m) { return m * R / kRings; };
  // Ring m holds the nodes with rin^2 <= d^2 < rout^2. One pass over the nodes finds each
  // node's ring from its distance and settles it by those comparisons.
  std::vector<double> sum(kRings + 1, 0.0);
  std::vector<long long> count(kRings + 1, 0);
  const int n = f.nodes();
  for (int i = 1; i <= n; ++i)
    for (int j = 1; j <= n; ++j) {
      const double dx = f.x(i) - xc, dy = f.y(j) - yc;
      const double d2 = dx * dx + dy * dy;
      const double guess = R > 0.0 ? std::floor(std::sqrt(d2) / (R / kRings)) + 1.0 : 1.0;
      int m = guess < 1.0 ? 1 : guess > kRings + 1 ? kRings + 1 : static_cast<int>(guess);
      while (m > 1 && d2 < rin(m) * rin(m)) --m;
      while (m <= kRings && !(d2 < rout(m) * rout(m))) ++m;
      if (m > kRings || d2 < rin(m) * rin(m)) continue;
      const double h = f.h(i, j);
      sum[At(m)] += h * h;
      ++count[At(m)];
    }
  fio::TextWriter file;
  file.open("headvar.dat");
  for (int m = 1; m <= kRings; ++m) {
    const double a = rin(m) * rin(m), b = rout(m) * rout(m);
    // A ring without nodes (the outer rings of a coarse lattice) has no spread: 0, not 0/0.
    const long long c = count[At(m)];
    const double variance = c > 0 ? sum[At(m)] / static_cast<double>(c) : 0.0;
    file.write(E155((std::sqrt(a) + std::sqrt(b)) * 0.5) + E155(variance));
  }
}

void WriteDensityFiles(const FieldLattice& f, const FieldSummary& summary, int M) {
  struct Quantity {
    const char* file;
    const std::vector<float>* values;
    const Moments* moments;
  };
  const Quantity quantities[3] = {{"pdfhc.dat", &f.K, &summary.K}, {"pdfvx.dat", &f.Vx, &summary.Vx},
                                  {"pdfvy.dat", &f.Vy, &summary.Vy}};
  const double counted = static_cast<double>(f.N) * f.N;
  std::vector<long long> count(At(M) + 1);
  for (const Quantity& q : quantities) {
    const double lo = q.moments->lo, w = (q.moments->hi - lo) / M;
    std::fill(count.begin(), count.end(), 0);
    // The last column and the last row are not counted.
    for (int i = 1; i <= f.N; ++i)
      for (int j = 1; j <= f.N; ++j)
        ++count[At(ClassOf((*q.values)[f.at(i, j)], lo, w, M))];
    fio::TextWriter file;
    file.open(q.file);
    for (int c = 1; c <= M; ++c)
      file.write(fio::Record() << (c - 0.5) * w + lo
                               << ClassDensity(static_cast<double>(count[At(c)]) / counted, w));
  }
}

}  // namespace tovel
