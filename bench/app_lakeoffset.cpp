// Time of the offset test of a resistance-specified lake, which the map runs at every redraw of
// lakes and the model check before every run: a round lake of 5,000 vertices with its offset
// ring, usable (a narrow offset) and unusable (an offset wider than the lake).
#include <cmath>
#include <cstdio>

#include "model/modElementRecords.h"
#include "model/modLakeNodes.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

double OffsetTestMilliseconds(int vertices, double leakageFactor, bool& bad) {
  State st;
  const int lake = modElementRecords::CreateElem(st, ElementType::Lake);
  LakeRecord& r = st.model.Lakes[lake];
  r.Kind = LakeKind::ResistanceSpecified;
  r.LeakageFactor = leakageFactor;
  const double pi = std::acos(-1.0);
  for (int k = 0; k <= vertices; ++k) {
    const double a = 2.0 * pi * (k % vertices) / vertices;
    r.Outline.x.push_back(1000.0 * std::cos(a));
    r.Outline.y.push_back(1000.0 * std::sin(a));
  }
  r.Outline.nNodes = vertices + 1;
  modLakeNodes::RebuildOffset(st, lake);
  const int repeats = 20;
  const double ns = tovel::bench::nanosecondsPerItem(repeats, [&](std::size_t) { bad = modLakeNodes::OffSetIsBad(st, lake); });
  return ns * 1e-6;
}

}  // namespace

int main() {
  bool bad = false;
  const double usable = OffsetTestMilliseconds(5000, 10.0, bad);
  std::printf("offset test, 5,000 vertices, usable ring:   %9.3f ms (bad: %d)\n", usable, bad);
  const double folded = OffsetTestMilliseconds(5000, 500.0, bad);
  std::printf("offset test, 5,000 vertices, folded ring:   %9.3f ms (bad: %d)\n", folded, bad);
  return 0;
}
