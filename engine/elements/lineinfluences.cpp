#include "elements/lineinfluences.h"

namespace tovel {

void LINEINFLUENCES(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg, const FarMoments& D,
                    int forceNear) {
  for (std::size_t i = 0; i < n; ++i)
    LINEINFLUENCE(z, *tasks[i].g, fg, D, forceNear, tasks[i].phi != nullptr, tasks[i].W != nullptr, tasks[i].phi,
                  tasks[i].W);
}

void LINENEARCOEFFICIENTS(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg) {
  for (std::size_t i = 0; i < n; ++i) {
    LineInfluenceGeometry g = *tasks[i].g;
    g.N = tasks[i].k;
    double phi[maxorder + 1];
    LINEINFLUENCE(z, g, fg, FARMOMENTS(), 1, true, false, phi, nullptr);
    *tasks[i].out = phi[tasks[i].k];
  }
}

}  // namespace tovel
