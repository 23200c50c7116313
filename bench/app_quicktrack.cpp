// Time of the travel-time grid (one in-program walk per node, 101 x 101 nodes on a 201 x 201
// discharge grid) with no capturing elements and with 1,000 wells and 100 rivers of 50 nodes,
// whose capture tests are binned; and of 100,000 conductivity queries inside a smoothly varying
// inhomogeneity whose conductivity grid file is read once.
#include <cstdio>
#include <filesystem>
#include <random>
#include <string>

#include "formats/surfergrid.h"
#include "model/elementtypes.h"
#include "model/frmElemInhomConductivity.h"
#include "model/modElementRecords.h"
#include "platform/dialogs.h"
#include "runs/frmEngine_Tracking.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

// Answers each dialog at once, No to a message box and an empty string to the rest, so that no
// timed call waits for a user.
class Answers : public platform::Dialogs {
 public:
  platform::Answer MessageBox(const std::string&, int, const std::string&) override { return platform::Answer::No; }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string OpenFile(const platform::OpenFileRequest&) override { return {}; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }
};

// Fills a square grid with one value: 201 nodes from 0 to 1000 lie 5 apart, and zmin equals zmax
// because nothing varies.
void Uniform(GridRecord& g, double value) {
  g.grid.columns = g.grid.rows = 201;
  g.grid.xmin = g.grid.ymin = 0.0;
  g.grid.xmax = g.grid.ymax = 1000.0;
  g.grid.values.assign(g.grid.nodes(), value);
  g.grid.zmin = g.grid.zmax = value;
  g.Loaded = true;
}

// Discharge is 1.0 along x and 0.2 along y everywhere, so a path along it moves 5 units in x for
// each unit in y. Resolution 100 over a window 1000 wide puts the travel-time nodes 10 apart, on
// every second discharge node.
void Flow(State& st) {
  Uniform(st.grids.HeadGrids[0], 50.0);
  Uniform(st.grids.QxGrids[0], 1.0);
  Uniform(st.grids.QyGrids[0], 0.2);
  st.model.Aquifer.Thickness = 10.0;
  st.model.Solution.GridWindow = {1000.0, 1000.0, 0.0, 0.0};
  st.model.Solution.GridResolution = 100;
}

// Leaves the discharge grids uniform, so the busy model differs from the plain one by its wells
// and rivers alone.
void Elements(State& st) {
  std::mt19937 random(7);
  std::uniform_real_distribution<double> at(0.0, 1000.0);
  for (int i = 0; i < 1000; ++i) {
    const int w = modElementRecords::AppendRecord(st, ElementType::Well);
    st.model.Wells[w].X = at(random);
    st.model.Wells[w].Y = at(random);
  }
  for (int i = 0; i < 100; ++i) {
    const int r = modElementRecords::AppendRecord(st, ElementType::River);
    PolylineRecord& line = st.model.Rivers[r].Line;
    double x = at(random), y = at(random);
    // The 49 steps between 50 nodes carry a river 147 in x and 49 in y, so one that starts near
    // the upper edge of either range runs past 1000.
    for (int k = 0; k < 50; ++k) {
      line.x.push_back(x);
      line.y.push_back(y);
      x += 3.0;
      y += 1.0;
    }
    line.nNodes = 50;
  }
}

}  // namespace

int main() {
  Answers answers;
  State plain;
  plain.platform.dialogs = &answers;
  Flow(plain);
  const double none = tovel::bench::bestSeconds(3, [&] { frmEngine_Tracking::CreateTravelTimeGrid(plain); });
  State busy;
  busy.platform.dialogs = &answers;
  Flow(busy);
  Elements(busy);
  const double with = tovel::bench::bestSeconds(3, [&] { frmEngine_Tracking::CreateTravelTimeGrid(busy); });
  std::printf("travel-time grid 101 x 101 on 201 x 201: no elements %.3f s, 1,000 wells + 100 rivers %.3f s (%.2f x)\n",
              none, with, with / none);

  State st;
  const auto folder = std::filesystem::temp_directory_path() / "korvane_bench_conductivity";
  std::filesystem::create_directories(folder);
  st.workspace.ModelDirectory = folder;
  tovel::NodeGrid g;
  g.columns = g.rows = 101;
  g.xmax = g.ymax = 100.0;
  g.values.assign(g.nodes(), 3.0);
  g.zmin = g.zmax = 3.0;
  // The file must be in the model's directory before the first query looks for it.
  tovel::surfer::WriteAsciiGrid(folder / frmElemSmoothInhom::kConductivityGridFile, g);
  const int i = modElementRecords::AppendRecord(st, ElementType::SmoothInhom);
  PolygonRecord& ring = st.model.SmoothInhoms[i].Polygon;
  // Four corners with the first repeated to close the ring, hence 5 nodes.
  ring.x = {0, 100, 100, 0, 0};
  ring.y = {0, 0, 100, 100, 0};
  ring.nNodes = 5;
  // Taking the count here limits the printed number of reads to the timed queries.
  const auto before = frmElemSmoothInhom::ConductivityGridReads();
  double sum = 0.0;
  const double ns = tovel::bench::nanosecondsPerItem(100000, [&](std::size_t k) {
    // x cycles from 1 to 97 (k = 96 gives 97, k = 97 gives 1 again) at y = 50, inside the ring.
    // Printing the sum keeps the results in use; it is 300,000 if each query returns the grid's
    // 3.0.
    sum += frmElemInhom::GetConductivity(st, 1.0 + static_cast<double>(k % 97), 50.0, 0);
  });
  std::printf("100,000 conductivity queries in a variable inhomogeneity: %.0f ns each, grid read %lld time(s) (sum %.0f)\n",
              ns, static_cast<long long>(frmElemSmoothInhom::ConductivityGridReads() - before), sum);
  std::filesystem::remove_all(folder);
  return 0;
}
