// The river dialog's extraction chart, which redraws at every move of the node table's current
// cell: a model of 2,500 line elements whose extract.csv holds 50,000 rows (20 per element),
// 40,000 of them on a river of 1,000 nodes and the rest on other rivers, charted on a Qt
// picture of the dialog's size. The first drawing reads the file; later ones keep its rows
// while it is unchanged. Figures are the best of nine runs.
#include <QGuiApplication>
#include <QtGlobal>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>

#include "editors/lines/riverprofile.h"
#include "platform/ui/qtpicture.h"
#include "state/state.h"
#include "timing.h"

namespace {

using namespace korvane;

constexpr int kRiverNodes = 1000;
constexpr int kElements = 2500;
constexpr int kRowsPerElement = 20;

// A meandering river of 1,000 nodes 10 apart.
RiverRecord MeanderingRiver() {
  RiverRecord river;
  river.Kind = RiverKind::HeadSpecified;
  double x = 0.0, y = 0.0;
  for (int k = 0; k < kRiverNodes; ++k) {
    river.Line.x.push_back(x);
    river.Line.y.push_back(y);
    const double heading = 0.8 * std::sin(k * 0.05);
    x += 10.0 * std::cos(heading);
    y += 10.0 * std::sin(heading);
  }
  river.Line.nNodes = kRiverNodes;
  return river;
}

// extract.csv: each river segment split in two elements of 20 rows, then the other elements
// along a line away from the river.
void WriteExtract(const std::filesystem::path& file, const RiverRecord& river) {
  std::ofstream out(file);
  out << "x,y,extraction,cummulative\n";
  const PolylineRecord& line = river.Line;
  int elements = 0;
  double cumulative = 0.0;
  const auto row = [&](double x, double y, double q) {
    cumulative += q;
    char text[128];
    std::snprintf(text, sizeof text, "%20.8E,%20.8E,%20.8E,%20.8E\n", x, y, q, cumulative);
    out << text;
  };
  for (int k = 0; k + 1 < kRiverNodes; ++k) {
    const auto i = static_cast<std::size_t>(k);
    for (int half = 0; half < 2 && elements < kElements; ++half, ++elements) {
      for (int r = 0; r < kRowsPerElement; ++r) {
        const double t = (half + (r + 0.5) / kRowsPerElement) / 2.0;
        row(line.x[i] + t * (line.x[i + 1] - line.x[i]), line.y[i] + t * (line.y[i + 1] - line.y[i]),
            0.01 * std::sin(0.01 * k) - 0.002);
      }
    }
  }
  for (; elements < kElements; ++elements) {
    for (int r = 0; r < kRowsPerElement; ++r) row(500.0 + elements, -3000.0 + r, 0.001);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "korvane-bench-extractchart";
  std::filesystem::create_directories(folder);
  State st;
  st.workspace.ModelDirectory = folder;
  const RiverRecord river = MeanderingRiver();
  WriteExtract(folder / "extract.csv", river);
  platform::QtPicture picture(600, 260);
  riverProfile::ChartResult result;
  const double first = tovel::bench::bestSeconds(9, [&] {
    riverProfile::ExtractionTable fresh;
    result = riverProfile::DrawExtractionChart(st, river, 1, fresh, picture);
  });
  riverProfile::ExtractionTable table;
  riverProfile::DrawExtractionChart(st, river, 1, table, picture);
  const double redraw = tovel::bench::bestSeconds(9, [&] {
    result = riverProfile::DrawExtractionChart(st, river, 1, table, picture);
  });
  const double baseflow = tovel::bench::bestSeconds(9, [&] {
    result = riverProfile::DrawExtractionChart(st, river, 2, table, picture);
  });
  riverProfile::ExtractionTable rows;
  rows.Load(folder / "extract.csv");
  std::vector<double> distances = riverProfile::NodeDistances(river.Line);
  const double placing = tovel::bench::bestSeconds(9, [&] {
    (void)riverProfile::PlaceRows(river.Line, distances, rows.Rows(), false);
  });
  std::printf("extraction chart, %d rows, river of %d nodes (%d entries, drawn %d)\n",
              kElements * kRowsPerElement, kRiverNodes, result.entries, result.drawn ? 1 : 0);
  std::printf("  first drawing, file read:        %9.3f ms\n", first * 1e3);
  std::printf("  redraw, rows kept (extraction):  %9.3f ms\n", redraw * 1e3);
  std::printf("  redraw, rows kept (baseflow):    %9.3f ms\n", baseflow * 1e3);
  std::printf("  placing the rows on the river:   %9.3f ms\n", placing * 1e3);
  std::filesystem::remove_all(folder);
  return 0;
}
