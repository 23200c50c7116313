// ANALYZE: the plume analysis of a tracking run, from tracks.tmp, the path file, analyze.dat
// and size.tmp.
#include "analysis/analyze.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "analysis/plumecovar.h"
#include "analysis/statfiles.h"
#include "base/capacity.h"
#include "base/files.h"
#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

// Turns particle tracks into plume statistics and writes them as text files. Analysis::run reads
// the inputs, measures the cloud level by level inside a window, and derives from its mass centre
// the velocity U and the reference time tmin. Nearly all later results are scaled with these two
// and the size s, so they must exist before any result file is written. Crossings of the control
// planes then feed the arrival statistics, which in turn feed the distributions and breakthrough
// curves. The tables shared by the steps live in PlumeTables; particles and planes count from 1,
// levels from 0.
constexpr int kMaxPlanes = 100;
constexpr int kMaxClasses = 1000;
constexpr double kPi = 3.141592653589793;

// A free-format input file; the failure of a read names the file and the line it reached.
class InputFile {
 public:
  explicit InputFile(std::string name) : name_(std::move(name)) {}
  bool open() { return file_.open(ResolveInput(name_)); }
  template <class... T>
  bool read(T&... values) {
    return list_.read(values...);
  }
  // Takes a whole record from the file without going through the list reader. readPaths uses it
  // once, before the first value is read, to drop the leading record.
  bool skipRecord() {
    std::string record;
    return file_.next(record);
  }
  std::string where() const { return name_ + ", line " + std::to_string(list_.line()); }
  const std::string& name() const { return name_; }

 private:
  std::string name_;
  fio::TextReader file_;
  // Built from file_, so it must stay declared after it: members are initialised in declaration
  // order.
  fio::ListReader list_{file_};
};

void Message(std::string_view text) { LogRecord(fio::Record() << text); }
void Message(const fio::Record& record) { LogRecord(record); }

// Both the console and debug.out.
void Report(const fio::Record& record) {
  ConsoleRecord(record);
  LogRecord(record);
}

std::string E145(double v) { return fio::E(v, 14, 5); }

// The settings of analyze.dat.
struct Settings {
  int K = 0;                          // control planes
  std::vector<double> plane{0.0};     // x of plane k = 1..K
  double ta = 0.0, tb = 0.0;          // fit range of t0
  int nfit = 0;                       // fit steps
  int C = 0;                          // arrival-time classes
  // Serves as the mass centre before level 0 in keyTimes, so that a plume already past colmin at
  // level 0 still gets a tmin.
  double x0 = 0.0;                    // start x of the plume
};

// Window statistics of one level.
struct Level {
  // Particles inside the window at this level; counted even when they are too few for the moments
  // below.
  int M = 0;
  double minx = 1e300, maxx = -1e300, miny = 1e300, maxy = -1e300;
  // These stay 0 at a level that holds fewer than 99 % of the particles. Later steps rely on that:
  // M1x > 0 and S11 > 0 are their tests for a usable level.
  double M1x = 0.0, M1y = 0.0, S11 = 0.0, S22 = 0.0, X22 = 0.0, skew = 0.0, meanvx = 0.0, varvx = 0.0;
};

// Crossings of the control planes: time and y per plane (0..K) and particle, -1 when the
// particle does not cross; plane 0's y is each particle's start y.
struct Crossings {
  int N = 0;
  // One row of N values per plane, rows in plane order. With N = 50, particle 3 at plane 2 is at
  // index 2 * 50 + 2 = 102.
  std::vector<double> time, y;
  double& t(int k, int p) { return time[At(k) * At(N) + At(p - 1)]; }
  double& yc(int k, int p) { return y[At(k) * At(N) + At(p - 1)]; }
};

// Arrival statistics of one plane.
struct Plane {
  // Particles that cross the plane; when it is 0 the statistics below keep their zeros.
  int n = 0;
  // Offsets from tmin, whereas mean and texp are times on the clock of the path file. Subtract
  // tmin from those before combining them with these.
  double smallest = 0.0, largest = 0.0;  // of the crossing times minus t_min
  double mean = 0.0, variance = 0.0, skew = 0.0;
  double texp = 0.0;                     // expected arrival
};

// Holds the state of one analysis. The steps return nothing and pass results on through the
// members, so their order in run matters: windowStatistics fills level_, keyTimes needs it for U
// and tmin, crossings fills cross_, and planeStatistics fills planes_ for arrivalDistributions and
// breakthroughCurves.
class Analysis {
 public:
  explicit Analysis(std::string pathfile) : pathfile_(std::move(pathfile)) {}
  int run();

