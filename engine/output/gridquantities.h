// The five quantities of the grid block, in the order in which the grid writers handle them,
// with their file stems and their places in GRIDSTATS.
#pragma once

#include <array>
#include <vector>

#include "base/index.h"
#include "base/store.h"

namespace tovel {

struct GridQuantity {
  const char* stem;                       // file name without extension
  std::vector<double> GridData::*values;  // the node values
  int stat;                               // GRIDSTATS index of the minimum; the maximum follows

  const std::vector<double>& of(const GridData& grid) const { return grid.*values; }
  double minimum(const GridData& grid) const { return grid.GRIDSTATS[At(stat)]; }
  double maximum(const GridData& grid) const { return grid.GRIDSTATS[At(stat + 1)]; }
};

inline constexpr std::array<GridQuantity, 5> kGridQuantities{{
    {"head", &GridData::head, 1},
    {"stream", &GridData::stream, 5},
    {"Qx", &GridData::qx, 7},
    {"Qy", &GridData::qy, 9},
    {"leakage", &GridData::leakage, 3},
}};

inline bool IsDischarge(const GridQuantity& q) { return q.values == &GridData::qx || q.values == &GridData::qy; }

}  // namespace tovel
