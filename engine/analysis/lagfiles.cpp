// The 18 lag files of the field statistics: covariances, cross-covariances and variograms of
// the lattice samples along the x and the y axis, some with their integrals over the lag.
#include "analysis/lagfiles.h"

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "analysis/histgram.h"
#include "analysis/lagsums.h"
#include "base/index.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

std::string E155(double v) { return fio::E(v, 15, 5); }

// A field derived from the samples, in double precision, laid out for the lag axis: rows one
// after the other (x lags) or columns one after the other (y lags).
using Node = std::function<double(int i, int j)>;

// Neighbours along the lag axis end up next to each other, so the lag sums can treat both axes
// alike. With n = 3, node (2, 1) lands at index 1 for x lags and at index 3 for y lags.
std::vector<double> Layout(const FieldLattice& f, bool yLag, const Node& value) {
  const int n = f.nodes();
  std::vector<double> out(At(n) * At(n));
  std::size_t k = 0;
  if (yLag) {
    for (int i = 1; i <= n; ++i)
      for (int j = 1; j <= n; ++j) out[k++] = value(i, j);
  } else {
    for (int j = 1; j <= n; ++j)
      for (int i = 1; i <= n; ++i) out[k++] = value(i, j);
  }
  return out;
}

// The trapezoid integral over the lag with the plain spacing: I(0) = 0, I(k) = I(k-1) +
// (F(k-1) + F(k))/2 * spacing.
std::vector<double> Integral(const std::vector<double>& F, double spacing) {
  // F = {1, 3, 5} with spacing 2 gives I = {0, 4, 12}. An empty F gives an empty result.
  std::vector<double> I(F.size(), 0.0);
  for (std::size_t k = 1; k < F.size(); ++k) I[k] = I[k - 1] + (F[k - 1] + F[k]) / 2.0 * spacing;
  return I;
}

// Keeps the derived fields as functions of a node and turns pairs of them into files: means lays
// the fields out and averages over the pairs of each lag, write prints the columns. Lattice and
// summary are held by reference and must outlive the object. Because l2_ and gySingle_ capture
// this, the object must not be copied or moved; the copied functions would still refer to the
// first one.
class LagFiles {
 public:
  LagFiles(const FieldLattice& f, const FieldSummary& s, int threads) : f_(f), s_(s), threads_(threads) {
    const double meanLnK = s.lnK.mean(), G = f.G;
    K_ = [&f, mean = s.K.mean()](int i, int j) { return static_cast<double>(f.K[f.at(i, j)]) - mean; };
    l_ = [&f, meanLnK](int i, int j) { return std::log(static_cast<double>(f.K[f.at(i, j)])) - meanLnK; };
    // The square keeps its own mean, which is the variance of ln K, so its product means are not
    // taken about zero.
    l2_ = [this](int i, int j) { return l_(i, j) * l_(i, j); };
    vx_ = [&f, mean = s.Vx.mean()](int i, int j) { return static_cast<double>(f.Vx[f.at(i, j)]) - mean; };
    vy_ = [&f, mean = s.Vy.mean()](int i, int j) { return static_cast<double>(f.Vy[f.at(i, j)]) - mean; };
    h_ = [&f](int i, int j) { return f.h(i, j); };
    // G is the mean head gradient along x, so it is taken off here and has no counterpart in gy_.
    gx_ = [&f, G](int i, int j) {
      const std::size_t k = f.at(i, j);
      return -static_cast<double>(f.Vx[k]) / static_cast<double>(f.K[k]) - G;
    };
    gy_ = [&f](int i, int j) {
      const std::size_t k = f.at(i, j);
      return -static_cast<double>(f.Vy[k]) / static_cast<double>(f.K[k]);
    };
    // Rounds gy_ to single precision and widens it again, so the values differ slightly from those
    // of gy_ itself.
    gySingle_ = [this](int i, int j) { return static_cast<double>(static_cast<float>(gy_(i, j))); };
  }

