#include "solver/exchange.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "base/index.h"
#include "base/mpi.h"
#include "base/packing.h"
#include "elements/linefar.h"
#include "solver/supercoefficients.h"

namespace tovel {

namespace {

static_assert(std::is_trivially_copyable_v<LineRecord>, "line records are exchanged as bytes");

int Flag(const std::vector<int>& flags, int i) {
  return At(i) < flags.size() ? flags[At(i)] : 1;
}

void SetFlag(std::vector<int>& flags, int i, int flag) {
  if (At(i) >= flags.size()) flags.resize(At(i) + 1, 1);
  flags[At(i)] = flag;
}

// Element of a family at position p of its nesting order.
int AtPosition(const std::vector<int>& order, int p) {
  return p < static_cast<int>(order.size()) ? order[At(p)] : p;
}

// The records 1..count of a family that this process solved reach every process with their
// solve flags; fields(field, record) names the exchanged fields of a record.
template <class RecordAt, class Fields>
void ExchangeFamily(int count, RecordAt recordAt, std::vector<int>& flags, Fields fields) {
  const int me = ProcessNumber();
  Packer mine;
  for (int i = 1; i <= count; ++i) {
    auto& record = recordAt(i);
    if (record.process != me) continue;
    mine.put(i);
    mine.put(Flag(flags, i));
    fields([&](const auto& value) { mine.put(value); }, record);
  }
  ExchangePacked(mine, [&](Unpacker& in) {
    int i = 0, flag = 1;
    in.get(i);
    in.get(flag);
    fields([&](auto& value) { in.get(value); }, recordAt(i));
    SetFlag(flags, i, flag);
  });
}

// A pass whose largest change turned sign against the last one's and kept more than this
// fraction of its magnitude overshot.
constexpr double kOvershoot = 0.5;
// The factor after an overshoot, and after a pass without one (the step regains its length
// where the oscillation has died away).
constexpr double kDecrease = 0.5;
constexpr double kIncrease = 1.1;

bool StringLine(const Store& store, const SolveWork& work, std::size_t k) {
  const int type = store.STRINGDATA(work.workstrings[k]).type;
  return type != kInhomogeneity;
}

// Merges a change and an error into the running values (the rule of the family steps); true
// when the change became the running one.
bool MergeInto(double& change, double& error, double c, double e) {
  if (std::isnan(change)) return false;
  if (std::isnan(c) || std::isnan(e)) {
    change = error = std::nan("");
    return true;
  }
  const bool larger = std::abs(c) > std::abs(change);
  if (larger) change = c;
  if (e > error) error = e;
  return larger;
}

}  // namespace

void DEALELEMENTS(Store& store, SolveWork& work) {
  const int P = std::max(store.SOLVECONTROL.nprocesses, 1);
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    for (int k = 1; k <= string.nlines; ++k) store.LINEDATA(string.line(k)).process = 0;
  }
  const int nlines = static_cast<int>(work.worklines.size()) - 1;
  for (int p = 0; p < P; ++p) {
    const WorkRange r = DEALRANGE(nlines, p, P);
    for (int k = r.first; k <= r.last; ++k) store.LINEDATA(work.worklines[At(k)]).process = p;
    const WorkRange c = DEALRANGE(store.ncircles, p, P);
    for (int k = c.first; k <= c.last; ++k) store.CIRCLEDATA(AtPosition(store.NESTINGDATA.circleorder, k)).process = p;
    const WorkRange e = DEALRANGE(store.nellipses, p, P);
    for (int k = e.first; k <= e.last; ++k) store.ELLIPSEDATA(AtPosition(store.NESTINGDATA.ellipseorder, k)).process = p;
  }
  // The strings whose elements join in a chain (each element starts from the end value of the
  // one before it in the same pass) are solved whole by the process of their first element.
  for (int s = 1; s <= store.nstrings; ++s) {
    const StringRecord& string = store.STRINGDATA(s);
    if (string.type != kExtraction && string.type != kJumpQt && string.type != kHWell) continue;
    const int owner = store.LINEDATA(string.line(1)).process;
    for (int k = 1; k <= string.nlines; ++k) store.LINEDATA(string.line(k)).process = owner;
  }
  // The ellipses have no second set: each solve updates its series in place and the later
  // ones of the pass see it. Under JACOBI, where a pass must give what the serial engine
  // gives, every process solves all of them in that order instead.
  if (store.SOLVERSETTINGS.jacobi)
    for (int e = 1; e <= store.nellipses; ++e) store.ELLIPSEDATA(e).process = store.SOLVECONTROL.process;
}

void EXCHANGELINES(Store& store, SolveWork& work, bool inhomogeneitiesOnly) {
  if (ProcessCount() <= 1) return;
  const int me = ProcessNumber();
  Packer mine;
  for (std::size_t k = 1; k < work.worklines.size(); ++k) {
    const int l = work.worklines[k];
    const LineRecord& line = store.LINEDATA(l);
    if (line.process != me) continue;
    if (inhomogeneitiesOnly && store.STRINGDATA(work.workstrings[k]).type != kInhomogeneity) continue;
    mine.put(l);
    mine.put(Flag(work.lineflags, l));
    mine.put(line);
  }
  ExchangePacked(mine, [&](Unpacker& in) {
    int l = 0, flag = 1;
    in.get(l);
    in.get(flag);
    in.get(store.LINEDATA(l));
    SetFlag(work.lineflags, l, flag);
  });
}

void EXCHANGECIRCLES(Store& store, SolveWork& work) {
  if (ProcessCount() <= 1) return;
  ExchangeFamily(
      store.ncircles, [&](int c) -> CircleRecord& { return store.CIRCLEDATA(c); }, work.circleflags,
      [](auto&& field, CircleRecord& circle) {
        field(circle.maxerror);
        field(circle.errors);
        field(circle.A);
        field(circle.B);
      });
}

