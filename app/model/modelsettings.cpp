/*
 * Gives each usable aquifer layer its starting name and properties.
 */
#include "model/modelsettings.h"

namespace korvane {

AquiferSettings::AquiferSettings() {
  for (int k = 0; k < kMaxLayers; ++k) {
    // Index 0 becomes "Aquifer # 1"; entry 10 stays empty.
    LayerNames[k] = "Aquifer # " + std::to_string(k + 1);
    LayerConductivity[k] = 1.0;
    LayerThickness[k] = 10.0;
    LayerPorosity[k] = 0.3;
    AquitardVerticalK[k] = 0.001;
    AquitardThickness[k] = 1.0;
    AquitardPorosity[k] = 0.3;
  }
}

}  // namespace korvane