 private:
  int readInputs();
  int readPaths(InputFile& paths);
  int readFailed(const InputFile& file);
  void windowStatistics();
  int keyTimes();
  void crossings();
  void levelFiles();
  void planeStatistics();
  double varianceAt(double time) const;
  void arrivalDistributions();
  void summary();
  void velocityFile();
  void dispersivityFit();
  void breakthroughCurves();
  void colourPoints();

  std::string pathfile_;
  Settings set_;
  PlumeTables plume_;
  std::vector<Level> level_;
  Crossings cross_;
  std::vector<Plane> planes_;
  // Mass centre, variance and largest x at the level keyTimes picks as fastlevel, kept for
  // summary. The reported ColMax is thus the front of the cloud, not the window limit colmax.
  double m1xFast_ = 0.0, s11Fast_ = 0.0, colmaxReported_ = 0.0;
};

// Logs where the read stopped and returns the status, so that a caller can leave with a single
// return statement.
int Analysis::readFailed(const InputFile& file) {
  Message("read error in particle tracking");
  Message("file " + file.where());
  return kInconsistentInput;
}

// Reads in a fixed order: the sizes first, because they dimension the tables, then the plane
// count, the paths, the rest of the settings and last the representative size. The settings are
// read as one stream, so their order here is the order in the file.
int Analysis::readInputs() {
  InputFile settings(kAnalyzeSettingsFile), sizes(kTrackSizeFile), paths(pathfile_);
  for (InputFile* f : {&settings, &sizes, &paths}) {
    if (!f->open()) {
      Message(f->name() + " does not exist");
      return kAnalysisFileMissing;
    }
  }
  // The file gives the number of levels first and the number of particles second. Level 0 comes on
  // top, so each particle has m + 1 positions.
  int m = 0, N = 0;
  if (!sizes.read(m, N)) return readFailed(sizes);
  // Both limits are checked before plume_.resize, which allocates N * (m + 1) entries for each
  // table.
  if (N > maxpart) {
    Message(" to many particles ");
    return kCapacityExceeded;
  }
  if (m > maxtimes) {
    Message(" to many time steps ");
    return kCapacityExceeded;
  }
  // Moments of an empty cloud are 0/0.
  if (N < 1 || m < 0) {
    Message("tracks.tmp holds no particles or a negative number of levels:" + std::to_string(N) + " particles, " +
            std::to_string(m) + " levels");
    return kInconsistentInput;
  }
  if (!settings.read(set_.K)) return readFailed(settings);
  if (set_.K > kMaxPlanes) {
    Message(" to many b-k locations ");
    return kCapacityExceeded;
  }
  if (set_.K < 0) {
    Message("analyze.dat: the number of control planes is negative");
    return kInconsistentInput;
  }
  // Must come before readPaths, which takes its loop bounds from plume_ and writes straight into
  // the tables.
  plume_.resize(N, m);
  if (const int status = readPaths(paths); status != kSuccess) return status;

  // Slot 0 is a filler, so that plane k sits at index k.
  set_.plane.assign(At(set_.K) + 1, 0.0);
  for (int k = 1; k <= set_.K; ++k)
    if (!settings.read(set_.plane[At(k)])) return readFailed(settings);
  if (!settings.read(set_.ta, set_.tb, set_.nfit)) return readFailed(settings);
  if (!settings.read(set_.C)) return readFailed(settings);
  if (set_.C > kMaxClasses) {
    Message(" to many histogram classes");
    return kCapacityExceeded;
  }
  if (set_.C < 1 || set_.nfit < 0) {
    Message("analyze.dat: at least one arrival-time class and no negative number of fit steps are needed");
    return kInconsistentInput;
  }
  if (!settings.read(set_.x0, plume_.colmin, plume_.colmax, plume_.ylow, plume_.yhigh)) return readFailed(settings);

  InputFile size(kSizeFile);
  if (!size.open()) {
    Message("read error in particle tracking");
    Message(std::string(kSizeFile) + " does not exist");
    return kInconsistentInput;
  }
  if (!size.read(plume_.s)) return readFailed(size);
  // Written as a negated comparison so that a NaN is refused too. Every normalised result divides
  // by s.
  if (!(plume_.s > 0.0) || !std::isfinite(plume_.s)) {
    Message(" representative size negative ");
    return kCapacityExceeded;
  }
  return kSuccess;
}

