/*
 * Handles the lines that frame a generator command, turns random deviates into sizes and
 * conductivities, and puts each generated element both in the store and in a text file that REUSE
 * can open again. A command scans its keyword words, reads its data line, generates if it may, and
 * then reads its closing line; the calls must keep that order because each one moves the same
 * input context forward. That context also carries the reuse flags and the rank that limits the
 * output to one process. The cell index at the end serves the search for neighbours during
 * placement.
 */
#include "driver/generator.h"

#include <algorithm>
#include <cmath>

#include "base/files.h"
#include "base/random.h"
#include "base/runio.h"
#include "driver/blocks.h"
#include "driver/commands.h"
#include "elements/ellipsecoords.h"

namespace tovel {

namespace {

using fio::Record;

// Words after the keyword that are looked at; more are ignored.
constexpr int kMaxGeneratorWords = 100;

}  // namespace

// DISABLED returns at once, so a REUSE after it is not seen, while a REUSE before it has already
// opened the file and set the flag. Other words are skipped without an error.
bool GeneratorWords(InputContext& in, GeneratorFamily family, bool& generate) {
  generate = true;
  for (int k = 0; k < kMaxGeneratorWords; ++k) {
    int word = 0;
    in.word(word);
    if (word == kw::DISABLED) {
      generate = false;
      return true;
    }
    if (word != kw::REUSE) continue;
    const bool circles = family == GeneratorFamily::Circles;
    const char* name = circles ? kCircleFile : kEllipseFile;
    fio::TextReader& file = circles ? in.circlefile : in.ellipsefile;
    if (!file.open(ResolveInput(name))) {
      in.filename = name;
      return in.fail(kFileNotOpened);
    }
    (circles ? in.circlereuse : in.ellipsereuse) = true;
    ConsoleRecord(circles ? Record() << "Reusing circle data from " << " file circle.tmp"
                          : Record() << "Reusing ellipse data from " << " file ellipse.tmp");
  }
  return true;
}

bool GeneratorDataLine(InputContext& in) { return in.nextLine() || in.fail(kParseError); }

// The number parser doubles as the mark detector: the line passes only if the parse succeeds and
// reports an end mark, so an ordinary number here fails as well.
bool GeneratorClosingLine(InputContext& in) {
  if (!in.nextLine()) return in.fail(kParseError);
  double value = 0.0;
  bool endmark = false;
  if (!PARSEDOUBLE(in.line, in.position, value, endmark) || !endmark) return in.fail(kParseError);
  return in.done();
}

void WriteSizeFile(const InputContext& in, double size) {
  if (in.rank != 0) return;
  fio::TextWriter file;
  if (!file.open(kSizeFile)) return;
  file.write(Record() << size);
  file.close();
}

// The status stays in the object, so the caller can still read the reason after a false return.
bool Deviates::uniform(double& u) {
  u = RAN1(state_, seed_, status_);
  return status_ == kSuccess;
}

bool Deviates::normal(double& g) {
  g = GASDEV(state_, seed_, status_);
  return status_ == kSuccess;
}

// Solves the lognormal moments for mu and sigma, so mean must be positive. Mean 10 and sd 5 give
// ratio 0.5, sigma = sqrt(ln 1.25) = 0.472 and mu = 2.191, hence a median of 8.94. With sd 0,
// sigma is 0 and every draw returns the mean.
Lognormal::Lognormal(double mean, double sd) {
  const double ratio = sd / mean;
  sigma = std::sqrt(std::log(1.0 + ratio * ratio));
  mu = std::log(mean) - sigma * sigma / 2.0;
}

double Lognormal::operator()(double g) const { return std::exp(mu + sigma * g); }

// Here muK and sigmaK are already in natural log units, unlike the arguments of Lognormal. With
// muK 0, sigmaK 1 and g -2 the draw is 0.135, which a kmin of 0.2 raises to 0.2.
double DrawnConductivity(double muK, double sigmaK, double kmin, double g) {
  const double k = std::exp(muK + sigmaK * g);
  return k < kmin ? kmin : k;
}

GeneratorFile::GeneratorFile(const InputContext& in, GeneratorFamily family) {
  if (in.rank == 0) file_.open(family == GeneratorFamily::Circles ? kCircleFile : kEllipseFile, fio::Status::Replace);
}

void GeneratorFile::circle(int n, const CircleRecord& c) {
  file_.write("CircularInh" + fio::I(n, 8));
  file_.write(fio::E(c.xc, 18, 10) + fio::E(c.yc, 18, 10) + fio::E(c.kc, 18, 10) + fio::E(c.rc, 18, 10) + " ");
  file_.write("&");
}

void GeneratorFile::ellipse(int n, const EllipseRecord& e) {
  file_.write("Elliptical " + fio::I(n, 8));
  file_.write(fio::E(e.xe, 18, 10) + fio::E(e.ye, 18, 10) + fio::E(e.ke, 18, 10) + fio::E(e.ae, 18, 10) +
              fio::E(e.be, 18, 10) + fio::E(e.angle, 18, 10) + " ");
  file_.write("&");
}

int AppendGeneratedCircle(Store& store, double x, double y, double k, double r) {
  const int n = APPENDCIRCLE(store, x, y, k, r);
  store.CIRCLEDATA(n).label = fio::Chars("Circular " + fio::I(n, 5) + " ", 100);
  return n;
}

int AppendGeneratedEllipse(Store& store, double x, double y, double k, double a, double b, double angle) {
  const int n = APPENDELLIPSE(store, kEllipseInhomogeneity, x, y, k, a, b, angle);
  store.ELLIPSEDATA(n).label = fio::Chars("Elliptici" + fio::I(n, 5) + " ", 100);
  return n;
}

void ReportRecord(const InputContext& in, std::string_view text, double value, bool console) {
  if (in.rank != 0) return;
  const Record record = Record() << text << value;
  LogRecord(record);
  if (console) ConsoleRecord(record);
}

void ReportRecord(const InputContext& in, std::string_view text, int value, bool console) {
  if (in.rank != 0) return;
  const Record record = Record() << text << value;
  LogRecord(record);
  if (console) ConsoleRecord(record);
}

// Cell indices are kept within +-2^30 so that two of them make one key; clamping merges far
// cells, which a query then only searches more widely.
long long CentreGrid::index(double v) const {
  // The negated comparisons also catch a NaN, which goes to the lowest cell instead of reaching
  // the integer conversion, where it would be undefined.
  constexpr double limit = 1073741823.0;
  const double i = std::floor(v / cell_);
  if (!(i > -limit)) return -static_cast<long long>(limit);
  if (!(i < limit)) return static_cast<long long>(limit);
  return static_cast<long long>(i);
}

// The offset makes both indices positive and below 2^31, so each fits in 31 bits and the shifted
// halves cannot overlap: different cells get different keys.
std::uint64_t CentreGrid::key(long long ix, long long iy) {
  constexpr long long offset = 1LL << 30;
  return (static_cast<std::uint64_t>(ix + offset) << 31) | static_cast<std::uint64_t>(iy + offset);
}

// The flat list repeats the ids because a query that spans more cells than there are elements
// scans it instead of the cells.
void CentreGrid::insert(int id, double x, double y) {
  cells_[key(index(x), index(y))].push_back(id);
  all_.push_back(id);
}

}  // namespace tovel
