// The input reader: tovel.dat into the model store, then the steps that complete the model
// once every line is read.
#include "driver/read.h"

#include <algorithm>
#include <cmath>
#include <complex>
#include <string>
#include <vector>

#include "base/constants.h"
#include "base/files.h"
#include "base/index.h"
#include "base/runio.h"
#include "driver/blocks.h"
#include "driver/commands.h"
#include "driver/input.h"
#include "driver/process.h"
#include "elements/line.h"
#include "elements/nesting.h"
#include "elements/orientation.h"

namespace tovel {

namespace {

using fio::Record;

// Gives the model the state it has when the input says nothing. READ calls this once the file is
// open and its encoding accepted, and before the first line, so each keyword handler overwrites
// defaults and not the other way round.
void SetDefaults(Store& store) {
  store.nlines = store.nwells = store.nstrings = store.ncircles = store.nellipses = store.nareas = 0;
  store.PARTICLEDATA.npart = store.PARTICLEDATA.ntimes = 0;
  store.INVERSEDATA.npar = 0;
  store.ntransects = store.nzones = 0;
  // Order 0 means "not chosen by the input"; SetOrders later replaces only the zeros. The loops
  // cover the allocated slots and not the counts, which have just been set to zero.
  for (int i = 1; i <= store.LINEDATA.allocated(); ++i) store.LINEDATA(i).order = 0;
  for (int i = 1; i <= store.CIRCLEDATA.allocated(); ++i) store.CIRCLEDATA(i).order = 0;
  for (int i = 1; i <= store.ELLIPSEDATA.allocated(); ++i) store.ELLIPSEDATA(i).order = 0;

  FarFieldData& far = store.FARFIELDDATA;
  far.refflag = 0;
  far.netextraction = 0.0;
  far.Qx0 = far.Qy0 = 0.0;

  GridData& grid = store.GRIDDATA;
  grid.nx = grid.ny = 100;
  grid.xmin = grid.ymin = -10.0;
  grid.xmax = grid.ymax = 10.0;

  AquiferData& aquifer = store.AQUIFERDATA;
  aquifer.base = 0.0;
  aquifer.conductivity = 1.0;
  aquifer.thickness = 1.0;
  aquifer.porosity = 1.0;
  aquifer.type = 1;

  store.PARTICLEDATA.diffusivity = 0.0;
  store.PARTICLEDATA.direction = 1.0;

  auto& run = store.RUNFLAGS;
  // The flags set true come after those set false, so an index in both lists ends up true. An
  // index in neither list keeps its earlier value.
  for (int k : {4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 17, 18}) run[At(k)] = false;
  for (int k : {kRunSolve, kRunGrid, kRunTrack, kRunColdStart}) run[At(k)] = true;

  auto& out = store.OUTPUTCONTROL.flag;
  // All flags are cleared first. The layout, grid and track flags switched on next also satisfy
  // the style checks in COMPLETEINPUT, so an input that names no output style passes them.
  out.fill(false);
  for (int k : {kOutSurferLayout, kOutSurferGrids, kOutAtlasTracks, kOutWriteSolution, kOutNoisy})
    out[At(k)] = true;

  SolveControl& control = store.SOLVECONTROL;
  control.potentialtolerance = 1e-8;
  control.maxsolveiterations = 200;
  control.minsolveiterations = 10;
  control.localsolveiterations = 1;
  control.xmoment = control.ymoment = 0.0;
  control.seed = 1;

  InverseData& inverse = store.INVERSEDATA;
  inverse.derivativeorder = 1;
  inverse.derivativemode = 0;
  inverse.sidedness = 1;
  inverse.maxiterations = 20;
  inverse.power = 2.0;
  inverse.tolerance = 1e-4;

  SolverSettings& solver = store.SOLVERSETTINGS;
  solver.fluxwindow = 0;
  solver.controlpoints = maxctrpts;
  solver.coefrelax = solver.rhsrelax = solver.fluxrelax = false;
  solver.constraints = solver.jacobi = solver.allpoints = solver.localpoints = false;
  solver.a1s = solver.fluxes = solver.q1s = false;
  solver.superblocks = false;
  solver.aquifertop = true;
  solver.traveltime = false;
  // Relaxation parameters are counted from 1, so the fill skips element 0.
  std::fill(solver.relaxpar.begin() + 1, solver.relaxpar.end(), 1.0);
}

// Line element at position j of string s, 0 when the string holds no valid one there.
int LineOf(const Store& store, int s, int j) {
  const int l = store.STRINGDATA(s).line(j);
  return (l >= 1 && l <= maxlines) ? l : 0;
}

template <class F>
void ForLinesOfString(Store& store, int s, F f) {
  // The count is capped at the capacity of a string, and positions without a valid line number are
  // skipped. The function gets the stored record itself and can change it. A line listed twice is
  // visited twice, which matters where the change builds on the old value, as in HeadsAboveBase.
  const int n = std::min(store.STRINGDATA(s).nlines, maxinstring);
  for (int j = 1; j <= n; ++j)
    if (const int l = LineOf(store, s, j)) f(store.LINEDATA(l));
}

// Groups of three records of a reuse file: a header, a free-format data record of the n
// values, and a closing record; the end of the file at any of them ends the reading. The
// function gets each group's values; it returns false to stop with a status. A data
// record with fewer values, or a value that is no finite number, is unusable.
template <class Append>
bool ReadReuseFile(fio::TextReader& file, int n, const char* what, const InputContext& in, int& status, Append append) {
  // Reading starts at the first record, wherever earlier use left the file.
  file.rewind();
  fio::ListReader list(file);
  std::string record;
  std::vector<double> values(At(n));
  while (file.next(record)) {
    const int line = static_cast<int>(file.recordNumber()) + 1;
    list.begin();
    bool read = true;
    for (double& v : values) {
      // The value starts as NaN, so an item that is accepted without storing a number is caught by
      // the usable test below instead of keeping the value of the group before.
      v = std::nan("");
      if (!list.item(v)) {
        read = false;
        break;
      }
    }
    // A group cut off by the end of the file is dropped without an error here. CheckReusedCount
    // then decides whether the groups read so far are enough.
    if (!read && list.endOfFile()) break;
    const auto usable = [](double v) { return std::isfinite(v) && std::abs(v) <= InputContext::kLargestInputValue; };
    if (!read || !std::all_of(values.begin(), values.end(), usable)) {
      status = kInconsistentInput;
      in.message(Record() << "unusable " << what << line);
      return false;
    }
    // The function has already set the status and written its message, so the failure is only
    // passed on.
    if (!append(values, line)) return false;
    if (!file.next(record)) break;
  }
  return true;
}

// A reuse file must hold at least the elements its generators ask for: an empty or cut file
// would give another model. (It may hold more: it keeps the field of the last generating
// line, whatever the reusing lines ask.)
bool CheckReusedCount(const InputContext& in, long long asked, long long read, const char* file, const char* what,
                      int& status) {
  // A negative count asked for means there is nothing to compare with. Otherwise 49 elements read
  // where 50 are asked for fail, and 51 pass.
  if (asked < 0 || read >= asked) return true;
  status = kInconsistentInput;
  in.message(Record() << std::string(file) + " holds only" << static_cast<int>(read)
                      << (" " + std::string(what) + " where the generators ask for") << static_cast<int>(asked));
  return false;
}

// Step 5: the circles of circle.tmp (x, y, K, r).
bool AppendReusedCircles(Store& store, InputContext& in, int& status) {
  if (!in.circlefile.isOpen()) return true;
  // The count before reading is kept so that only the circles of the file are compared with the
  // number asked for, not those already in the model. The comparison runs after a complete reading
  // only, because && stops at the first failure.
  const int before = store.ncircles;
  return ReadReuseFile(in.circlefile, 4, "circle record in circle.tmp, line", in, status, [&](const std::vector<double>& v, int line) {
    // A conductivity of zero is allowed, a radius of zero is not. Testing with !(r > 0) keeps
    // every radius that is not truly positive out of the model.
    if (v[2] < 0.0 || !(v[3] > 0.0)) {
      status = kInconsistentInput;
      in.message(Record() << "unusable circle record in circle.tmp, line" << line);
      return false;
    }
    // The capacity is tested before the append, so the circle that would not fit is never stored;
    // the circles before it stay.
    if (store.ncircles + 1 > maxcircles) {
      status = kCapacityExceeded;
      in.message(Record() << "to many circular inhomogeneities in circle.tmp, line" << line);
      return false;
    }
    const int n = APPENDCIRCLE(store, v[0], v[1], v[2], v[3]);
    store.CIRCLEDATA(n).label = fio::Chars("Circular " + fio::I(n, 5) + " ", 100);
    return true;
  }) && CheckReusedCount(in, in.circlesasked, store.ncircles - before, "circle.tmp", "circles", status);
}

// Step 6: the ellipses of ellipse.tmp (x, y, K, a, b, angle).
bool AppendReusedEllipses(Store& store, InputContext& in, int& status) {
  if (!in.ellipsefile.isOpen()) return true;
  const int before = store.nellipses;
  return ReadReuseFile(in.ellipsefile, 6, "ellipse record in ellipse.tmp, line", in, status, [&](const std::vector<double>& v, int line) {
    // The first half axis must be strictly longer than the second, and the second positive: axes 5
    // and 3 pass, 5 and 5 or 3 and 5 are refused.
    if (v[2] < 0.0 || !(v[4] > 0.0) || !(v[3] > v[4])) {
      status = kInconsistentInput;
      in.message(Record() << "unusable ellipse record in ellipse.tmp, line" << line);
      return false;
    }
    if (store.nellipses + 1 > maxellipses) {
      status = kCapacityExceeded;
      in.message(Record() << "to many elliptical inhomogeneities in ellipse.tmp, line" << line);
      return false;
    }
    const int n = APPENDELLIPSE(store, kEllipseInhomogeneity, v[0], v[1], v[2], v[3], v[4], v[5]);
    store.ELLIPSEDATA(n).label = fio::Chars("Elliptical " + fio::I(n, 5) + " ", 100);
    return true;
  }) && CheckReusedCount(in, in.ellipsesasked, store.nellipses - before, "ellipse.tmp", "ellipses", status);
}

// Step 8: with the SVD solver no two HEAD line elements may share their end points.
bool DuplicateHeadLines(Store& store, const InputContext& in) {
  struct Member {
    int string, position, line;
  };
  // The valid line elements of all HEAD strings go into one flat list, so duplicates are found
  // within a string as well as between strings. String and position are kept for the message only.
  std::vector<Member> members;
  for (int s = 1; s <= store.nstrings; ++s) {
    if (store.STRINGDATA(s).type != kHead) continue;
    const int n = std::min(store.STRINGDATA(s).nlines, maxinstring);
    for (int j = 1; j <= n; ++j)
      if (const int l = LineOf(store, s, j)) members.push_back({s, j, l});
  }
  const auto report = [&store, &in](const Member& m) {
    const LineRecord& l = store.LINEDATA(m.line);
    in.message(Record() << m.string << m.position << complex(l.x1, l.y1) << complex(l.x2, l.y2));
  };
  bool found = false;
  for (std::size_t a = 0; a < members.size(); ++a) {
    const LineRecord& p = store.LINEDATA(members[a].line);
    // Each pair is compared once, since b starts after a. The coordinates must be exactly equal,
    // in either direction: (0,0)-(1,0) and (1,0)-(0,0) are duplicates. The search goes on after a
    // hit, so every pair is reported before the run fails.
    for (std::size_t b = a + 1; b < members.size(); ++b) {
      const LineRecord& q = store.LINEDATA(members[b].line);
      const bool same = p.x1 == q.x1 && p.y1 == q.y1 && p.x2 == q.x2 && p.y2 == q.y2;
      const bool reversed = p.x1 == q.x2 && p.y1 == q.y2 && p.x2 == q.x1 && p.y2 == q.y1;
      if (!same && !reversed) continue;
      in.message(Record() << "Duplicates!");
      report(members[a]);
      report(members[b]);
      found = true;
    }
  }
  return found;
}

// Step 11: the superblock tree that the nest level asks for must fit the store.
void CheckSuperblocks(Store& store, const InputContext& in, int& status) {
  const int level = store.SOLVERSETTINGS.nestlevel;
  long long blocks = 0, power = 1, code = 0;
  // Each level has four times the blocks of the one above, and the largest block code gains a
  // digit 4: level 3 gives 4 + 16 + 64 = 84 blocks and code 444. The loop stops once the limit is
  // passed, which keeps the powers from overflowing for a large nest level.
  for (int k = 1; k <= level && blocks <= maxblocks; ++k) {
    power *= 4;
    blocks += power;
    code = 10 * code + 4;
  }
  // A tree that is too large is recorded as maxblocks + 1, which fits an int and still shows that
  // the limit was passed.
  store.SUPERBLOCKDATA.nblocks = static_cast<int>(std::min<long long>(blocks, maxblocks + 1));
  if (blocks > maxblocks) {
    status = kSuperblockLimit;
    in.message(Record() << "superblock nest level" << level << " needs more than" << maxblocks << " superblocks");
  }
  if (code > maxlookup) {
    status = kSuperblockLimit;
    in.message(Record() << "superblock nest level" << level << " gives block codes above" << maxlookup);
  }
}

// Places particle p of a capture zone on the circle around a pumping well.
void ParticleAtWell(Store& store, int p, const WellRecord& well, int k, int count) {
  // Room for the particle must be reserved before its coordinates and label are written.
  ParticleData& d = store.PARTICLEDATA;
  d.reserveParticle(p);
  // Particles are spread evenly over the full circle: with count 4 they lie at 90, 180, 270 and
  // 360 degrees. The radius is 0.01 percent larger than the well's, so that they start just
  // outside it.
  const double angle = 2.0 * pi * k / count;
  const double r = well.rw * 1.0001;
  d.xp[At(p)] = well.xw + r * std::cos(angle);
  d.yp[At(p)] = well.yw + r * std::sin(angle);
  d.plabel[At(p)] = "Particle " + fio::I(k, 5) + " from " + fio::Chars(well.label, 80);
}

// Steps 12 and 13: the particles of capture zones and of CAPTUREALL.
void PlaceCaptureParticles(Store& store, const InputContext& in) {
  ParticleData& d = store.PARTICLEDATA;
  for (int c = 1; c <= in.ncapture; ++c) {
    const auto i = At(c);
    int nearest = 0;
    double best = 0.0;
    for (int w = 1; w <= store.nwells; ++w) {
      const WellRecord& well = store.WELLDATA(w);
      // Only wells with a positive discharge attract a capture zone. The search compares squared
      // distances, which gives the same order without a root; between equally near wells the lower
      // number wins.
      if (!(well.q > 0.0)) continue;
      const double dx = well.xw - in.xcz[i], dy = well.yw - in.ycz[i];
      const double d2 = dx * dx + dy * dy;
      if (nearest == 0 || d2 < best) {
        nearest = w;
        best = d2;
      }
    }
    for (int k = 1; k <= in.ncz[i]; ++k) {
      // The zone's particles have numbers set aside while the input was read, directly after
      // firstcz: with firstcz 10 and ncz 3 they are 11 to 13. Numbers outside the particle arrays
      // are skipped, and npart is not changed here.
      const int p = in.firstcz[i] + k;
      if (p < 1 || p > maxpart) continue;
      if (nearest != 0) {
        ParticleAtWell(store, p, store.WELLDATA(nearest), k, in.ncz[i]);
      } else {
        // Without a pumping well the particles go to the middle of the grid window, and their
        // label says that they were not assigned, so the reserved numbers still hold defined
        // positions.
        d.reserveParticle(p);
        const GridData& g = store.GRIDDATA;
        d.xp[At(p)] = (g.xmin + g.xmax) / 2.0;
        d.yp[At(p)] = (g.ymin + g.ymax) / 2.0;
        d.plabel[At(p)] = fio::Chars("Particle " + fio::I(p, 5) + " not assigned ", 100);
      }
    }
  }

  if (in.captureallswitch != 1) return;
  int pumping = 0;
  for (int w = 1; w <= store.nwells; ++w)
    if (store.WELLDATA(w).q > 0.0) ++pumping;
  // This return also protects the division by the number of pumping wells below.
  if (pumping < 1) return;
  // Every pumping well gets the same number of particles, cut down if they do not all fit: with
  // 100 places free, 3 wells and 50 asked for, each gets 33 and one place stays free. These
  // particles are appended, so npart grows with each.
  const int each = std::min(in.captureallcount, std::max(0, maxpart - d.npart) / pumping);
  for (int w = 1; w <= store.nwells; ++w) {
    const WellRecord& well = store.WELLDATA(w);
    if (!(well.q > 0.0)) continue;
    for (int k = 1; k <= each; ++k) ParticleAtWell(store, ++d.npart, well, k, each);
  }
}

// Steps 15 to 18: specified-value degree, relaxation factors and series orders.
void SetOrders(Store& store, const InputContext& in) {
  // Slots never written read as preset records; the counted and the written slots are set.
  for (int i = 1; i <= std::max(store.nlines, store.LINEDATA.allocated()); ++i) store.LINEDATA(i).degree = 1;
  // The relaxation factor shrinks as the model grows: 8 lines and 2 circles give 0.5 / 10 = 0.05.
  // Circles and ellipses taken from reuse files must be in the store by now, or they would be
  // missing from this count.
  const int elements = store.nlines + store.ncircles + store.nellipses;
  for (int s = 1; s <= store.nstrings; ++s)
    ForLinesOfString(store, s, [elements](LineRecord& l) { l.relax = 0.5 / elements; });

  int lineorder = 0, circleorder = 0, ellipseorder = 0;
  // The orders for the chosen precision go only to elements whose order is still 0, so an order
  // given in the input survives. The two steps that follow do not test for 0 and replace whatever
  // is there; they must therefore come last.
  GETPRECISION(in.precision, lineorder, circleorder, ellipseorder);
  for (int i = 1; i <= std::max(store.ncircles, store.CIRCLEDATA.allocated()); ++i)
    if (store.CIRCLEDATA(i).order == 0) store.CIRCLEDATA(i).order = circleorder;
  for (int i = 1; i <= std::max(store.nellipses, store.ELLIPSEDATA.allocated()); ++i)
    if (store.ELLIPSEDATA(i).order == 0) store.ELLIPSEDATA(i).order = ellipseorder;
  for (int s = 1; s <= store.nstrings; ++s)
    ForLinesOfString(store, s, [lineorder](LineRecord& l) {
      if (l.order == 0) l.order = lineorder;
    });

  for (int s = 1; s <= store.nstrings; ++s)
    if (store.STRINGDATA(s).type == kExtraction) ForLinesOfString(store, s, [](LineRecord& l) { l.order = 2; });

  for (int a = 1; a <= store.nareas; ++a) {
    const AreaSinkRecord& area = store.AREASINKDATA(a);
    // Area sinks with fewer than two basis functions need only order 2 on their boundary lines.
    // With more, the order is 5 for a precision below 3 and 10 from 3 on.
    const int order = area.nbasis < 2 ? 2 : (in.precision < 3 ? 5 : 10);
    // A string number outside 1 to maxstings, such as 0, means there is no such boundary and is
    // passed over.
    for (int s : {area.outerstring, area.innerstring})
      if (s >= 1 && s <= maxstings) ForLinesOfString(store, s, [order](LineRecord& l) { l.order = order; });
  }
}

// Step 19: heads become heights above the aquifer base.
void HeadsAboveBase(Store& store, const InputContext& in, int& status) {
  const double base = store.AQUIFERDATA.base;
  for (int s = 1; s <= store.nstrings; ++s) {
    const int type = store.STRINGDATA(s).type;
    if (type != kHead && type != kRiver) continue;
    bool below = false;
    ForLinesOfString(store, s, [base, &below](LineRecord& l) {
      // The mean is changed in place, so this step may run only once per input. The two tests
      // cover the mean minus and plus the half difference: with base 10, mean 12 and half
      // difference 3, the values are -1 and 5, and the string lies below the base.
      l.vmean() -= base;
      if (l.vmean() - l.vhalf() < 0.0 || l.vmean() + l.vhalf() < 0.0) below = true;
    });
    // A string is reported once, however many of its lines are too low, and the loop goes on so
    // that one run names all such strings and lakes.
    if (below) {
      in.message(Record() << "head below base, string" << s);
      status = kInconsistentInput;
    }
  }
  for (int e = 1; e <= store.nellipses; ++e) {
    EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    // Only lakes have their head converted and checked; for other ellipses he is left as it was
    // read.
    if (ellipse.subtype != kEllipseLake) continue;
    ellipse.he -= base;
    if (ellipse.he < 0.0) {
      in.message(Record() << "head below base, ellipse" << e);
      status = kInconsistentInput;
    }
  }
}

}  // namespace

// Completes the model after the last line, because these steps need values that any line could
// still have changed. The early checks stop at the first failure. From the superblock check on, a
// failure only sets status and the remaining steps still run, so several problems can be logged
// together and the status of the last one is kept.
void COMPLETEINPUT(Store& store, InputContext& in, int& status) {
  // Reused circles and ellipses come first, since SetOrders and the boundary steps further down
  // work on the complete set of elements.
  if (in.circlereuse && !AppendReusedCircles(store, in, status)) return;
  if (in.ellipsereuse && !AppendReusedEllipses(store, in, status)) return;

  // Computing a grid that no output style would write is refused as inconsistent; the tracks are
  // treated the same way below.
  if (store.run(kRunGrid) && !store.out(kOutSurferLayout) && !store.out(kOutSurferGrids) && !store.out(kOutSurferAscii) &&
      !store.out(kOutAtlasContours) && !store.out(kOutGenerateContours) && !store.out(kOutArcBinary) &&
      !store.out(kOutArcAscii)) {
    status = kInconsistentInput;
    in.message(Record() << "no grid style specified");
    return;
  }

  if (store.SOLVERSETTINGS.solver == kw::SVD && DuplicateHeadLines(store, in)) {
    status = kInconsistentInput;
    return;
  }

  if (store.run(kRunTrack) && !store.out(kOutGenerateTracks) && !store.out(kOutAtlasTracks) &&
      !store.out(kOutAsciiTracks)) {
    status = kInconsistentInput;
    in.message(Record() << "no track style specified");
    return;
  }

  FarFieldData& far = store.FARFIELDDATA;
  if (far.refflag != 0) {
    // From here on the reference head is a height above the aquifer base, like the heads that
    // HeadsAboveBase converts. A base read after the reference point is thus still taken into
    // account.
    far.refhead -= store.AQUIFERDATA.base;
    if (far.refhead < 0.0) {
      status = kInconsistentInput;
      in.message(Record() << "reference point head below aquifer base");
      return;
    }
  } else {
    // Without a reference point the head is set to ten times the aquifer thickness: thickness 20
    // gives 200.
    far.refhead = 10.0 * store.AQUIFERDATA.thickness;
  }

  if (store.SOLVERSETTINGS.superblocks) CheckSuperblocks(store, in, status);

  PlaceCaptureParticles(store, in);

  if (in.gradientswitch == 1) {
    // The azimuth is turned into an angle from the x axis: azimuth 90 gives angle 0 and flow along
    // x, azimuth 0 gives 90 degrees and flow along y. The flow is gradient times conductivity
    // times average thickness and replaces any uniform flow set before; it waits until now because
    // the conductivity may come on a later line.
    const double theta = (90.0 - in.azimuth) / 180.0 * pi;
    const double q = in.gradient * store.AQUIFERDATA.conductivity * in.avethickness;
    far.Qx0 = q * std::cos(theta);
    far.Qy0 = q * std::sin(theta);
  }

  SetOrders(store, in);
  HeadsAboveBase(store, in, status);

  in.circlefile.close();
  in.ellipsefile.close();

  if (far.refflag != 0) {
    store.SOLVECONTROL.refswitch = 1;
    far.headstring = 0;
  } else {
    store.SOLVECONTROL.refswitch = 0;
    far.headstring = 0;
    // headstring is a flag and not a string number: 1 if at least one HEAD or RIVER string exists.
    // With a reference point it stays 0 even when there are such strings.
    for (int s = 1; s <= store.nstrings; ++s) {
      const int type = store.STRINGDATA(s).type;
      if (type == kHead || type == kRiver) far.headstring = 1;
    }
  }

  // Every later step takes the inside of a closed boundary to lie on its left.
  ORIENTBOUNDARIES(store);
  // The end points and the reference point of the input are final.
  SETLINECONSTANTS(store);
}

// Runs the whole input: open the file, set the defaults, handle the lines one by one, complete the
// model. A missing or unreadable file returns before the defaults are set, so the store is then
// untouched. A failing line stops the reading at once and COMPLETEINPUT is not called, leaving a
// partly filled store that callers must not solve.
void READ(Store& store, RunState& run, int& status) {
  InputContext in;
  in.rank = Streams().process;
  // The random generator belongs to the run and not to this call, so its state lives on after the
  // local context is gone.
  in.random = &run.random;
  fio::TextReader file;
  const std::filesystem::path path = ResolveInput(kInputFile);
  if (!file.open(path)) {
    // Reported on the console and in debug.out; the main program's error stop ends the run
    // with its status line.
    if (in.rank == 0) {
      ConsoleRecord("file tovel.dat does not exist.");
      ConsoleRecord(std::string("Please see Manual.ps ") + "or Manual.pdf for instructions how to prepare it.");
    }
    in.message(Record() << "file tovel.dat does not exist.");
    status = kFileNotOpened;
    return;
  }
  in.input = &file;
  // A file in another encoding would read as lines of no known keyword: an empty model.
  if (const std::string encoding = fio::UnreadableTextEncoding(path); !encoding.empty()) {
    in.message(Record() << "tovel.dat cannot be read: it is " << encoding
                        << "; Tovel reads ASCII or UTF-8 text: save it as such.");
    status = kParseError;
    return;
  }

  SetDefaults(store);
  status = kSuccess;

  std::string record;
  while (in.nextRecord(record)) {
    in.line = record;
    // Reading stops only if the line failed and left a failure status; a false return with
    // kSuccess lets the next line be read.
    if (!PROCESSCOMMANDLINE(store, in) && in.status != kSuccess) {
      status = in.status;
      return;
    }
    if (in.endofinput) break;
  }
  file.close();
  // Closes the report that ReportUnrecognised left open when the last line read was not recognised
  // and no later line could end it.
  if (in.unrecognised) {
    LogRecord(fio::A("EndUnrecognizedCommands", 23));
    LogRecord(fio::A(std::string(30, '-'), 30) + fio::A(std::string(20, '-'), 20));
  }

  COMPLETEINPUT(store, in, status);
}

}  // namespace tovel
