/*
 * Closes a pass of the outer iteration: it makes new Jacobi coefficients current, adapts the
 * relaxation of the head lines, tests for divergence, reports, samples the potential and decides
 * whether another pass follows. The order counts, since the extraction, the relaxation and the
 * samples all read the coefficients made current first. The sums of the flux window live in the
 * work state from pass to pass, so iterations must be counted up from 1.
 */
#include "solver/solvmisc.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <iostream>
#include <ostream>

#include "base/index.h"
#include "base/runio.h"
#include "base/status.h"
#include "elements/omegaw.h"
#include "formats/fortio.h"
#include "solver/exchange.h"
#include "solver/influence.h"
#include "solver/iteration.h"
#include "solver/supercoefficients.h"

namespace tovel {

namespace {


// The window sums over x = 1..n of the flux relaxation, kept from the pass that formed them.
void MaximumIterationsWarning() {
  LogRecord(fio::A("----WARNING------------------------", 35) + fio::A("---------------", 15));
  LogRecord(fio::A("The maximum number of iterations has ", 37) + fio::A("been reached", 12));
  LogRecord(fio::A("without converging to the specified ", 36) + fio::A("precision, but", 14));
  LogRecord(fio::A("Tovel will continue.", 20));
  LogRecord(fio::A(std::string(35, '-'), 35) + fio::A(std::string(15, '-'), 15));
}

void NotFiniteMessage(int iteration) {
  LogRecord(fio::Record() << "the solution is no finite number in iteration" << iteration
                          << "; check the input for extreme values");
}

// Leaves out the same strings as Partition in solve.cpp, so the checkpoint's size test counts the
// lines dealt to the processes.
int LinesOutsideAreaSinks(const Store& store) {
  int count = 0;
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kAreaOuter && string.type != kAreaInner) count += string.nlines;
  }
  return count;
}

}  // namespace

// Fits a straight line to the discharges of the last passes and takes r2, the squared correlation
// with the pass number, as the measure of a trend. Above relaxpar[3] the factor is multiplied by
// relaxpar[5], below relaxpar[4] by relaxpar[6], and between them it is kept. The sums sx, sx2 and
// sxsq must belong to the same number of points as the history.
void RELAXATION(LineRecord& line, int n, double sx, double sx2, double sxsq, const SolverSettings& settings) {
  const int window = std::clamp(settings.fluxwindow, 1, maxfluxwindow);
  auto& y = line.fluxhistory;
  // Two points always lie on a line, so a fit would say nothing yet; the factor keeps its starting
  // value from SOLVE, without the bounds below.
  if (n == 1 || n == 2) {
    y[At(n)] = line.discharge;
    return;
  }
  int m = 0;
  if (n <= window) {
    y[At(n)] = line.discharge;
    m = n;
  } else {
    // The oldest discharge drops out: with a window of 4, y[2] to y[4] move to y[1] to y[3] and
    // the new one enters at y[4]. Going upwards reads each value before it is overwritten.
    for (int k = 1; k <= window - 1; ++k) y[At(k)] = y[At(k + 1)];
    y[At(window)] = line.discharge;
    m = window;
  }
  double sy = 0.0, sy2 = 0.0, sxy = 0.0;
  for (int x = 1; x <= m; ++x) {
    sy += y[At(x)];
    sy2 += y[At(x)] * y[At(x)];
    sxy += x * y[At(x)];
  }
  // Discharges 1, 2, 4 give sy = 7, sy2 = 21 and sxy = 17; with sx = 6 and sx2 = 14, Syy = 14, Sxx
  // = 6 and Sxy = 9, so r2 = 81 / 84, about 0.96.
  const double Syy = m * sy2 - sy * sy;
  const double Sxx = m * sx2 - sxsq;
  const double Sxy = m * sxy - sx * sy;
  // A discharge that does not change has no trend: the factor is then only bounded.
  if (Sxx * Syy != 0.0) {
    const double r2 = Sxy * Sxy / (Sxx * Syy);
    if (r2 > settings.relaxpar[3]) line.relax *= settings.relaxpar[5];
    if (r2 < settings.relaxpar[4]) line.relax *= settings.relaxpar[6];
  }
  // The lower bound is applied last and so prevails over the upper one.
  if (line.relax > 1.0) line.relax = 1.0;
  if (line.relax < settings.relaxpar[8]) line.relax = settings.relaxpar[8];
}

