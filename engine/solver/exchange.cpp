#include "solver/exchange.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <type_traits>

#include "base/index.h"
#include "base/mpi.h"
#include "solver/supercoefficients.h"

namespace tovel {

namespace {

static_assert(std::is_trivially_copyable_v<LineRecord>, "line records are exchanged as bytes");

// Values packed one after the other as raw bytes, and read back in the same order.
class Packer {
 public:
  template <class T>
  void put(const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    bytes_.append(reinterpret_cast<const char*>(&value), sizeof(T));
  }
  template <class T>
  void putArray(const T* values, std::size_t n) {
    bytes_.append(reinterpret_cast<const char*>(values), n * sizeof(T));
  }
  const std::string& bytes() const { return bytes_; }

 private:
  std::string bytes_;
};

class Unpacker {
 public:
  explicit Unpacker(const std::string& bytes) : bytes_(bytes) {}
  bool done() const { return pos_ >= bytes_.size(); }
  template <class T>
  void get(T& value) {
    getArray(&value, 1);
  }
  template <class T>
  void getArray(T* values, std::size_t n) {
    const std::size_t size = n * sizeof(T);
    if (pos_ + size > bytes_.size()) throw std::runtime_error("exchanged data cut short");
    std::memcpy(static_cast<void*>(values), bytes_.data() + pos_, size);
    pos_ += size;
  }

 private:
  const std::string& bytes_;
  std::size_t pos_ = 0;
};

// Every process's contribution, unpacked by each of the others in process order.
template <class Unpack>
void Exchange(const Packer& mine, Unpack unpack) {
  const std::vector<std::string> all = GATHERALL(mine.bytes());
  for (std::size_t p = 0; p < all.size(); ++p) {
    if (static_cast<int>(p) == ProcessNumber()) continue;
    Unpacker in(all[p]);
    while (!in.done()) unpack(in);
  }
}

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
  Exchange(mine, [&](Unpacker& in) {
    int l = 0, flag = 1;
    in.get(l);
    in.get(flag);
    in.get(store.LINEDATA(l));
    SetFlag(work.lineflags, l, flag);
  });
}

void EXCHANGECIRCLES(Store& store, SolveWork& work) {
  if (ProcessCount() <= 1 || store.ncircles == 0) return;
  const int me = ProcessNumber();
  Packer mine;
  for (int c = 1; c <= store.ncircles; ++c) {
    const CircleRecord& circle = store.CIRCLEDATA(c);
    if (circle.process != me) continue;
    mine.put(c);
    mine.put(Flag(work.circleflags, c));
    mine.put(circle.maxerror);
    mine.put(circle.errors);
    mine.put(circle.A);
    mine.put(circle.B);
  }
  Exchange(mine, [&](Unpacker& in) {
    int c = 0, flag = 1;
    in.get(c);
    in.get(flag);
    CircleRecord& circle = store.CIRCLEDATA(c);
    in.get(circle.maxerror);
    in.get(circle.errors);
    in.get(circle.A);
    in.get(circle.B);
    SetFlag(work.circleflags, c, flag);
  });
}

void EXCHANGEELLIPSES(Store& store, SolveWork& work) {
  if (ProcessCount() <= 1 || store.nellipses == 0 || store.SOLVERSETTINGS.jacobi) return;
  const int me = ProcessNumber();
  Packer mine;
  for (int e = 1; e <= store.nellipses; ++e) {
    const EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    if (ellipse.process != me) continue;
    mine.put(e);
    mine.put(Flag(work.ellipseflags, e));
    mine.put(ellipse.maxerror);
    mine.put(ellipse.errors);
    mine.put(ellipse.inside);
    mine.put(ellipse.outside);
  }
  Exchange(mine, [&](Unpacker& in) {
    int e = 0, flag = 1;
    in.get(e);
    in.get(flag);
    EllipseRecord& ellipse = store.ELLIPSEDATA(e);
    in.get(ellipse.maxerror);
    in.get(ellipse.errors);
    in.get(ellipse.inside);
    in.get(ellipse.outside);
    SetFlag(work.ellipseflags, e, flag);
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
  Exchange(mine, [&](Unpacker& in) {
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
  const std::size_t k = At(store.SOLVECONTROL.process) + 1;
  for (int i = 1; i <= sb.processcount[k]; ++i) SUPERCOEFFICIENTS(store, sb.processlist[k][At(i)]);
  EXCHANGESUPERBLOCKS(store);
  if (store.SOLVERSETTINGS.implicit) SUPERCOEFFICIENTS(store, 0);
}

void SYNCSUPERBLOCKS(Store& store) {
  const SolverSettings& settings = store.SOLVERSETTINGS;
  if (ProcessCount() <= 1 || !settings.superblocks || settings.jacobi) return;
  REFITSUPERBLOCKS(store);
}

}  // namespace tovel
