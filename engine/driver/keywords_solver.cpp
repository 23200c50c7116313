// Solver and superblock keywords: the linear solver and its control points, Jacobi
// updating, the superblock acceleration and the solver switches.
#include "driver/keywords_solver.h"

#include "base/constants.h"
#include "driver/commands.h"

namespace tovel {

namespace {

using fio::Record;

// A control-point count must lie within 1..maxctrpts, the size of the control-point tables.
bool CheckControlPoints(InputContext& in, int n) {
  const int line = in.lineNumber();
  // Both limits are inclusive. The check runs before the count is stored, so a refused count never
  // reaches the solver settings.
  if (n > maxctrpts)
    return in.failBanner(kInconsistentInput, {Record() << "too many control points specified," << " line " << line,
                                              Record() << "Increase MAXCTRPTS in params.inc"});
  if (n < 1)
    return in.failBanner(kInconsistentInput, {Record() << "at least one control point needed," << " line " << line});
  return true;
}

// Expansion order and oversampling factor of a superblock precision (0 switches them off).
struct SuperPrecision {
  // This is the key that HANDLE_SUPERBLOCKS searches for. The keys have a gap, with 9 following 5,
  // so the table must be searched and not indexed.
  int precision;
  int order;
  double oversampling;
};

// The values 1.4 and 1.6 have no exact binary form, so the float literals differ slightly from the
// double ones; 1.5, 2.0 and 3.0 are exact in both and need no such care. Replacing Single(1.4f) by
// 1.4 would change the number.
constexpr SuperPrecision kSuperPrecisions[] = {
    {1, 10, Single(1.4f)}, {2, 20, 1.5}, {3, 30, 1.5}, {4, 40, Single(1.6f)}, {5, 60, 2.0}, {9, 100, 3.0},
};

}  // namespace

// The keyword has no argument and can only switch the setting on; no handler here switches it off
// again.
bool HANDLE_JACOBI(Store& store, InputContext& in) {
  store.SOLVERSETTINGS.jacobi = true;
  return in.done();
}

// This and FERROWSOLUTION set separate output flags, so giving one does not cancel the other.
bool HANDLE_OLDSTYLESOLUTION(Store& store, InputContext& in) {
  store.OUTPUTCONTROL.flag[kOutOldStyleSolution] = true;
  return in.done();
}

bool HANDLE_FERROWSOLUTION(Store& store, InputContext& in) {
  store.OUTPUTCONTROL.flag[kOutFwsSolution] = true;
  return in.done();
}

bool HANDLE_TRAVELTIME(Store& store, InputContext& in) {
  store.SOLVERSETTINGS.traveltime = true;
  return in.done();
}

// Unlike the other switches here, this keyword clears its setting.
bool HANDLE_AQUIFERTOP(Store& store, InputContext& in) {
  store.SOLVERSETTINGS.aquifertop = false;
  return in.done();
}

// The fields come in a fixed order: count, solver, minimization scheme, flux word. The scheme is
// read only for GAUSS and PCG, so after SVD the next word is already the flux word, as in 20 SVD
// A1S against 20 GAUSS ALLPOINTS A1S.
bool HANDLE_CONSTRAINTS(Store& store, InputContext& in) {
  SolverSettings& s = store.SOLVERSETTINGS;
  int n = 0;
  if (!in.integer(n)) return false;
  if (!CheckControlPoints(in, n)) return false;
  s.controlpoints = n;
  s.constraints = true;
  const int line = in.lineNumber();

  int word = 0;
  if (!in.word(word))
    return in.failBanner(kInconsistentInput, {Record() << "no solver specified," << " line " << line,
                                              Record() << "Choose either GAUSS, PCG or SVD"});
  // An unknown word leaves the solver set before. The next test looks at s.solver and not at the
  // word, so that earlier solver decides whether a scheme is expected.
  if (word == kw::GAUSS || word == kw::PCG || word == kw::SVD) s.solver = word;

  if (s.solver == kw::GAUSS || s.solver == kw::PCG) {
    if (!in.word(word))
      return in.failBanner(kInconsistentInput, {Record() << "minimization scheme not specified," << " line " << line,
                                                Record() << "Choose either ALLPOINTS or LOCALPOINTS"});
    if (word == kw::ALLPOINTS) s.allpoints = true;
    if (word == kw::LOCALPOINTS) s.localpoints = true;
  }

  if (!in.word(word))
    return in.failBanner(kInconsistentInput, {Record() << "use of explicit flux results not " << "specified,",
                                              Record() << "line " << line, Record() << "Choose either A1S or Q1S"});
  // The three flags are written together, so exactly one of them is on afterwards. Any other word
  // keeps the earlier choice.
  if (word == kw::A1S || word == kw::FLUXES || word == kw::Q1S) {
    s.a1s = word == kw::A1S;
    s.fluxes = word == kw::FLUXES;
    s.q1s = word == kw::Q1S;
  }
  return in.done();
}

// All five numbers must be present and parse, but only the first, the control-point count, is
// used.
bool HANDLE_SECRETLINE(Store& store, InputContext& in) {
  int n = 0, unused = 0;
  double r1 = 0.0, r2 = 0.0, r3 = 0.0;
  if (!in.integer(n) || !in.integer(unused) || !in.real(r1) || !in.real(r2) || !in.real(r3)) return false;
  if (!CheckControlPoints(in, n)) return false;
  store.SOLVERSETTINGS.controlpoints = n;
  return in.done();
}

// Superblocks are switched on first and then off again if the precision or the nesting level is 0.
// The later fields are still read in those cases, so the line needs all three.
bool HANDLE_SUPERBLOCKS(Store& store, InputContext& in) {
  SolverSettings& s = store.SOLVERSETTINGS;
  const int line = in.lineNumber();
  s.superblocks = true;
  int level = 0;
  if (!in.integer(level)) return false;
  s.nestlevel = level;
  if (level < 0 || level > maxlevel)
    return in.failBanner(kSuperblockLimit,
                         {Record() << "superblock nesting level invalid " << " line " << line,
                          Record() << "Current maximum nestlevel set at " << maxlevel,
                          Record() << "Reduce first parameter of SUPERBLOCKS" << " command in file tovel.dat",
                          Record() << "Change second parameter of SUPERBLOCKS" << " command in file tovel.dat"});

  int precision = 0;
  if (!in.integer(precision)) return false;
  // Precision 0 skips the table search, so the order and oversampling keep their earlier values.
  if (precision == 0) {
    s.superblocks = false;
  } else {
    const SuperPrecision* found = nullptr;
    // The loop runs on after a match, which is harmless while each precision occurs once; with a
    // duplicate the last row would win.
    for (const SuperPrecision& p : kSuperPrecisions)
      if (p.precision == precision) found = &p;
    if (found == nullptr)
      return in.failBanner(kSuperblockLimit,
                           {Record() << "superblock precision invalid (0-4) " << " line " << line,
                            Record() << "Change second parameter of SUPERBLOCKS" << " command in file tovel.dat"});
    s.superorder = found->order;
    s.oversampling = found->oversampling;
  }
  // Level 0 makes no blocks, and evaluation through an empty tree would leave every
  // element out: the model is solved without superblocks.
  if (s.superblocks && level == 0) {
    s.superblocks = false;
    in.message(Record() << "superblock nesting level 0 makes no superblocks; superblocks switched off, line" << line);
  }

  int word = 0;
  if (!in.word(word))
    return in.failBanner(kSuperblockLimit,
                         {Record() << "superblock coefficient propagation not " << "specified," << " line " << line,
                          Record() << "Change third parameter of SUPERBLOCKS" << " command in file tovel.dat to either",
                          Record() << "EXPLICIT or IMPLICIT"});
  // A word other than these two is accepted and leaves the propagation setting unchanged.
  if (word == kw::IMPLICIT) s.implicit = true;
  if (word == kw::EXPLICIT) s.implicit = false;
  return in.done();
}

}  // namespace tovel