// cont is set only in steps 11 and 12. The failures of steps 3 and 8 return before them with cont
// untouched, so the caller must look at status first.
void SOLVMISC(Store& store, SolveWork& work, PassValues& values, int iteration, int& status, int iterationmode,
              int progress, bool& cont, double& Pmax, double& Pmin) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  const SolveControl& control = store.SOLVECONTROL;
  const int process = control.process;

  // 1. JACOBI: the new sets become the current ones.
  if (settings.jacobi) {
    for (int s = 1; s <= store.nstrings; ++s) {
      const StringRecord& string = store.STRINGDATA(s);
      for (int k = 1; k <= string.nlines; ++k) {
        LineRecord& line = store.LINEDATA(string.line(k));
        const int N = std::clamp(line.order, 0, maxorder);
        for (int c = 0; c <= N; ++c) line.coef[At(c)] = line.newcoef[At(c)];
        line.nfar = line.newnfar;
        line.far = line.newfar;
      }
    }
    for (int c = 1; c <= store.ncircles; ++c) {
      CircleRecord& circle = store.CIRCLEDATA(c);
      const int N = std::clamp(circle.order, 0, NmaxCircle);
      for (int k = 0; k <= N; ++k) circle.A[At(k)] = circle.B[At(k)];
    }
    // The refit comes after both loops, when every line and circle has its new coefficients.
    if (settings.superblocks) REFITSUPERBLOCKS(store);
  }

  // 2. Flux relaxation of the head lines.
  if (settings.fluxrelax) {
    const int W = settings.fluxwindow;
    // In pass 4 the sums are 10, 30 and 100. After pass W they stay as they are, because the
    // shifted window is again numbered from 1 to W.
    if (iteration <= W) {
      const double n = iteration;
      work.sx = n * (n + 1.0) / 2.0;
      work.sx2 = n * (n + 1.0) * (2.0 * n + 1.0) / 6.0;
      work.sxsq = work.sx * work.sx;
    }
    for (std::size_t k = 1; k < work.headlines.size(); ++k) {
      LineRecord& line = store.LINEDATA(work.headlines[k]);
      // RELAXATION stores this discharge in the history, so it must be refreshed before the call.
      line.discharge = LineExtraction(line);
      RELAXATION(line, iteration, work.sx, work.sx2, work.sxsq, settings);
    }
  }

  // 3. Divergence: an error above 1e100, or a change, error, constant or net extraction that
  // is no finite number (NaN compares false with every bound, so it is tested for itself).
  const double q = NETEXTRACTION(store);
  const bool finite = std::isfinite(values.change) && std::isfinite(values.error) &&
                      std::isfinite(store.FARFIELDDATA.constant) && std::isfinite(q);
  if (!finite || values.error > 1e100) {
    if (finite)
      LogRecord(fio::Record() << "the solution diverged: largest error above 1e100 in iteration" << iteration);
    else
      NotFiniteMessage(iteration);
    status = kComputationFailed;
    return;
  }

  // 4. to 7. Net extraction and the records of the pass.
  if (process == 0) {
    if (store.out(kOutNoisy))
      WRITE_SOL(store.FARFIELDDATA.headstring, iteration, values.change, values.error, q,
                Streams().console ? *Streams().console : std::cout);
    if (progress == 1)
      ProgressRecord(fio::I(iteration, 6) + fio::E(values.change, 15, 3) + fio::E(values.error, 15, 3) +
                     fio::E(q, 15, 3));
    fio::TextWriter tmp;
    // A progress file that cannot be opened is passed over; the solve goes on without it.
    if (tmp.open(kProgressTmpFile)) {
      tmp.write(fio::Record() << iteration << values.change << values.error);
      tmp.close();
    }
  }

  // 8. Range of the potential on a 4 x 4 sample of the model box, through the influence cache
  // when the solve has one: the same points in every pass.
  Pmin = 1e300;
  Pmax = -1e300;
  EVALMASK mask;
  ALLACTIVE(mask);
  mask.wantW = 0;  // the potential alone
  // The samples include the edges of the box: a width of 30 puts them at -15, -5, 5 and 15 from
  // the centre.
  std::array<complex, 16> samples;
  for (int i = 0; i <= 3; ++i)
    for (int j = 0; j <= 3; ++j)
      samples[At(4 * i + j)] = complex(work.centre.real() - work.width / 2.0 + j * work.width / 3.0,
                                       work.centre.imag() - work.height / 2.0 + i * work.height / 3.0);
  std::array<PointEval, 16> outs;
  CACHEDOMEGAW(store, work.influence.get(), kSiteSamples, 0, 1, samples.data(), 16, mask, outs.data());
  // Finiteness is tracked apart from the range: std::min and std::max keep their first argument
  // against a NaN, so Pmin and Pmax would not show it.
  bool sampled = true;
  for (const PointEval& out : outs) {
    sampled = sampled && std::isfinite(out.omega.real());
    Pmin = std::min(Pmin, out.omega.real());
    Pmax = std::max(Pmax, out.omega.real());
  }
  if (!sampled) {
    NotFiniteMessage(iteration);
    status = kComputationFailed;
    return;
  }

  // 9. Checkpoint of large models.
  if (process == 0 && work.checkpoint &&
      (LinesOutsideAreaSinks(store) >= 1000 || store.ncircles >= 1000 || store.nellipses >= 1000))
    work.checkpoint(store, iteration);

  // 10. Stop file.
  SHARESTOP(store, process == 0 && CheckStopFile(store));

  // 11. Stop rule.
  if (store.run(kRunUserStop)) {
    cont = false;
  } else {
    // Any one of three reasons asks for another pass: too few passes in mode 0, fewer than five in
    // modes 1 and -1, or a change still above the tolerance with passes left.
    cont = (iterationmode == 0 && iteration < control.minsolveiterations) ||
           (iteration < 5 && (iterationmode == 1 || iterationmode == -1)) ||
           (std::abs(values.change) > control.potentialtolerance && iteration < control.maxsolveiterations);
  }

  // 12. Iteration limit: the solution stands with a warning, unless the pass failed.
  if (iteration == control.maxsolveiterations) {
    // The limit overrides the minimum counts above, which could otherwise ask for passes beyond
    // it.
    cont = false;
    if (status == kSuccess) {
      status = kMaxIterations;
      MaximumIterationsWarning();
    }
  }
}

// The net extraction is shown only for a nonzero flag, for which SOLVMISC passes the far field's
// headstring.
void WRITE_SOL(int flag, int iteration, double change, double error, double netextraction, std::ostream& stream) {
  std::string line = " Iteration:" + fio::I(iteration, 4) + "  Maxchange:" + fio::E(change, 10, 3) + "  Maxerror:" +
                     fio::E(error, 10, 3);
  if (flag != 0) line += "  NetExtract:" + fio::E(netextraction, 10, 3);
  stream << line << '\n';
}

}  // namespace tovel
