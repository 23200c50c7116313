// Model, run and output keywords: one-line settings and switches.
#include "driver/keywords_model.h"

#include <array>
#include <fstream>
#include <initializer_list>

#include "base/files.h"
#include "base/index.h"
#include "base/runio.h"
#include "driver/commands.h"

namespace tovel {

namespace {

using fio::Record;

// A switch of a keyword table: the flag number and the value it gets.
struct Setting {
  // The number goes through At before it indexes the flag array, so it is a flag's table number
  // and not a raw array index.
  int flag;
  bool value;
};

// A flag that a row does not name keeps its present value, so a keyword that must switch something
// off needs an explicit false entry for it.
struct SwitchRow {
  int keyword;
  std::initializer_list<Setting> settings;
};

// The array length is a template parameter, so the run flags and the output flags can share this
// search although they are separate arrays. A keyword without a row leaves every flag as it was,
// and this is not an error.
template <std::size_t N>
void ApplySwitches(std::array<bool, N>& flags, int keyword, std::initializer_list<SwitchRow> table) {
  for (const SwitchRow& row : table) {
    if (row.keyword != keyword) continue;
    for (const Setting& s : row.settings) flags[At(s.flag)] = s.value;
    // The first matching row ends the search, so a second row for the same keyword would have no
    // effect. All settings of a keyword belong in one row.
    return;
  }
}

}  // namespace

// The parameter must lie in 1 to 8, but it is only checked and not kept. The store parameter is
// unnamed because nothing is written to it.
bool HANDLE_CONTROL(Store&, InputContext& in) {
  int n = 0;
  if (!in.integer(n)) return false;
  if (n < 1 || n > 8) return in.fail(kInconsistentInput, Record() << "control par. wrong, line" << in.lineNumber());
  return in.done();
}

// Both numbers are read into locals and checked before either is stored, so a refused line leaves
// the earlier base and thickness in place as a pair.
bool HANDLE_BASEANDTHICKNESS(Store& store, InputContext& in) {
  double base = 0.0, thickness = 0.0;
  if (!in.real(base) || !in.real(thickness)) return false;
  // The negated comparison also refuses a NaN, which a plain test for thickness <= 0 would let
  // through. The same form is used for the other values that must be positive.
  if (!(thickness > 0.0))
    return in.fail(kInconsistentInput, Record() << "aquifer thickness<=0, line" << in.lineNumber());
  store.AQUIFERDATA.base = base;
  store.AQUIFERDATA.thickness = thickness;
  return in.done();
}

// Zero is refused as well as negative values; the background conductivity has to be strictly
// positive, unlike that of an inhomogeneity string, which may be zero.
bool HANDLE_CONDUCTIVITY(Store& store, InputContext& in) {
  double k = 0.0;
  if (!in.real(k)) return false;
  if (!(k > 0.0)) return in.fail(kInconsistentInput, Record() << "conductivity<=0, line" << in.lineNumber());
  store.AQUIFERDATA.conductivity = k;
  return in.done();
}

// The keyword takes no argument; its presence alone changes the aquifer type.
bool HANDLE_VERTICAL(Store& store, InputContext& in) {
  store.AQUIFERDATA.type = 2;
  return in.done();
}

// Either component may be negative or zero, so there is no range check. Storing waits until both
// have parsed, so a line with one number changes nothing.
bool HANDLE_UNIFORM(Store& store, InputContext& in) {
  double qx = 0.0, qy = 0.0;
  if (!in.real(qx) || !in.real(qy)) return false;
  store.FARFIELDDATA.Qx0 = qx;
  store.FARFIELDDATA.Qy0 = qy;
  return in.done();
}

// The sign is not checked, so a negative value is accepted and stored as it stands.
bool HANDLE_NETEXTRACTION(Store& store, InputContext& in) {
  double q = 0.0;
  if (!in.real(q)) return false;
  store.FARFIELDDATA.netextraction = q;
  return in.done();
}

// The flag is written together with the point and its head, after all three numbers have parsed. A
// failed line therefore cannot leave the flag set with only part of a new reference point.
bool HANDLE_REFERENCEPOINT(Store& store, InputContext& in) {
  double x = 0.0, y = 0.0, head = 0.0;
  if (!in.real(x) || !in.real(y) || !in.real(head)) return false;
  store.FARFIELDDATA.xref = x;
  store.FARFIELDDATA.yref = y;
  store.FARFIELDDATA.refhead = head;
  store.FARFIELDDATA.refflag = -1;
  return in.done();
}

// The line gives the window's centre, the size of one square grid box and the number of boxes each
// way. The four bounds are derived from these, and the grid data change only after every check has
// passed.
bool HANDLE_WINDOW(Store& store, InputContext& in) {
  double xc = 0.0, yc = 0.0, size = 0.0;
  int nx = 0, ny = 0;
  if (!in.real(xc) || !in.real(yc) || !in.real(size) || !in.integer(nx) || !in.integer(ny)) return false;
  const int n = in.lineNumber();
  if (!(size > 0.0)) return in.fail(kInconsistentInput, Record() << "window size<=0, line" << n);
  // Too few boxes count as inconsistent input, while more than maxdiv count as exceeded capacity,
  // so the two cases end with different error codes. Both limits themselves, 1 and maxdiv, are
  // allowed.
  if (nx < 1) return in.fail(kInconsistentInput, Record() << "to few grid boxes, line" << n);
  if (nx > maxdiv) return in.fail(kCapacityExceeded, Record() << "to many grid boxes, line" << n);
  if (ny < 1) return in.fail(kInconsistentInput, Record() << "to few grid boxes, line" << n);
  if (ny > maxdiv) return in.fail(kCapacityExceeded, Record() << "to many grid boxes, line" << n);
  GridData& g = store.GRIDDATA;
  g.nx = nx;
  g.ny = ny;
  // Half the total width lies on each side of the centre. With xc = 100, size = 10 and nx = 20 the
  // half width is 100, so x runs from 0 to 200. The product is formed in double, so an odd count
  // such as nx = 5 gives a half width of 25 without truncation.
  g.xmin = xc - nx * size / 2.0;
  g.xmax = xc + nx * size / 2.0;
  g.ymin = yc - ny * size / 2.0;
  g.ymax = yc + ny * size / 2.0;
  return in.done();
}

// The class, 1 to 5, is kept in the input context and not in the store, so it belongs to the
// reading of the input and not to the model data.
bool HANDLE_PRECISION(Store&, InputContext& in) {
  int p = 0;
  if (!in.integer(p)) return false;
  if (p < 1 || p > 5) return in.fail(kInconsistentInput, Record() << "precision par. wrong, line" << in.lineNumber());
  in.precision = p;
  return in.done();
}

// Three keywords share this handler, and in.keyword decides which limit receives the number. The
// limits are not compared with each other here, so the lines may come in any order.
bool HANDLE_SOLVEITERATIONS(Store& store, InputContext& in) {
  int n = 0;
  if (!in.integer(n)) return false;
  if (n < 1) return in.fail(kInconsistentInput, Record() << "Niter<1, line " << in.lineNumber());
  SolveControl& c = store.SOLVECONTROL;
  if (in.keyword == kw::MAXIMUMSOLVEITERATIONS) c.maxsolveiterations = n;
  if (in.keyword == kw::MINIMUMSOLVEITERATIONS) c.minsolveiterations = n;
  if (in.keyword == kw::LOCALSOLVEITERATIONS) c.localsolveiterations = n;
  return in.done();
}

// Zero is a valid tolerance here; only negative values are refused.
bool HANDLE_POTENTIALTOLERANCE(Store& store, InputContext& in) {
  double t = 0.0;
  if (!in.real(t)) return false;
  if (t < 0.0) return in.fail(kInconsistentInput, Record() << "solve toler<0, line " << in.lineNumber());
  store.SOLVECONTROL.potentialtolerance = t;
  return in.done();
}

// Any point is accepted, and both coordinates must parse before either is stored.
bool HANDLE_MOMENT(Store& store, InputContext& in) {
  double x = 0.0, y = 0.0;
  if (!in.real(x) || !in.real(y)) return false;
  store.SOLVECONTROL.xmoment = x;
  store.SOLVECONTROL.ymoment = y;
  return in.done();
}

// Every integer that parses is accepted as seed, including zero and negative numbers.
bool HANDLE_DUMM(Store& store, InputContext& in) {
  int seed = 0;
  if (!in.integer(seed)) return false;
  store.SOLVECONTROL.seed = seed;
  return in.done();
}

// The direction is a sign: -1.0 for REVERSETRACING and 1.0 for any other keyword sent here.
// CAPTUREALL and CAPTUREZONE write the same field, so the last of these lines in the input decides
// the direction for all particles.
bool HANDLE_TRACING(Store& store, InputContext& in) {
  store.PARTICLEDATA.direction = in.keyword == kw::REVERSETRACING ? -1.0 : 1.0;
  return in.done();
}

// The particle count and its switch go to the input context, and no particle is made here. Unlike
// CAPTUREZONE, this handler does not add to the particle total or compare the count with maxpart.
bool HANDLE_CAPTUREALL(Store& store, InputContext& in) {
  int n = 0;
  if (!in.integer(n)) return false;
  if (n < 1) return in.fail(kInconsistentInput, Record() << "must specify at least one particle" << in.lineNumber());
  in.captureallcount = n;
  in.captureallswitch = 1;
  // Capture needs tracing against the flow, so the direction is reversed as a side effect. A later
  // FORWARDTRACING line would set it back to 1.0.
  store.PARTICLEDATA.direction = -1.0;
  return in.done();
}

// The three numbers are only recorded in the input context, with a switch that says they were
// given. The uniform flow in the far-field data is not changed by this handler.
bool HANDLE_GRADIENT(Store&, InputContext& in) {
  double gradient = 0.0, azimuth = 0.0, thickness = 0.0;
  if (!in.real(gradient) || !in.real(azimuth) || !in.real(thickness)) return false;
  // Only the thickness has a range check; gradient and azimuth are taken with any sign or size.
  if (!(thickness > 0.0))
    return in.fail(kInconsistentInput, Record() << "average saturated thickness non-positive" << in.lineNumber());
  in.gradient = gradient;
  in.azimuth = azimuth;
  in.avethickness = thickness;
  in.gradientswitch = 1;
  return in.done();
}

// The six keywords form three pairs, and each pair writes its own field. Lines from different
// pairs therefore add up, while within a pair the later line wins: SECONDDERIVATIVES,
// CENTRALDERIVATIVES and then FIRSTDERIVATIVES leave order 1 and sidedness 1.
bool HANDLE_INVERSESETTING(Store& store, InputContext& in) {
  InverseData& d = store.INVERSEDATA;
  switch (in.keyword) {
    case kw::SECONDDERIVATIVES: d.derivativeorder = 2; break;
    case kw::FIRSTDERIVATIVES: d.derivativeorder = 1; break;
    case kw::CENTRALDERIVATIVES: d.sidedness = 1; break;
    case kw::SIDEDDERIVATIVES: d.sidedness = 0; break;
    case kw::TWEXCOMPUTEDERIVATIVE: d.derivativemode = 0; break;
    case kw::TWEXESTIMATEDERIVATIVE: d.derivativemode = 1; break;
    default: break;
  }
  return in.done();
}

// A power of exactly 1 is the smallest allowed. The negated test refuses a NaN too.
bool HANDLE_TWEXPOWERINVERSE(Store& store, InputContext& in) {
  double p = 0.0;
  if (!in.real(p)) return false;
  if (!(p >= 1.0)) return in.fail(kInconsistentInput, Record() << "inverse power must be at least 1" << in.lineNumber());
  store.INVERSEDATA.power = p;
  return in.done();
}

// This limit belongs to the inverse run and is separate from the solver limits set in
// HANDLE_SOLVEITERATIONS.
bool HANDLE_MAXIMUMITERATIONS(Store& store, InputContext& in) {
  int n = 0;
  if (!in.integer(n)) return false;
  if (n < 1) return in.fail(kInconsistentInput, Record() << "1 iteration is minimum, line " << in.lineNumber());
  store.INVERSEDATA.maxiterations = n;
  return in.done();
}

// No range is imposed, so zero and negative tolerances are stored unchanged.
bool HANDLE_TOLERANCE(Store& store, InputContext& in) {
  double t = 0.0;
  if (!in.real(t)) return false;
  store.INVERSEDATA.tolerance = t;
  return in.done();
}

// A mode from SOLVEONLY to TRANSLATEONLY writes the five stage flags, on or off, so a later mode
// replaces an earlier one: SOLVEANDGRID followed by TRACKONLY leaves tracking as the only one of
// the five that is on. Flags outside a row survive, so an analysis switched on by TWEXANALYZE
// stays on after SOLVEONLY.
bool HANDLE_RUNMODE(Store& store, InputContext& in) {
  constexpr bool T = true, F = false;
  auto& r = store.RUNFLAGS;
  // The rows that switch breakthrough on, BTCONLY and SOLVEBTC, also switch transport on; a new
  // breakthrough mode should keep the two together. WR_PARAMS differs from WRPARAMSONLY in that it
  // adds the parameter output to whatever mode is set.
  ApplySwitches(r, in.keyword,
                {
                    {kw::SOLVEONLY, {{kRunSolve, T}, {kRunGrid, F}, {kRunTrack, F}, {kRunTransport, F}, {kRunBreakthrough, F}}},
                    {kw::GRIDONLY, {{kRunSolve, F}, {kRunGrid, T}, {kRunTrack, F}, {kRunTransport, F}, {kRunBreakthrough, F}}},
                    {kw::TRACKONLY, {{kRunSolve, F}, {kRunGrid, F}, {kRunTrack, T}, {kRunTransport, F}, {kRunBreakthrough, F}}},
                    {kw::SOLVEANDGRID, {{kRunSolve, T}, {kRunGrid, T}, {kRunTrack, F}, {kRunTransport, F}, {kRunBreakthrough, F}}},
                    {kw::SOLVEANDTRACK, {{kRunSolve, T}, {kRunGrid, F}, {kRunTrack, T}, {kRunTransport, F}, {kRunBreakthrough, F}}},
                    {kw::SOLVEGRIDTRACK, {{kRunSolve, T}, {kRunGrid, T}, {kRunTrack, T}, {kRunTransport, F}, {kRunBreakthrough, F}}},
                    {kw::TRANSPORTONLY, {{kRunSolve, F}, {kRunGrid, F}, {kRunTrack, F}, {kRunTransport, T}, {kRunBreakthrough, F}}},
                    {kw::SOLVEANDTRANSPORT, {{kRunSolve, T}, {kRunGrid, F}, {kRunTrack, F}, {kRunTransport, T}, {kRunBreakthrough, F}}},
                    {kw::BTCONLY, {{kRunSolve, F}, {kRunGrid, F}, {kRunTrack, F}, {kRunTransport, T}, {kRunBreakthrough, T}}},
                    {kw::SOLVEBTC, {{kRunSolve, T}, {kRunGrid, F}, {kRunTrack, F}, {kRunTransport, T}, {kRunBreakthrough, T}}},
                    {kw::WRPARAMSONLY,
                     {{kRunSolve, F}, {kRunGrid, F}, {kRunTrack, F}, {kRunTransport, F}, {kRunBreakthrough, F}, {kRunWriteParams, T}}},
                    {kw::TRANSLATEONLY,
                     {{kRunSolve, F}, {kRunGrid, F}, {kRunTrack, F}, {kRunTransport, F}, {kRunBreakthrough, F},
                      {kRunWriteParams, F}, {kRunTranslate, T}}},
                    {kw::WR_PARAMS, {{kRunWriteParams, T}}},
                    {kw::JUSTANALYZE,
                     {{kRunSolve, F}, {kRunGrid, F}, {kRunTrack, F}, {kRunAnalyze, T}, {kRunInverse, F}, {kRunTranslate, F},
                      {kRunResistance, F}, {kRunColdStart, F}, {kRunCompareHeads, F}}},
                });
  return in.done();
}

// These rows touch only the flags they name, so the switches add to the run mode instead of
// replacing it. INVERSE also clears the cold start, so a COLDSTART line has to come after INVERSE
// to take effect.
bool HANDLE_RUNSWITCH(Store& store, InputContext& in) {
  constexpr bool T = true, F = false;
  ApplySwitches(store.RUNFLAGS, in.keyword,
                {
                    {kw::TWEXANALYZE, {{kRunAnalyze, T}}},
                    {kw::TWEXHISTOGRAM, {{kRunHistogram, T}}},
                    {kw::INVERSE, {{kRunInverse, T}, {kRunColdStart, F}}},
                    {kw::RESISTANCE, {{kRunResistance, T}}},
                    {kw::COLDSTART, {{kRunColdStart, T}}},
                    {kw::COMPAREHEADON, {{kRunCompareHeads, T}}},
                    {kw::COMPAREHEADOFF, {{kRunCompareHeads, F}}},
                    {kw::WARMSVD, {{kRunWarmSvd, T}}},
                });
  return in.done();
}

// A warm start needs an earlier solution. If the file cannot be opened, the run falls back to a
// cold start with a logged warning, and the line still counts as handled.
bool HANDLE_WARMSTART(Store& store, InputContext& in) {
  store.RUNFLAGS[kRunColdStart] = false;
  // The stream only tests whether the file can be opened. Nothing is read from it, and it closes
  // when the handler returns.
  std::ifstream solution(ResolveInput("solution"), std::ios::binary);
  if (!solution.is_open()) {
    LogRecord(Record() << "Warning: the solution file could not be " << "opened.");
    store.RUNFLAGS[kRunColdStart] = true;
  }
  return in.done();
}

// The direction word is optional. Without it only the general translate flag is set and both
// direction flags keep their values; an unknown word stops the handler before any flag changes.
bool HANDLE_TRANSLATE(Store& store, InputContext& in) {
  int direction = 0;
  if (in.word(direction)) {
    if (direction == kw::FWSTOSOL)
      store.RUNFLAGS[kRunFwsToSolution] = true;
    else if (direction == kw::SOLTOFWS)
      store.RUNFLAGS[kRunSolutionToFws] = true;
    else
      return in.fail(kInconsistentInput, Record() << "Please specify the translation" << "direction (SOLTOFWS or FWSTOSOL)"
                                                  << in.lineNumber());
  }
  store.RUNFLAGS[kRunTranslate] = true;
  return in.done();
}

bool HANDLE_OUTPUTSWITCH(Store& store, InputContext& in) {
  // ARCFLOWOUTPUT is the one row with several settings: it turns three outputs on and six off and
  // leaves the solution flags alone. As the flags are written at once, a later line such as
  // SURFERGRIDSON can switch a single output back on.
  constexpr bool T = true, F = false;
  // SURFER, ATLAS and ARCINFO have no row: they only count their line.
  ApplySwitches(store.OUTPUTCONTROL.flag, in.keyword,
                {
                    {kw::SURFERLAYOUTON, {{kOutSurferLayout, T}}},
                    {kw::SURFERLAYOUTOFF, {{kOutSurferLayout, F}}},
                    {kw::SURFERGRIDSON, {{kOutSurferGrids, T}}},
                    {kw::SURFERGRIDSOFF, {{kOutSurferGrids, F}}},
                    {kw::SURFERASCIIGRIDS, {{kOutSurferAscii, T}}},
                    {kw::ATLASCONTON, {{kOutAtlasContours, T}}},
                    {kw::ATLASCONTOFF, {{kOutAtlasContours, F}}},
                    {kw::ARCINFOGENERATECONTON, {{kOutGenerateContours, T}}},
                    {kw::ARCINFOGENERATECONTOFF, {{kOutGenerateContours, F}}},
                    {kw::ARCINFOGENERATETRACKON, {{kOutGenerateTracks, T}}},
                    {kw::ARCINFOGENERATETRACKOFF, {{kOutGenerateTracks, F}}},
                    {kw::ATLASTRACKON, {{kOutAtlasTracks, T}}},
                    {kw::ATLASTRACKOFF, {{kOutAtlasTracks, F}}},
                    {kw::ARCINFOGRIDSBINARYON, {{kOutArcBinary, T}}},
                    {kw::ARCINFOGRIDSBINARYOFF, {{kOutArcBinary, F}}},
                    {kw::ARCINFOGRIDSASCIION, {{kOutArcAscii, T}}},
                    {kw::ARCINFOGRIDSASCIIOFF, {{kOutArcAscii, F}}},
                    {kw::ASCIITRACKON, {{kOutAsciiTracks, T}}},
                    {kw::ASCIITRACKOFF, {{kOutAsciiTracks, F}}},
                    {kw::WRITESOLUTIONON, {{kOutWriteSolution, T}}},
                    {kw::WRITESOLUTIONOFF, {{kOutWriteSolution, F}}},
                    {kw::FORMATTED, {{kOutFormattedSolution, T}}},
                    {kw::PLOTQXQY, {{kOutPlotQxQy, T}}},
                    {kw::NOISY, {{kOutNoisy, T}}},
                    {kw::SILENT, {{kOutNoisy, F}}},
                    {kw::ARCFLOWOUTPUT,
                     {{kOutGenerateContours, T}, {kOutGenerateTracks, T}, {kOutAsciiTracks, T}, {kOutSurferLayout, F},
                      {kOutSurferGrids, F}, {kOutAtlasContours, F}, {kOutAtlasTracks, F}, {kOutArcBinary, F},
                      {kOutArcAscii, F}}},
                });
  return in.done();
}

namespace {

// A relaxation factor: coefficients (case COEFFICIENTS or a bare factor) or right-hand sides.
bool RelaxFactor(Store& store, InputContext& in, bool coefficients) {
  double f = 0.0;
  if (!in.real(f)) return false;
  // The factor must be strictly positive, but it has no upper limit here, so values above 1 pass.
  if (!(f > 0.0)) return in.failBanner(kInconsistentInput, {Record() << "nonpositive relaxation, line " << in.lineNumber()});
  SolverSettings& s = store.SOLVERSETTINGS;
  if (coefficients) {
    // The slots of relaxpar are used by number: 1 for coefficients, 2 for right-hand sides and 3
    // to 8 for the flux settings of RelaxFluxes.
    s.relaxpar[1] = f;
    // A bare factor arrives without a case word, so the switch has to be set here. For RHS the
    // caller has already set the matching switch.
    s.coefrelax = true;
  } else {
    s.relaxpar[2] = f;
  }
  return in.done();
}

// All seven numbers are read and checked before any is stored, so the flux parameters change
// together or not at all.
bool RelaxFluxes(Store& store, InputContext& in) {
  double upper = 0.0, lower = 0.0, increase = 0.0, decrease = 0.0, start = 0.0, cutoff = 0.0;
  int window = 0;
  // The window is the fifth field and the only integer, so the order of these reads is the order
  // on the input line.
  if (!in.real(upper) || !in.real(lower) || !in.real(increase) || !in.real(decrease) || !in.integer(window) ||
      !in.real(start) || !in.real(cutoff))
    return false;
  const int n = in.lineNumber();
  const auto banner = [&in](std::initializer_list<Record> records) { return in.failBanner(kInconsistentInput, records); };
  if (!(upper > 0.0)) return banner({Record() << "nonpositive upper threshold, line " << n});
  if (!(lower > 0.0)) return banner({Record() << "nonpositive lower threshold, line " << n});
  // Equal thresholds are accepted; only a lower one above the upper one is refused.
  if (lower > upper) return banner({Record() << "lower threshold is higher than" << " upper threshold,", Record() << " line " << n});
  if (!(increase > 0.0)) return banner({Record() << "nonpositive relaxation increase," << " line " << n});
  // The two tests on each factor differ only in their message. Together they let an increase be 1
  // or more and a decrease lie above 0 and up to 1, so a factor of exactly 1 is valid for both.
  if (increase < 1.0) return banner({Record() << "relaxation increase less than 1," << " line " << n});
  if (!(decrease > 0.0)) return banner({Record() << "nonpositive relaxation decrease," << " line " << n});
  if (decrease > 1.0) return banner({Record() << "relaxation decrease more than 1," << " line " << n});
  if (!(start > 0.0)) return banner({Record() << "nonpositive relaxation start," << " line " << n});
  if (!(cutoff > 0.0)) return banner({Record() << "nonpositive relaxation cutoff," << " line " << n});
  // The solver keeps the fluxes of at most maxfluxwindow past iterations.
  if (window < 0 || window > maxfluxwindow)
    return banner({Record() << "flux window outside 0 to" << maxfluxwindow << "," << " line " << n});
  // The window has an integer field of its own, so the start and cutoff follow the decrease
  // directly in slots 7 and 8.
  SolverSettings& s = store.SOLVERSETTINGS;
  s.relaxpar[3] = upper;
  s.relaxpar[4] = lower;
  s.relaxpar[5] = increase;
  s.relaxpar[6] = decrease;
  s.fluxwindow = window;
  s.relaxpar[7] = start;
  s.relaxpar[8] = cutoff;
  return in.done();
}

}  // namespace

// The first field may be a case word or a number. A word is tried first, and when that fails the
// position is put back so that the same text can be read as a factor: RELAX 0.8 ends with
// relaxpar[1] = 0.8.
bool HANDLE_RELAX(Store& store, InputContext& in) {
  const int saved = in.position;
  int word = 0;
  if (!in.word(word)) {
    in.position = saved;
    return RelaxFactor(store, in, true);
  }
  SolverSettings& s = store.SOLVERSETTINGS;
  // The words can be given on separate RELAX lines, as each case sets its own switch and its own
  // slots.
  switch (word) {
    case kw::COEFFICIENTS:
      s.coefrelax = true;
      return RelaxFactor(store, in, true);
    case kw::RHS:
      s.rhsrelax = true;
      return RelaxFactor(store, in, false);
    case kw::FLUXES:
      s.fluxrelax = true;
      return RelaxFluxes(store, in);
    default:
      // A word that is none of the three cases changes no setting, and the line is accepted.
      return in.done();
  }
}

}  // namespace tovel
