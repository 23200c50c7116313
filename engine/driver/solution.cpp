// The file "solution": writing in either form and reading back, with every count and line
// number checked against the model before it is used.
#include "driver/solution.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <string>
#include <string_view>

#include "base/constants.h"
#include "base/files.h"
#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "driver/solution_fws.h"
#include "elements/ellipsecoords.h"
#include "elements/line.h"
#include "elements/nesting.h"
#include "formats/fortio.h"
#include "solver/iteration.h"

namespace tovel {

namespace {

// Basis coefficients of an area sink: gamma(1..100).
constexpr int kMaxBasis = maxareactrlpts;

// The record that ends a checkpoint, the solution of a pass that a solve writes before it
// ends: this word and the pass. A solution that ends after its area sinks is no checkpoint
// (readers of either kind stop there, so the record changes nothing else).
constexpr std::string_view kCheckpointWord = "checkpoint";

// ---------------------------------------------------------------------------------------
// Writing. One walk over the model for both forms; a sink writes one record of values.

class FreeSink {
 public:
  static constexpr bool binary = false;
  explicit FreeSink(fio::TextWriter& file) : file_(file) {}
  template <class... T>
  void record(const T&... values) {
    fio::Record r;
    (r << ... << fio::Exact(values));
    file_.write(r);
  }
  void word(const char* text) { file_.write(fio::Record() << text); }
  void checkpoint(int pass) { file_.write(fio::Record() << kCheckpointWord << pass); }

 private:
  fio::TextWriter& file_;
};

class BinarySink {
 public:
  static constexpr bool binary = true;
  explicit BinarySink(fio::BinaryWriter& file) : file_(file) {}
  template <class... T>
  void record(const T&... values) {
    // One record's buffer for all: a record costs no allocation.
    r_.data().clear();
    (r_ << ... << values);
    file_.write(r_);
  }
  void word(const char*) {}
  void checkpoint(int pass) {
    r_.data().clear();
    r_.bytes(kCheckpointWord) << static_cast<std::int32_t>(pass);
    file_.write(r_);
  }

 private:
  fio::BinaryWriter& file_;
  fio::BinaryRecord r_;
};

// pass: the pass of a checkpoint, 0 for the solution of a finished solve.
template <class Sink>
void WriteSolution(const Store& store, Sink& out, int pass) {
  const FarFieldData& far = store.FARFIELDDATA;
  out.record(far.constant);
  out.record(complex(far.xref, far.yref));
  out.record(store.nstrings, store.ncircles, store.nellipses, store.nareas);
  out.word("strings");
  for (int i = 1; i <= store.nstrings; ++i) {
    const StringRecord& s = store.STRINGDATA(i);
    out.record(i, s.nlines);
    for (int j = 1; j <= s.nlines; ++j) {
      const int l = s.line(j);
      const LineRecord& line = store.LINEDATA(l);
      const int N = std::clamp(line.order, 0, maxorder);
      const int t = std::clamp(line.nfar, 0, maxfarterms);
      out.record(j, l, N, t);
      for (int k = 0; k <= N; ++k) out.record(line.coef[At(k)]);
      const int slots = Sink::binary ? maxfarterms : t;
      for (int m = 1; m <= slots; ++m) out.record(line.far[At(m)]);
    }
  }
  out.word("circles");
  for (int i = 1; i <= store.ncircles; ++i) {
    const CircleRecord& c = store.CIRCLEDATA(i);
    const int N = std::clamp(c.order, 0, NmaxCircle);
    out.record(i, N);
    for (int k = 0; k <= N; ++k) out.record(c.A[At(k)]);
  }
  out.word("ellipses");
  for (int i = 1; i <= store.nellipses; ++i) {
    const EllipseRecord& e = store.ELLIPSEDATA(i);
    const int N = std::clamp(e.order, 0, NmaxEllipse);
    out.record(i, N);
    const auto& series = e.subtype == kEllipseInhomogeneity ? e.inside : e.outside;
    for (int k = 0; k <= N; ++k) out.record(series[At(k)]);
  }
  out.word("areasinks");
  for (int i = 1; i <= store.nareas; ++i) {
    const AreaSinkRecord& a = store.AREASINKDATA(i);
    const int m = std::clamp(a.nbasis2, 0, kMaxBasis);
    out.record(i, m);
    out.record(a.rate);
    for (int k = 1; k <= m; ++k) out.record(a.gamma[At(k)]);
  }
  if (pass > 0) out.checkpoint(pass);
}

// ---------------------------------------------------------------------------------------
// Reading. A source reads one record of values; a failure names its place in the file.

class FreeSource {
 public:
  static constexpr bool binary = false;
  explicit FreeSource(fio::TextReader& file) : file_(file), in_(file) {}
  template <class... T>
  bool record(T&... values) {
    if (!in_.read(values...)) {
      problem_ = in_.endOfFile() ? "the file ends early" : "a value cannot be read";
      return false;
    }
    // Every record is written with its line end: a last record without one that is shorter
    // than the writer writes it is a file cut inside it. (The width of the last field alone
    // cannot tell: in a record of one value the record's leading blank counts as the field's.)
    if (file_.lastRecordUnended() && in_.record().size() < (std::size_t{1} + ... + Width(values))) {
      problem_ = "the file ends inside a value";
      return false;
    }
    return true;
  }
  // The keyword is a record of its own; one cut short is no keyword.
  bool word(const char* expected) {
    std::string w;
    if (!record(w)) return false;
    if (w == expected) return true;
    const bool cut = file_.lastRecordUnended() && std::string_view(expected).starts_with(w);
    problem_ = std::string(cut ? "the file ends inside \"" : "\"") + expected + (cut ? "\"" : "\" expected");
    return false;
  }
  long where() const { return in_.line(); }
  const char* place() const { return ", line"; }
  // The checkpoint record after the solution; false when the file ends there or holds
  // anything else.
  bool checkpoint(int& pass) {
    std::string w;
    int n = 0;
    if (!in_.read(w, n) || w != kCheckpointWord) return false;
    pass = n;
    return true;
  }
  std::string problem_;

