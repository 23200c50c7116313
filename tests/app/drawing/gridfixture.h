// Grid records and grid files made from a function of the node coordinates, and a model
// folder to write grid files into, for the tests of the drawing area.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "model/gridrecord.h"
#include "scratch.h"
#include "state/state.h"
#include "teststate.h"

namespace korvane::drawing_test {

// A loaded record of nx x ny nodes over the window with z = f(x, y) and its value range.
inline GridRecord MakeGrid(int nx, int ny, double xmin, double xmax, double ymin, double ymax,
                           const std::function<double(double, double)>& f) {
  GridRecord g;
  tovel::NodeGrid& n = g.grid;
  n.columns = nx;
  n.rows = ny;
  n.xmin = xmin;
  n.xmax = xmax;
  n.ymin = ymin;
  n.ymax = ymax;
  n.values.resize(n.nodes());
  n.zmin = 1e300;
  n.zmax = -1e300;
  for (int j = 0; j < ny; ++j) {
    for (int i = 0; i < nx; ++i) {
      const double x = xmin + (xmax - xmin) * i / (nx - 1), y = ymin + (ymax - ymin) * j / (ny - 1);
      const double z = f(x, y);
      n.z(i, j) = z;
      if (z < 1e30) {
        n.zmin = std::min(n.zmin, z);
        n.zmax = std::max(n.zmax, z);
      }
    }
  }
  g.Loaded = true;
  g.ContourMin = n.zmin;
  g.ContourMax = n.zmax;
  return g;
}

// A text grid of 11 x 11 nodes over 0..100 with z = f(x, y).
inline std::string Grid(const std::function<double(double, double)>& f) {
  std::ostringstream out;
  double lo = 1e300, hi = -1e300;
  std::vector<double> z;
  for (int j = 0; j <= 10; ++j)
    for (int i = 0; i <= 10; ++i) {
      z.push_back(f(10.0 * i, 10.0 * j));
      lo = std::min(lo, z.back());
      hi = std::max(hi, z.back());
    }
  out << "DSAA\n11 11\n0 100\n0 100\n" << lo << " " << hi << "\n";
  for (std::size_t k = 0; k < z.size(); ++k) out << z[k] << ((k + 1) % 11 == 0 ? "\n" : " ");
  return out.str();
}

// A fresh state whose model folder is a scratch folder that the test writes files into.
struct GridFolder : ::testing::Test {
  testing_support::ScratchFolder scratch;
  doubles::TestState ts;
  State& st = ts.st;
  GridFolder() { st.workspace.ModelDirectory = scratch.path(); }
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(scratch.path() / name, std::ios::binary) << text;
  }
};

}  // namespace korvane::drawing_test