  void writeAll();

 private:
  struct Header {
    double a, b;
  };
  // Mean over the pairs of each lag of the term of a(p) and b(p+s).
  std::vector<double> means(bool yLag, const Node& a, const Node& b, LagTerm term) const;
  std::vector<long long> counts(LagTerm term) const;
  // Gives two heading lines, the extremes first and then mean and variance.
  std::vector<Header> header(const Moments& m) const { return {{m.lo, m.hi}, {m.mean(), m.variance()}}; }
  void write(const char* name, bool yLag, std::vector<Header> headers, const std::vector<std::vector<double>>& columns,
             const std::vector<long long>* pairs) const;

  const FieldLattice& f_;
  const FieldSummary& s_;
  int threads_;
  Node K_, l_, l2_, vx_, vy_, h_, gx_, gy_, gySingle_;
};

std::vector<double> LagFiles::means(bool yLag, const Node& a, const Node& b, LagTerm term) const {
  const int n = f_.nodes();
  const std::vector<double> A = Layout(f_, yLag, a);
  std::vector<double> B;
  // The test compares addresses, not contents: passing the same Node twice saves the second
  // layout, and B then stays empty and unused.
  if (&a != &b) B = Layout(f_, yLag, b);
  std::vector<double> sums = LagSums(A, &a == &b ? A : B, n, n, f_.N, term, threads_);
  for (int s = 0; s <= f_.N; ++s) {
    const long long pairs = static_cast<long long>(n) * LagPairsPerLine(term, n, s);
    // A lag without pairs (the last increment lag) has no mean: 0, not 0/0.
    sums[At(s)] = pairs > 0 ? sums[At(s)] / static_cast<double>(pairs) : 0.0;
  }
  return sums;
}

std::vector<long long> LagFiles::counts(LagTerm term) const {
  const int n = f_.nodes();
  std::vector<long long> c(At(f_.N) + 1);
  for (int s = 0; s <= f_.N; ++s) {
    // The increment files count (N+1)(N-s) pairs also at lag 0.
    const int perLine = term == LagTerm::Increment ? n - 1 - s : LagPairsPerLine(term, n, s);
    c[At(s)] = static_cast<long long>(n) * perLine;
  }
  return c;
}

// Each column must hold N + 1 values, one for each lag from 0 to N. A null pairs leaves out the
// count column.
void LagFiles::write(const char* name, bool yLag, std::vector<Header> headers,
                     const std::vector<std::vector<double>>& columns, const std::vector<long long>* pairs) const {
  fio::TextWriter file;
  file.open(name);
  for (const Header& h : headers) file.write(fio::Record() << h.a << h.b);
  file.write(fio::Record() << " ");
  const double spacing = yLag ? f_.dy() : f_.dx();
  for (int s = 0; s <= f_.N; ++s) {
    // Only the printed lag is divided by L: a spacing of 0.5 and L = 2 put lag 3 at 0.75. Integral
    // columns arrive computed with the undivided spacing.
    std::string line = E155(s * spacing / f_.L);
    for (const std::vector<double>& c : columns) line += E155(c[At(s)]);
    if (pairs) line += " " + fio::I((*pairs)[At(s)], 20);
    file.write(line);
  }
}