// The records run through all levels of one particle before the next particle starts. The sixth
// value of each record is read only to move past it.
int Analysis::readPaths(InputFile& paths) {
  if (!paths.skipRecord()) return readFailed(paths);
  double time = 0.0, number = 0.0;
  for (int p = 1; p <= plume_.N; ++p) {
    for (int i = 0; i <= plume_.m; ++i) {
      if (!paths.read(plume_.x(p, i), plume_.y(p, i), plume_.vx(p, i), plume_.vy(p, i), time, number))
        return readFailed(paths);
      // There is one time per level for all particles; each particle overwrites it, so the values
      // of the last particle remain.
      plume_.t[At(i)] = time;
    }
  }
  // Crossing times and the velocity fit divide by the time steps.
  for (int i = 1; i <= plume_.m; ++i) {
    // The negated form also stops on a NaN. Equal times are refused because they would give a zero
    // divisor.
    if (!(plume_.t[At(i)] > plume_.t[At(i - 1)])) {
      Message("the time of level" + fio::I(i, 6) + " in " + paths.name() + " is not later than that of the level before");
      return kInconsistentInput;
    }
  }
  return kSuccess;
}

// Marks which particles lie in the window at each level and computes the moments of the cloud from
// those alone. The window flags also stay in plume_ for the steps that receive it.
void Analysis::windowStatistics() {
  PlumeTables& P = plume_;
  level_.assign(At(P.m) + 1, Level{});
  // For 200 particles the threshold is 198; for 50 it is 49.5, so all 50 must be inside.
  const float needed = 0.99f * static_cast<float>(P.N);
  for (int i = 0; i <= P.m; ++i) {
    Level& L = level_[At(i)];
    for (int p = 1; p <= P.N; ++p) {
      const double x = P.x(p, i), y = P.y(p, i);
      // The limits are exclusive, and the upstream side is widened by one representative size s.
      const bool in = P.colmin - P.s < x && x < P.colmax && P.ylow < y && y < P.yhigh;
      P.window[P.at(p, i)] = in ? 1 : 0;
      if (!in) continue;
      ++L.M;
      if (x < L.minx) L.minx = x;
      if (x > L.maxx) L.maxx = x;
      if (y < L.miny) L.miny = y;
      if (y > L.maxy) L.maxy = y;
    }
    // Since N is at least 1, passing this test means M is at least 1, so the divisions by M below
    // are defined.
    if (!(static_cast<float>(L.M) >= needed)) continue;
    double sx = 0.0, sy = 0.0;
    for (int p = 1; p <= P.N; ++p)
      if (P.inWindow(p, i)) {
        sx += P.x(p, i);
        sy += P.y(p, i);
      }
    L.M1x = sx / L.M;
    L.M1y = sy / L.M;
    double s11 = 0.0, s22 = 0.0, x22 = 0.0, s111 = 0.0, v = 0.0, v2 = 0.0;
    for (int p = 1; p <= P.N; ++p) {
      if (!P.inWindow(p, i)) continue;
      // dx and dy measure from the mass centre, dy0 from the particle's own start. X22 is
      // therefore the mean squared lateral displacement, not the spread about the centre.
      const double dx = P.x(p, i) - L.M1x, dy = P.y(p, i) - L.M1y, dy0 = P.y(p, i) - P.y(p, 0);
      s11 += dx * dx;
      s22 += dy * dy;
      x22 += dy0 * dy0;
      s111 += dx * dx * dx;
      v += P.vx(p, i);
      v2 += P.vx(p, i) * P.vx(p, i);
    }
    L.S11 = s11 / L.M;
    L.S22 = s22 / L.M;
    L.X22 = x22 / L.M;
    // A cloud without spread has no skewness (rather than 0/0).
    L.skew = (i == 0 || L.S11 <= 0.0) ? 0.0 : (s111 / L.M) / std::pow(L.S11, 1.5);
    L.meanvx = v / L.M;
    // Mean of the squares minus square of the mean, which saves a further pass over the particles.
    L.varvx = v2 / L.M - L.meanvx * L.meanvx;
  }
  for (int i = 0; i <= P.m; ++i) {
    P.S11[At(i)] = level_[At(i)].S11;
    P.S22[At(i)] = level_[At(i)].S22;
  }
}

