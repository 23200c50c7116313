// What a modeller meets after a run of the bundled example, through the program as main
// starts it: the grids exported for other programs open in GDAL, a transport mesh boundary
// drawn from the menu or from the map's panel is one ring without repeated corners, and Save
// Transport File As writes the transport input as it stands.
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "calibration/ui/calibrationwindows.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "model/modTransportSetup.h"
#include "model/modEditElements.h"
#include "modelfile/modTransportInput.h"
#include "programrun.h"
#include "scratch.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using program_tests::ProgramRun;
using program_tests::StatusOf;
using namespace window_tests;

std::string ReadText(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string Shell(const std::string& command) {
  std::string out;
  FILE* pipe = popen((command + " 2>&1").c_str(), "r");
  if (pipe == nullptr) return out;
  char buffer[4096];
  while (std::fgets(buffer, sizeof buffer, pipe) != nullptr) out += buffer;
  pclose(pipe);
  return out;
}

// The numbers of a text grid that a reader expecting a digit before the point stumbles on.
std::vector<std::string> BareDecimalPoints(const fs::path& grid) {
  std::istringstream in(ReadText(grid));
  std::vector<std::string> bare;
  std::string word;
  while (in >> word) {
    if (word.rfind(".", 0) == 0 || word.rfind("-.", 0) == 0) bare.push_back(word);
  }
  return bare;
}

// The Valley example in a model folder of its own, with an elevation model 0.4 above the
// river's middle head, so that the depth to water and the model's errors are mostly fractions.
struct ValleyRun : ProgramRun {
  fs::path folder = models / "Valley";

  void Open() {
    fs::create_directories(folder);
    fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / "Valley.brl", folder / "Valley.brl");
    std::string model = ReadText(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / "Valley.fwl");
    const std::string engineTag = "* KRVN engine_: Tovel\n";
    const std::size_t at = model.find(engineTag);
    ASSERT_NE(at, std::string::npos);
    model.insert(at + engineTag.size(), "* KRVN DEMfile: topo.grd\n");
    std::ofstream(folder / "Valley.fwl", std::ios::binary) << model;
    std::ofstream topo(folder / "topo.grd", std::ios::binary);
    topo << "DSAA\n11 11\n-100 1100\n-100 1100\n29.4 29.4\n";
    for (int j = 0; j < 11; ++j) {
      for (int i = 0; i < 11; ++i) topo << " 29.4";
      topo << "\n";
    }
    topo.close();
    korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
    ASSERT_EQ(st().workspace.ModelDirectory, folder);
    ASSERT_TRUE(st().grids.TopographyGrid.Loaded);
    main().show();
  }
};

TEST_F(ValleyRun, EveryExportedGridOpensInGdalWithItsValues) {
  if (Shell("command -v gdalinfo").empty()) GTEST_SKIP() << "gdalinfo is not installed";
  Open();
  ASSERT_EQ(SolveGridTrack(), "Simulation Complete");
  ASSERT_EQ(StatusOf(folder), "1");

  // Output > Depth To Water Table, then Export > Export Depth to Water Table as *.grd.
  Menu("mnuPlotDepthGrid");
  dialogs.QueueInput("depth");
  Menu("mnuExportDepthGrid");
  // Observations > Plot Observed Head Contours, then Export > Export Observed Head
  // Distribution as *.grd.
  Menu("mnuObsHeadPlot");
  dialogs.QueueInput("observed");
  Menu("mnuExportObsGrid");
  // The observations window: the model's error (computed less observed heads), exported.
  bool shown = false;
  OnModal("frmObservations", [&](QWidget* modal) {
    Click(modal->findChild<QAbstractButton*>("cmdPlotObsDifference"));
    dialogs.QueueInput("differences");
    Click(modal->findChild<QAbstractButton*>("cmdExportDiffGrid"));
    shown = true;
    modal->close();
  });
  Menu("mnuModifyObsData");
  ASSERT_TRUE(shown);

  struct Exported {
    const char* file;
    const GridRecord* record;
  };
  const Exported grids[] = {{"depth.grd", &st().grids.DepthGrid},
                            {"observed.grd", &st().grids.ObservedHeadGrid},
                            {"differences.grd", &st().grids.ModelErrorGrid},
                            {"head.grd", &st().grids.HeadGrids[0]}};
  for (const Exported& g : grids) {
    SCOPED_TRACE(g.file);
    const fs::path file = folder / g.file;
    ASSERT_TRUE(fs::exists(file));
    if (ReadText(file).rfind("DSAA", 0) == 0) {
      EXPECT_EQ(BareDecimalPoints(file), std::vector<std::string>{});
    }
    const std::string info = Shell("gdalinfo -stats '" + file.string() + "'");
    EXPECT_EQ(info.find("ERROR"), std::string::npos) << info;
    std::smatch m;
    ASSERT_TRUE(std::regex_search(info, m, std::regex("STATISTICS_MINIMUM=([-+0-9.eE]+)"))) << info;
    const double minimum = std::stod(m[1]);
    ASSERT_TRUE(std::regex_search(info, m, std::regex("STATISTICS_MAXIMUM=([-+0-9.eE]+)"))) << info;
    const double maximum = std::stod(m[1]);
    if (std::string(g.file) != "head.grd") {
      // GDAL reads the values the program holds.
      EXPECT_NEAR(minimum, g.record->ZMin(), 1e-6 * (1.0 + std::abs(g.record->ZMin())));
      EXPECT_NEAR(maximum, g.record->ZMax(), 1e-6 * (1.0 + std::abs(g.record->ZMax())));
    }
    EXPECT_LT(minimum, maximum);
  }
  // The depth to water is the elevation model less the heads: fractions around the river.
  EXPECT_LT(st().grids.DepthGrid.ZMin(), 1.0);
  EXPECT_GT(st().grids.DepthGrid.ZMax(), -1.0);
}

