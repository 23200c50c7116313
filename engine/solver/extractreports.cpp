// The extraction reports: extract.dat, the chain walk that accumulates the extraction along
// connected sink lines, and extract.csv.
#include "solver/extractreports.h"

#include <algorithm>
#include <cmath>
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
      if (string.type != kAreaInner) write(fio::E(e, 12, 4) + " extraction of side " + fio::I(p, 5));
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

  // The candidates in walk order, and for each its predecessors in scan order: the lines
  // whose end lies within 1e-10 of its start (of every string for a HWELL line, else of the
  // sink strings other than HWELL). A predecessor of the candidate's own string is marked
  // when the candidate is that string's first line: a closed string does not wait on itself.
  struct Predecessor {
    int line;
    bool ownClosing;
  };
  struct Candidate {
    int line;
    std::vector<Predecessor> predecessors;
  };
  std::vector<Candidate> candidates;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (!ChainString(string.type)) continue;
    for (int p = 1; p <= string.nlines; ++p) {
      Candidate c{string.line(p), {}};
      const LineRecord& F = store.LINEDATA(c.line);
      const complex start(F.x1, F.y1);
      for (int r = 1; r <= store.nstrings; ++r) {
        const StringRecord& other = store.STRINGDATA(r);
        if (string.type != kHWell && !PredecessorString(other.type)) continue;
        for (int q = 1; q <= other.nlines; ++q) {
          const LineRecord& P = store.LINEDATA(other.line(q));
          if (std::abs(complex(P.x2, P.y2) - start) < 1e-10)
            c.predecessors.push_back({other.line(q), r == s && p == 1});
        }
      }
      candidates.push_back(std::move(c));
    }
  }

  // The first candidate not done and free to start is walked; one that waits on a line not
  // yet done stops and the walk goes on with the next. Every line done frees all others
  // again, so the search starts anew; it ends when no candidate is left.
  std::size_t done = 0, next = 0;
  while (done < candidates.size()) {
    while (next < candidates.size() &&
           (work.startflag[At(candidates[next].line)] != 1 || work.doneflag[At(candidates[next].line)] != 0))
      ++next;
    if (next == candidates.size()) break;
    const Candidate& c = candidates[next];
    const std::size_t F = At(c.line);
    work.cumextraction[F] = 0.0;
    bool waits = false;
    for (const Predecessor& pred : c.predecessors) {
      const std::size_t P = At(pred.line);
      if (work.doneflag[P] == 0) {
        if (pred.ownClosing) continue;
        waits = true;
        break;
      }
      work.cumextraction[F] += work.cumextraction[P] + work.lineextraction[P];
    }
    if (waits) {
      work.startflag[F] = 0;
      work.cumextraction[F] = 0.0;
      ++next;
      continue;
    }
    work.doneflag[F] = 1;
    ++done;
    if (done < candidates.size()) {
      for (int s = 1; s <= store.nstrings; ++s) {
        const StringRecord& string = store.STRINGDATA(s);
        for (int p = 1; p <= string.nlines; ++p) work.startflag[At(string.line(p))] = 1;
      }
      next = 0;
    }
  }
}

void WRITEEXTRACTCSV(Store& store, const SolveWork& work) {
  fio::TextWriter file;
  if (!OpenReport(file, kExtractCsvFile)) return;
  file.write("x,y,extraction,cummulative");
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
      const double F0 = ElementFunction(a, N, -1.0);
      double previous = F0;
      for (int k = 1; k <= 20; ++k) {
        const double Xk = 2.0 * k / 20.0 - 1.0;
        const double Fk = ElementFunction(a, N, Xk);
        const complex z = seg.at((k - 0.5) / 10.0 - 1.0);
        file.write(fio::E(z.real(), 20, 8) + "," + fio::E(z.imag(), 20, 8) + "," +
                   fio::E((previous - Fk) / (seg.L / 20.0), 20, 8) + "," + fio::E(F0 - Fk + cumulative, 20, 8));
        previous = Fk;
      }
    }
  }
}

}  // namespace tovel
