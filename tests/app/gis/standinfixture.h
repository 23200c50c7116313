// The fixture of the tests of the stand-in for Surfer: a model folder and a source folder, the
// program's state with the stand-in installed as Surfer (which the user has said is there), and
// the program's imports of a drawing and of a DEM as the user starts them; GDAL's tools run from
// the shell.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <unistd.h>

#include "../../converter/ogrfixtures.h"
#include "gis/frmBasemap.h"
#include "gis/modSurferInterface.h"
#include "gis/ui/surferstandin.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane::standin_tests {

namespace fs = std::filesystem;
using pellock::testing::HaveCommand;
using pellock::testing::Quoted;
using platform::AutomationObjectPtr;
using platform::ObjectOf;
using testing_support::readFile;
using testing_support::writeFile;

// The message of a file the stand-in refuses: the Surfer error, then the reason.
inline std::string CommunicationError(const fs::path& file, const std::string& reason) {
  return "An Error (Error 440) occured during communication with Surfer\r\n" + file.string() + ": " + reason;
}

// Runs a shell command; its output, or the failure with the output.
inline std::string RunCommand(const std::string& command, bool& ok) {
  const std::string out = (fs::temp_directory_path() / ("standin-" + std::to_string(::getpid()) + ".out")).string();
  ok = std::system((command + " > " + Quoted(out) + " 2>&1").c_str()) == 0;
  const std::string text = readFile(out);
  fs::remove(out);
  return text;
}

struct StandIn : ::testing::Test {
  StandIn() {
    st().workspace.ModelDirectory = model.path();
    st().workspace.Models.resize(1);
    st().workspace.CurrentModelIndex = 0;
    st().grids.TopographyGrid.Name = "Topography";
    st().platform.automation = &surfer;
  }
  void SetUp() override {
    for (const char* tool : {"ogr2ogr", "ogrinfo", "gdal_translate", "gdallocationinfo", "pdfinfo", "pdftoppm", "pdftotext"})
      if (!HaveCommand(tool)) GTEST_SKIP() << tool << " is not installed";
  }
  State& st() { return test.st; }
  std::vector<std::string> Messages() const { return test.dialogs.Messages(); }
  fs::path Source(const std::string& name, const std::string& text) {
    const fs::path file = source.path() / name;
    writeFile(file, text);
    return file;
  }
  // A shell command that must succeed.
  std::string Tool(const std::string& command) {
    bool ok = false;
    const std::string out = RunCommand(command, ok);
    EXPECT_TRUE(ok) << command << "\n" << out;
    return out;
  }
  // A contour map, in a new plot of the application, of the grid z = x over 0..1000 by 0..500
  // (11 by 6 nodes).
  AutomationObjectPtr RampMap(const AutomationObjectPtr& app) {
    std::string grid = "DSAA\n11 6\n0 1000\n0 500\n0 1000\n";
    for (int j = 0; j < 6; ++j)
      for (int i = 0; i <= 10; ++i) grid += std::to_string(100 * i) + (i < 10 ? " " : "\n");
    writeFile(model.path() / "ramp.grd", grid);
    const AutomationObjectPtr plot = ObjectOf(ObjectOf(app->Get("Documents"))->Call("add", {1.0}));
    return ObjectOf(ObjectOf(plot->Get("Shapes"))->Call("AddContourMap", {(model.path() / "ramp.grd").string()}));
  }
  // The conversion warning comes only for a kind of file that the stand-in leaves to Surfer.
  void AnswerWarningOf(const fs::path& file) {
    std::string kind = file.extension().string().substr(1);
    for (char& c : kind) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    if (!surfer.ServesInProcess("Surfer.Application", kind)) test.dialogs.QueueAnswer(platform::Answer::Yes);
  }
  void ImportBasemap(const fs::path& drawing, const std::string& nickname) {
    test.dialogs.QueueChoice(drawing.string());
    AnswerWarningOf(drawing);
    if (!nickname.empty()) test.dialogs.QueueInput(nickname);
    frmBasemap::ImportBaseMap(st(), flags);
  }
  void ImportDem(const fs::path& dem) {
    test.dialogs.QueueChoice(dem.string());
    AnswerWarningOf(dem);
    modSurferInterface::ImportDEM(st(), flags);
  }

  // Imports the file (a DEM or a drawing) as the user does, when the import is to be refused:
  // the model keeps no DEM or basemap of it; the last message shown.
  std::string RefusedImport(const fs::path& file, bool dem) {
    test.dialogs.shown.clear();
    if (dem) {
      ImportDem(file);
      EXPECT_FALSE(st().workspace.Models[0].HasDEM);
      EXPECT_FALSE(fs::exists(model.path() / "topo.grd"));
    } else {
      ImportBasemap(file, "");
      EXPECT_EQ(st().model.Basemaps.Count(), 0);
    }
    return Messages().empty() ? std::string() : Messages().back();
  }

  testing_support::ScratchFolder model{false};
  testing_support::ScratchFolder source{false};
  doubles::TestState test;
  SurferStandIn surfer{test.st};
  bool surferExists = true;
  bool surferAsked = true;
  modSurferInterface::SurferFlags flags{surferExists, surferAsked, {}};
};

// Every vertex of a basemap's geometry, sorted.
inline std::vector<std::pair<double, double>> SortedVertices(const MapDataRecord& m) {
  std::vector<std::pair<double, double>> v;
  const auto add = [&](const auto& record) {
    for (int i = 0; i < record.nNodes; ++i) v.emplace_back(record.x[static_cast<std::size_t>(i)], record.y[static_cast<std::size_t>(i)]);
  };
  for (int k = 0; k < m.PolylineCount; ++k) add(m.Polylines[static_cast<std::size_t>(k)]);
  for (int k = 0; k < m.PolygonCount; ++k) add(m.Polygons[static_cast<std::size_t>(k)]);
  for (int k = 0; k < m.PointCount; ++k) v.emplace_back(m.Points[static_cast<std::size_t>(k)].x, m.Points[static_cast<std::size_t>(k)].y);
  std::sort(v.begin(), v.end());
  return v;
}

}  // namespace korvane::standin_tests
