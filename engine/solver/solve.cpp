// The solve driver: the model prepared for solving, the outer iteration, the head sample
// and the solve reports.
#include "solver/solve.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "base/constants.h"
#include "base/index.h"
#include "base/precision.h"
#include "base/runio.h"
#include "base/status.h"
#include "elements/elementbox.h"
#include "elements/ellipsecoords.h"
#include "elements/headq.h"
#include "elements/line.h"
#include "elements/linecontrol.h"
#include "elements/linefar.h"
#include "elements/nesting.h"
#include "elements/omegaw.h"
#include "formats/fortio.h"
#include "solver/areasolve.h"
#include "solver/exchange.h"
#include "solver/gensolve.h"
#include "solver/influence.h"
#include "solver/iteration.h"
#include "solver/reports.h"
#include "solver/supercoefficients.h"
#include "solver/svd.h"

namespace tovel {

namespace {


// The area sink whose type-12 boundary is string s: the record named with it when that one
// is bounded by s, else the first so bounded; 0 for none.
int AreaOfBoundary(const Store& store, const ChangedElement& element) {
  const int s = element.string;
  if (s < 1 || s > store.nstrings || store.STRINGDATA(s).type != kAreaInner) return 0;
  if (element.area >= 1 && element.area <= store.nareas && store.AREASINKDATA(element.area).innerstring == s)
    return element.area;
  for (int a = 1; a <= store.nareas; ++a)
    if (store.AREASINKDATA(a).innerstring == s) return a;
  return 0;
}

// Area sinks: their centres from the box of their outer string, then the selected ones
// solved in turn.
bool SolveAreaSinks(Store& store, SolveWork& work, int& status, const SolveSelection& selection) {
  for (int a = 1; a <= store.nareas; ++a) {
    AreaSinkRecord& area = store.AREASINKDATA(a);
    double xmin = 1e300, xmax = -1e300, ymin = 1e300, ymax = -1e300;
    const StringRecord& outer = store.STRINGDATA(area.outerstring);
    for (int k = 1; k <= outer.nlines; ++k) {
      const LineRecord& line = store.LINEDATA(outer.line(k));
      xmin = std::min({xmin, line.x1, line.x2});
      xmax = std::max({xmax, line.x1, line.x2});
      ymin = std::min({ymin, line.y1, line.y2});
      ymax = std::max({ymax, line.y1, line.y2});
    }
    area.x0 = (xmin + xmax) / 2.0;
    area.y0 = (ymin + ymax) / 2.0;
  }
  std::vector<char> selected(At(store.nareas) + 1, selection.all() ? 1 : 0);
  for (const ChangedElement& element : selection.changed)
    if (const int a = AreaOfBoundary(store, element); a != 0) selected[At(a)] = 1;
  for (int a = 1; a <= store.nareas; ++a) {
    if (!selected[At(a)]) continue;
    SOLVEAREA(store, a, status);
    const AreaSinkRecord& area = store.AREASINKDATA(a);
    for (const int s : {area.outerstring, area.innerstring})
      if (s >= 1 && s < static_cast<int>(work.stringchange.size())) work.stringchange[At(s)] = 0.0;
    // A singular area-sink system fails the solve (SOLVEAREA gives -1 and its message).
    if (status != kSuccess) return false;
  }
  return true;
}

// Lines of the strings other than the area-sink boundaries, circles and ellipses dealt to
// the processes, and the solve flags set.
void Partition(Store& store, SolveWork& work) {
  work.worklines.assign(1, 0);
  work.workstrings.assign(1, 0);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type == kAreaOuter || string.type == kAreaInner) continue;
    for (int k = 1; k <= string.nlines; ++k) {
      work.worklines.push_back(string.line(k));
      work.workstrings.push_back(s);
    }
  }
  DEALELEMENTS(store, work);
  work.lineflags.assign(At(std::max(store.nlines, store.LINEDATA.allocated())) + 1, 1);
  work.circleflags.assign(At(store.ncircles) + 1, 1);
  work.ellipseflags.assign(At(store.nellipses) + 1, 1);
}

// The mean head over a 10 x 10 sample of the model box; timer.tmp holds the last point.
double SampleHeads(Store& store, const SolveWork& work) {
  const AquiferData& aquifer = store.AQUIFERDATA;
  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;  // the head takes the potential alone
  // The points are evaluated first, on the run's threads when the model is large enough: each
  // is a sum over every element, and the points are independent. The heads are then taken and
  // summed, and the timer written, point by point in sample order.
  std::array<complex, 100> points;
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) {
      const double x = work.centre.real() - work.width / 2.0 + j * work.width / 9.0;
      const double y = work.centre.imag() - work.height / 2.0 + i * work.height / 9.0;
      points[At(10 * i + j)] = complex(x, y);
    }
  }
  std::array<PointEval, 100> evaluations;
  DIRECTOMEGAW(store, points.data(), static_cast<int>(points.size()), mask, evaluations.data());
  double sum = 0.0;
  // Opened once and rewritten at every point: cutting and closing the file for every point
  // costs the file system far more than the record. A file that could not be opened or
  // written is opened anew at the next point, as when every point opened it.
  fio::TextWriter timer;
  for (int i = 0; i <= 9; ++i) {
    for (int j = 0; j <= 9; ++j) {
      const std::size_t k = At(10 * i + j);
      const double x = points[k].real(), y = points[k].imag();
      const PointEval& out = evaluations[k];
      double h = 0.0, qx = 0.0, qy = 0.0;
      HEADQ(out.K, aquifer, out.omega.real(), complex(0.0, 0.0), h, qx, qy);
      const bool dry = h < 0.0;
      if (dry) h = 0.0;
      if (out.K > kNoConductivity && !dry) h += aquifer.base;
      if (out.inwell != 0 || out.K <= kNoConductivity) h = 0.0;
      sum += h;
      if (store.SOLVECONTROL.process == 0) {
        if (!timer.isOpen() || !timer.good()) timer.open(kTimerFile);
        timer.rewrite(fio::Record() << (i + 1) << (j + 1) << x << y << h);
      }
    }
  }
  return sum / 100.0;
}

}  // namespace

