// The result plots of a solved model folder on the Qt picture, saved as a picture: run on
// request, with KORVANE_RESULTS_DIR naming the folder of a run and KORVANE_PICTURES the folder
// the picture goes to.
#include <QImage>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "drawing/modGraphicsOutputPosts.h"
#include "drawing/modGraphicsOutputResults.h"
#include "geometry/modGeometryExtents.h"
#include "platform/ui/qtpicture.h"
#include "teststate.h"

namespace korvane {
namespace {

TEST(ResultPlotsOnQt, HeadsStreamFunctionVectorsAndPathlinesOfARun) {
  const char* folder = std::getenv("KORVANE_RESULTS_DIR");
  if (folder == nullptr) GTEST_SKIP() << "KORVANE_RESULTS_DIR names no solved model folder";
  doubles::TestState t;
  State& st = t.st;
  st.workspace.ModelDirectory = folder;
  platform::QtPicture picture(800, 800);
  modGeometry::MakeSquareExtents(st.view.ViewWindow, {500.0, 600.0, -200.0, -500.0});
  const ExtentsRecord& v = st.view.ViewWindow;
  picture.SetScale({v.west, v.north, v.east - v.west, v.south - v.north});
  st.graphics.targets[1] = &picture;
  st.view.SymbolSize = (v.north - v.south) / 200.0;
  picture.Clear();
  st.grids.HeadGrids[0].ContourColor = kBlack;
  modGraphicsOutput::PlotHeadContours(st);
  st.grids.StreamGrid.ContourColor = RGB(0, 150, 255);
  modGraphicsOutput::PlotStreamFunction(st);
  modGraphicsOutput::PlotFlowVectors(st);
  st.colours.CaptureZoneColors = true;
  modGraphicsOutput::PlotPathlines(st);
  modGraphicsOutput::PlotHeadErrors(st);
  picture.Refresh();
  EXPECT_TRUE(t.dialogs.Messages().empty());
  if (const char* out = std::getenv("KORVANE_PICTURES"))
    picture.image().save(QString::fromLocal8Bit((std::filesystem::path(out) / "mapinteract-river-results.png").c_str()));
}

}  // namespace
}  // namespace korvane