void LagFiles::writeAll() {
  const std::vector<long long> pairs = counts(LagTerm::Product), increments = counts(LagTerm::Increment);
  const double spacing[2] = {f_.dx(), f_.dy()};
  const auto neg = [](std::vector<double> v) {
    for (double& x : v) x = -x;
    return v;
  };
  // In every loop 0 stands for x lags and 1 for y lags. These two files carry a third heading line
  // for ln K and no pair counts.
  for (int y = 0; y < 2; ++y) {
    const bool yLag = y == 1;
    std::vector<Header> kHeader = header(s_.K);
    kHeader.push_back({s_.lnK.mean(), s_.lnK.variance()});
    write(yLag ? "covarhcy.dat" : "covarhcx.dat", yLag, kHeader,
          {means(yLag, K_, K_, LagTerm::Product), means(yLag, l_, l_, LagTerm::Product),
           means(yLag, l2_, l2_, LagTerm::Product)},
          nullptr);
  }
  for (int y = 0; y < 2; ++y)
    write(y ? "covarvxy.dat" : "covarvxx.dat", y, header(s_.Vx), {means(y, vx_, vx_, LagTerm::Product)}, &pairs);
  for (int y = 0; y < 2; ++y)
    write(y ? "covarvyy.dat" : "covarvyx.dat", y, header(s_.Vy), {means(y, vy_, vy_, LagTerm::Product)}, &pairs);
  // The order of the arguments matters: the head is taken at p and ln K at p+s, and swapping them
  // would give the covariance at the opposite lag.
  for (int y = 0; y < 2; ++y)
    write(y ? "covarhky.dat" : "covarhkx.dat", y, header(s_.h), {means(y, h_, l_, LagTerm::Product)}, &pairs);
  for (int y = 0; y < 2; ++y) {
    // Across the flow the gradient enters in single precision.
    const std::vector<double> C = means(y, y ? gySingle_ : gx_, l_, LagTerm::Product);
    // In a stationary field, the slope over the lag of the covariance of head and ln K is minus
    // the covariance of the head gradient and ln K, hence the negated integral.
    write(y ? "covdhky.dat" : "covdhkx.dat", y, header(s_.h), {neg(Integral(C, spacing[y])), C}, &pairs);
  }
  for (int y = 0; y < 2; ++y) {
    std::vector<double> gamma = means(y, h_, h_, LagTerm::SquaredDifference);
    // Half the mean squared difference is the variogram, so a mean square of 4 is written as 2.
    for (double& g : gamma) g /= 2.0;
    write(y ? "variohhy.dat" : "variohhx.dat", y, header(s_.h), {gamma}, &pairs);
  }
  for (int y = 0; y < 2; ++y) {
    const std::vector<double> D = means(y, h_, h_, LagTerm::Increment);
    std::vector<double> R(D.size(), 0.0);
    // The sum starts at lag 1, so D[0] never enters: D[1] = 1 and D[2] = 0.5 give R = 0, 1, 1.5.
    // The last lag has no pairs and a mean of 0, so R repeats its previous value there.
    for (std::size_t s = 1; s < D.size(); ++s) R[s] = R[s - 1] + D[s];
    write(y ? "varionhhy.dat" : "varionhhx.dat", y, header(s_.h), {R}, &increments);
  }
  for (int y = 0; y < 2; ++y) {
    const std::vector<double> E = means(y, y ? gy_ : gx_, h_, LagTerm::Product);
    // Here the head itself is the second field, and the slope of its variogram is the covariance
    // of gradient and head with a plus sign, so the integral is not negated.
    write(y ? "variodhhy.dat" : "variodhhx.dat", y, header(s_.h), {Integral(E, spacing[y]), E}, &pairs);
  }
  for (int y = 0; y < 2; ++y) {
    const Node& g = y ? gy_ : gx_;
    const std::vector<double> Q = means(y, g, g, LagTerm::Product);
    // The gradient covariance is the second derivative of the head variogram, so it is integrated
    // twice, each time starting from 0 at lag 0.
    write(y ? "varioddhhy.dat" : "varioddhhx.dat", y, header(s_.h), {Integral(Integral(Q, spacing[y]), spacing[y]), Q},
          &pairs);
  }
}

}  // namespace

// The column means and G of the lattice must be filled in beforehand, and the summary must come
// from the same samples, since its means are subtracted from them.
void WriteLagFiles(const FieldLattice& lattice, const FieldSummary& summary, int threads) {
  LagFiles files(lattice, summary, threads);
  files.writeAll();
}

}  // namespace tovel