// Finds when the mass centre passes colmin (tmin) and the last usable level (fastlevel, tfast),
// and takes U as the mean speed of the centre between the two. Fails when U would be zero or
// undefined.
int Analysis::keyTimes() {
  PlumeTables& P = plume_;
  const auto t = [&P](int i) { return P.t[At(i)]; };
  double previous = set_.x0;
  P.tmin = 0.0;
  for (int i = 0; i <= P.m; ++i) {
    const double m1x = level_[At(i)].M1x;
    // Linear interpolation between two levels: with colmin = 10 and centres 8 at t = 4 and 12 at t
    // = 6, tmin = 4 + 2 * 2 / 4 = 5. There is no break, so the last such passage counts; without
    // one tmin stays 0.
    if (previous < P.colmin && P.colmin < m1x)
      P.tmin = i == 0 ? t(0) : t(i - 1) + (P.colmin - previous) * (t(i) - t(i - 1)) / (m1x - previous);
    previous = m1x;
  }
  P.fastlevel = 0;
  // The last match wins, so this is the latest level with a positive centre. Level 0 does not
  // qualify, as a velocity needs elapsed time.
  for (int j = 1; j <= P.m; ++j)
    if (level_[At(j)].M1x > 0.0) P.fastlevel = j;
  if (P.fastlevel == 0) {
    Message("no output level holds 99 % of the particles in the window with a positive mass centre:");
    Message(" the plume velocity is undefined");
    return kInconsistentInput;
  }
  const Level& fast = level_[At(P.fastlevel)];
  P.tfast = t(P.fastlevel);
  m1xFast_ = fast.M1x;
  s11Fast_ = fast.S11;
  colmaxReported_ = fast.maxx;
  const double dt = P.tfast - P.tmin;
  // Continuing the numbers above, a centre at 40 at t = 20 gives U = (40 - 10) / (20 - 5) = 2. The
  // quotient is checked right after, before anything uses it.
  P.U = (m1xFast_ - P.colmin) / dt;
  // The velocity scales every later result and the field statistics: 0/0 must not reach them.
  if (!(dt > 0.0) || !std::isfinite(P.U) || P.U == 0.0) {
    Message(fio::Record() << "the plume velocity is undefined: the mass centre moves" << (m1xFast_ - P.colmin)
                          << " beyond ColMin in the time" << dt);
    return kInconsistentInput;
  }
  return kSuccess;
}

// Compares each pair of successive levels with each plane and interpolates time and y linearly in
// between. The window plays no part here.
void Analysis::crossings() {
  const PlumeTables& P = plume_;
  cross_.N = P.N;
  const std::size_t n = At(set_.K + 1) * At(P.N);
  cross_.time.assign(n, -1.0);
  cross_.y.assign(n, -1.0);
  // Only y is set for plane 0; its times stay -1.
  for (int p = 1; p <= P.N; ++p) cross_.yc(0, p) = P.y(p, 0);
  for (int i = 1; i <= P.m; ++i) {
    const double t0 = P.t[At(i - 1)], t1 = P.t[At(i)];
    for (int k = 1; k <= set_.K; ++k) {
      const double xk = set_.plane[At(k)];
      for (int p = 1; p <= P.N; ++p) {
        const double xa = P.x(p, i - 1), xb = P.x(p, i);
        // Open on the left and closed on the right, so a particle that lands exactly on a plane is
        // counted in one step, not in two. It also guarantees xb > xa for the division below.
        // Backward moves do not count, and a later forward crossing replaces an earlier one.
        if (!(xa < xk && xk <= xb)) continue;
        // With x = 3 at t = 10 and x = 7 at t = 12, a plane at 4 is crossed at 10 + 1 * 2 / 4 =
        // 10.5.
        const double tc = t0 + (xk - xa) * (t1 - t0) / (xb - xa);
        cross_.t(k, p) = tc;
        cross_.yc(k, p) = P.y(p, i - 1) + (P.y(p, i) - P.y(p, i - 1)) * (tc - t0) / (t1 - t0);
      }
    }
  }
}

// Writes the moments of each level against the dimensionless time tau, which is 0 when the mass
// centre passes colmin. Lengths are divided by s, variances by s squared and velocities by U.
// Levels after tfast are left out.
void Analysis::levelFiles() {
  const PlumeTables& P = plume_;
  const double s = P.s, U = P.U, s2 = s * s;
  fio::TextWriter track, s11, s22, x22, s111, velvar, alpha;
  track.open("Track.dat");
  s11.open("S11.dat");
  s22.open("S22.dat");
  x22.open("X22.dat");
  s111.open("S111.dat");
  velvar.open("VelVar.dat");
  alpha.open("AlphaLViaS11.dat");
  const double s22start = level_[0].S22;
  for (int i = 0; i <= P.m; ++i) {
    const double ti = P.t[At(i)];
    if (!(ti <= P.tfast)) continue;
    const Level& L = level_[At(i)];
    const double tau = (ti - P.tmin) / s * U;
    WriteWrapped(track, {tau, L.M1x / s, L.M1y / s, L.minx / s, L.maxx / s, L.miny / s, L.maxy / s}, 12, E145);
    s11.write(E145(tau) + E145(L.S11 / s2));
    // The spread at the start is subtracted, so the curve shows the growth only and begins at 0.
    s22.write(E145(tau) + E145((L.S22 - s22start) / s2));
    x22.write(E145(tau) + E145(L.X22 / s2));
    s111.write(E145(tau) + E145(L.skew));
    velvar.write(E145(tau) + E145(L.meanvx / U) + E145(L.varvx / (U * U)));
    // Every hundredth level, provided the level 50 further on exists and is not later than tfast.
    // Level 100 uses levels 50 and 150.
    if (i > 0 && i % 100 == 0 && i + 50 <= P.m && P.t[At(i + 50)] <= P.tfast) {
      const double ds = level_[At(i + 50)].S11 - level_[At(i - 50)].S11;
      const double dt = P.t[At(i + 50)] - P.t[At(i - 50)];
      // Dispersivity as half the growth rate of S11 divided by the velocity, then by s. A rise of
      // 8 in a time of 10 with U = 2 and s = 1 gives 0.5 * 8 / 10 / 2 = 0.2.
      alpha.write(E145(tau) + E145(0.5 * ds / dt / s / U));
    }
  }
}

