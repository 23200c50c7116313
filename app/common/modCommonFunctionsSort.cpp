// Heap sorts on heap positions 1 .. n, which live at indexes 0 .. n-1.
#include <cstddef>

#include "common/messages.h"
#include "common/modCommonFunctions.h"

namespace korvane::modCommonFunctions {

namespace {

// The sift-down heap sort over positions 1 .. n: get(p) and set(p, item) read and write the
// item at a position, key(item) is what items are ordered by.
template <class Get, class Set, class Key>
void SiftHeapsort(int n, Get get, Set set, Key key) {
  if (n < 2) return;
  int l = n / 2 + 1;
  int ir = n;
  for (;;) {
    auto t = get(1);
    if (l > 1) {
      --l;
      t = get(l);
    } else {
      t = get(ir);
      set(ir, get(1));
      if (--ir == 1) {
        set(1, t);
        return;
      }
    }
    int i = l;
    int j = 2 * l;
    while (j <= ir) {
      if (j < ir && key(get(j)) < key(get(j + 1))) ++j;
      if (!(key(t) < key(get(j)))) break;
      set(i, get(j));
      i = j;
      j *= 2;
    }
    set(i, t);
  }
}

template <class T>
bool Holds(const std::vector<T>& v, int n) {
  return n <= static_cast<int>(v.size());
}

std::size_t At(int position) { return static_cast<std::size_t>(position - 1); }

}  // namespace

void Heapsort(const CommonState& st, std::vector<double>& values, int n) {
  if (!Holds(values, n)) {
    MsgBox(st, "An undefined error has occured in modGeometry::Heapsort");
    return;
  }
  SiftHeapsort(
      n, [&](int p) { return values[At(p)]; }, [&](int p, double v) { values[At(p)] = v; },
      [](double v) { return v; });
}

void HeapsortGroup(const CommonState& st, std::vector<int>& keys, std::vector<int>& companion1,
                   std::vector<int>& companion2, int n) {
  if (!Holds(keys, n) || !Holds(companion1, n) || !Holds(companion2, n)) {
    MsgBox(st, "An undefined error has occured in modGeometry::HeapsortGroup");
    return;
  }
  struct Entry {
    int key, first, second;
  };
  SiftHeapsort(
      n,
      [&](int p) {
        return Entry{keys[At(p)], companion1[At(p)], companion2[At(p)]};
      },
      [&](int p, const Entry& e) {
        keys[At(p)] = e.key;
        companion1[At(p)] = e.first;
        companion2[At(p)] = e.second;
      },
      [](const Entry& e) { return e.key; });
}

}  // namespace korvane::modCommonFunctions
