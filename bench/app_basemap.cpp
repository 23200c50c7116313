// The interactive program's basemaps on the Qt picture: a BNA file of one polygon and many
// polylines read into a basemap's geometry block and drawn, at two sizes ten times apart (the
// read must stay linear in the nodes), and a track file of 100,000 points drawn straight from
// disk. Each figure is the best of three runs.
#include <QGuiApplication>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "drawing/modGraphicsOutputBasemap.h"
#include "platform/ui/qtpicture.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

// One polygon of `ring` nodes round the view and `lines` polylines of 5 nodes across it.
void WriteBasemap(const std::filesystem::path& path, int ring, int lines) {
  std::ofstream out(path, std::ios::binary);
  out << "\"lake\" \"shore\" " << ring << "\n";
  for (int k = 0; k < ring; ++k) {
    const double t = 2.0 * 3.141592653589793 * k / ring;
    out << 500.0 + 400.0 * std::cos(t) << " " << 500.0 + 400.0 * std::sin(t) << "\n";
  }
  for (int i = 0; i < lines; ++i) {
    out << "\"road\" \"" << i << "\" -5\n";
    for (int k = 0; k < 5; ++k) out << (i * 7 % 1000) + 3.0 * k << " " << (i * 13 % 1000) + 2.0 * k << "\n";
  }
}

struct Timing {
  double read = 0.0;
  double draw = 0.0;
};

Timing TimeBasemap(State& st, const std::filesystem::path& folder, int ring, int lines) {
  const std::filesystem::path path = folder / "basemap.bna";
  WriteBasemap(path, ring, lines);
  MapDataRecord data;
  Timing t;
  t.read = tovel::bench::bestSeconds(3, [&] { modGraphicsOutput::ReadBNAFile(st, path, data, "bench"); });
  t.draw = tovel::bench::bestSeconds(3, [&] {
    st.graphics.targets[1]->Clear();
    modGraphicsOutput::PlotBasemap(st, data, "bench", RGB(0, 0, 200), RGB(200, 200, 255), true, false);
    st.graphics.targets[1]->Refresh();
  });
  return t;
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane_bench_basemap";
  std::filesystem::create_directories(folder);

  State st;
  platform::QtPicture picture(1000, 1000);
  picture.SetScale({0.0, 1000.0, 1000.0, -1000.0});
  st.graphics.targets[1] = &picture;
  st.graphics.OutputTarget = 1;
  st.view.ViewWindow = {1000.0, 1000.0, 0.0, 0.0};
  st.view.SymbolSize = 5.0;

  const Timing small = TimeBasemap(st, folder, 20000, 2000);
  const Timing large = TimeBasemap(st, folder, 200000, 20000);
  std::printf("BNA of a 20,000-node polygon and 2,000 polylines: read %.3f s, drawn %.3f s\n", small.read, small.draw);
  std::printf("BNA of a 200,000-node polygon and 20,000 polylines: read %.3f s, drawn %.3f s\n", large.read,
              large.draw);
  std::printf("ten times the nodes: read %.1f times, drawn %.1f times the time\n", large.read / small.read,
              large.draw / small.draw);

  const std::filesystem::path tracks = folder / "tracks.bna";
  {
    std::ofstream out(tracks, std::ios::binary);
    out << "\"points\" \"\" 1\n";
    for (int k = 0; k < 100000; ++k) out << (k * 37 % 1000) << " " << (k * 91 % 1000) << "\n";
  }
  const double points = tovel::bench::bestSeconds(3, [&] {
    picture.Clear();
    modGraphicsOutput::PlotBNAFile(st, tracks, RGB(255, 0, 0), "bench", "");
  });
  std::printf("PlotBNAFile of 100,000 points: %.3f s\n", points);
  if (argc > 1) picture.image().save(QString::fromLocal8Bit(argv[1]));
  std::filesystem::remove_all(folder);
  return 0;
}