// Computes mean, variance and skewness of the crossing times in two passes, since the higher
// moments need the mean first. Each plane gets a row, even one that no particle reaches, and the
// row ends with the number of arrivals.
void Analysis::planeStatistics() {
  const PlumeTables& P = plume_;
  const double s = P.s, U = P.U;
  planes_.assign(At(set_.K) + 1, Plane{});
  fio::TextWriter file;
  file.open("TTimeMoments.dat");
  for (int k = 1; k <= set_.K; ++k) {
    Plane& pl = planes_[At(k)];
    const double xk = set_.plane[At(k)];
    double lo = 1e300, hi = -1e300, sum = 0.0;
    for (int p = 1; p <= P.N; ++p) {
      const double c = cross_.t(k, p);
      // Skips the -1 that crossings leaves for particles that do not reach the plane.
      if (!(c > 0.0)) continue;
      ++pl.n;
      lo = std::min(lo, c - P.tmin);
      hi = std::max(hi, c - P.tmin);
      sum += c;
    }
    // A plane that no particle reaches has no arrival statistics (rather than 0/0).
    if (pl.n > 0) {
      pl.smallest = lo;
      pl.largest = hi;
      pl.mean = sum / pl.n;
      double m2 = 0.0, m3 = 0.0;
      for (int p = 1; p <= P.N; ++p) {
        const double c = cross_.t(k, p);
        if (!(c > 0.0)) continue;
        const double d = c - pl.mean;
        m2 += d * d;
        m3 += d * d * d;
      }
      pl.variance = m2 / pl.n;
      const double sigma3 = std::pow(std::sqrt(pl.variance), 3);
      pl.skew = sigma3 > 0.0 ? (m3 / pl.n) / sigma3 : 0.0;
    }
    // The arrival of a plume moving steadily at U: with colmin = 10, U = 2 and tmin = 5, a plane
    // at 40 is expected at 30 / 2 + 5 = 20.
    pl.texp = (xk - P.colmin) / U + P.tmin;
    const double sigma3 = std::pow(std::sqrt(pl.variance), 3);
    // The skewness times sigma cubed gives back the third central moment, which is written in
    // normalised form next to the skewness itself.
    WriteWrapped(file,
                 {U, s, (xk - P.colmin) / s, (pl.mean - P.tmin) / s * U, pl.variance * U * U / (s * s),
                  pl.skew * sigma3 * U * U * U / (s * s * s), pl.skew},
                 9, E145, fio::I(pl.n, 9));
  }
}

// S11 interpolated linearly in time between the levels i - 1 and i of the first level i with
// S11(i) > 0 and t(i - 1) < time <= t(i); negative when there is no such level.
double Analysis::varianceAt(double time) const {
  const PlumeTables& P = plume_;
  for (int i = 1; i <= P.m; ++i) {
    const double s1 = P.S11[At(i)];
    const double ta = P.t[At(i - 1)], tb = P.t[At(i)];
    if (s1 > 0.0 && ta < time && time <= tb) {
      const double s0 = P.S11[At(i - 1)];
      return s0 + (s1 - s0) * (time - ta) / (tb - ta);
    }
  }
  // A found variance is above 0, since s1 > 0 and time is later than ta, so a negative value can
  // safely mean that none was found.
  return -1.0;
}

