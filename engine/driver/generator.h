// The frame that the random-field generators (BOXOFCIRCLES, BOXOFELLIPSES) and the lattice
// generators (CHECKBOARD, RADIAL, DENSECIRCLES) share: the words of the keyword line
// (REUSE, DISABLED), the data and closing lines, size.tmp, the records of circle.tmp and
// ellipse.tmp, the appending of generated circles and ellipses, random deviates that fail
// the line instead of the run, and the statistics of the generated field.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/files.h"
#include "base/store.h"
#include "driver/input.h"

namespace tovel {

enum class GeneratorFamily { Circles, Ellipses };

inline constexpr const char* kCircleFile = "circle.tmp";
inline constexpr const char* kEllipseFile = "ellipse.tmp";

// The words after the keyword: DISABLED clears generate and ends the scan; REUSE opens the
// family's file for the reader to read back after the input and sets the family's reuse
// flag. False (status -13, the file named) when a REUSE file cannot be opened.
bool GeneratorWords(InputContext& in, GeneratorFamily family, bool& generate);

// Counts the keyword line and reads the data line; false (status -12) at the end of the
// file.
bool GeneratorDataLine(InputContext& in);

// Counts the data line, reads the closing line, which must open with the mark "&", and
// counts it; false with status -12 otherwise.
bool GeneratorClosingLine(InputContext& in);

// size.tmp: one free-format record with the field's characteristic size (rank 0).
void WriteSizeFile(const InputContext& in, double size);

// Whether a point lies inside the ellipse inscribed in a box of centre (cx, cy) and half
// sizes hx, hy.
inline bool InsideInscribed(double x, double y, double cx, double cy, double hx, double hy) {
  const double u = (x - cx) / hx, v = (y - cy) / hy;
  return u * u + v * v <= 1.0;
}

// The run's random deviates drawn with the model's seed variable. A random-number error
// makes the draw false; the caller fails its line with status().
class Deviates {
 public:
  Deviates(Store& store, RANDOMSTATE& state) : state_(state), seed_(store.SOLVECONTROL.seed) {}
  bool uniform(double& u);
  bool normal(double& g);
  int status() const { return status_; }

 private:
  RANDOMSTATE& state_;
  int& seed_;
  int status_ = kSuccess;
};

// A lognormal variable of the given mean and standard deviation: exp(mu + sigma g).
struct Lognormal {
  double mu = 0.0, sigma = 0.0;
  Lognormal(double mean, double sd);
  double operator()(double g) const;
};

// exp(muK + sigmaK g), raised to kmin when below it.
double DrawnConductivity(double muK, double sigmaK, double kmin, double g);

// The generator file of a line that generates: circle.tmp or ellipse.tmp rewritten from its
// start (rank 0 only), with three records per element.
class GeneratorFile {
 public:
  GeneratorFile(const InputContext& in, GeneratorFamily family);
  void circle(int n, const CircleRecord& c);
  void ellipse(int n, const EllipseRecord& e);

 private:
  fio::TextWriter file_;
};

// Appends a generated circle or ellipse (an elliptical inhomogeneity) with its element-list
// entry and label; returns its number. The caller has checked the capacity.
int AppendGeneratedCircle(Store& store, double x, double y, double k, double r);
int AppendGeneratedEllipse(Store& store, double x, double y, double k, double a, double b, double angle);

// Sums over the generated elements for the report.
struct FieldStatistics {
  int count = 0;
  double sumlnk = 0.0, sumlnk2 = 0.0, area = 0.0, sumr = 0.0, suma = 0.0, sumb = 0.0;
  void add(double k, double covered) {
    const double l = std::log(k);
    ++count;
    sumlnk += l;
    sumlnk2 += l * l;
    area += covered;
  }
  double mean(double sum) const { return count > 0 ? sum / count : 0.0; }
  double meanLnK() const { return mean(sumlnk); }
  double varianceLnK() const { return mean(sumlnk2) - meanLnK() * meanLnK(); }
};

// One report record with a value to debug.out and, when console is set, to the console
// (rank 0).
void ReportRecord(const InputContext& in, std::string_view text, double value, bool console);
void ReportRecord(const InputContext& in, std::string_view text, int value, bool console);

// Calls visit(i) for the indices i = 0..count-1 of the lattice positions first + i step
// (step > 0) that may lie within lo..hi: those inside and perhaps one more at either end,
// so that the caller's own test decides. False as soon as visit returns false.
template <class Visit>
bool ForLatticeRange(double first, double step, long long count, double lo, double hi, Visit visit) {
  if (!(lo <= hi)) return true;
  const double a = std::floor((lo - first) / step) - 1.0, b = std::ceil((hi - first) / step) + 1.0;
  const double last = static_cast<double>(count - 1);
  const long long i0 = static_cast<long long>(std::clamp(a, 0.0, last + 1.0));
  const long long i1 = static_cast<long long>(std::clamp(b, -1.0, last));
  for (long long i = i0; i <= i1; ++i)
    if (!visit(i)) return false;
  return true;
}

// The centres of the elements placed so far, in square cells, to find the elements near a
// candidate without testing every one. A query returns every element whose centre lies
// within the given distance (and perhaps more), so the caller's exact test decides.
class CentreGrid {
 public:
  explicit CentreGrid(double cell) : cell_(cell > 0.0 ? cell : 1.0) {}
  void insert(int id, double x, double y);
  // True when test(id) is true for an element whose centre may lie within distance d.
  template <class Test>
  bool any(double x, double y, double d, Test test) const {
    const long long ix0 = index(x - d), ix1 = index(x + d), iy0 = index(y - d), iy1 = index(y + d);
    const double cells = (static_cast<double>(ix1 - ix0) + 1.0) * (static_cast<double>(iy1 - iy0) + 1.0);
    if (cells > static_cast<double>(all_.size())) {
      for (int id : all_)
        if (test(id)) return true;
      return false;
    }
    for (long long ix = ix0; ix <= ix1; ++ix)
      for (long long iy = iy0; iy <= iy1; ++iy) {
        const auto found = cells_.find(key(ix, iy));
        if (found == cells_.end()) continue;
        for (int id : found->second)
          if (test(id)) return true;
      }
    return false;
  }

 private:
  long long index(double v) const;
  static std::uint64_t key(long long ix, long long iy);
  double cell_;
  std::unordered_map<std::uint64_t, std::vector<int>> cells_;
  std::vector<int> all_;
};

}  // namespace tovel
