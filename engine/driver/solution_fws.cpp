// The file "solution.fws" of the older engine family: fixed-format records with one element
// per position of the element list, read back free-format.
//
// After the records "FarField" and C (E15.7), each element of the list: its label (100
// characters) and then
//   a string: one coefficient record a(0..N) per line, in walking order;
//   a circle: 0.0; "*" 0, 0, -Re a(k), Im a(k) (k = 1..N); "*" Re a(k), Im a(k) (k = 0..N);
//   an ellipse: 0.0 (inhomogeneity) or 2pi Re c_out(0) (E15.7); "*" c_out(0..N); "*" c_in(0..N);
//   a well: its discharge;
//   an area sink: its inner string (label and lines), then its outer string (label and lines),
//     both walked in the direction found for the outer string.
// A coefficient record is "*" followed by at most 200 values E15.7; further values go on in
// records of at most 200 values without the "*", which a free-format read takes as the same
// statement.
#include "driver/solution_fws.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "base/files.h"
#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "driver/solution.h"
#include "elements/ellipsecoords.h"
#include "elements/line.h"
#include "elements/linefar.h"
#include "elements/nesting.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

constexpr int kValuesPerRecord = 200;
// Coefficients and the constant are written E15.7; a discharge and the circle's leading zero
// as a free-format record of one real (a blank and 1PG24.15E3).
constexpr std::size_t kValueWidth = 15;
constexpr std::size_t kRealRecord = 25;

enum class Slot { None, String, Circle, Ellipse, Well, Area };

void WriteCoefficients(fio::TextWriter& file, const std::vector<double>& values) {
  std::string record = "*";
  int inRecord = 0;
  for (const double v : values) {
    if (inRecord == kValuesPerRecord) {
      file.write(record);
      record.clear();
      inRecord = 0;
    }
    record += fio::E(v, 15, 7);
    ++inRecord;
  }
  file.write(record);
}

void WriteLine(fio::TextWriter& file, const LineRecord& line) {
  std::vector<double> a;
  for (int k = 0; k <= std::clamp(line.order, 0, maxorder); ++k) a.push_back(line.coef[At(k)]);
  WriteCoefficients(file, a);
}

// The lines of string s, in walking order.
std::vector<int> Walk(const Store& store, int s, bool reversed) {
  const StringRecord& string = store.STRINGDATA(s);
  std::vector<int> lines;
  for (int k = 1; k <= string.nlines; ++k) lines.push_back(string.line(reversed ? string.nlines + 1 - k : k));
  return lines;
}

template <std::size_t Size>
std::vector<double> Pairs(const std::array<complex, Size>& a, int N) {
  std::vector<double> v;
  for (int k = 0; k <= N; ++k) {
    v.push_back(a[At(k)].real());
    v.push_back(a[At(k)].imag());
  }
  return v;
}

// The element at each position of the element list: the first family (strings, circles,
// ellipses, wells, area sinks) whose record has that list position.
std::vector<std::pair<Slot, int>> Positions(const Store& store) {
  const int nelem = store.OUTPUTCONTROL.nelem;
  std::vector<std::pair<Slot, int>> at(At(std::max(nelem, 0)) + 1, {Slot::None, 0});
  auto place = [&](Slot f, int index, int listpos) {
    if (listpos >= 1 && listpos <= nelem && at[At(listpos)].first == Slot::None)
      at[At(listpos)] = {f, index};
  };
  for (int i = 1; i <= store.nstrings; ++i) place(Slot::String, i, store.STRINGDATA(i).listpos);
  for (int i = 1; i <= store.ncircles; ++i) place(Slot::Circle, i, store.CIRCLEDATA(i).listpos);
  for (int i = 1; i <= store.nellipses; ++i) place(Slot::Ellipse, i, store.ELLIPSEDATA(i).listpos);
  for (int i = 1; i <= store.nwells; ++i) place(Slot::Well, i, store.WELLDATA(i).listpos);
  for (int i = 1; i <= store.nareas; ++i) place(Slot::Area, i, store.AREASINKDATA(i).listpos);
  return at;
}

// ---------------------------------------------------------------------------------------
// Reading

class FwsReader {
 public:
  FwsReader(Store& store, fio::TextReader& file) : store_(store), file_(file), in_(file) {
    F_AND_G(fg_);
    settings_ = store.SOLVERSETTINGS;
    settings_.jacobi = false;
  }

