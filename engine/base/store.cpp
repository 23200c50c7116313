/*
 * Grows the store's 1-based lists on demand, leaving slot 0 unused, and resets the whole store.
 */
#include "base/store.h"

#include "base/index.h"

namespace tovel {

void ParticleData::reserveParticle(int i) {
  const auto n = At(i) + 1;
  // Only the length of xp is tested, so the three arrays must grow together.
  if (xp.size() < n) {
    xp.resize(n, 0.0);
    yp.resize(n, 0.0);
    plabel.resize(n);
  }
}

void ParticleData::reserveTime(int i) {
  const auto n = At(i) + 1;
  if (times.size() < n) times.resize(n, 0.0);
}

int OutputControl::append(int kind, int index) {
  ++nelem;
  const auto n = At(nelem) + 1;
  // False after removeLast, which keeps the vectors' length: the freed slot is reused.
  if (elemindex.size() < n) {
    elemindex.resize(n, 0);
    elemkind.resize(n, 0);
  }
  elemindex[At(nelem)] = index;
  elemkind[At(nelem)] = kind;
  return nelem;
}

void OutputControl::removeLast() {
  if (nelem <= 0) return;
  elemindex[At(nelem)] = 0;
  elemkind[At(nelem)] = 0;
  --nelem;
}

// References to family records taken earlier dangle after this.
void ClearStore(Store& store) { store = Store{}; }

}  // namespace tovel
