// The extraction reports: extract.dat, the chain walk that accumulates the extraction along
// connected sink lines, and extract.csv.
#include "solver/extractreports.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "base/index.h"
#include "solver/gensolve.h"
#include "solver/reportformat.h"
#include "solver/reports.h"

namespace tovel {

namespace {

using report::Blank;
using report::Dashes;
using report::Dots;
using report::Label100;
using report::OpenReport;
using report::Segment;


// Strings whose lines the chain walk connects, and the predecessors it looks at for them.
bool ChainString(int type) {
  return type == kHead || type == kExtraction || type == kRiver || type == kNormalDischarge || type == kHWell;
}
bool PredecessorString(int type) {
  return type == kHead || type == kExtraction || type == kRiver || type == kNormalDischarge;
}

// The chain tables of the work state sized for the store's line numbers.
void SizeChainTables(const Store& store, SolveWork& work) {
  const std::size_t n = At(std::max(store.nlines, store.LINEDATA.allocated())) + 1;
  for (auto* t : {&work.lineextraction, &work.cumextraction}) t->resize(n, 0.0);
  for (auto* t : {&work.doneflag, &work.startflag}) t->resize(n, 0);
}

// The element function of a line at the positions of extract.csv: X = -1 and the right
// ends of its twentieths, X_k = 2 k / 20 - 1. The Chebyshev terms there are taken once from
// ElementFunction itself, of unit coefficients (its sum of zeros before the one term is +0,
// to which the term, a cosine and so never zero, adds exactly); a line's function is then the
// sum ElementFunction makes, term by term in its order, without its cosines for every line.
class ExtractPositions {
 public:
  ExtractPositions() {
    std::array<double, maxorder + 1> unit{};
    for (int c = 0; c <= maxorder; ++c) {
      unit[At(c)] = 1.0;
      for (int k = 0; k <= 20; ++k) terms_[At(k)][At(c)] = ElementFunction(unit.data(), c, X(k));
      unit[At(c)] = 0.0;
    }
  }
  static double X(int k) { return k == 0 ? -1.0 : 2.0 * k / 20.0 - 1.0; }
  // ElementFunction(a, N, X(k)) for N from 0 to maxorder.
  double function(const double* a, int N, int k) const {
    const std::array<double, maxorder + 1>& t = terms_[At(k)];
    double s = 0.0;
    for (int c = 0; c <= N; ++c) s += a[c] * t[At(c)];
    return s;
  }

 private:
  std::array<std::array<double, maxorder + 1>, 21> terms_;
};

}  // namespace

void WRITEEXTRACTDAT(Store& store, SolveWork& work) {
  SizeChainTables(store, work);
  std::fill(work.lineextraction.begin(), work.lineextraction.end(), 0.0);
  work.stringextraction.assign(At(store.nstrings) + 1, 0.0);
  fio::TextWriter file;
  const bool open = OpenReport(file, kExtractDatFile);
  auto write = [&](const std::string& record) {
    if (open) file.write(record);
  };
  std::string record;  // the records of the sides, reused from side to side
  double t = 0.0;
  for (int i = 1; i <= store.nwells; ++i) {
    const WellRecord& well = store.WELLDATA(i);
    write(Dots(74).str());
    write(Label100(well.label));
    write(fio::E(well.q, 12, 4) + " total extraction for " + Label100(well.label));
    t += well.q;
  }
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (!IsSinkString(string.type)) continue;
    write(Dots(74).str());
    write(Label100(string.label));
    double sum = 0.0;
    for (int p = 1; p <= string.nlines; ++p) {
      const int l = string.line(p);
      const double e = LineExtraction(store.LINEDATA(l));
      work.lineextraction[At(l)] = e;
      sum += e;
      if (string.type != kAreaInner) {
        record.clear();
        fio::AppendE(record, e, 12, 4);
        record += " extraction of side ";
        fio::AppendI(record, p, 5);
        write(record);
      }
    }
    write(fio::E(sum, 12, 4) + " total extraction for " + Label100(string.label));
    work.stringextraction[At(s)] = sum;
    t += sum;
  }
  for (int e = 1; e <= store.nellipses; ++e) {
    const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    if (ellipse.subtype != kEllipseLake && ellipse.subtype != kEllipseReservoir) continue;
    write(Dots(74).str());
    write(Label100(ellipse.label));
    write(" Extraction " + fio::E(ellipse.qe, 12, 4));
    t += ellipse.qe;
  }
  write(Blank().str());
  write(Dashes(74));
  write(fio::A("the total (net) extraction is ", 30) + fio::E(static_cast<float>(t), 14, 7));
  write(Dashes(74));
}

