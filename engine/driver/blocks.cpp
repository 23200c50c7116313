/*
 * Makes the reading of one element block undoable. The constructor records the counts of the store
 * and the input before a data line is read; while the handler appends records, `fail` puts these
 * counts back, and `finish` does the same for a disabled element and empties its slots as well.
 * This relies on new records going behind the existing ones, so that whatever lies above the
 * recorded counts belongs to the block. The append functions follow that rule: each takes the next
 * slot, and the element ones also register it in the element list.
 */
#include "driver/blocks.h"

#include <cmath>

#include "driver/commands.h"
#include "elements/ellipsecoords.h"

namespace tovel {

namespace {

// Slots from `first` on hold nothing: they return to a fresh record.
template <class T, const int& N>
void ClearFrom(Family<T, N>& family, int first) {
  // The upper bound is what the family has allocated, not its count, because the count has already
  // been put back when this runs.
  for (int i = first; i <= family.allocated(); ++i) family(i) = T{};
}

template <class T, const int& N>
void ClearListedFrom(Family<T, N>& family, int first) {
  for (int i = first; i <= family.allocated(); ++i) {
    family(i) = T{};
    // A cleared slot has no entry in the element list any more, so its position there is set to -1
    // explicitly.
    family(i).listpos = -1;
  }
}

}  // namespace

bool DISABLESCAN(InputContext& in) {
  bool enabled = true;
  // Runs all 100 rounds even after a hit, so the reading position ends at the same place for
  // enabled and disabled elements.
  for (int k = 0; k < 100; ++k) {
    int number = 0;
    if (in.word(number) && number == kw::DISABLED) enabled = false;
  }
  return enabled;
}

ElementBlock::ElementBlock(Store& store, InputContext& in)
    : store_(store), in_(in), before_(counts()), keywordline_(in.lineNumber()) {
  MAKEEQUAL(in.line, label_);
  enabled_ = DISABLESCAN(in);
}

ElementBlock::Counts ElementBlock::counts() const {
  const Store& s = store_;
  // Filled by position: the order must follow the fields of `Counts`. All are int, so a swapped
  // pair would compile and restore the wrong counts.
  return {s.nlines,       s.nstrings,          s.nwells,  s.ncircles, s.nellipses, s.nareas,
          s.nzones, s.INVERSEDATA.npar, s.OUTPUTCONTROL.nelem, in_.ninhom, in_.nhead};
}

void ElementBlock::restore() {
  Store& s = store_;
  s.nlines = before_.nlines;
  s.nstrings = before_.nstrings;
  s.nwells = before_.nwells;
  s.ncircles = before_.ncircles;
  s.nellipses = before_.nellipses;
  s.nareas = before_.nareas;
  s.nzones = before_.nzones;
  s.INVERSEDATA.npar = before_.npar;
  while (s.OUTPUTCONTROL.nelem > before_.nelem) s.OUTPUTCONTROL.removeLast();
  in_.ninhom = before_.ninhom;
  in_.nhead = before_.nhead;
}

void ElementBlock::clearSlots() {
  Store& s = store_;
  ClearFrom(s.LINEDATA, s.nlines + 1);
  // River records share the numbering of the lines, hence the line count here.
  ClearFrom(s.RIVERDATA, s.nlines + 1);
  ClearListedFrom(s.STRINGDATA, s.nstrings + 1);
  ClearListedFrom(s.WELLDATA, s.nwells + 1);
  ClearListedFrom(s.CIRCLEDATA, s.ncircles + 1);
  ClearListedFrom(s.ELLIPSEDATA, s.nellipses + 1);
  ClearListedFrom(s.AREASINKDATA, s.nareas + 1);
  ClearFrom(s.ZONEBUDGETDATA, s.nzones + 1);
  ClearFrom(s.INVERSEDATA.par, s.INVERSEDATA.npar + 1);
}

bool ElementBlock::fail(int code) {
  restore();
  return in_.fail(code);
}

bool ElementBlock::fail(int code, const fio::Record& record) {
  in_.message(record);
  return fail(code);
}

bool ElementBlock::next() { return in_.nextLine() || fail(kParseError); }

bool ElementBlock::firstField(double& value, bool& end) {
  end = false;
  if (!PARSEDOUBLE(in_.line, in_.position, value, end)) return fail(kParseError);
  if (!end) in_.refuseLarge(value);
  if (end) ++in_.position;  // past the mark: a precision class may follow directly
  return true;
}

bool ElementBlock::number(double& value) { return in_.real(value) || fail(kParseError); }

bool ElementBlock::closingLine() {
  double value = 0.0;
  bool end = false;
  if (!next() || !firstField(value, end)) return false;
  return end || fail(kParseError);
}

bool ElementBlock::precisionClass(int& lineorder, int& circleorder, int& ellipseorder, const char* message) {
  int precisionclass = 0;
  // An absent class becomes 0 without a range check, whereas a written 0 is below 1 and fails the
  // block.
  if (!PARSEINTEGER(in_.line, in_.position, precisionclass)) precisionclass = 0;
  else if (precisionclass < 1 || precisionclass > maxprecisionclass)
    return fail(kInconsistentInput, fio::Record() << message << in_.lineNumber());
  GETPRECISION(precisionclass, lineorder, circleorder, ellipseorder);
  return true;
}

bool ElementBlock::finish() {
  in_.countLine();
  if (!enabled_) {
    // The counts must go back first, because clearing starts just above them: with 4 circles
    // before the block and 2 added, `ncircles` returns to 4 and slots 5 and 6 are emptied.
    restore();
    clearSlots();
  }
  return true;
}

bool ADDPARAMETER(Store& store, InputContext& in, ElementBlock& block, const InverseParameter& parameter) {
  InverseData& inverse = store.INVERSEDATA;
  if (inverse.npar + 1 > maxinverse)
    return block.fail(kCapacityExceeded, fio::Record() << "too many inverse parameters, line" << in.lineNumber());
  inverse.par(++inverse.npar) = parameter;
  return true;
}

int APPENDCIRCLE(Store& store, double x, double y, double k, double r) {
  const int n = ++store.ncircles;
  CircleRecord& c = store.CIRCLEDATA(n);
  // The slot may still hold values of a failed block, since `fail` resets counts but not slots.
  c = CircleRecord{};
  c.label = Label(100, ' ');
  c.xc = x;
  c.yc = y;
  c.kc = k;
  c.rc = r;
  c.listpos = store.OUTPUTCONTROL.append(kElemCircle, n);
  return n;
}

int APPENDELLIPSE(Store& store, int subtype, double x, double y, double value, double a, double b, double angle) {
  const int n = ++store.nellipses;
  EllipseRecord& e = store.ELLIPSEDATA(n);
  e = EllipseRecord{};
  e.label = Label(100, ' ');
  e.subtype = subtype;
  e.ke = subtype == kEllipseInhomogeneity ? value : -1.0;
  e.he = subtype == kEllipseLake ? value : -1.0;
  e.qe = subtype == kEllipseReservoir ? value : -1.0;
  e.xe = x;
  e.ye = y;
  e.ae = a;
  e.be = b;
  e.angle = angle;
  // For half-axes 5 and 3 the focal distance is 4. The boundary point (5, 0) then gives cosh(eta0)
  // = 5/4, so eta0 is about 0.693; `psi` is not kept.
  e.fe = std::sqrt(a * a - b * b);
  double psi = 0.0;
  GETPSIANDETA(e.fe, psi, e.eta0, a, 0.0);
  e.listpos = store.OUTPUTCONTROL.append(kElemEllipseBase + subtype, n);
  return n;
}

}  // namespace tovel