 private:
  // The written width of an item: integers I12, reals ES25.16E3, complex values
  // "(" ES25.16E3 "," ES25.16E3 ")"; a keyword is compared whole by word().
  static std::size_t Width(const std::string&) { return 0; }
  static std::size_t Width(int) { return 12; }
  static std::size_t Width(double) { return 25; }
  static std::size_t Width(const complex&) { return 53; }
  fio::TextReader& file_;
  fio::ListReader in_;
};

class BinarySource {
 public:
  static constexpr bool binary = true;
  explicit BinarySource(fio::BinaryReader& file) : file_(file) {}
  template <class... T>
  bool record(T&... values) {
    fio::BinaryRecord r;
    if (!file_.next(r)) {
      problem_ = file_.damaged() ? "a record is damaged" : "the file ends early";
      return false;
    }
    ++records_;
    if (!(get(r, values) && ...) || r.remaining() != 0) {
      problem_ = "a record has the wrong length";
      return false;
    }
    // As the text reader refuses them: a value that is no finite number is no solution.
    if (!(finite(values) && ...)) {
      problem_ = "a value is no finite number";
      return false;
    }
    return true;
  }
  bool word(const char*) { return true; }
  long where() const { return records_; }
  const char* place() const { return ", record"; }
  bool checkpoint(int& pass) {
    fio::BinaryRecord r;
    std::string w;
    std::int32_t n = 0;
    if (!file_.next(r) || !r.getBytes(w, kCheckpointWord.size()) || w != kCheckpointWord || !r.get(n) ||
        r.remaining() != 0)
      return false;
    pass = n;
    return true;
  }
  std::string problem_;