void EXCHANGEELLIPSES(Store& store, SolveWork& work) {
  if (ProcessCount() <= 1 || store.SOLVERSETTINGS.jacobi) return;
  ExchangeFamily(
      store.nellipses, [&](int e) -> EllipseRecord& { return store.ELLIPSEDATA(e); }, work.ellipseflags,
      [](auto&& field, EllipseRecord& ellipse) {
        field(ellipse.maxerror);
        field(ellipse.errors);
        field(ellipse.inside);
        field(ellipse.outside);
      });
}

void EXCHANGEPASS(SolveWork& work, PassValues& values) {
  if (ProcessCount() <= 1) return;
  Packer mine;
  mine.put(values.change);
  mine.put(values.error);
  mine.put(values.string);
  mine.put(work.stringchange.size());
  mine.putArray(work.stringchange.data(), work.stringchange.size());
  const std::vector<std::string> all = GATHERALL(mine.bytes());
  PassValues merged;
  std::vector<double> changes(work.stringchange.size(), 0.0);
  for (const std::string& bytes : all) {
    Unpacker in(bytes);
    PassValues v;
    std::size_t n = 0;
    in.get(v.change);
    in.get(v.error);
    in.get(v.string);
    in.get(n);
    std::vector<double> strings(n);
    in.getArray(strings.data(), n);
    if (MergeInto(merged.change, merged.error, v.change, v.error)) merged.string = v.string;
    for (std::size_t s = 0; s < std::min(n, changes.size()); ++s)
      if (std::abs(strings[s]) > std::abs(changes[s]) || std::isnan(strings[s])) changes[s] = strings[s];
  }
  values = merged;
  work.stringchange = changes;
}

void EXCHANGESUPERBLOCKS(Store& store) {
  if (ProcessCount() <= 1) return;
  SuperBlockData& sb = store.SUPERBLOCKDATA;
  const std::size_t k = At(ProcessNumber()) + 1;
  Packer mine;
  for (int i = 1; i <= sb.processcount[k]; ++i) {
    const int b = sb.processlist[k][At(i)];
    const SuperBlockRecord& block = sb.block(b);
    mine.put(b);
    mine.put(block.a);
    mine.put(block.Q);
    mine.put(block.s);
    mine.put(block.updates);
    mine.put(block.packedcircles.size());
    mine.putArray(block.packedcircles.data(), block.packedcircles.size());
  }
  ExchangePacked(mine, [&](Unpacker& in) {
    int b = 0;
    std::size_t n = 0;
    in.get(b);
    SuperBlockRecord& block = sb.block(b);
    in.get(block.a);
    in.get(block.Q);
    in.get(block.s);
    in.get(block.updates);
    in.get(n);
    block.packedcircles.resize(n);
    in.getArray(block.packedcircles.data(), n);
  });
}

void REFITSUPERBLOCKS(Store& store) {
  const SuperBlockData& sb = store.SUPERBLOCKDATA;
  const bool implicit = store.SOLVERSETTINGS.implicit;
  // In the implicit mode the last step fits every deepest block again and builds each level
  // above from its children and its leftovers, whatever the blocks held: one process, which
  // exchanges nothing in between, takes that step alone (the same expansions, bit for bit).
  if (!implicit || ProcessCount() > 1) {
    const std::size_t k = At(store.SOLVECONTROL.process) + 1;
    for (int i = 1; i <= sb.processcount[k]; ++i) SUPERCOEFFICIENTS(store, sb.processlist[k][At(i)]);
    EXCHANGESUPERBLOCKS(store);
  }
  if (implicit) SUPERCOEFFICIENTS(store, 0);
}

void SYNCSUPERBLOCKS(Store& store) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  if (ProcessCount() <= 1 || !settings.superblocks || settings.jacobi) return;
  REFITSUPERBLOCKS(store);
}

bool ProcessRelaxation::active(const Store& store) const {
  return ProcessCount() > 1 && !store.SOLVERSETTINGS.jacobi;
}

void ProcessRelaxation::keep(const Store& store, const SolveWork& work) {
  if (!active(store) || factor_ >= 1.0) return;
  old_.resize(work.worklines.size());
  for (std::size_t k = 1; k < work.worklines.size(); ++k) old_[k] = store.LINEDATA(work.worklines[k]).coef;
}

void ProcessRelaxation::apply(Store& store, const SolveWork& work) {
  if (!active(store) || factor_ >= 1.0 || old_.size() != work.worklines.size()) return;
  const SolverSettings& settings = store.SOLVERSETTINGS;
  for (std::size_t k = 1; k < work.worklines.size(); ++k) {
    if (!StringLine(store, work, k)) continue;
    LineRecord& line = store.LINEDATA(work.worklines[k]);
    const int N = std::clamp(line.order, 0, maxorder);
    bool moved = false;
    for (int c = 0; c <= N; ++c) {
      double& a = line.coef[At(c)];
      const double old = old_[k][At(c)];
      if (a == old) continue;
      a = old + factor_ * (a - old);
      moved = true;
    }
    if (moved) GETFAR(line, store.FGTABLES, store.FARFIELDDATA, FARMOMENTS(), settings);
  }
}

void ProcessRelaxation::adapt(double change) {
  if (ProcessCount() <= 1) return;
  const bool turned = (change < 0.0 && last_ > 0.0) || (change > 0.0 && last_ < 0.0);
  if (turned && std::abs(change) > kOvershoot * std::abs(last_))
    factor_ = std::max(factor_ * kDecrease, 1.0 / ProcessCount());
  else
    factor_ = std::min(factor_ * kIncrease, 1.0);
  last_ = change;
}

}  // namespace tovel
