// What the model check leaves behind for the windows after it: the crossings of elements it
// recorded and the pairs of differing specified heads at shared nodes. Each check empties both
// lists at its start; node insertion and the repair window of inconsistent heads read them
// afterwards. Records are never removed singly.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <unordered_set>
#include <vector>

namespace korvane {

// One crossing: the element searched first, the element found second, the segment of each
// (0 for circles, ellipses and horizontal wells) and the crossing point.
struct IntersectionRecord {
  int FirstType = 0;
  int SecondType = 0;
  int FirstIndex = 0;
  int SecondIndex = 0;
  int FirstSegment = 0;
  int SecondSegment = 0;
  double X = 0.0;
  double Y = 0.0;
  bool operator==(const IntersectionRecord&) const = default;
};

// Two heads that differ at one point: the element whose node was passed in first.
struct InconsistentHeadRecord {
  int FirstType = 0;
  int SecondType = 0;
  int FirstIndex = 0;
  int SecondIndex = 0;
  int FirstNode = 0;
  int SecondNode = 0;
  double FirstHead = 0.0;
  double SecondHead = 0.0;
  bool operator==(const InconsistentHeadRecord&) const = default;
};

// Two (type, index, part) triples as one unordered pair: a record and its mirror image give the
// same key, so one hash lookup replaces the scan of the list for either.
struct PairKey {
  std::array<int, 6> v{};
  PairKey(int typeA, int typeB, int indexA, int indexB, int partA, int partB);
  bool operator==(const PairKey&) const = default;
};
struct PairKeyHash {
  std::size_t operator()(const PairKey& k) const;
};

struct ModelCheckLists {
  std::vector<IntersectionRecord> Intersections;
  // Records whose first or second type is a circle or an ellipse (7, 11, 12, 13, 15).
  int CurvedIntersectionCount = 0;
  std::vector<InconsistentHeadRecord> InconsistentHeads;

  int IntersectionCount() const { return static_cast<int>(Intersections.size()); }
  int InconsistentHeadCount() const { return static_cast<int>(InconsistentHeads.size()); }

  // Empties both lists and their keys.
  void Reset();

  // The keys of the records, for the duplicate tests.
  std::unordered_set<PairKey, PairKeyHash> intersectionKeys;
  std::unordered_set<PairKey, PairKeyHash> headKeys;
};

}  // namespace korvane
