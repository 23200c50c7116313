/*
 * Turns one input line into one handler call and the handler's result into a status.
 * PROCESSCOMMANDLINE parses the keyword, updates the bracketed report of unrecognised lines, and
 * looks the handler up in a table that is built once and indexed by keyword number. Everything a
 * handler and the dispatcher tell each other passes through the InputContext: the line, the
 * position after the keyword, the status and the flags. Failures are written to the log by
 * INPUTFAILURE at rank 0 only.
 */
#include "driver/process.h"

#include <array>
#include <string>

#include "base/index.h"
#include "base/runio.h"
#include "driver/commands.h"
#include "driver/generators.h"
#include "driver/keywords_areas.h"
#include "driver/keywords_elements.h"
#include "driver/keywords_model.h"
#include "driver/keywords_particles.h"
#include "driver/keywords_solver.h"
#include "driver/keywords_strings.h"
#include "driver/keywords_transport.h"
#include "driver/keywords_zones.h"
#include "driver/lattice.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

const std::string kDashes30(30, '-');
const std::string kDashes20(20, '-');

// Lines that need no handler: the end of the input, comments, and the words that only
// serve inside other lines.
bool EndOfInput(Store&, InputContext& in) {
  // READ tests this flag after the line is handled and leaves its loop, so nothing after the end
  // keyword is read.
  in.endofinput = true;
  return in.done();
}

bool CountOnly(Store&, InputContext& in) { return in.done(); }

using Table = std::array<KeywordHandler, kKeywordCount + 1>;

