#include "base/store.h"

namespace tovel {

void ParticleData::reserveParticle(int i) {
  const auto n = static_cast<std::size_t>(i) + 1;
  if (xp.size() < n) {
    xp.resize(n, 0.0);
    yp.resize(n, 0.0);
    plabel.resize(n);
  }
}

void ParticleData::reserveTime(int i) {
  const auto n = static_cast<std::size_t>(i) + 1;
  if (times.size() < n) times.resize(n, 0.0);
}

int OutputControl::append(int kind, int index) {
  ++nelem;
  const auto n = static_cast<std::size_t>(nelem) + 1;
  if (elemindex.size() < n) {
    elemindex.resize(n, 0);
    elemkind.resize(n, 0);
  }
  elemindex[static_cast<std::size_t>(nelem)] = index;
  elemkind[static_cast<std::size_t>(nelem)] = kind;
  return nelem;
}

void OutputControl::removeLast() {
  if (nelem <= 0) return;
  elemindex[static_cast<std::size_t>(nelem)] = 0;
  elemkind[static_cast<std::size_t>(nelem)] = 0;
  --nelem;
}

void ClearStore(Store& store) { store = Store{}; }

}  // namespace tovel