void CHAINWALK(Store& store, SolveWork& work) {
  SizeChainTables(store, work);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int p = 1; p <= string.nlines; ++p) {
      const std::size_t l = At(string.line(p));
      work.cumextraction[l] = 0.0;
      work.doneflag[l] = 0;
      work.startflag[l] = 1;
    }
  }

  // The candidates in walk order, and for each its predecessors in scan order (the order of
  // the strings, then of their lines): the lines whose end lies within 1e-10 of its start (of
  // every string for a HWELL line, else of the sink strings other than HWELL). A predecessor
  // of the candidate's own string is marked when the candidate is that string's first line: a
  // closed string does not wait on itself.
  struct Predecessor {
    int scan;  // position of the line in the scan over every string's lines
    int line;
    bool ownClosing;
  };
  struct Candidate {
    int line;
    std::size_t first, last;  // its predecessors, [first, last) of predecessors
  };
  std::vector<Predecessor> predecessors;
  std::vector<Candidate> candidates;

  // The ends of every string's lines sorted by x, then y: the ends near a start are found
  // by bisection instead of comparing every start with every end. The distance test is the
  // one of the plain scan, |end - start| < 1e-10 (std::abs of the complex difference), made
  // on the ends whose differences in x and in y both lie within 2e-10: the distance is at
  // least the larger of the two differences (hypot misses it by an ulp at most, far less than
  // the window's factor 2), so no end it accepts lies outside. The differences are rounded as
  // in the test (end - start) and rounding keeps their order, so the ends within a window of
  // the difference are consecutive in the sort. An end or a start with a coordinate that is
  // not finite is at no finite distance (the test gives infinity or NaN): it is left out.
  struct LineEnd {
    double x, y;
    int scan;
    int line;
    int string;
    bool sink;  // of a sink string other than HWELL
  };
  std::vector<LineEnd> ends;
  int scan = 0;
  for (int r = 1; r <= store.nstrings; ++r) {
    const StringRecord& other = store.STRINGDATA(r);
    for (int q = 1; q <= other.nlines; ++q, ++scan) {
      const LineRecord& P = store.LINEDATA(other.line(q));
      if (std::isfinite(P.x2) && std::isfinite(P.y2))
        ends.push_back({P.x2, P.y2, scan, other.line(q), r, PredecessorString(other.type)});
    }
  }
  std::sort(ends.begin(), ends.end(), [](const LineEnd& a, const LineEnd& b) {
    return a.x != b.x ? a.x < b.x : a.y != b.y ? a.y < b.y : a.scan < b.scan;
  });
  constexpr double kTolerance = 1e-10, kWindow = 2 * kTolerance;
  // The ends of [from, to) whose difference to start in the coordinate `of` lies within the
  // window; the ends must be sorted in that coordinate.
  auto window = [&](std::size_t from, std::size_t to, double LineEnd::*of, double start) {
    const auto first = std::partition_point(ends.begin() + static_cast<std::ptrdiff_t>(from),
                                            ends.begin() + static_cast<std::ptrdiff_t>(to),
                                            [&](const LineEnd& e) { return e.*of - start <= -kWindow; });
    const auto last = std::partition_point(first, ends.begin() + static_cast<std::ptrdiff_t>(to),
                                           [&](const LineEnd& e) { return e.*of - start < kWindow; });
    return std::pair<std::size_t, std::size_t>(static_cast<std::size_t>(first - ends.begin()),
                                               static_cast<std::size_t>(last - ends.begin()));
  };

  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (!ChainString(string.type)) continue;
    for (int p = 1; p <= string.nlines; ++p) {
      Candidate c{string.line(p), predecessors.size(), predecessors.size()};
      const LineRecord& F = store.LINEDATA(c.line);
      const complex start(F.x1, F.y1);
      if (std::isfinite(F.x1) && std::isfinite(F.y1)) {
        const auto [xfirst, xlast] = window(0, ends.size(), &LineEnd::x, F.x1);
        // Each x of the window in turn, its ends sorted by y.
        for (std::size_t g = xfirst; g < xlast;) {
          const double x = ends[g].x;
          std::size_t gend = g + 1;
          while (gend < xlast && ends[gend].x == x) ++gend;
          const auto [yfirst, ylast] = window(g, gend, &LineEnd::y, F.y1);
          for (std::size_t k = yfirst; k < ylast; ++k) {
            const LineEnd& e = ends[k];
            if (string.type != kHWell && !e.sink) continue;
            if (std::abs(complex(e.x, e.y) - start) < kTolerance)
              predecessors.push_back({e.scan, e.line, e.string == s && p == 1});
          }
          g = gend;
        }
      }
      c.last = predecessors.size();
      std::sort(predecessors.begin() + static_cast<std::ptrdiff_t>(c.first), predecessors.end(),
                [](const Predecessor& a, const Predecessor& b) { return a.scan < b.scan; });
      candidates.push_back(c);
    }
  }

  // The first candidate not done and free to start is walked; one that waits on a line not
  // yet done stops and the walk goes on with the next. Every line done frees all others
  // again, so the search starts anew; it ends when no candidate is left. The freeing is
  // counted instead of written to every line: a line's start flag is 0 while it waited
  // since the last freeing (waitedAt holds the count of freeings at its last wait), and the
  // flags are written once at the end. The search starts anew at the first candidate not
  // done, as those before it are all done and skipped.
  std::vector<std::size_t> waitedAt(work.startflag.size(), 0);
  std::size_t epoch = 1;  // 1 + the freeings so far
  std::size_t done = 0, next = 0, undone = 0;
  while (done < candidates.size()) {
    while (next < candidates.size() &&
           (waitedAt[At(candidates[next].line)] == epoch || work.doneflag[At(candidates[next].line)] != 0))
      ++next;
    if (next == candidates.size()) break;
    const Candidate& c = candidates[next];
    const std::size_t F = At(c.line);
    work.cumextraction[F] = 0.0;
    bool waits = false;
    for (std::size_t k = c.first; k < c.last; ++k) {
      const Predecessor& pred = predecessors[k];
      const std::size_t P = At(pred.line);
      if (work.doneflag[P] == 0) {
        if (pred.ownClosing) continue;
        waits = true;
        break;
      }
      work.cumextraction[F] += work.cumextraction[P] + work.lineextraction[P];
    }
    if (waits) {
      waitedAt[F] = epoch;
      work.cumextraction[F] = 0.0;
      ++next;
      continue;
    }
    work.doneflag[F] = 1;
    ++done;
    if (done < candidates.size()) {
      ++epoch;
      while (undone < candidates.size() && work.doneflag[At(candidates[undone].line)] != 0) ++undone;
      next = undone;
    }
  }
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int p = 1; p <= string.nlines; ++p) {
      const std::size_t l = At(string.line(p));
      work.startflag[l] = waitedAt[l] == epoch ? 0 : 1;
    }
  }
}

