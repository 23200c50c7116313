// The three-layer aquifer that the tests of the layered inhomogeneities build on: K 5, 1 and
// 20, layers 10, 20 and 30 thick with aquitards of 2 and 4 between them, the top layer's
// bottom at 50.
#pragma once

#include "state/state.h"

namespace korvane::areas_test {

inline void ThreeLayers(State& st) {
  AquiferSettings& a = st.model.Aquifer;
  a.LayerCount = 3;
  a.BaseElevation = 50.0;
  a.LayerConductivity = {5.0, 1.0, 20.0};
  a.LayerThickness = {10.0, 20.0, 30.0};
  a.AquitardThickness = {2.0, 4.0, 0.0};
  a.AquitardVerticalK = {0.01, 0.1, 0.0};
  a.LayerPorosity = {0.3, 0.25, 0.2};
  a.AquitardPorosity = {0.4, 0.45, 0.0};
}

// The same aquifer in metres and days.
inline void ThreeLayersInMetresAndDays(State& st) {
  ThreeLayers(st);
  st.workspace.LengthUnit = 3;
  st.workspace.TimeUnit = 2;
}

}  // namespace korvane::areas_test
