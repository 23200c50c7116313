// The influences of many line elements at one point (stand-in: one element at a time).
#pragma once

#include <cstddef>

#include "elements/lineinfluence.h"

namespace tovel {

struct LineInfluenceTask {
  const LineInfluenceGeometry* g = nullptr;
  double* phi = nullptr;
  double* W = nullptr;
};

void LINEINFLUENCES(complex z, const LineInfluenceTask* tasks, std::size_t n, const FGTables& fg, const FarMoments& D,
                    int forceNear);

struct LineCoefficientTask {
  const LineInfluenceGeometry* g = nullptr;
  int k = 0;
  double* out = nullptr;
};

void LINENEARCOEFFICIENTS(complex z, const LineCoefficientTask* tasks, std::size_t n, const FGTables& fg);

}  // namespace tovel