void WRITEEXTRACTCSV(Store& store, const SolveWork& work) {
  fio::TextWriter file;
  if (!OpenReport(file, kExtractCsvFile)) return;
  file.write("x,y,extraction,cummulative");
  std::string record;  // reused from record to record
  const ExtractPositions positions;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    const int type = string.type;
    bool written = type == kHead || type == kQTangential || type == kExtraction || type == kRiver ||
                   type == kNormalDischarge || type == kHWell;
    if (type == kDrain && string.nlines >= 1) {
      // A closed drain only: its first start is exactly its last end.
      const LineRecord& first = store.LINEDATA(string.line(1));
      const LineRecord& last = store.LINEDATA(string.line(string.nlines));
      written = first.x1 == last.x2 && first.y1 == last.y2;
    }
    if (!written) continue;
    for (int p = 1; p <= string.nlines; ++p) {
      const int l = string.line(p);
      const LineRecord& line = store.LINEDATA(l);
      const Segment seg(line);
      const int N = std::clamp(line.order, 0, maxorder);
      const double* a = line.coef.data();
      const double cumulative = At(l) < work.cumextraction.size() ? work.cumextraction[At(l)] : 0.0;
      const double F0 = positions.function(a, N, 0);
      double previous = F0;
      for (int k = 1; k <= 20; ++k) {
        const double Fk = positions.function(a, N, k);
        const complex z = seg.at((k - 0.5) / 10.0 - 1.0);
        record.clear();
        fio::AppendE(record, z.real(), 20, 8);
        record += ',';
        fio::AppendE(record, z.imag(), 20, 8);
        record += ',';
        fio::AppendE(record, (previous - Fk) / (seg.L / 20.0), 20, 8);
        record += ',';
        fio::AppendE(record, F0 - Fk + cumulative, 20, 8);
        file.write(record);
        previous = Fk;
      }
    }
  }
}

}  // namespace tovel