// For each plane, writes a histogram of the arrival times with its cumulative curve, beside the
// curves a normally distributed plume would give. Times are offsets from tmin, matching smallest
// and largest in Plane.
void Analysis::arrivalDistributions() {
  const PlumeTables& P = plume_;
  const double s = P.s, U = P.U;
  const int C = set_.C;
  const auto ES154 = [](double v) { return fio::ES(v, 15, 4); };
  fio::TextWriter file;
  file.open("Pdfttime.dat");
  std::vector<int> count(At(C) + 1);
  for (int k = 1; k <= set_.K; ++k) {
    const Plane& pl = planes_[At(k)];
    const double xk = set_.plane[At(k)];
    file.write(fio::Record() << " ");
    file.write(fio::Record() << " location x=" << fio::Real4((xk - P.colmin) / s));
    // The classes divide the range between the first and the last arrival evenly, so each plane
    // has its own class width.
    const double w = (pl.largest - pl.smallest) / C;
    std::fill(count.begin(), count.end(), 0);
    for (int p = 1; p <= P.N; ++p) {
      const double c = cross_.t(k, p);
      if (c > 0.0) ++count[At(ClassOf(c - P.tmin, pl.smallest, w, C))];
    }
    const double L = xk - P.colmin;
    double F = 0.0;
    // Adds a fifth of the classes on either side to show the tails: C = 20 runs from -3 to 24. The
    // division is an integer one, so fewer than 5 classes get no extra rows.
    for (int j = 1 - C / 5; j <= C + C / 5; ++j) {
      // The middle of the class: with smallest = 2 and w = 0.5, class 1 lies at 2.25 and class -3
      // at 0.25.
      const double tj = (j - 0.5) * w + pl.smallest;
      std::vector<double> values{tj / s * U};
      if (j >= 1 && j <= C) {
        // A share of all particles, not just of those that arrive, so the sum over the classes is
        // pl.n / N.
        const double f = static_cast<double>(count[At(j)]) / P.N;
        F += f;
        values.push_back(ClassDensity(f, w) * s / U);
        values.push_back(F);
      } else {
        values.push_back(static_cast<double>(0.0f));
        values.push_back(static_cast<double>(j < 1 ? 0.0f : 1.0f));
      }
      const double variance = varianceAt(P.tmin + tj);
      // The theoretical columns need a variance at this time; without one the row has three values
      // instead of five.
      if (variance >= 0.0) {
        values.push_back(0.5 * ERFC((L - U * tj) / std::sqrt(2.0 * variance)));
        // The time derivative of the ERFC curve above, for a variance that grows in proportion to
        // time, divided by U. The factor (L / tj + U) / (2 U) comes from that growth and is 1 at
        // tj = L / U.
        values.push_back(NormalDensity(U * tj / s, L / s, 1.0, variance / (s * s)) * (L / tj + U) / (2.0 * U));
      }
      std::string line;
      for (const double v : values) line += ES154(v);
      file.write(line);
    }
  }
}

void Analysis::summary() {
  const PlumeTables& P = plume_;
  const auto line = [](const char* label, double v) { Report(fio::Record() << label << fio::Real4(v)); };
  line("ColMax at x=                          : ", colmaxReported_);
  line("Mass Center passes ColMin  at time=   : ", P.tmin);
  line("Fastest particle at ColMax at time=   : ", P.tfast);
  line("Time difference                       : ", P.tfast - P.tmin);
  line("Mass Center when fastest at ColMax:x= : ", m1xFast_);
  line("Mass-center velocity                  : ", P.U);
  line("Variance when fastest at ColMax is    : ", s11Fast_);
}

// Runs only after keyTimes has accepted U, so the value written is finite and not zero.
void Analysis::velocityFile() {
  fio::TextWriter file;
  file.open(kPlumeVelocityFile);
  file.write(fio::Record() << fio::Real4(plume_.U));
}