// Builds the table by first filling every slot with CountOnly and then replacing the slots of
// keywords that do something. No slot is ever null, so the dispatcher can call any number from 0
// to kKeywordCount without a test. If a keyword is set twice, the later call wins.
Table MakeTable() {
  Table t{};
  t.fill(CountOnly);
  t[0] = CountOnly;  // no keyword: the line is only listed and counted
  const auto set = [&t](int k, KeywordHandler h) { t[At(k)] = h; };

  // Model, run and output keywords.
  set(kw::CONTROL, HANDLE_CONTROL);
  set(kw::BASEANDTHICKNESS, HANDLE_BASEANDTHICKNESS);
  set(kw::CONDUCTIVITY, HANDLE_CONDUCTIVITY);
  set(kw::UNIFORM, HANDLE_UNIFORM);
  set(kw::WINDOW, HANDLE_WINDOW);
  set(kw::PRECISION, HANDLE_PRECISION);
  set(kw::VERTICAL, HANDLE_VERTICAL);
  set(kw::NETEXTRACTION, HANDLE_NETEXTRACTION);
  set(kw::REFERENCEPOINT, HANDLE_REFERENCEPOINT);
  // Several keywords share a handler here and below. PROCESSCOMMANDLINE stores the number in
  // in.keyword before the call, so a shared handler can tell which word it was called for.
  for (int k : {kw::MINIMUMSOLVEITERATIONS, kw::MAXIMUMSOLVEITERATIONS, kw::LOCALSOLVEITERATIONS})
    set(k, HANDLE_SOLVEITERATIONS);
  set(kw::POTENTIALTOLERANCE, HANDLE_POTENTIALTOLERANCE);
  set(kw::RELAX, HANDLE_RELAX);
  set(kw::MOMENT, HANDLE_MOMENT);
  set(kw::DUMM, HANDLE_DUMM);
  set(kw::FORWARDTRACING, HANDLE_TRACING);
  set(kw::REVERSETRACING, HANDLE_TRACING);
  set(kw::CAPTUREALL, HANDLE_CAPTUREALL);
  set(kw::GRADIENT, HANDLE_GRADIENT);
  // The loop binds every number between the two constants, so it relies on their order in the
  // keyword list. A keyword numbered into this span gets this handler too, unless a later set
  // replaces it.
  for (int k = kw::SECONDDERIVATIVES; k <= kw::TWEXESTIMATEDERIVATIVE; ++k) set(k, HANDLE_INVERSESETTING);
  set(kw::TWEXPOWERINVERSE, HANDLE_TWEXPOWERINVERSE);
  set(kw::TOLERANCE, HANDLE_TOLERANCE);
  set(kw::MAXIMUMITERATIONS, HANDLE_MAXIMUMITERATIONS);
  for (int k : {kw::SOLVEONLY, kw::GRIDONLY, kw::TRACKONLY, kw::SOLVEANDGRID, kw::SOLVEANDTRACK, kw::SOLVEGRIDTRACK,
                kw::TRANSPORTONLY, kw::SOLVEANDTRANSPORT, kw::BTCONLY, kw::SOLVEBTC, kw::WRPARAMSONLY,
                kw::TRANSLATEONLY, kw::WR_PARAMS, kw::JUSTANALYZE})
    set(k, HANDLE_RUNMODE);
  for (int k : {kw::TWEXANALYZE, kw::TWEXHISTOGRAM, kw::INVERSE, kw::RESISTANCE, kw::COLDSTART, kw::COMPAREHEADON,
                kw::COMPAREHEADOFF, kw::WARMSVD})
    set(k, HANDLE_RUNSWITCH);
  set(kw::WARMSTART, HANDLE_WARMSTART);
  set(kw::TRANSLATE, HANDLE_TRANSLATE);
  // This is a span of consecutive numbers as well; the output switches that are named one by one
  // are in the loop after it.
  for (int k = kw::SURFERLAYOUTON; k <= kw::ASCIITRACKOFF; ++k) set(k, HANDLE_OUTPUTSWITCH);
  for (int k : {kw::WRITESOLUTIONON, kw::WRITESOLUTIONOFF, kw::FORMATTED, kw::PLOTQXQY, kw::NOISY, kw::SILENT,
                kw::ARCFLOWOUTPUT, kw::SURFERASCIIGRIDS, kw::SURFER, kw::ATLAS, kw::ARCINFO})
    set(k, HANDLE_OUTPUTSWITCH);

  // Strings.
  set(kw::INHOMOGENEITY, HANDLE_INHOMOGENEITY);
  set(kw::HEAD, HANDLE_HEAD);
  set(kw::EXTRACTION, HANDLE_EXTRACTION);
  set(kw::LEAKYWALL, HANDLE_LEAKYWALL);
  set(kw::DRAIN, HANDLE_DRAIN);
  set(kw::NORMALDISCHARGE, HANDLE_NORMALDISCHARGE);
  set(kw::QNORMAL, HANDLE_QNORMAL);
  set(kw::QTANGENTIAL, HANDLE_QTANGENTIAL);
  set(kw::RIVER, HANDLE_RIVER);
  set(kw::JUMPQT, HANDLE_JUMPQT);
  set(kw::HWELL, HANDLE_HWELL);
  set(kw::PHREATIC, HANDLE_PHREATIC);

  // Wells, circles and ellipses.
  set(kw::WELL, HANDLE_WELL);
  set(kw::CIRCULARINHOMOGENEITY, HANDLE_CIRCULARINHOMOGENEITY);
  set(kw::ELLIPTICALINHOMOGENEITY, HANDLE_ELLIPTICALINHOMOGENEITY);
  set(kw::ELLIPTICALLAKE, HANDLE_ELLIPTICALLAKE);
  set(kw::ELLIPTICALRESERVOIR, HANDLE_ELLIPTICALRESERVOIR);

  // Area sinks.
  set(kw::AREASINK, HANDLE_AREASINK);
  set(kw::RESERVOIR, HANDLE_RESERVOIR);
  set(kw::HDWATER, HANDLE_HDWATER);

  // Particles, times, faces and zones.
  set(kw::TWEXDIFUSIVITY, HANDLE_TWEXDIFUSIVITY);
  set(kw::POROSITY, HANDLE_POROSITY);
  set(kw::PARTICLE, HANDLE_PARTICLE);
  set(kw::TIME, HANDLE_TIME);
  set(kw::CAPTUREZONE, HANDLE_CAPTUREZONE);
  set(kw::ANALYSISFACE, HANDLE_ANALYSISFACE);
  set(kw::ZONEBUDGET, HANDLE_ZONEBUDGET);

  // Solver and superblocks.
  set(kw::JACOBI, HANDLE_JACOBI);
  set(kw::CONSTRAINTS, HANDLE_CONSTRAINTS);
  set(kw::SECRETLINE, HANDLE_SECRETLINE);
  set(kw::SUPERBLOCKS, HANDLE_SUPERBLOCKS);
  set(kw::OLDSTYLESOLUTION, HANDLE_OLDSTYLESOLUTION);
  set(kw::TRAVELTIME, HANDLE_TRAVELTIME);
  set(kw::AQUIFERTOP, HANDLE_AQUIFERTOP);
  set(kw::FERROWSOLUTION, HANDLE_FERROWSOLUTION);

  // Transport.
  set(kw::TRANSPORTGRID, HANDLE_TRANSPORTGRID);
  set(kw::TRANSPORTTIME, HANDLE_TRANSPORTTIME);
  set(kw::SPECIES, HANDLE_SPECIES);
  set(kw::TRANSPORTPLOT, HANDLE_TRANSPORTPLOT);
  set(kw::TRANSPORTTRANSECT, HANDLE_TRANSPORTTRANSECT);
  set(kw::POINTSOURCE, HANDLE_POINTSOURCE);

  // Generators.
  set(kw::BOXOFCIRCLES, HANDLE_BOXOFCIRCLES);
  set(kw::BOXOFELLIPSES, HANDLE_BOXOFELLIPSES);
  set(kw::BOXPARTICLES, HANDLE_BOXPARTICLES);
  set(kw::DENSECIRCLES, HANDLE_DENSECIRCLES);
  set(kw::CHECKBOARD, HANDLE_CHECKBOARD);
  set(kw::RADIAL, HANDLE_RADIAL);

  // The end of the input; comment lines and the inner words keep CountOnly.
  set(kw::ENDINPUT, EndOfInput);
  return t;
}

