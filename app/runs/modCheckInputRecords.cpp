// The two lists of the model check and their recorders, with the marker circles.
#include <algorithm>
#include <cmath>

#include "model/elementtypes.h"
#include "platform/picture.h"
#include "runs/modCheckInput.h"
#include "runs/modCheckInputLists.h"

namespace korvane {

// Each triple is sorted as a whole, so type, index and part stay together. (7, 5, 2, 4, 0, 9)
// gives the triples {7, 2, 0} and {5, 4, 9}, stored as 5, 4, 9, 7, 2, 0; the mirrored call stores
// the same.
PairKey::PairKey(int typeA, int typeB, int indexA, int indexB, int partA, int partB) {
  std::array<int, 3> a{typeA, indexA, partA};
  std::array<int, 3> b{typeB, indexB, partB};
  if (b < a) std::swap(a, b);
  v = {a[0], a[1], a[2], b[0], b[1], b[2]};
}

// The result depends on the order of the six numbers, so mirrored records hash alike only because
// the constructor has sorted them.
std::size_t PairKeyHash::operator()(const PairKey& k) const {
  std::size_t h = 1469598103934665603ull;
  for (int x : k.v) h = (h ^ static_cast<std::size_t>(static_cast<unsigned>(x))) * 1099511628211ull;
  return h;
}

// The keys must go with the records: a key left behind would make the next check drop that pair as
// a duplicate.
void ModelCheckLists::Reset() {
  Intersections.clear();
  CurvedIntersectionCount = 0;
  InconsistentHeads.clear();
  intersectionKeys.clear();
  headKeys.clear();
}

namespace modCheckInput {

namespace {

bool IsCurvedKind(int kind) {
  using namespace ElementType;
  return kind == CirInhom || kind == CirLake || kind == EllInhom || kind == EllLake || kind == MLCirInhom;
}

}  // namespace

void DrawMarker(const CommonState& st, double x, double y, double heightDivisor, Colour colour) {
  platform::Picture* map = st.graphics.targets[1];
  if (map == nullptr) return;
  // A larger divisor gives a smaller circle: a height of 600 gives 6 for 100 and 4 for 150.
  map->Circle(x, y, std::fabs(map->Scale().height) / heightDivisor, colour);
}

void MarkProblemPoint(const CommonState& st, ModelCheckLists& lists, int firstType, int secondType,
                      int firstIndex, int secondIndex, int firstSegment, int secondSegment, double x,
                      double y) {
  const PairKey key(firstType, secondType, firstIndex, secondIndex, firstSegment, secondSegment);
  // The key holds no coordinates, so a second point for the same two parts is neither drawn nor
  // recorded.
  if (!lists.intersectionKeys.insert(key).second) return;
  DrawMarker(st, x, y, 100.0, RGB(125, 0, 0));
  lists.Intersections.push_back({firstType, secondType, firstIndex, secondIndex, firstSegment, secondSegment, x, y});
  if (IsCurvedKind(firstType) || IsCurvedKind(secondType)) ++lists.CurvedIntersectionCount;
}

void AddInconsistentHead(const CommonState& st, ModelCheckLists& lists, int firstType, int secondType,
                         int firstIndex, int secondIndex, int firstNode, int secondNode,
                         double firstHead, double secondHead, double x, double y) {
  // Drawn before the tests below, so a pair that is not recorded is still marked.
  DrawMarker(st, x, y, 150.0, RGB(0, 0, 200));
  // Heads 100.05 and 100 differ by 0.0005 and are dropped here, while 100.2 and 100 go on. A
  // second head of zero skips the division.
  if (!lists.InconsistentHeads.empty()) {
    // Once the list holds a record, a pair within 0.1 % of the second head is not recorded.
    if (secondHead != 0.0 && std::fabs((firstHead - secondHead) / secondHead) < 0.001) return;
  }
  const PairKey key(firstType, secondType, firstIndex, secondIndex, firstNode, secondNode);
  if (!lists.headKeys.insert(key).second) return;
  lists.InconsistentHeads.push_back(
      {firstType, secondType, firstIndex, secondIndex, firstNode, secondNode, firstHead, secondHead});
}

}  // namespace modCheckInput

}  // namespace korvane