void INITIAL(Store& store, SolveWork& work, complex& reference) {
  const ElementBox box = ELEMENTBOX(store, true);
  const double xmin = box.xmin, xmax = box.xmax, ymin = box.ymin, ymax = box.ymax;
  work.centre = complex((xmin + xmax) / 2.0, (ymin + ymax) / 2.0);
  if (xmax == -1e300 || xmin == xmax) {
    work.size = work.width = work.height = 1.0;
  } else {
    work.width = xmax - xmin;
    work.height = ymax - ymin;
    work.size = (work.width + work.height) / 2.0;
  }

  const FarFieldData& far = store.FARFIELDDATA;
  const double angle = far.Qx0 == 0.0 ? 0.0 : std::atan(far.Qy0 / far.Qx0) + pi / 2.0;
  const complex direction(std::cos(angle), std::sin(angle));
  reference = work.centre + 100.0 * work.size * direction;
  work.nearpoint = work.centre + work.size * direction;

  double sumL = 0.0, sumLh = 0.0;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kHead && string.type != kRiver) continue;
    for (int k = 1; k <= string.nlines; ++k) {
      const LineRecord& line = store.LINEDATA(string.line(k));
      const double length = std::hypot(line.x2 - line.x1, line.y2 - line.y1);
      sumL += length;
      sumLh += length * line.vmean();
    }
  }
  const double h = sumL > 0.0 ? sumLh / sumL : 0.0;
  const AquiferData& aquifer = store.AQUIFERDATA;
  if (aquifer.type == 1 || aquifer.type == 2) work.startpotential = POTENTIALFROMHEAD(aquifer.conductivity, aquifer, h);
}

void SOLVE(Store& store, RunState& run, int& status, int iterationmode, int progress) {
  SOLVE(store, run, status, iterationmode, progress, SolveSelection{});
}

void SOLVE(Store& store, RunState& run, int& status, int iterationmode, int progress, const SolveSelection& selection) {
  SolveWork& work = run.solve;
  status = kSuccess;
  // The changes and errors of this solve only: a string that no pass solves reports 0, not
  // the change of an earlier solve.
  work.stringchange.assign(At(store.nstrings) + 1, 0.0);
  work.largesterror = 0.0;
  work.largeststring = 0;

  // Element kinds, and the relaxation start of the head lines.
  SETLINEKINDS(store);
  int heads = 0;
  for (int s = 1; s <= store.nstrings; ++s)
    if (store.STRINGDATA(s).type == kHead) heads += store.STRINGDATA(s).nlines;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kHead) continue;
    for (int k = 1; k <= string.nlines; ++k) store.LINEDATA(string.line(k)).relax = store.SOLVERSETTINGS.relaxpar[7] / heads;
  }

  // Nesting orders and tables.
  ORDERINH(store, store.NESTINGDATA);
  ORDCIR(store, store.NESTINGDATA);
  ORDELLPS(store, store.NESTINGDATA);
  F_AND_G(store.FGTABLES);
  for (int c = 1; c <= 5; ++c) {
    int lineorder = 0, circleorder = 0, ellipseorder = 0;
    GETPRECISION(c, lineorder, circleorder, ellipseorder);
    work.lineorders[At(c)] = lineorder;
  }
  // The control tables of the class orders (both control-point flags) and the far moments
  // are built once per process.
  CONTROLPHI(1);
  CONTROLPHI(0);
  FARMOMENTS();

  // A reference point of the input is never moved.
  complex reference;
  INITIAL(store, work, reference);
  if (store.SOLVECONTROL.refswitch == 0) {
    store.FARFIELDDATA.xref = reference.real();
    store.FARFIELDDATA.yref = reference.imag();
  }
  SETLINECONSTANTS(store);

  if (!SolveAreaSinks(store, work, status, selection)) return;
  if (store.SOLVERSETTINGS.superblocks && store.nareas >= 1) SUPERCOEFFICIENTS(store, 0);

  Partition(store, work);
  for (int e = 1; e <= store.nellipses; ++e) {
    EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    if (ellipse.subtype == kEllipseLake || ellipse.subtype == kEllipseReservoir)
      ellipse.etar = ELLIPSEREFERENCEETA(ellipse, store.FARFIELDDATA);
  }

  if (store.SOLVERSETTINGS.solver == 125)
    SVDITERATION(store, work, status, iterationmode, progress);
  else
    OTHERITERATION(store, work, status, iterationmode, progress);

  store.AQUIFERDATA.averagehead = SampleHeads(store, work);
  if (store.SOLVECONTROL.process != 0) return;
  // Stopped before any pass ended: there is nothing to report, and the reports of an earlier
  // run stay as they were.
  if (store.run(kRunUserStop) && work.finishedpasses == 0)
    LogRecord(fio::Record() << "No pass of the solution was finished; the solve reports were not written.");
  else
    SOLVEREPORTS(store, work, iterationmode);
}

}  // namespace tovel