  bool read() {
    if (!skip()) return false;
    double C = 0.0;
    if (!value(C, kValueWidth)) return false;
    store_.FARFIELDDATA.constant = C;
    const OutputControl& list = store_.OUTPUTCONTROL;
    for (int k = 1; k <= list.nelem; ++k) {
      if (!skip()) return false;
      const int kind = list.elemkind[At(k)];
      const int index = list.elemindex[At(k)];
      if ((kind >= 1 && kind <= 10) || kind == kHWell) {
        if (!valid(index, store_.nstrings) || !lines(Walk(store_, index, FwsReversed(store_, index)))) return false;
      } else if (kind == kElemAreaSink) {
        if (!valid(index, store_.nareas) || !area(index)) return false;
      } else if (kind > kElemEllipseBase && kind <= kElemEllipseBase + 3) {
        if (!valid(index, store_.nellipses) || !ellipse(store_.ELLIPSEDATA(index))) return false;
      } else if (kind == kElemWell) {
        double q = 0.0;
        if (!value(q, kRealRecord)) return false;
      } else if (kind == kElemCircle) {
        if (!valid(index, store_.ncircles) || !circle(store_.CIRCLEDATA(index))) return false;
      }
    }
    return true;
  }

  std::string problem;
  long where() const { return file_.recordNumber(); }

 private:
  bool fail(const char* what) {
    problem = what;
    return false;
  }
  bool valid(int index, int count) { return index >= 1 && index <= count ? true : fail("the element list does not match the model"); }
  bool skip() {
    std::string record;
    return file_.next(record) ? true : fail("the file ends early");
  }
  // A record of one value, written length characters long.
  bool value(double& v, std::size_t length) {
    if (!in_.read(v)) return fail(in_.endOfFile() ? "the file ends early" : "a value cannot be read");
    return whole(in_.record().size() >= length);
  }
  // Every record is written with its line end: a last record without one that is short of
  // what was written (its length, or the width of its last value) is a file cut inside it.
  bool whole(bool complete) {
    if (file_.lastRecordUnended() && !complete) return fail("the file ends inside a value");
    return true;
  }
  // One coefficient record of n values.
  bool coefficients(std::vector<double>& v, int n) {
    v.assign(At(n), 0.0);
    in_.begin();
    std::string star;
    bool ok = in_.item(star) && star == "*";
    for (int i = 0; ok && i < n; ++i) ok = in_.item(v[At(i)]);
    if (ok) return whole(fio::LastFieldWidth(in_.record()) >= kValueWidth);
    return fail(in_.endOfFile() ? "the file ends early" : "a coefficient record cannot be read");
  }
  bool lines(const std::vector<int>& walk) {
    std::vector<double> a;
    for (const int l : walk) {
      LineRecord& line = store_.LINEDATA(l);
      const int N = std::clamp(line.order, 0, maxorder);
      if (!coefficients(a, N + 1)) return false;
      for (int k = 0; k <= N; ++k) line.coef[At(k)] = line.newcoef[At(k)] = a[At(k)];
      // The far field of the coefficients alone, whatever counts the store held before.
      line.nfar = 0;
      GETFAR(line, fg_, store_.FARFIELDDATA, FARMOMENTS(), settings_);
      line.newnfar = line.nfar;
      line.newfar = line.far;
    }
    return true;
  }
  bool area(int a) {
    const AreaSinkRecord& sink = store_.AREASINKDATA(a);
    const bool reversed = FwsAreaReversed(store_, a);
    if (!valid(sink.innerstring, store_.nstrings) || !valid(sink.outerstring, store_.nstrings)) return false;
    return lines(Walk(store_, sink.innerstring, reversed)) && skip() && lines(Walk(store_, sink.outerstring, reversed));
  }
  bool circle(CircleRecord& c) {
    const int N = std::clamp(c.order, 0, NmaxCircle);
    double ignored = 0.0;
    std::vector<double> v;
    if (!value(ignored, kRealRecord) || !coefficients(v, 2 * (N + 1)) || !coefficients(v, 2 * (N + 1))) return false;
    for (int k = 0; k <= N; ++k)
      c.A[At(k)] = complex(v[At(2 * k)], v[At(2 * k + 1)]);
    return true;
  }
  bool ellipse(EllipseRecord& e) {
    const int N = std::clamp(e.order, 0, NmaxEllipse);
    double ignored = 0.0;
    std::vector<double> out, in;
    if (!value(ignored, kValueWidth) || !coefficients(out, 2 * (N + 1)) || !coefficients(in, 2 * (N + 1))) return false;
    for (int k = 0; k <= N; ++k) {
      const auto kk = At(k);
      e.outside[kk] = complex(out[2 * kk], out[2 * kk + 1]);
      e.inside[kk] = complex(in[2 * kk], in[2 * kk + 1]);
    }
    if (e.subtype != kEllipseInhomogeneity) e.etar = ELLIPSEREFERENCEETA(e, store_.FARFIELDDATA);
    return true;
  }

  Store& store_;
  fio::TextReader& file_;
  fio::ListReader in_;
  FGTables fg_;
  SolverSettings settings_;
};

}  // namespace

