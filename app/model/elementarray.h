// One array of element records of the model store: the records in creation order from index 0,
// followed by one spare record in its default (zero) state. Appending fills the spare and adds
// a new one; removing moves the later records down one place, so every later index shifts by
// one. Growth is amortised, so appending n records costs O(n), not O(n^2).
#pragma once

#include <cstddef>
#include <vector>

#include "platform/vbruntime.h"

namespace korvane {

template <class Record>
class ElementArray {
 public:
  ElementArray() : slots_(1) {}

  int Count() const { return static_cast<int>(slots_.size()) - 1; }
  int UpperBound() const { return Count() - 1; }  // -1 when empty
  bool Empty() const { return Count() == 0; }

  // Records 0 to Count() - 1, and the spare at Count(); any other index raises the run-time
  // subscript error.
  Record& operator[](int index) { return slots_[checked(index)]; }
  const Record& operator[](int index) const { return slots_[checked(index)]; }
  Record& Spare() { return slots_.back(); }
  Record& Last() { return (*this)[UpperBound()]; }

  // Makes the spare the last record and adds a new spare; returns the new record's index.
  int Append() {
    slots_.emplace_back();
    return Count() - 1;
  }
  // Makes room for `count` records in all without moving them again: a reader that knows how
  // many records follow appends them in place. Changes no record and no count.
  void Reserve(int count) {
    if (count > 0) slots_.reserve(static_cast<std::size_t>(count) + 1);
  }
  // Removes record `index`; the records after it move down one place.
  void Remove(int index) {
    vb::CheckIndex(index, static_cast<std::size_t>(Count()));
    slots_.erase(slots_.begin() + index);
    slots_.back() = Record{};
  }
  // Discards every record: one spare slot, count 0.
  void Clear() {
    slots_.clear();
    slots_.emplace_back();
    slots_.shrink_to_fit();
  }

  // The slots, the spare included.
  std::size_t Slots() const { return slots_.size(); }

  // Asks for the cache lines of a record's start ahead of its use (both lines, where a point
  // element's position lies), when `index` names a record in use: passes over a large model's
  // records, or over records named mostly in their order, wait on memory far beyond the caches.
  void Prefetch(int index) const {
    if (index < 0 || index >= Count()) return;
    const char* const record = reinterpret_cast<const char*>(slots_.data() + index);
    __builtin_prefetch(record);
    __builtin_prefetch(record + 63);
  }

  // Iteration over the records in use (not the spare).
  auto begin() { return slots_.begin(); }
  auto end() { return slots_.end() - 1; }
  auto begin() const { return slots_.begin(); }
  auto end() const { return slots_.end() - 1; }

 private:
  std::size_t checked(int index) const {
    vb::CheckIndex(index, slots_.size());
    return static_cast<std::size_t>(index);
  }
  std::vector<Record> slots_;
};

}  // namespace korvane
