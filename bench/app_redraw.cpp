// The map's quick redraw (level 0) on a 1000 x 1000 Qt picture of models of 1,000 and 10,000
// elements (rivers of 20 nodes, wells, lakes and polygonal inhomogeneities in equal numbers, a
// tenth labelled), and a snap search at a point over the larger one. Each figure is the best of
// nine runs. An optional argument names a PNG file for the redrawn map of 10,000 elements.
#include <QGuiApplication>
#include <QImage>
#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <random>

#include "mapwindow/frm_GraphicsWindow.h"
#include "platform/ui/qtpicture.h"
#include "timing.h"
#include "state/state.h"

namespace {

using namespace korvane;


// A closed ring of n corners about (x, y).
PolygonRecord Ring(double x, double y, double radius, int n) {
  PolygonRecord ring;
  for (int k = 0; k <= n; ++k) {
    const double t = 6.283185307179586 * (k % n) / n;
    ring.x.push_back(x + radius * std::cos(t));
    ring.y.push_back(y + radius * std::sin(t));
  }
  ring.nNodes = n + 1;
  return ring;
}

// `count` elements spread over 0 .. 10000, a quarter of each kind.
void FillModel(State& st, int count) {
  std::mt19937_64 rng(7);
  std::uniform_real_distribution<double> u(100.0, 9900.0);
  ModelStore& m = st.model;
  for (int i = 0; i < count; ++i) {
    const double x = u(rng);
    const double y = u(rng);
    const bool label = i % 10 == 0;
    switch (i % 4) {
      case 0: {
        RiverRecord& r = m.Rivers[m.Rivers.Append()];
        r.Name = "River " + std::to_string(i);
        for (int k = 0; k < 20; ++k) {
          r.Line.x.push_back(x + 5.0 * k);
          r.Line.y.push_back(y + 20.0 * std::sin(k * 0.5));
        }
        r.Line.nNodes = 20;
        r.Label = label;
        break;
      }
      case 1: {
        WellRecord& w = m.Wells[m.Wells.Append()];
        w.Name = "Well " + std::to_string(i);
        w.X = x;
        w.Y = y;
        w.Radius = 0.3;
        w.Label = label;
        break;
      }
      case 2: {
        LakeRecord& l = m.Lakes[m.Lakes.Append()];
        l.Name = "Lake " + std::to_string(i);
        l.Outline = Ring(x, y, 30.0, 8);
        l.Label = label;
        break;
      }
      default: {
        PolyInhomRecord& p = m.PolyInhoms[m.PolyInhoms.Append()];
        p.Name = "Inhom " + std::to_string(i);
        p.Polygon = Ring(x, y, 40.0, 6);
        p.Label = label;
        break;
      }
    }
  }
}

struct Map {
  State st;
  platform::QtPicture picture{1000, 1000};
  platform::QtPicture thumbnail{200, 200};
  std::unique_ptr<GraphicsWindow> window;
  explicit Map(int count) {
    st.graphics.targets[1] = &picture;
    st.graphics.targets[2] = &thumbnail;
    st.graphics.OutputTarget = 1;
    window = std::make_unique<GraphicsWindow>(st);
    st.windows.graphicsWindow = window.get();
    st.view.ViewWindow = {10000, 10000, 0, 0};
    window->Load();
    FillModel(st, count);
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);

  Map small(1000);
  Map large(10000);
  const double smallSeconds = tovel::bench::bestSeconds(9, [&] { small.window->Redraw("misc", 0); });
  const double largeSeconds = tovel::bench::bestSeconds(9, [&] { large.window->Redraw("misc", 0); });
  std::printf("redraw, level 0, 1000 x 1000 picture:  1,000 elements %.4f s, 10,000 elements %.4f s (%.1f times)\n",
              smallSeconds, largeSeconds, largeSeconds / smallSeconds);

  GraphicsWindow& map = *large.window;
  map.SetScreenmode(2);
  const auto search = [&] {
    int found = 0;
    for (int k = 0; k < 10; ++k) found += map.SelectElement(500.0 * k + 250.0, 4000.0, true) ? 1 : 0;
    return found;
  };
  const double snapSeconds = tovel::bench::bestSeconds(9, search) / 10.0;
  std::printf("snap search over 10,000 elements: %.3f ms a search (%d of 10 points found a target)\n",
              snapSeconds * 1e3, search());
  if (argc > 1) large.picture.image().save(QString::fromUtf8(argv[1]));
  return 0;
}
