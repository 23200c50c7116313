// Time of the observed-head grid: every node of a 101 x 101 grid weighs every one of 30,000
// head observations (inverse distance, power 3), with the progress window moved every row.
#include <chrono>
#include <ctime>
#include <cstdio>
#include <random>

#include "calibration/modObservedHeads.h"
#include "common/frm_ProgressBarInterface.h"
#include "state/state.h"

namespace {

using namespace korvane;

// Takes the place of the progress window so that the grid can be computed without one. Only
// QuickUpdate is counted; UpdateValue answers true and the other calls do nothing.
class CountingProgress : public frm_ProgressBarInterface {
 public:
  int updates = 0;
  void QuickShow(const std::string&, double, double, bool) override {}
  void QuickUpdate(double) override { ++updates; }
  void QuickHide() override {}
  void SetupAndShow(const std::string&, double, double, double) override {}
  bool UpdateValue(double, const std::string&) override { return true; }
  void done() override {}
};

}  // namespace

int main() {
  State st;
  CountingProgress progress;
  st.windows.progressBar = &progress;
  st.model.Solution.GridWindow = {1000.0, 1000.0, 0.0, 0.0};
  st.model.Solution.GridResolution = 100;
  // The fixed seed gives the same observations in each execution. They range from -200 to 1200, so
  // some lie up to 200 beyond each side of the 1000 x 1000 window.
  std::mt19937 random(7);
  std::uniform_real_distribution<double> place(-200.0, 1200.0), head(10.0, 20.0);
  for (int i = 0; i < 30000; ++i) {
    ObservationRecord& obs = st.model.HeadObservations[st.model.HeadObservations.Append()];
    obs.X = place(random);
    obs.Y = place(random);
    obs.Value = head(random);
  }
  double best = 1e300;
  double bestCpu = 1e300;
  // The wall and processor minima are kept apart, so the two printed figures can come from
  // different runs. One run weighs 101 x 101 x 30,000 pairs, about 306 million.
  for (int run = 0; run < 3; ++run) {
    const auto start = std::chrono::steady_clock::now();
    const std::clock_t cpuStart = std::clock();
    frmObservations::CreateObservedHeadsGrid(st);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    best = std::min(best, seconds);
    bestCpu = std::min(bestCpu, double(std::clock() - cpuStart) / CLOCKS_PER_SEC);
  }
  const GridRecord& g = st.grids.ObservedHeadGrid;
  // The counter is not reset between the three runs, hence the division by 3.
  std::printf("observed-head grid %d x %d from 30000 points: best of 3 %.3f s wall, %.3f s processor (target "
              "under 5 s), %d progress updates a run\n",
              g.NX(), g.NY(), best, bestCpu, progress.updates / 3);
  return 0;
}
