/*
 * Supplies bounds-checked matrix storage, rounding through the display formats, angle functions
 * with settled edges and a dense linear solver. Rounding keeps the parsed format per thread, so
 * that repeated calls seldom parse it again. The solver reduces the matrix and right side in
 * place, then solves backwards, so a caller that needs them afterwards passes copies.
 */
#include "common/modCommonFunctions.h"

#include <cmath>
#include <cstring>
#include <string_view>

#include "platform/vbruntime.h"

namespace korvane {

Matrix2D::Matrix2D(int rows, int columns)
    : rows_(rows), columns_(columns),
      values_(static_cast<std::size_t>(rows) * static_cast<std::size_t>(columns), 0.0) {}

std::size_t Matrix2D::offset(int row, int column) const {
  // Each subscript is checked on its own: in a 3 x 3 matrix (0, 3) would otherwise give offset 3,
  // which is the valid element (1, 0).
  vb::CheckIndex(row, static_cast<std::size_t>(rows_));
  vb::CheckIndex(column, static_cast<std::size_t>(columns_));
  return static_cast<std::size_t>(row) * static_cast<std::size_t>(columns_) +
         static_cast<std::size_t>(column);
}

double& Matrix2D::operator()(int row, int column) { return values_[offset(row, column)]; }
double Matrix2D::operator()(int row, int column) const { return values_[offset(row, column)]; }

}  // namespace korvane

namespace korvane::modCommonFunctions {

namespace {

// The plan of the last picture text a thread rounded to: a format changes seldom, and comparing
// its few characters costs less than reading them again. Each thread keeps its own.
class KeptPlan {
 public:
  vb::PicturePlan Of(std::string_view pattern) {
    // The sizes are compared first: kNone matches no pattern, so memcmp never reads text_ before a
    // text is kept or after one too long for its 32 bytes.
    if (pattern.size() != size_ || std::memcmp(pattern.data(), text_, size_) != 0) {
      plan_ = vb::PlanPicture(pattern);
      // A text too long to keep is planned anew each time.
      size_ = pattern.size() <= sizeof text_ ? pattern.size() : kNone;
      if (size_ != kNone) std::memcpy(text_, pattern.data(), size_);
    }
    return plan_;
  }

 private:
  static constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  char text_[32] = {};
  std::size_t size_ = kNone;
  vb::PicturePlan plan_;
};

thread_local KeptPlan coordinatePlan;
thread_local KeptPlan shortPlan;

}  // namespace

double RoundToCoordFormat(const CommonState& st, double x) {
  if (!std::isfinite(x)) return x;
  const std::string& pattern = st.formats.CoordinateFormat;
  return vb::RoundToPicture(x, pattern, coordinatePlan.Of(pattern));
}

double RoundToShortFormat(const CommonState& st, double x) {
  if (!std::isfinite(x)) return x;
  const std::string& pattern = st.formats.ShortFormat;
  return vb::RoundToPicture(x, pattern, shortPlan.Of(pattern));
}

std::string FormatScientific(const CommonState& st, double x) {
  return vb::Format(x, st.formats.ScientificFormat);
}

double MinOf(double a, double b) { return a < b ? a : b; }
double MaxOf(double a, double b) { return a < b ? b : a; }

void SwapDoubles(double& a, double& b) {
  const double t = a;
  a = b;
  b = t;
}

std::int32_t RoundAwayFromZero(double x) {
  const double magnitude = std::ceil(std::fabs(x));
  return vb::CLng(x < 0.0 ? -magnitude : magnitude);
}

double Log10(double x) {
  if (x == 0.0) return -99.0;
  return std::log(std::fabs(x)) / std::log(10.0);
}

double ArcSin(double x) {
  // The root is real and non-zero only for |x| < 1; a rounding overshoot such as 1.0000001 gets
  // the end value instead of a NaN.
  if (1.0 - x * x > 0.0) return std::atan(x / std::sqrt(1.0 - x * x));
  return x > 0.0 ? kPi / 2.0 : -kPi / 2.0;
}

double ArcCos(double x) {
  if (1.0 - x * x > 0.0) return 2.0 * std::atan(1.0) - std::atan(x / std::sqrt(1.0 - x * x));
  return x > 0.0 ? 0.0 : kPi;
}

double ArcTan2(double x, double y) {
  if (x > 0.0) return std::atan(y / x);
  // atan covers only the right half-plane, so the left is shifted by pi: (-1, 1) gives -0.785 +
  // 3.142 = 2.356 and (-1, -1) gives -2.356.
  if (x < 0.0) return y >= 0.0 ? std::atan(y / x) + kPi : std::atan(y / x) - kPi;
  if (y > 0.0) return kPi / 2.0;
  if (y < 0.0) return -kPi / 2.0;
  return 0.0;
}

bool GaussElimination(Matrix2D& A, std::vector<double>& b, std::vector<double>& x, int n) {
  vb::CheckIndex(n - 1, b.size());
  vb::CheckIndex(n - 1, x.size());
  const auto at = [](std::vector<double>& v, int i) -> double& {
    return v[static_cast<std::size_t>(i)];
  };
  double scale = 0.0;
  for (int i = 0; i < n; ++i)
    for (int j = 0; j < n; ++j) scale = std::fmax(scale, std::fabs(A(i, j)));
  // Taken before elimination overwrites A; a largest entry of 500 sets the limit at 5e-5.
  const double smallestPivot = 1e-7 * scale;
  for (int k = 0; k < n; ++k) {
    int p = k;
    double m = std::fabs(A(k, k));
    for (int i = k + 1; i < n; ++i) {
      if (std::fabs(A(i, k)) > m) {
        m = std::fabs(A(i, k));
        p = i;
      }
    }
    if (p != k) {
      for (int j = 0; j < n; ++j) SwapDoubles(A(k, j), A(p, j));
      SwapDoubles(at(b, k), at(b, p));
    }
    for (int i = k + 1; i < n; ++i) {
      // After the row exchange a zero here means the column is zero from row k down. The last
      // pivot has no rows below it and is judged by the diagonal test further on.
      if (A(k, k) == 0.0) return false;
      const double f = A(i, k) / A(k, k);
      for (int j = k; j < n; ++j) A(i, j) -= f * A(k, j);
      at(b, i) -= f * at(b, k);
    }
  }
  for (int i = 0; i < n; ++i) {
    at(x, i) = 0.0;
    // Negated so that a NaN on the diagonal also fails.
    if (!(std::fabs(A(i, i)) > smallestPivot)) return false;
  }
  at(x, n - 1) = at(b, n - 1) / A(n - 1, n - 1);
  // Each row needs the unknowns after it, hence the upward order: reduced rows (2, 1 | 5) and (0,
  // 3 | 3) give x[1] = 1, then x[0] = (5 - 1) / 2 = 2.
  for (int i = n - 2; i >= 0; --i) {
    double s = 0.0;
    for (int j = i + 1; j < n; ++j) s += A(i, j) * at(x, j);
    at(x, i) = (at(b, i) - s) / A(i, i);
  }
  return true;
}

}  // namespace korvane::modCommonFunctions
