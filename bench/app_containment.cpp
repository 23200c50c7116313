// What the containment of the program's entry points costs on a large model: every discrete
// user action (a menu item, a click, a key, a press of the mouse, a timer's tick) keeps a copy
// of the program state, which a failure puts back. Models of 10^4, 10^5 and 10^6 vertices,
// half of them in rivers of 1,000 nodes (coordinates, heads, depths and extraction rates), half
// in polygonal inhomogeneities of 1,000 nodes, with a well for every 100 vertices. Timed:
// - the first copy, into fresh memory (the program's first action);
// - an action, the copy into the storage the last one left (the cost of every later action);
// - a failed action: the copy swapped back in, and the copy that the next action then makes at
//   its start, since the one it kept went to the put-back.
// Moves of the mouse, paints and resizes keep nothing. The best of five runs.
#include <algorithm>
#include <cstdio>
#include <string>
#include <string_view>

#include "model/modElementRecords.h"
#include "platform/containment.h"
#include "state/programcontainment.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

constexpr int kNodesPerElement = 1000;

void BuildModel(State& st, int vertices) {
  const int elements = vertices / 2 / kNodesPerElement;
  for (int e = 0; e < elements; ++e) {
    RiverRecord& river = st.model.Rivers[modElementRecords::AppendRecord(st, ElementType::River)];
    const auto n = static_cast<std::size_t>(kNodesPerElement);
    river.Line.x.assign(n, 1.0);
    river.Line.y.assign(n, 2.0);
    river.Line.nNodes = kNodesPerElement;
    river.Heads.assign(n, 10.0);
    river.Depths.assign(n, 1.0);
    river.Extractions.assign(n, 0.0);
    river.Locks.assign(n, false);
    PolygonRecord& ring = st.model.PolyInhoms[modElementRecords::AppendRecord(st, ElementType::PolyInhom)].Polygon;
    ring.x.assign(n + 1, 3.0);
    ring.y.assign(n + 1, 4.0);
    ring.nNodes = kNodesPerElement + 1;
  }
  for (int w = 0; w < vertices / 100; ++w) modElementRecords::AppendRecord(st, ElementType::Well);
}

// The program's containment with its copies reachable for timing.
class TimedContainment : public ProgramContainment {
 public:
  using ProgramContainment::ProgramContainment;
  void KeepNow() { Keep(0); }
  void PutBackNow() { PutBack(0); }
};

}  // namespace

int main() {
  std::printf("%-10s %14s %14s %16s\n", "vertices", "first copy ms", "action ms", "failed action ms");
  for (int vertices : {10000, 100000, 1000000}) {
    double first = 1e300;
    for (int run = 0; run < 5; ++run) {
      State st;
      BuildModel(st, vertices);
      TimedContainment containment(st);
      first = std::min(first, tovel::bench::bestSeconds(1, [&] { containment.KeepNow(); }));
    }
    State st;
    BuildModel(st, vertices);
    TimedContainment containment(st);
    containment.KeepNow();
    const double action = tovel::bench::bestSeconds(5, [&] { containment.KeepNow(); });
    const double failed = tovel::bench::bestSeconds(5, [&] {
      containment.PutBackNow();
      containment.KeepNow();
    });
    std::printf("%-10d %14.2f %14.2f %16.2f\n", vertices, first * 1e3, action * 1e3, failed * 1e3);
  }
  return 0;
}