// Fits S11(t) = c * phi(t, t0) by trying evenly spaced values of t0 and solving for the best c at
// each. The pair with the smallest sum of squared residuals is reported and written beside the
// data.
void Analysis::dispersivityFit() {
  const PlumeTables& P = plume_;
  ConsoleRecord(fio::Record() << "fitting dispersivity...");
  // Grows quadratically up to t0 and linearly after it, with equal value (t0 / 2) and slope (1)
  // where the parts meet. For t0 = 10 it gives 1.25 at t = 5 and 15 at t = 20. With t0 = 0 and t
  // >= 0 the first branch applies, so nothing is divided by zero.
  const auto phi = [](double t, double t0) { return t >= t0 ? t - t0 / 2.0 : t * t / (2.0 * t0); };
  std::vector<int> levels;
  for (int i = 1; i <= P.m; ++i)
    if (P.S11[At(i)] > 0.0 && P.t[At(i)] <= P.tfast) levels.push_back(i);
  double best = 0.0, bestT0 = set_.ta, bestC = 0.0;
  for (int j = 0; j <= set_.nfit; ++j) {
    // The nfit steps give nfit + 1 candidates including both ends: 0 to 100 in 4 steps tries 0,
    // 25, 50, 75 and 100. With nfit = 0 only ta is tried, which also avoids the division by zero.
    const double t0 = set_.nfit == 0 ? set_.ta : set_.ta + (set_.tb - set_.ta) * j / set_.nfit;
    double num = 0.0, den = 0.0;
    for (const int i : levels) {
      const double f = phi(P.t[At(i)], t0);
      num += P.S11[At(i)] * f;
      den += f * f;
    }
    // The least-squares solution for a line through the origin in phi. Without usable levels den
    // is 0 and c becomes 0.
    const double c = den > 0.0 ? num / den : 0.0;
    double residual = 0.0;
    for (const int i : levels) {
      const double r = c * phi(P.t[At(i)], t0) - P.S11[At(i)];
      residual += r * r;
    }
    // The first candidate is taken whatever its residual; on a tie the earlier t0 stays.
    if (j == 0 || residual < best) {
      best = residual;
      bestT0 = t0;
      bestC = c;
    }
  }
  Report(fio::Record() << " ");
  Report(fio::Record() << "fitting yields a and c :" << fio::Real4(bestT0) << fio::Real4(bestC));
  fio::TextWriter file;
  file.open("S11WithFit.dat");
  const double s = P.s, U = P.U;
  for (const int i : levels) {
    const double t = P.t[At(i)];
    file.write(fio::Record() << fio::Real4(t * U / s) << fio::Real4(bestC * phi(t, bestT0) / (s * s))
                             << fio::Real4(P.S11[At(i)] / (s * s)));
  }
  Report(fio::Record() << "nonlinear duration :" << fio::Real4(bestT0 - P.tmin));
  // Once past t0 the fitted variance grows at rate c, so this is the same half growth rate over U
  // and s as in AlphaLViaS11.dat.
  Report(fio::Record() << "dimensionless dispersivity: " << fio::Real4(0.5 * bestC / s / U));
}

// Resamples the share of particles beyond each plane onto one common axis of normalised time, so
// that the curves of all planes stand side by side. Needs texp from planeStatistics.
void Analysis::breakthroughCurves() {
  const PlumeTables& P = plume_;
  const int K = set_.K;
  // F(k, i): the fraction of particles at or beyond plane k at level i.
  std::vector<std::vector<double>> F(At(K) + 1, std::vector<double>(At(P.m) + 1, 0.0));
  for (int k = 1; k <= K; ++k)
    for (int i = 1; i <= P.m; ++i) {
      int n = 0;
      for (int p = 1; p <= P.N; ++p)
        if (P.x(p, i) >= set_.plane[At(k)]) ++n;
      F[At(k)][At(i)] = static_cast<double>(n) / P.N;
    }
  // The normalised time of each level since the mass centre passed ColMin, against the
  // expected arrival measured from the same moment; undefined before that moment.
  std::vector<std::vector<double>> eta(At(K) + 1, std::vector<double>(At(P.m) + 1, 0.0));
  std::vector<char> defined(At(P.m) + 1, 0);
  for (int i = 0; i <= P.m; ++i) defined[At(i)] = P.t[At(i)] - P.tmin > 0.0;
  for (int k = 1; k <= K; ++k) {
    const double arrival = planes_[At(k)].texp - P.tmin;
    for (int i = 0; i <= P.m; ++i) {
      const double since = P.t[At(i)] - P.tmin;
      // For an expected arrival of 15 after tmin, a level at 25 gives (25 - 15) / 5 = 2 and one at
      // 9 gives (9 - 15) / 3 = -2. The value is 0 at the expected arrival.
      if (defined[At(i)]) eta[At(k)][At(i)] = (since - arrival) / std::sqrt(since);
    }
  }
  fio::TextWriter file;
  file.open("BreakCurves.dat");
  const auto ES124 = [](double v) { return fio::ES(v, 12, 4); };
  std::vector<double> bc(At(K) + 1);
  for (int j = 0; j <= 1999; ++j) {
    // 2000 points from -20 to 20, both ends included.
    const double ej = (j / 1999.0) * 40.0 - 20.0;
    bool above0 = false, below1 = false;
    for (int k = 1; k <= K; ++k) {
      const auto& e = eta[At(k)];
      const auto& f = F[At(k)];
      double value = 0.0;
      for (int i = 1; i <= P.m; ++i) {
        // Both ends of the step need a normalised time; the 0 stored for an undefined level must
        // not be taken for a real one.
        if (!defined[At(i - 1)] || !defined[At(i)]) continue;
        const double ea = e[At(i - 1)], eb = e[At(i)];
        // The strict lower bound keeps eb - ea above 0. The first step that encloses the point is
        // used, and a point outside the data keeps the value 0.
        if (ea < ej && ej <= eb) {
          const double fa = f[At(i - 1)], fb = f[At(i)];
          value = fa + (fb - fa) * (ej - ea) / (eb - ea);
          break;
        }
      }
      bc[At(k)] = value;
      above0 = above0 || value > 0.0;
      below1 = below1 || value < 1.0;
    }
    // Drops rows in which no plane has begun to see particles or every plane has seen them all.
    // With no planes nothing is written.
    if (!(above0 && below1)) continue;
    std::vector<double> values{ej};
    values.insert(values.end(), bc.begin() + 1, bc.end());
    WriteWrapped(file, values, 100, ES124);
  }
}