void INSIDESTRING(const StringRecord& string, const Store& store, int& inside) {
  inside = 0;
  if (string.nlines < 1) return;
  const LineRecord& first = store.LINEDATA(string.line(1));
  if (first.x2 == first.x1) return;
  const double s = (first.y2 - first.y1) / (first.x2 - first.x1);
  const complex m(0.5 * (first.x1 + first.x2), 0.5 * (first.y1 + first.y2));
  const complex P = m + complex(-s, 1.0) / std::sqrt(1.0 + s * s);
  double sum = 0.0;
  for (int k = 1; k <= string.nlines; ++k) {
    const LineRecord& l = store.LINEDATA(string.line(k));
    sum += cx::Parg(cx::Quotient(P - complex(l.x2, l.y2), P - complex(l.x1, l.y1)));
  }
  if (sum > 1.98 * pi) inside = -1;
}

bool FwsReversed(const Store& store, int s) {
  const StringRecord& string = store.STRINGDATA(s);
  if (string.nlines < 1) return false;
  const LineRecord& first = store.LINEDATA(string.line(1));
  const LineRecord& last = store.LINEDATA(string.line(string.nlines));
  if (first.x1 != last.x2 || first.y1 != last.y2) return false;
  int inside = 0;
  INSIDESTRING(string, store, inside);
  return inside == 0;
}

bool FwsAreaReversed(const Store& store, int a) {
  const int outer = store.AREASINKDATA(a).outerstring;
  if (outer < 1 || outer > store.nstrings) return false;
  int inside = 0;
  INSIDESTRING(store.STRINGDATA(outer), store, inside);
  return inside == 0;
}

bool WRITEFWS(Store& store) {
  fio::TextWriter file;
  if (!file.open(kFwsFile, fio::Status::Replace)) {
    LogRecord(fio::Record() << "solution file \"solution.fws\" cannot be written");
    return false;
  }
  file.write(fio::A("FarField", 8));
  file.write(fio::E(store.FARFIELDDATA.constant, 15, 7));
  const auto at = Positions(store);
  for (std::size_t k = 1; k < at.size(); ++k) {
    const int i = at[k].second;
    switch (at[k].first) {
      case Slot::String:
        file.write(fio::Chars(store.STRINGDATA(i).label, 100));
        for (const int l : Walk(store, i, FwsReversed(store, i))) WriteLine(file, store.LINEDATA(l));
        break;
      case Slot::Circle: {
        const CircleRecord& c = store.CIRCLEDATA(i);
        const int N = std::clamp(c.order, 0, NmaxCircle);
        file.write(fio::Chars(c.label, 100));
        file.write(fio::Record() << 0.0);
        std::vector<double> conjugate{0.0, 0.0};
        for (int n = 1; n <= N; ++n) {
          conjugate.push_back(-c.A[At(n)].real());
          conjugate.push_back(c.A[At(n)].imag());
        }
        WriteCoefficients(file, conjugate);
        WriteCoefficients(file, Pairs(c.A, N));
        break;
      }
      case Slot::Ellipse: {
        const EllipseRecord& e = store.ELLIPSEDATA(i);
        const int N = std::clamp(e.order, 0, NmaxEllipse);
        file.write(fio::Chars(e.label, 100));
        file.write(fio::E(e.subtype == kEllipseInhomogeneity ? 0.0 : 2.0 * pi * e.outside[0].real(), 15, 7));
        WriteCoefficients(file, Pairs(e.outside, N));
        WriteCoefficients(file, Pairs(e.inside, N));
        break;
      }
      case Slot::Well:
        file.write(fio::Chars(store.WELLDATA(i).label, 100));
        file.write(fio::Record() << store.WELLDATA(i).q);
        break;
      case Slot::Area: {
        const AreaSinkRecord& a = store.AREASINKDATA(i);
        const bool reversed = FwsAreaReversed(store, i);
        for (const int s : {a.innerstring, a.outerstring}) {
          if (s < 1 || s > store.nstrings) continue;
          file.write(fio::Chars(store.STRINGDATA(s).label, 100));
          for (const int l : Walk(store, s, reversed)) WriteLine(file, store.LINEDATA(l));
        }
        break;
      }
      case Slot::None:
        break;
    }
  }
  if (file.close()) return true;
  LogRecord(fio::Record() << "solution file \"solution.fws\" cannot be written");
  return false;
}

void READFWS(Store& store, int& status) {
  const std::filesystem::path path = ResolveInput(kFwsFile);
  fio::TextReader file;
  if (!FileExists(path) || !file.open(path)) {
    LogRecord(fio::Record() << "solution file \"solution.fws\" not found");
    status = kSolutionFileUnreadable;
    return;
  }
  SETLINEKINDS(store);
  FwsReader reader(store, file);
  if (!reader.read()) {
    LogRecord(fio::Record() << "solution file \"solution.fws\": " + reader.problem + ", line"
                            << static_cast<int>(reader.where()));
    status = kSolutionFileUnreadable;
  }
  file.close();
}

}  // namespace tovel