// The table is built at the first call and kept for the run, so it does not depend on the order in
// which static objects of other files are set up.
const Table& Handlers() {
  static const Table table = MakeTable();
  return table;
}

// The report of unrecognised lines, written at every process rank.
void ReportUnrecognised(InputContext& in, bool recognised) {
  // Keeps one bracket around each run of consecutive unrecognised lines, with in.unrecognised
  // telling whether a bracket is open. Two bad lines followed by a good one give one start
  // heading, two echoed lines and one end heading. A bracket still open at the end of the file is
  // closed by READ.
  if (recognised) {
    if (in.unrecognised) {
      LogRecord(fio::A("EndUnrecognizedCommands", 23));
      LogRecord(fio::A(kDashes30, 30) + fio::A(kDashes20, 20));
      in.unrecognised = false;
    }
    return;
  }
  if (!in.unrecognised) {
    LogRecord(fio::A("----WARNING-------------------", 30) + fio::A(kDashes20, 20));
    LogRecord(fio::A("StartUnrecognizedCommands", 25));
  }
  LogRecord(fio::A("   ", 3) + fio::Chars(in.line, 100));
  in.unrecognised = true;
}

// The generic message of a failing line's status.
void GenericMessage(const InputContext& in) {
  const int n = in.lineNumber();
  // A status without a case here adds no generic message; the offending line is still written by
  // INPUTFAILURE.
  switch (in.status) {
    case kParseError:
      LogRecord(fio::Record() << "can not parse input file at line " << n);
      break;
    case kCapacityExceeded:
      LogRecord(fio::Record() << "too many elements at line " << n);
      break;
    case kInconsistentInput:
      LogRecord(fio::Record() << "inconsistent parameters at line " << n);
      break;
    case kFileNotOpened:
      LogRecord(fio::Record() << "could not open file " << fio::Chars(in.filename, 15));
      break;
    case kSuperblockLimit:
      LogRecord(fio::Record() << "too high nestlevel, superblock order, or " << "overspecification " << n);
      break;
    default:
      break;
  }
}

}  // namespace

bool KeywordNotBuilt(InputContext& in, const char* keyword) {
  return in.fail(kInconsistentInput, fio::Record() << "keyword " << keyword << " is not supported by this build, line"
                                                   << in.lineNumber());
}

bool PROCESSCOMMANDLINE(Store& store, InputContext& in) {
  // The failure status is preset, so a handler that returns false without setting a status of its
  // own is reported as a parse error.
  in.status = kParseError;
  in.endofinput = false;
  in.suppress = false;
  in.position = 1;
  // The line gets its full fixed width, because INPUTFAILURE writes kLineLength characters of it;
  // a longer line is cut.
  if (static_cast<int>(in.line.size()) != kLineLength) in.line.resize(kLineLength, ' ');

  int number = 0;
  const bool recognised = PARSECOMMAND(in.line, in.position, number);
  ReportUnrecognised(in, recognised);

  in.keyword = number;
  in.refusedline = 0;
  // The handler runs whether or not the keyword was recognised. Number 0, which a blank line or an
  // unknown word gives, selects slot 0, so such a line does not stop the input.
  const bool handled = Handlers()[At(number)](store, in);
  // A refused number overrides the handler's result, even a success. The return comes before
  // INPUTFAILURE, so the handler's own message is the only one.
  if (in.refusedline != 0) {
    // A number too large to compute with (the handler's message names its line).
    in.refusedline = 0;
    in.status = kInconsistentInput;
    return false;
  }
  if (handled) {
    in.status = kSuccess;
    return true;
  }

  INPUTFAILURE(in);
  return false;
}

void INPUTFAILURE(const InputContext& in) {
  // Only one process writes the messages, so a parallel run does not repeat them; in.status is set
  // at every rank regardless.
  if (in.rank != 0) return;
  if (!in.suppress) GenericMessage(in);
  LogRecord(fio::Record() << "the offensive line reads:");
  LogRecord(fio::Chars(in.line, kLineLength));
}

}  // namespace tovel