// Lists the y positions at the start and at each plane, with a colour number for each particle.
void Analysis::colourPoints() {
  const PlumeTables& P = plume_;
  const double s = P.s;
  fio::TextWriter file;
  file.open("ColorPoints.dat");
  // The colour depends on the start position alone, so a particle keeps it at every plane and the
  // mixing of the two halves becomes visible.
  const auto colour = [&P](int p) { return P.y(p, 0) >= 0.0 ? 1 : 2; };
  file.write(fio::Record() << " ");
  file.write(fio::Record() << "location: start");
  for (int p = 1; p <= P.N; ++p) file.write(fio::Record() << fio::Real4(P.y(p, 0) / s) << colour(p));
  for (int k = 1; k <= set_.K; ++k) {
    file.write(fio::Record() << " ");
    file.write(fio::Record() << "location" << fio::Real4((set_.plane[At(k)] - P.colmin) / s));
    for (int p = 1; p <= P.N; ++p)
      if (cross_.t(k, p) > 0.0) file.write(fio::Record() << fio::Real4(cross_.yc(k, p) / s) << colour(p));
  }
}

int Analysis::run() {
  if (const int status = readInputs(); status != kSuccess) return status;
  windowStatistics();
  if (const int status = keyTimes(); status != kSuccess) return status;
  // Only a complete set of inputs replaces the files of an earlier analysis.
  crossings();
  levelFiles();
  planeStatistics();
  arrivalDistributions();
  summary();
  velocityFile();
  dispersivityFit();
  breakthroughCurves();
  colourPoints();
  // These receive plume_ only now, when keyTimes has set U, tmin and fastlevel and
  // windowStatistics has filled the flags and variances.
  LagrangianCovariances(plume_);
  CovarianceDispersivities();
  PositionDistributions(plume_);
  return kSuccess;
}

}  // namespace

// Sizes every table for N particles and levels 0 to m and clears it, so nothing of earlier
// contents remains.
void PlumeTables::resize(int particles, int levels) {
  N = particles;
  m = levels;
  const std::size_t n = At(N) * At(m + 1);
  xs.assign(n, 0.0);
  ys.assign(n, 0.0);
  vxs.assign(n, 0.0);
  vys.assign(n, 0.0);
  window.assign(n, 0);
  t.assign(At(m) + 1, 0.0);
  S11.assign(At(m) + 1, 0.0);
  S22.assign(At(m) + 1, 0.0);
}

// Complementary error function from a polynomial approximation of erf for |x|. Negative arguments
// use erf(-x) = -erf(x), so the result falls from about 2 through about 1 at x = 0 to about 0.
double ERFC(double x) {
  const double a1 = 0.254829592, a2 = -0.284496736, a3 = 1.421413741, a4 = -1.453152027, a5 = 1.0614054203033447;
  const double ax = std::abs(x);
  const double u = 1.0 / (1.0 + 0.3275911 * ax);
  const double erfAbs = 1.0 - (a1 * u + a2 * u * u + a3 * u * u * u + a4 * u * u * u * u + a5 * u * u * u * u * u) * std::exp(-x * x);
  return 1.0 - (x < 0.0 ? -erfAbs : erfAbs);
}

// Density at b of a normal distribution with mean c * a and variance v. v must be above 0;
// arrivalDistributions ensures this by calling it only with a variance that varianceAt has found.
double NormalDensity(double a, double b, double c, double v) {
  const double d = b - c * a;
  return std::exp(-0.5 * d * d / v) / std::sqrt(2.0 * kPi * v);
}

// Trailing blanks are cut from the name first, so a blank-padded name opens the same file. status
// is always overwritten with the outcome.
void ANALYZE(int& status, const std::string& filename) {
  std::string name = filename;
  while (!name.empty() && name.back() == ' ') name.pop_back();
  Analysis analysis(name);
  status = analysis.run();
}

}  // namespace tovel
