// The map's raster work on a 1000 x 1000 Qt picture: a redraw that stretches the kept
// background (level 1) against the quick redraw over it (level 0), a translucent flood of
// 90,000 cells against the same flood opaque, and one frame of the plume animation. The model
// has 1,000 wells and rivers. Each figure is the best of nine runs.
#include <QGuiApplication>
#include <QtGlobal>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>

#include "drawing/modGraphicsOutputRaster.h"
#include "drawing/modGridOutputPlots.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "platform/eventloop.h"
#include "platform/ui/qtpicture.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

// An event loop whose first wait ends the play: one frame is drawn.
class OneFrame : public platform::EventLoop {
 public:
  bool* running = nullptr;
  void DoEvents() override {}
  void Wait(int) override { *running = false; }
};

struct Map {
  State st;
  platform::QtPicture picture{1000, 1000};
  platform::QtPicture thumbnail{200, 200};
  std::unique_ptr<GraphicsWindow> window;
  Map() {
    st.graphics.targets[1] = &picture;
    st.graphics.targets[2] = &thumbnail;
    st.graphics.OutputTarget = 1;
    window = std::make_unique<GraphicsWindow>(st);
    st.windows.graphicsWindow = window.get();
    st.view.ViewWindow = {10000, 10000, 0, 0};
    st.workspace.Models.emplace_back();
    st.workspace.CurrentModelIndex = 0;
    window->Load();
    std::mt19937_64 rng(7);
    std::uniform_real_distribution<double> u(100.0, 9900.0);
    for (int i = 0; i < 500; ++i) {
      WellRecord& w = st.model.Wells[st.model.Wells.Append()];
      w.X = u(rng);
      w.Y = u(rng);
      w.Radius = 0.3;
      RiverRecord& r = st.model.Rivers[st.model.Rivers.Append()];
      const double x = u(rng), y = u(rng);
      for (int k = 0; k < 20; ++k) {
        r.Line.x.push_back(x + 5.0 * k);
        r.Line.y.push_back(y + 5.0 * k);
      }
      r.Line.nNodes = 20;
    }
  }
};

// A grid of 301 x 301 nodes over the view: 300 x 300 flooded cells.
GridRecord FloodGrid() {
  GridRecord g;
  tovel::NodeGrid& n = g.grid;
  n.columns = 301;
  n.rows = 301;
  n.xmin = 0;
  n.xmax = 10000;
  n.ymin = 0;
  n.ymax = 10000;
  n.values.resize(n.nodes());
  for (int j = 0; j < 301; ++j)
    for (int i = 0; i < 301; ++i) n.z(i, j) = i + 0.5 * j;
  n.zmin = 0;
  n.zmax = 450;
  g.Loaded = true;
  g.ContourMin = 0;
  g.ContourMax = 450;
  return g;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  Map map;
  map.window->Redraw("misc", 2);  // draws the background layers and keeps them
  double level0 = 1e300, level1 = 1e300;
  for (int round = 0; round < 3; ++round) {  // alternated, so that neither has the warm caches alone
    level0 = std::min(level0, tovel::bench::bestSeconds(3, [&] { map.window->Redraw("misc", 0); }));
    level1 = std::min(level1, tovel::bench::bestSeconds(3, [&] { map.window->Redraw("misc", 1); }));
  }
  std::printf("redraw of 1,000 elements on 1000 x 1000: level 0 %.2f ms, level 1 stretching the kept background "
              "%.2f ms (%.2f times)\n",
              level0 * 1e3, level1 * 1e3, level1 / level0);

  const GridRecord grid = FloodGrid();
  const double opaque = tovel::bench::bestSeconds(9, [&] { modGridOutput::PlotGridFlood(map.st, grid, false, false, false, 1); });
  const double translucent =
      tovel::bench::bestSeconds(9, [&] { modGridOutput::PlotGridFlood(map.st, grid, false, true, false, 1); });
  std::printf("flood of 90,000 cells: opaque %.2f ms, translucent %.2f ms (%.2f times)\n", opaque * 1e3,
              translucent * 1e3, translucent / opaque);

  modGraphicsOutput::AnimationFrames frames;
  modGraphicsOutput::RecordAnimation(map.st, frames, {0, 10, 40}, [&](int) {
    modGridOutput::PlotGridFlood(map.st, grid, false, false, false, 1);
  });
  bool running = true;
  OneFrame events;
  events.running = &running;
  map.st.platform.events = &events;
  map.st.view.ViewWindow = {7500, 7500, 2500, 2500};  // zoomed in: the frame is stretched
  const double frame = tovel::bench::bestSeconds(9, [&] {
    running = true;
    modGraphicsOutput::PlayAnimation(map.st, frames, running, {});
  });
  std::printf("one animation frame stretched onto the map: %.2f ms (%d frames recorded)\n", frame * 1e3, frames.count);
  return 0;
}
