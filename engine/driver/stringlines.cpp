/*
 * Turns the vertices of a block into line elements, numbered so that strings over the same
 * vertices grow together. The base l0_ is taken at construction, so nothing else may append line
 * elements until the block is finished. Each add starts elements and ends the previous ones; after
 * the last vertex, either open drops the unfinished elements or close joins them to the first
 * vertex. setOrder walks the strings' nlines, so it comes after the vertices.
 */
#include "driver/stringlines.h"

#include <cmath>

#include "base/constants.h"

namespace tovel {

int NEWSTRING(Store& store, const ElementBlock& block, int kind) {
  const int s = ++store.nstrings;
  StringRecord& string = store.STRINGDATA(s);
  string = StringRecord{};
  string.label = block.label();
  string.listpos = kind == 0 ? -1 : store.OUTPUTCONTROL.append(kind, s);
  return s;
}

StringLines::StringLines(Store& store, InputContext& in, ElementBlock& block, int first, int count,
                         const char* instring)
    : store_(store), in_(in), block_(block), first_(first), count_(count), instring_(instring), l0_(store.nlines) {}

bool StringLines::zeroLength(double x1, double y1, double x2, double y2) const {
  return std::hypot(x2 - x1, y2 - y1) < zero_dist;
}

bool StringLines::add(double x, double y) {
  const int n = in_.lineNumber();
  if (k_ + 1 > maxinstring) return block_.fail(kCapacityExceeded, fio::Record() << instring_ << n);
  if (store_.nlines + count_ > maxlines) return block_.fail(kCapacityExceeded, fio::Record() << "to many lines, line " << n);
  ++k_;
  for (int i = 0; i < count_; ++i) {
    const int l = ++store_.nlines;
    LineRecord& line = store_.LINEDATA(l);
    line = LineRecord{};
    store_.RIVERDATA(l) = RiverRow{};
    line.x1 = x;
    line.y1 = y;
    StringRecord& string = store_.STRINGDATA(first_ + i);
    string.line(k_) = l;
    string.nlines = k_;
    if (k_ > 1) {
      // The previous element of the same string lies count_ back: with l0_ 10 and count_ 2, vertex
      // 1 gets 11 and 12, vertex 2 gets 13 and 14, and 13 ends 11.
      LineRecord& previous = store_.LINEDATA(l - count_);
      previous.x2 = x;
      previous.y2 = y;
    }
  }
  if (k_ > 1 && zeroLength(xlast_, ylast_, x, y))
    return block_.fail(kCapacityExceeded, fio::Record() << "zero line length, line " << n);
  if (k_ == 1) {
    x0_ = x;
    y0_ = y;
  }
  xlast_ = x;
  ylast_ = y;
  return true;
}

// Needs at least one vertex, since line(i, 0) would lie before the block. The dropped elements are
// the last count_ ones, so lowering nlines releases exactly them.
void StringLines::open() {
  for (int i = 0; i < count_; ++i) {
    const int l = line(i, k_);
    store_.LINEDATA(l) = LineRecord{};
    store_.RIVERDATA(l) = RiverRow{};
    StringRecord& string = store_.STRINGDATA(first_ + i);
    string.line(k_) = 0;
    string.nlines = k_ - 1;
  }
  store_.nlines -= count_;
}

void StringLines::close() {
  for (int i = 0; i < count_; ++i) {
    LineRecord& last = store_.LINEDATA(line(i, k_));
    last.x2 = x0_;
    last.y2 = y0_;
    store_.STRINGDATA(first_ + i).nlines = k_;
  }
}

bool StringLines::closingEdge() {
  if (!zeroLength(xlast_, ylast_, x0_, y0_)) return true;
  return block_.fail(kCapacityExceeded, fio::Record() << "zero line length, line " << in_.lineNumber());
}

void StringLines::setOrder(int order, int i) {
  for (int j = 0; j < count_; ++j) {
    if (i >= 0 && j != i) continue;
    for (int k = 1; k <= store_.STRINGDATA(first_ + j).nlines; ++k) store_.LINEDATA(line(j, k)).order = order;
  }
}

}  // namespace tovel
