// The state of the input reader that the keyword handlers share: the current line of
// tovel.dat and the reading position in it, the line counter, the status of the line being
// handled, and the values that the reader keeps from the first to the last line (precision
// class, generator reuse files, capture zones, ...).
//
// A keyword handler has the signature `bool HANDLER(Store&, InputContext&)`. It is called
// with the keyword line in `line` and `position` just after the keyword, reads its fields
// from there, and
//  - on success counts its line (`countLine()` or `done()`) and returns true;
//  - on failure returns false with `status` set (it is -12 on entry, which is the status of
//    a missing or malformed field), after writing its own message if it has one
//    (`fail(status, record)`, `failBanner(...)`); the dispatcher then adds the generic
//    message of the status and the echo of the offending line.
// A handler that needs further lines takes them with `nextLine()`, which counts the line
// before it, so that messages name the file line numbers.
#pragma once

#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "base/capacity.h"
#include "base/parse.h"
#include "base/precision.h"
#include "base/random.h"
#include "base/status.h"
#include "base/store.h"
#include "formats/fortio.h"

namespace tovel {

// Capture zones the reader keeps (as many as wells).
inline const int& maxcapturezones = maxwells;

struct InputContext {
  // --- The line being handled.
  std::string line = std::string(kLineLength, ' ');  // always 256 characters
  int linecounter = 0;        // lines taken from tovel.dat before the current one
  int position = 1;           // reading position in line (1..257)
  int keyword = 0;            // number of the keyword that opened the line
  int status = kParseError;   // the line's status: -12 on entry, 1 on success
  int rank = 0;               // process number; messages are written at rank 0 only
  bool suppress = false;      // the handler wrote a complete message: no generic message
  bool endofinput = false;    // set by ENDINPUT
  bool unrecognised = false;  // the report of unrecognised lines is open in debug.out
  std::string filename;       // the file named in the message of status -13
  fio::TextReader* input = nullptr;  // tovel.dat
  RANDOMSTATE* random = nullptr;     // the run's random numbers, for the random-field generators

  // --- Values the reader keeps over the whole input.
  int precision = 5;          // default precision class (PRECISION)
  bool circlereuse = false;   // circle generators reuse circle.tmp
  bool ellipsereuse = false;  // the ellipse generator reuses ellipse.tmp
  // Elements the reusing random generators ask for: circle.tmp and ellipse.tmp must hold
  // at least these many. -1: not known (no random generator, or a lattice generator, whose
  // count depends on its box), no check.
  long long circlesasked = -1, ellipsesasked = -1;
  bool latticereuse = false;
  // Adds the n elements a reusing random generator asks for.
  static void Ask(long long& asked, long long n, bool unknown) { asked = unknown ? -1 : std::max(asked, 0LL) + n; }
  fio::TextReader circlefile;   // circle.tmp, left open by a REUSE word
  fio::TextReader ellipsefile;  // ellipse.tmp, left open by a REUSE word
  int ninhom = 0;             // polygonal inhomogeneities
  int nhead = 0;              // headwater points
  int gradientswitch = 0;     // 1 after GRADIENT
  double gradient = 0.0, azimuth = 0.0, avethickness = 0.0;
  int captureallswitch = 0;   // 1 after CAPTUREALL
  int captureallcount = 0;
  int ncapture = 0;           // capture zones; per zone 1..ncapture:
  std::vector<double> xcz = std::vector<double>(1), ycz = std::vector<double>(1);
  std::vector<int> ncz = std::vector<int>(1), firstcz = std::vector<int>(1);

  // Grows the capture-zone arrays to hold zone i (1-based).
  void reserveCaptureZone(int i);

  // --- Lines.
  // Number of the current line in tovel.dat (for messages).
  int lineNumber() const { return linecounter + 1; }
  void countLine() { ++linecounter; }
  // Counts the line and reports success: `return in.done();` ends a handler.
  bool done() {
    countLine();
    return true;
  }
  // Counts the current line and reads the next record of tovel.dat into line (256
  // characters, position 1). False at the end of the file: the caller fails with -12.
  bool nextLine();
  // The next record of tovel.dat cut or padded to 256 characters; a longer record is cut
  // with a warning that gives its line number.
  bool nextRecord(std::string& record);

  // --- Fields from the reading position.
  // A real field; false when it is missing, malformed or the mark "&". A number beyond
  // kLargestInputValue in magnitude is read but refused (see refuseLarge).
  bool real(double& value);
  // Products of a few input numbers must not overflow: a number above this magnitude makes
  // the line fail with -4 once its handler is done, after a message with the line number.
  static constexpr double kLargestInputValue = 1e100;
  void refuseLarge(double value);
  int refusedline = 0;  // line of the first refused number of the current keyword, 0 for none
  // An integer field; false when missing or malformed.
  bool integer(int& value);
  // The next word matched against the keyword table; true when it names exactly one keyword
  // (number then that keyword), else number is the lowest match or 0.
  bool word(int& number);

  // --- Messages (debug.out, written at rank 0 only).
  void message(const fio::Record& record) const;
  // Fails the line with the status, after the handler's message when one is given.
  bool fail(int code) {
    status = code;
    return false;
  }
  bool fail(int code, const fio::Record& record) {
    message(record);
    return fail(code);
  }
  // The error banner: an opening record of 50 characters ("----ERROR" and dashes) and a
  // closing record of 50 dashes, with the handler's message records between them.
  void bannerOpen() const;
  void bannerClose() const;
  bool failBanner(int code, std::initializer_list<fio::Record> records);
};

}  // namespace tovel
