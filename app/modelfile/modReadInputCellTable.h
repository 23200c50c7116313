// The cells of a square grid over the plane that hold something, by their column and row, each
// with the first entry of its list (the indices of a reader's own table): the look-ups that find
// a well or a line sink's segment by its position. A table of open addressing, a cell one slot
// of a flat array with its key and its first entry side by side, so that a look-up costs one
// visit to memory rather than a walk over nodes, and a table made of many cells at once can ask
// for the slots it is about to fill ahead of time.
#pragma once

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace korvane::modReadInput {

class CellTable {
 public:
  using Key = std::uint64_t;

  // The key of a cell by its column and row, each within the 32-bit range.
  static Key KeyOf(std::int64_t column, std::int64_t row) {
    return (static_cast<Key>(static_cast<std::uint32_t>(column)) << 32) | static_cast<std::uint32_t>(row);
  }

  // The cell of a coordinate in units of cells: its floor within the 32-bit range (a
  // conversion to a whole number, not a call of the library's floor).
  static std::int64_t CellOf(double units) {
    constexpr double kLimit = 2147483647.0;
    if (!(units > -kLimit)) return -static_cast<std::int64_t>(kLimit);
    if (!(units < kLimit)) return static_cast<std::int64_t>(kLimit);
    const auto whole = static_cast<std::int64_t>(units);
    return static_cast<double>(whole) > units ? whole - 1 : whole;
  }

  // Room for `cells` cells without the table growing.
  void Reserve(std::size_t cells) {
    std::size_t size = 64;
    while (10 * cells > 7 * size) size *= 2;
    if (size > slots_.size()) Rehash(size);
  }

  // The first entry of the cell, -1 when the cell holds nothing.
  int First(Key key) const {
    if (used_ == 0 || !MayHold(key)) return -1;
    for (std::size_t s = SlotOf(key);; s = (s + 1) & mask_) {
      const Slot& slot = slots_[s];
      if (slot.first < 0) return -1;
      if (slot.key == key) return slot.first;
    }
  }

  // The first entry of the cell, to be set; -1 for a cell that held nothing before. The
  // reference holds until the next call.
  int& FirstToSet(Key key) {
    // At most seven tenths of the slots in use, so that a probe ends after a few slots.
    if (10 * (used_ + 1) > 7 * slots_.size()) Rehash(std::max<std::size_t>(64, 2 * slots_.size()));
    for (std::size_t s = SlotOf(key);; s = (s + 1) & mask_) {
      Slot& slot = slots_[s];
      if (slot.first < 0) {
        slot.key = key;
        ++used_;
        Mark(key);
        return slot.first;
      }
      if (slot.key == key) return slot.first;
    }
  }

  // An item and its cell.
  struct Placed {
    Key cell;
    int item;
  };
  // The items and their cells that forEach(emit) gives, as emit(cell, item) calls, in the order
  // of the groups of slots where the searches for their cells begin, each group in the order
  // given: cells set in this order fill the table a part at a time rather than at random places
  // of the whole, and the items of one cell keep their order. forEach is called twice and gives
  // the same items each time. The table has its room for them first (Reserve), so that it does
  // not grow while they are set.
  template <class ForEachItem>
  std::vector<Placed> InSlotOrder(ForEachItem forEach) const {
    const int slotBits = 64 - shift_;
    const int bits = std::min(12, slotBits);
    const int shift = slotBits - bits;
    std::vector<std::size_t> start((std::size_t{1} << bits) + 1, 0);
    forEach([&](Key cell, int) { ++start[(SlotOf(cell) >> shift) + 1]; });
    for (std::size_t g = 1; g < start.size(); ++g) start[g] += start[g - 1];
    std::vector<Placed> placed(start.back());
    forEach([&](Key cell, int item) { placed[start[SlotOf(cell) >> shift]++] = {cell, item}; });
    return placed;
  }

  // Asks for the cell's slot and its filter bit to be fetched into the cache before they are
  // used.
  void Prefetch(Key key) const {
    if (slots_.empty()) return;
    __builtin_prefetch(&slots_[SlotOf(key)]);
    __builtin_prefetch(&filter_[BitOf(key) >> 6]);
  }

 private:
  struct Slot {
    Key key = 0;
    int first = -1;  // -1: the slot is free
  };

  std::size_t SlotOf(Key key) const { return static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ULL) >> shift_); }

  // A filter of one bit for every cell held, among four bits a slot: a cell whose bit is clear
  // holds nothing, which a look-up learns from a small array that stays in the cache instead of
  // a visit to the table. Most cells that a look-up's box takes beyond the items' own are so.
  std::size_t BitOf(Key key) const { return static_cast<std::size_t>((key * 0xC2B2AE3D27D4EB4FULL) >> bitShift_); }
  bool MayHold(Key key) const {
    const std::size_t bit = BitOf(key);
    return ((filter_[bit >> 6] >> (bit & 63)) & 1) != 0;
  }
  void Mark(Key key) {
    const std::size_t bit = BitOf(key);
    filter_[bit >> 6] |= std::uint64_t{1} << (bit & 63);
  }

  void Rehash(std::size_t size) {
    std::vector<Slot> old(size);
    old.swap(slots_);
    mask_ = size - 1;
    shift_ = 64 - std::countr_zero(size);
    filter_.assign(size / 16, 0);  // 4 bits a slot
    bitShift_ = 64 - std::countr_zero(4 * size);
    for (const Slot& slot : old) {
      if (slot.first < 0) continue;
      std::size_t s = SlotOf(slot.key);
      while (slots_[s].first >= 0) s = (s + 1) & mask_;
      slots_[s] = slot;
      Mark(slot.key);
    }
  }

  std::vector<Slot> slots_;
  std::vector<std::uint64_t> filter_;
  int bitShift_ = 63;
  std::size_t used_ = 0;
  std::size_t mask_ = 0;
  int shift_ = 63;
};

}  // namespace korvane::modReadInput
