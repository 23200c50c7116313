// Time to fill the model store: 50,000 circular inhomogeneities created as the model-file
// reader creates them, and one river of 100,000 digitised nodes. Appending one record or node
// at a time must stay linear in the count: the time per item stays flat as the count grows
// tenfold. For reference, the time of a bare std::vector growing by the same records, whose
// cost on a virtual machine is mostly the first touch of fresh memory.
#include <cstdio>
#include <vector>

#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

double VectorMilliseconds(int n) {
  std::vector<CircleElementRecord> records;
  const double ns = tovel::bench::nanosecondsPerItem(static_cast<std::size_t>(n),
                                                     [&](std::size_t) { records.emplace_back(); });
  return ns * n * 1e-6;
}

double CirclesMilliseconds(int n) {
  State st;
  const double ns = tovel::bench::nanosecondsPerItem(static_cast<std::size_t>(n), [&](std::size_t i) {
    const int index = modElementRecords::CreateElem(st, ElementType::CirInhom);
    modElementRecords::SetNewElementValues(st, ElementType::CirInhom, index);
    st.model.CirInhoms[index].Circle = {static_cast<double>(i), 0.0, 0.5};
  });
  return ns * n * 1e-6;
}

double RiverNodesMilliseconds(int n) {
  State st;
  const int river = modElementRecords::CreateElem(st, ElementType::River);
  const double ns = tovel::bench::nanosecondsPerItem(static_cast<std::size_t>(n), [&](std::size_t i) {
    modRiverNodes::NewNode(st, river, static_cast<double>(i), 0.5 * static_cast<double>(i));
  });
  return ns * n * 1e-6;
}

void Report(const char* what, int n, double ms) {
  std::printf("%-36s %7d: %9.2f ms, %7.0f ns each\n", what, n, ms, ms * 1e6 / n);
}

}  // namespace

int main() {
  for (int n : {5000, 50000}) {
    Report("bare vector of circle records", n, VectorMilliseconds(n));
    Report("created circular inhomogeneities", n, CirclesMilliseconds(n));
  }
  for (int n : {10000, 100000}) Report("digitised river nodes", n, RiverNodesMilliseconds(n));
  return 0;
}
