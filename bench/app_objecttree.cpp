// Time of the object tree's full update (every group rebuilt, sorted, styled and highlighted)
// from 1,000 to 100,000 elements spread over wells, rivers, lakes and inhomogeneities: the time
// per element should stay within a factor of two as the count grows a hundredfold, and 10,000
// elements should take under 0.1 s. Also the update of one type in the largest model, which
// rebuilds only that group.
#include <chrono>
#include <cstdio>
#include <string>

#include "model/modElementRecords.h"
#include "state/state.h"
#include "workspace/frm_ObjectManager.h"

namespace {

using namespace korvane;

void Fill(State& st, int n) {
  st.workspace.Models.assign(1, ModelRecord{});
  st.workspace.Models[0].Name = "Bench";
  st.workspace.CurrentModelIndex = 0;
  const int types[] = {ElementType::Well, ElementType::River, ElementType::Lake, ElementType::PolyInhom};
  for (int i = 0; i < n; ++i) {
    const int type = types[i % 4];
    const int index = modElementRecords::CreateElem(st, type);
    ForElementRecord(st.model, type, index, [&](auto& record) {
      if constexpr (requires { record.Name; }) record.Name = "E" + std::to_string((i * 7919) % n);
    });
    ++st.model.ElementCounter;
  }
}

double Milliseconds(frm_ObjectManager::ObjectManagerWindow& tree, int typeId, int repeats) {
  const auto start = std::chrono::steady_clock::now();
  for (int r = 0; r < repeats; ++r) tree.UpdateTree(typeId);
  const std::chrono::duration<double, std::milli> elapsed = std::chrono::steady_clock::now() - start;
  return elapsed.count() / repeats;
}

}  // namespace

int main() {
  double first = 0.0;
  for (int n : {1000, 10000, 100000}) {
    State st;
    Fill(st, n);
    frm_ObjectManager::ObjectManagerWindow tree(st);
    const double ms = Milliseconds(tree, 0, n >= 100000 ? 2 : 5);
    const double perElement = ms * 1e6 / n;
    if (first == 0.0) first = perElement;
    std::printf("full tree update %7d elements: %9.2f ms, %7.0f ns each (%.2f x the 1,000's)\n", n, ms, perElement,
                perElement / first);
    if (n == 100000) {
      std::printf("update of the wells only       : %9.2f ms\n", Milliseconds(tree, ElementType::Well, 3));
      std::printf("update of the far field (none) : %9.2f ms\n", Milliseconds(tree, ElementType::FarField, 3));
    }
  }
  return 0;
}