// A mesh boundary ring: its corners in order, the closing node left out.
std::vector<std::pair<double, double>> Corners(const PolygonRecord& ring) {
  std::vector<std::pair<double, double>> corners;
  for (int i = 0; i + 1 < ring.nNodes; ++i) corners.emplace_back(ring.x[static_cast<std::size_t>(i)], ring.y[static_cast<std::size_t>(i)]);
  return corners;
}

struct MeshBoundary : ValleyRun {
  // Clicks the four corners of a square with the left button (no move between the clicks) and
  // finishes with the right button; the mesh dialog that opens shows its preview and closes.
  std::string DrawSquareAndPreview(const std::function<void()>& start) {
    std::string preview;
    OnModal("frmMeshGenerate", [&](QWidget* modal) {
      const std::size_t before = dialogs.Messages().size();
      Click(modal->findChild<QAbstractButton*>("cmdPreview"));
      const std::vector<std::string> messages = dialogs.Messages();
      if (messages.size() > before) preview = messages.back();
      Click(modal->findChild<QAbstractButton*>("cmdCancel"));
    });
    start();
    for (const auto& [x, y] : kSquare) Press(x, y);
    Press(kSquare[3].first, kSquare[3].second, Qt::RightButton);
    return preview;
  }
  static constexpr std::pair<double, double> kSquare[4] = {{300, 300}, {700, 300}, {700, 700}, {300, 700}};

  void ExpectTheSquare(const std::string& preview) {
    const MeshGenerationSettings& mesh = st().model.Transport.Mesh;
    EXPECT_TRUE(mesh.BoundaryDefined);
    const auto corners = Corners(mesh.Boundary);
    ASSERT_EQ(corners.size(), 4u) << ::testing::PrintToString(mesh.Boundary.x) << ::testing::PrintToString(mesh.Boundary.y)
                                  << preview;
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_NEAR(corners[k].first, kSquare[k].first, 5.0) << k;
      EXPECT_NEAR(corners[k].second, kSquare[k].second, 5.0) << k;
    }
    EXPECT_EQ(st().model.Transport.Settings.TransportDiscretisation, TransportDiscretisation::Mesh);
    // Registered once: the object tree and the counts see one boundary.
    EXPECT_EQ(modEditElements::ElementCount(st(), ElementType::TransportMesh), 1);
    EXPECT_NE(preview.find("Repeated nodes: 0"), std::string::npos) << preview;
    EXPECT_EQ(preview.find("boundaries must be specified"), std::string::npos) << preview;
  }
};

TEST_F(MeshBoundary, DrawnFromTheMenuOrThePanelIsOneRingOfItsCorners) {
  Open();
  Menu("mnuFerrow");
  std::string preview = DrawSquareAndPreview([&] { Menu("mnuConcMesh"); });
  ExpectTheSquare(preview);
  EXPECT_NE(preview.find("NumChains: "), std::string::npos);

  // Drawn again from the map's panel, after the question: the new ring replaces the old one.
  dialogs.QueueAnswer(Answer::Yes);
  preview = DrawSquareAndPreview([&] {
    auto* button = korvane->mapWindow()->findChild<QAbstractButton*>("cmdSelectMeshBounds(0)");
    ASSERT_NE(button, nullptr);
    button->click();
  });
  ExpectTheSquare(preview);
  EXPECT_NE(std::find(dialogs.Messages().begin(), dialogs.Messages().end(),
                      "This will overwrite your existing mesh. Do you wish to continue?"),
            dialogs.Messages().end());

  // And once more from the menu: it too asks first, and No keeps the ring.
  dialogs.QueueAnswer(Answer::No);
  const PolygonRecord kept = st().model.Transport.Mesh.Boundary;
  Menu("mnuConcMesh");
  EXPECT_EQ(st().model.Transport.Mesh.Boundary, kept);
}

TEST_F(ValleyRun, SaveTransportFileAsWritesTheSpeciesAddedSinceTheSave) {
  Open();
  Menu("mnuFerrow");
  const int before = st().model.Transport.SpeciesCount;
  ASSERT_TRUE(modTransportSetup::AddSpecies(st()));
  st().model.Transport.Species[before].Name = "Chloride";
  const fs::path chosen = models / "chloride.brl";
  dialogs.QueueChoice(chosen.string());
  Menu("mnuSaveTransAs");
  ASSERT_TRUE(fs::exists(chosen));
  EXPECT_NE(ReadText(chosen).find("Chloride"), std::string::npos);
  EXPECT_EQ(ReadText(folder / "Valley.brl").find("Chloride"), std::string::npos);  // the model's own stays
  // The file written reads back as the transport input the model holds.
  const TransportStore held = st().model.Transport;
  std::string message;
  ASSERT_TRUE(modTransportInput::ReadTransportFile(st(), chosen, message)) << message;
  EXPECT_EQ(st().model.Transport.SpeciesCount, held.SpeciesCount);
  EXPECT_EQ(st().model.Transport.Species[before].Name.substr(0, 8), "Chloride");
}

}  // namespace
}  // namespace korvane