 private:
  static bool get(fio::BinaryRecord& r, int& v) {
    std::int32_t x = 0;
    if (!r.get(x)) return false;
    v = x;
    return true;
  }
  static bool get(fio::BinaryRecord& r, double& v) { return r.get(v); }
  static bool get(fio::BinaryRecord& r, complex& v) { return r.get(v); }
  static bool finite(int) { return true; }
  static bool finite(double v) { return std::isfinite(v); }
  static bool finite(complex v) { return std::isfinite(v.real()) && std::isfinite(v.imag()); }
  fio::BinaryReader& file_;
  long records_ = 0;
};

// The outside series of an elliptical inhomogeneity from its inside series, k = 1..N (c_out(0)
// keeps its value); a term whose exp(2 k eta0) would pass exp(500) is zero, as the solve
// leaves it.
void OutsideFromInside(EllipseRecord& e, int N) {
  for (int k = 1; k <= N; ++k) {
    const auto kk = At(k);
    const double x = 2.0 * k * e.eta0;
    if (x >= maxexp) {
      e.outside[kk] = complex(0.0, 0.0);
      continue;
    }
    const double E = std::exp(x);
    e.outside[kk] = complex(e.inside[kk].real() * (1.0 - E), -e.inside[kk].imag() * (1.0 + E));
  }
}

// A count read from the file must lie within 0..limit.
template <class Source>
bool InRange(Source& in, int value, int low, int limit, const char* what) {
  if (value >= low && value <= limit) return true;
  in.problem_ = std::string(what) + " out of range";
  return false;
}

// withFarField: the file starts with the constant and the reference point (every file this
// engine writes); without them (an unformatted file written elsewhere) the store keeps its
// reference point and the caller sets the constant. checkpoint: the pass of a checkpoint,
// 0 for any other solution.
template <class Source>
bool ReadSolution(Store& store, Source& in, bool withFarField, int& checkpoint) {
  checkpoint = 0;
  FarFieldData& far = store.FARFIELDDATA;
  if (withFarField) {
    double C = 0.0;
    complex ref;
    if (!in.record(C)) return false;
    far.constant = C;
    if (!in.record(ref)) return false;
    far.xref = ref.real();
    far.yref = ref.imag();
    SETLINECONSTANTS(store);
  }
  int ns = 0, nc = 0, ne = 0, na = 0;
  if (!in.record(ns, nc, ne, na)) return false;
  if (!InRange(in, ns, 0, store.nstrings, "the string count") || !InRange(in, nc, 0, store.ncircles, "the circle count") ||
      !InRange(in, ne, 0, store.nellipses, "the ellipse count") || !InRange(in, na, 0, store.nareas, "the area-sink count"))
    return false;
  store.nstrings = ns;
  store.ncircles = nc;
  store.nellipses = ne;
  store.nareas = na;
  const bool oldStyle = !Source::binary && store.out(kOutOldStyleSolution);

  if (!in.word("strings")) return false;
  for (int i = 1; i <= ns; ++i) {
    int index = 0, nlines = 0;
    if (!in.record(index, nlines) || !InRange(in, index, i, i, "the string number") ||
        !InRange(in, nlines, 0, maxinstring, "the line count"))
      return false;
    if (oldStyle) {
      double ignored = 0.0;
      if (!in.record(ignored)) return false;
    }
    StringRecord& string = store.STRINGDATA(i);
    string.nlines = nlines;
    for (int j = 1; j <= nlines; ++j) {
      int position = 0, l = 0, N = 0, t = 0;
      if (!in.record(position, l, N, t) || !InRange(in, position, j, j, "the line position") ||
          !InRange(in, l, 1, store.nlines, "the line number") || !InRange(in, N, 0, maxorder, "the line order") ||
          !InRange(in, t, 0, maxfarterms, "the far-field term count"))
        return false;
      LineRecord& line = store.LINEDATA(l);
      line.order = N;
      line.nfar = line.newnfar = t;
      if (!Source::binary) string.line(j) = l;
      for (int k = 0; k <= N; ++k) {
        double a = 0.0;
        if (!in.record(a)) return false;
        line.coef[At(k)] = line.newcoef[At(k)] = a;
      }
      const int slots = Source::binary ? maxfarterms : t;
      for (int m = 1; m <= slots; ++m) {
        complex b;
        if (!in.record(b)) return false;
        line.far[At(m)] = line.newfar[At(m)] = b;
      }
    }
  }

  if (!in.word("circles")) return false;
  for (int i = 1; i <= nc; ++i) {
    int index = 0, N = 0;
    if (!in.record(index, N) || !InRange(in, index, i, i, "the circle number") ||
        !InRange(in, N, 0, NmaxCircle, "the circle order"))
      return false;
    CircleRecord& c = store.CIRCLEDATA(i);
    c.order = N;
    for (int k = 0; k <= N; ++k)
      if (!in.record(c.A[At(k)])) return false;
  }

  if (!in.word("ellipses")) return false;
  for (int i = 1; i <= ne; ++i) {
    int index = 0, N = 0;
    if (!in.record(index, N) || !InRange(in, index, i, i, "the ellipse number") ||
        !InRange(in, N, 0, NmaxEllipse, "the ellipse order"))
      return false;
    EllipseRecord& e = store.ELLIPSEDATA(i);
    e.order = N;
    const bool inhomogeneity = e.subtype == kEllipseInhomogeneity;
    if (!inhomogeneity) e.etar = ELLIPSEREFERENCEETA(e, far);
    auto& series = inhomogeneity ? e.inside : e.outside;
    for (int k = 0; k <= N; ++k)
      if (!in.record(series[At(k)])) return false;
    if (inhomogeneity) OutsideFromInside(e, N);
  }

  if (!in.word("areasinks")) return false;
  for (int i = 1; i <= na; ++i) {
    int index = 0, m = 0;
    if (!in.record(index, m) || !InRange(in, index, i, i, "the area-sink number") ||
        !InRange(in, m, 0, kMaxBasis, "the basis count"))
      return false;
    AreaSinkRecord& a = store.AREASINKDATA(i);
    a.nbasis2 = m;
    if (!in.record(a.rate)) return false;
    for (int k = 1; k <= m; ++k)
      if (!in.record(a.gamma[At(k)])) return false;
  }
  int pass = 0;
  if (in.checkpoint(pass)) checkpoint = pass;
  return true;
}

// The length of the first record of an unformatted file, whose leading and trailing length
// markers agree; 0 for a text file (beginning with a blank or a digit), which cannot.
std::uint32_t UnformattedFirstRecord(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  unsigned char head[4];
  if (!in.read(reinterpret_cast<char*>(head), 4)) return 0;
  const std::uint32_t n = head[0] | head[1] << 8 | head[2] << 16 | static_cast<std::uint32_t>(head[3]) << 24;
  std::error_code ec;
  const auto size = std::filesystem::file_size(path, ec);
  if (ec || n == 0 || n > size || size - n < 8) return 0;
  unsigned char tail[4];
  in.seekg(static_cast<std::streamoff>(4 + n));
  if (!in.read(reinterpret_cast<char*>(tail), 4)) return 0;
  return std::equal(head, head + 4, tail) ? n : 0;
}

// The first record of an unformatted file of the common layout: the four counts (four 32-bit
// integers) where this engine's files start with the constant (one real).
constexpr std::uint32_t kCountsRecord = 16;

// A file without the constant: C from the reference head, as a solve without a balance of
// the net extraction sets it.
void ConstantFromReference(Store& store) {
  INIT_OMEGAW(store);
  REFERENCECONSTANT(store);
  if (store.FARFIELDDATA.headstring != 0)
    LogRecord(fio::Record() << "Warning: the solution file holds no constant; it is taken from the reference"
                            << " point, which does not restore a balanced net extraction.");
}

template <class Source>
void Report(const Source& in, int& status) {
  LogRecord(fio::Record() << std::string("solution file \"") + kSolutionFile + "\": " + in.problem_ + in.place()
                          << static_cast<int>(in.where()));
  status = kSolutionFileUnreadable;
}

// Written beside the old file and renamed over it once complete: a kill or a full disk
// leaves the earlier solution whole.
void WriteSolutionFiles(Store& store, int pass, int& status) {
  bool written = false;
  if (store.out(kOutFormattedSolution) || store.run(kRunTranslate)) {
    fio::TextWriter file;
    if (file.open(kSolutionFile, fio::Status::Replace)) {
      FreeSink out(file);
      WriteSolution(store, out, pass);
      written = file.close();
    }
  } else {
    fio::BinaryWriter file;
    if (file.open(kSolutionFile, fio::Status::Replace)) {
      BinarySink out(file);
      WriteSolution(store, out, pass);
      written = file.close();
    }
  }
  if (!written) {
    LogRecord(fio::Record() << "solution file \"solution\" cannot be written");
    status = kFileNotOpened;
  }
  if (store.out(kOutFwsSolution) && !WRITEFWS(store)) status = kFileNotOpened;
}

}  // namespace

void WRITESOLUTIONFILE(Store& store, int& status) { WriteSolutionFiles(store, 0, status); }

void WriteCheckpoint(Store& store, int pass, int& status) { WriteSolutionFiles(store, pass, status); }

void READSOLUTIONFILE(Store& store, int& status) {
  const std::filesystem::path path = ResolveInput(kSolutionFile);
  if (!FileExists(path)) {
    LogRecord(fio::Record() << "solution file \"solution\" not found");
    status = kSolutionFileUnreadable;
    return;
  }
  // True when the whole file was read.
  const auto readWith = [&](auto& file, auto& in, bool withFarField) {
    if (!file.open(path)) {
      in.problem_ = "cannot be opened";
      Report(in, status);
      return false;
    }
    int checkpoint = 0;
    const bool read = ReadSolution(store, in, withFarField, checkpoint);
    if (!read) Report(in, status);
    file.close();
    if (read && checkpoint > 0)
      LogRecord(fio::Record() << "Warning: the solution file is the checkpoint of pass" << checkpoint
                              << ", left by a solve that did not finish or whose solution file was switched off.");
    return read;
  };
  const std::uint32_t first = UnformattedFirstRecord(path);
  if (first != 0) {
    const bool withFarField = first != kCountsRecord;
    fio::BinaryReader file;
    BinarySource in(file);
    if (readWith(file, in, withFarField) && !withFarField) ConstantFromReference(store);
  } else {
    fio::TextReader file;
    FreeSource in(file);
    readWith(file, in, true);
  }
}

}  // namespace tovel
