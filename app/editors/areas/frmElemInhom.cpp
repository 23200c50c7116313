/*
 * Widens a conductivity range, starting from the aquifer's own value, over the enabled
 * inhomogeneities of four record arrays.
 */
#include "editors/areas/frmElemInhom.h"

#include <algorithm>

namespace korvane::frmElemInhom {

namespace {

template <class Array>
void Widen(const Array& elements, double& maximum, double& minimum) {
  for (int i = 0; i < elements.Count(); ++i) {
    if (elements[i].Disabled) continue;
    maximum = std::max(maximum, elements[i].Conductivity);
    minimum = std::min(minimum, elements[i].Conductivity);
  }
}

}  // namespace

// With the aquifer at 10 and enabled elements at 2 and 50, maximum becomes 50 and minimum 2;
// without enabled elements both stay at 10.
void GetMaxAndMinCond(const State& st, double& maximum, double& minimum) {
  const ModelStore& m = st.model;
  maximum = m.Aquifer.Conductivity;
  minimum = m.Aquifer.Conductivity;
  Widen(m.PolyInhoms, maximum, minimum);
  Widen(m.ThinInhoms, maximum, minimum);
  Widen(m.CirInhoms, maximum, minimum);
  Widen(m.EllInhoms, maximum, minimum);
}

}  // namespace korvane::frmElemInhom
