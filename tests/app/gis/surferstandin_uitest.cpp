// The stand-in for Surfer on this platform, driven by the program's own Surfer jobs: a DXF made
// by ogr2ogr imports as a basemap whose vertices are those ogrinfo lists; a USGS DEM made by
// gdal_translate imports as "topo.grd" whose nodes are those gdallocationinfo reads; a file GDAL
// cannot open ends with the Surfer error message; a layout is one PDF page in the model folder,
// opened with the viewer, whose contours lie where the grid's values say.
#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include <unistd.h>

#include "../../converter/ogrfixtures.h"
#include "../modelfile/enginerun.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modGridOutput.h"
#include "formats/surfergrid.h"
#include "gis/frmBasemap.h"
#include "gis/modSurferInterface.h"
#include "gis/ui/gdalgrid.h"
#include "gis/ui/ogrdrawing.h"
#include "gis/ui/surferdocument.h"
#include "gis/ui/surferstandin.h"
#include "modelfile/modReadInput.h"
#include "model/modEditElements.h"
#include "scratch.h"
#include "standinfixture.h"
#include "teststate.h"
#include "qt/windowtests.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using pellock::testing::HaveCommand;
using pellock::testing::Quoted;
using platform::AutomationObjectPtr;
using platform::AutomationValue;
using platform::ObjectOf;
using testing_support::readFile;
using testing_support::writeFile;

// The page count that pdfinfo reports; -1 without one.
int PagesOf(const std::string& info) {
  const std::size_t at = info.find("Pages:");
  return at == std::string::npos ? -1 : std::atoi(info.c_str() + at + 6);
}

using standin_tests::CommunicationError;
using standin_tests::StandIn;

using Vertices = std::vector<std::pair<double, double>>;

template <class Record>
Vertices VerticesOf(const Record& record) {
  Vertices v;
  for (int i = 0; i < record.nNodes; ++i) v.emplace_back(record.x[static_cast<std::size_t>(i)], record.y[static_cast<std::size_t>(i)]);
  return v;
}

TEST_F(StandIn, ADxfDrawingImportsAsABasemapWithTheVerticesOgrinfoLists) {
  // Lines and polygons (one with a hole), a multi-line and a point, in the coordinates of a
  // projected map.
  const fs::path geojson = Source("plan.geojson", R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[512000.5,4100250.25],[512100,4100300.75],[512200.125,4100240]]}},
{"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[512050,4100260],[512180,4100260],[512180,4100380],[512050,4100380],[512050,4100260]],[[512080,4100290],[512120,4100290],[512120,4100330],[512080,4100290]]]}},
{"type":"Feature","properties":{},"geometry":{"type":"MultiLineString","coordinates":[[[512010,4100200],[512020,4100410.5]],[[512030,4100205],[512190.75,4100215],[512195,4100400]]]}},
{"type":"Feature","properties":{},"geometry":{"type":"Polygon","coordinates":[[[512300,4100300],[512350,4100300],[512325,4100350],[512300,4100300]]]}},
{"type":"Feature","properties":{},"geometry":{"type":"Point","coordinates":[512060.5,4100270]}}
]})");
  const fs::path dxf = source.path() / "plan.dxf";
  Tool("ogr2ogr -f DXF " + Quoted(dxf.string()) + " " + Quoted(geojson.string()));
  ImportBasemap(dxf, "Plan");
  EXPECT_EQ(Messages(), std::vector<std::string>{});  // the stand-in converts DXF itself: no warning
  ASSERT_EQ(st().model.Basemaps.Count(), 1);
  EXPECT_EQ(st().model.Basemaps[0].Nickname, "Plan");
  EXPECT_EQ(st().model.Basemaps[0].SourceFile, dxf.string());

  // What ogrinfo lists, by kind, in its order.
  std::vector<Vertices> lines, rings, points;
  for (const pellock::testing::OgrGeometry& g : pellock::testing::OgrGeometries(dxf)) {
    std::vector<Vertices>& into = g.kind.find("POLYGON") != std::string::npos ? rings
                                  : g.kind.find("POINT") != std::string::npos ? points
                                                                               : lines;
    into.insert(into.end(), g.parts.begin(), g.parts.end());
  }
  ASSERT_EQ(lines.size(), 3u);
  ASSERT_EQ(rings.size(), 3u);
  ASSERT_EQ(points.size(), 1u);

  MapDataRecord read;
  modGraphicsOutput::ReadBNAFile(st(), frmBasemap::BasemapFile(st(), 0), read, "Plan");
  ASSERT_TRUE(read.Loaded);
  std::vector<Vertices> readLines, readRings, readPoints;
  for (int k = 0; k < read.PolylineCount; ++k) readLines.push_back(VerticesOf(read.Polylines[static_cast<std::size_t>(k)]));
  for (int k = 0; k < read.PolygonCount; ++k) readRings.push_back(VerticesOf(read.Polygons[static_cast<std::size_t>(k)]));
  for (int k = 0; k < read.PointCount; ++k)
    readPoints.push_back({{read.Points[static_cast<std::size_t>(k)].x, read.Points[static_cast<std::size_t>(k)].y}});
  EXPECT_EQ(readLines, lines);
  EXPECT_EQ(readRings, rings);
  EXPECT_EQ(readPoints, points);
  // The hole of the first polygon is a polygon of its own.
  EXPECT_EQ(standin::ReadDrawing(dxf).leftOut.holes, 1);

  // The layer's extents (those of everything written) became the basemap's, and the view
  // zoomed to them.
  EXPECT_EQ(st().model.Basemaps[0].MapData.Extents, (ExtentsRecord{4100410.5, 512350, 512000.5, 4100200}));
  EXPECT_EQ(st().model.Basemaps[0].MapData.Extents, read.Extents);
}

TEST_F(StandIn, WhatBnaCannotHoldIsLeftOutAndCounted) {
  // A DXF written by hand: a text, an arc, a 3D line, a flat 2D polyline and a closed
  // polyline.
  const std::string dxf =
      "0\nSECTION\n2\nENTITIES\n"
      "0\nTEXT\n8\n0\n10\n5.0\n20\n5.0\n30\n0.0\n40\n2.5\n1\nWell field\n"
      "0\nARC\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n10.0\n50\n0.0\n51\n90.0\n"
      "0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n30\n7.5\n11\n3.0\n21\n4.0\n31\n8.0\n"
      "0\nLINE\n8\n0\n10\n-1.0\n20\n-2.0\n30\n0.0\n11\n-3.0\n21\n-4.0\n31\n0.0\n"
      "0\nENDSEC\n0\nEOF\n";
  const standin::Drawing drawing = standin::ReadDrawing(Source("mixed.dxf", dxf));
  EXPECT_EQ(drawing.leftOut.texts, 1);
  EXPECT_EQ(drawing.leftOut.elevations, 1);
  EXPECT_EQ(drawing.leftOut.curves + drawing.leftOut.holes + drawing.leftOut.surfaces, 0);  // OGR strokes arcs itself
  EXPECT_EQ(drawing.geometry.PointCount, 0);
  EXPECT_EQ(drawing.geometry.PolylineCount, 3);  // the arc stroked, the two lines
  // The stroked arc keeps to its circle, from 0 to 90 degrees.
  const PolylineRecord& arc = drawing.geometry.Polylines[0];
  ASSERT_GE(arc.nNodes, 3);
  for (int i = 0; i < arc.nNodes; ++i)
    EXPECT_NEAR(std::hypot(arc.x[static_cast<std::size_t>(i)], arc.y[static_cast<std::size_t>(i)]), 10.0, 1e-9);
  EXPECT_EQ(VerticesOf(drawing.geometry.Polylines[2]), (Vertices{{-1, -2}, {-3, -4}}));

  // The BNA text: lines with minus their count, too-short rings as lines, points, ellipses.
  MapDataRecord m;
  PolylineRecord line;
  line.x = {0.1, 1e20};
  line.y = {-2.5, 3};
  line.nNodes = 2;
  m.Polylines = {line};
  PolygonRecord shortRing;
  shortRing.x = {1, 2};
  shortRing.y = {1, 2};
  shortRing.nNodes = 2;
  m.Polygons = {shortRing};
  m.Points = {{7, 8}};
  m.Ellipses = {{5, 6, 0, 2, 1}};
  m.PolylineCount = m.PolygonCount = m.PointCount = m.EllipseCount = 1;
  m.Points.push_back({9, 9});  // a spare entry beyond the count
  EXPECT_EQ(standin::BnaText(m),
            "\"poly\" ,\"1\" ,-2\r\n0.1,-2.5\r\n1e+20,3\r\n"
            "\"poly\" ,\"2\" ,-2\r\n1,1\r\n2,2\r\n"
            "\"point\" ,\"3\", 1\r\n7,8\r\n"
            "\"ellipse\" ,\"4\", 2\r\n5,6\r\n2,1\r\n");
}

// The nodes of a raster as gdallocationinfo reads them, pixel (p, l) at [l][p]; and its
// georeferencing as gdalinfo gives it.
struct GdalRaster {
  int columns = 0, rows = 0;
  double originX = 0, originY = 0, pixelX = 0, pixelY = 0;
  std::vector<std::vector<std::string>> values;
};

GdalRaster ReadWithGdal(StandIn& t, const fs::path& file) {
  GdalRaster r;
  std::istringstream info(t.Tool("gdalinfo " + Quoted(file.string())));
  std::string line;
  while (std::getline(info, line)) {
    if (line.rfind("Size is ", 0) == 0) std::sscanf(line.c_str(), "Size is %d, %d", &r.columns, &r.rows);
    if (line.rfind("Origin = ", 0) == 0) std::sscanf(line.c_str(), "Origin = (%lf,%lf)", &r.originX, &r.originY);
    if (line.rfind("Pixel Size = ", 0) == 0) std::sscanf(line.c_str(), "Pixel Size = (%lf,%lf)", &r.pixelX, &r.pixelY);
  }
  std::string points;
  for (int l = 0; l < r.rows; ++l)
    for (int p = 0; p < r.columns; ++p) points += std::to_string(p) + " " + std::to_string(l) + "\n";
  const fs::path input = file.parent_path() / "pixels.txt";
  writeFile(input, points);
  std::istringstream values(t.Tool("gdallocationinfo -valonly " + Quoted(file.string()) + " < " + Quoted(input.string())));
  r.values.assign(static_cast<std::size_t>(r.rows), std::vector<std::string>(static_cast<std::size_t>(r.columns)));
  for (auto& row : r.values)
    for (auto& value : row) values >> value;
  return r;
}

TEST_F(StandIn, AUsgsDemImportsAsTheTopographyGridWithTheNodesGdalReads) {
  const fs::path asc = Source("valley.asc",
                              "ncols 5\nnrows 4\nxllcorner 500000\nyllcorner 4100000\ncellsize 30\n"
                              "NODATA_value -9999\n"
                              "110 111 112 113 114\n120 121.5 122 123 124\n130 131 -9999 133 134\n140 141 142 143 144\n");
  const fs::path tif = source.path() / "valley.tif", dem = source.path() / "valley.dem";
  Tool("gdal_translate -q -a_srs EPSG:32615 -of GTiff " + Quoted(asc.string()) + " " + Quoted(tif.string()));
  Tool("gdal_translate -q -of USGSDEM " + Quoted(tif.string()) + " " + Quoted(dem.string()));
  const GdalRaster gdal = ReadWithGdal(*this, dem);
  ASSERT_GE(gdal.columns, 2);
  ASSERT_GE(gdal.rows, 2);

  ImportDem(dem);
  EXPECT_EQ(Messages(), std::vector<std::string>{});  // the stand-in converts USGS DEMs itself: no warning
  EXPECT_TRUE(st().workspace.Models[0].HasDEM);
  EXPECT_TRUE(st().grids.TopographyGrid.Loaded);
  tovel::NodeGrid topo;
  ASSERT_EQ(tovel::surfer::ReadGrid(model.path() / "topo.grd", topo), tovel::surfer::GridRead::Read);
  ASSERT_EQ(topo.columns, gdal.columns);
  ASSERT_EQ(topo.rows, gdal.rows);
  // Each node at its pixel's centre, rows from the south.
  EXPECT_DOUBLE_EQ(topo.xmin, gdal.originX + gdal.pixelX / 2);
  EXPECT_DOUBLE_EQ(topo.xmax, gdal.originX + (gdal.columns - 0.5) * gdal.pixelX);
  EXPECT_DOUBLE_EQ(topo.ymax, gdal.originY + gdal.pixelY / 2);
  EXPECT_DOUBLE_EQ(topo.ymin, gdal.originY + (gdal.rows - 0.5) * gdal.pixelY);
  int blanks = 0;
  for (int l = 0; l < gdal.rows; ++l) {
    for (int p = 0; p < gdal.columns; ++p) {
      const double node = topo.z(p, gdal.rows - 1 - l);
      const double value = std::stod(gdal.values[static_cast<std::size_t>(l)][static_cast<std::size_t>(p)]);
      if (value == -32767) {  // the DEM's missing value: a blank node
        EXPECT_GT(node, 1e30) << p << " " << l;
        ++blanks;
      } else {
        EXPECT_EQ(node, value) << p << " " << l;
      }
    }
  }
  EXPECT_GE(blanks, 1);  // the missing pixel of the source
}

TEST_F(StandIn, ASourceGdalCannotOpenEndsWithTheSurferErrorMessage) {
  struct Case {
    const char* name;
    bool dem;
  };
  for (const Case c : {Case{"plan.dxf", false}, Case{"roads.dlg", false}, Case{"valley.dem", true},
                       Case{"valleyCATD.ddf", true}}) {
    SCOPED_TRACE(c.name);
    const fs::path file = Source(c.name, "this is not a drawing or an elevation model\n");
    const std::string message = RefusedImport(file, c.dem);
    // The reason follows the Surfer error: the file, and that it is no drawing or elevation model
    // (a DXF, checked first, is damaged at its first line).
    const std::string reason = c.dem ? "it is no elevation model that can be read"
                               : file.extension() == ".dxf"
                                   ? "it is damaged at line 1: \"this is not a drawin...\" stands where a group code"
                                   : "it is no drawing that can be read";
    EXPECT_EQ(message.rfind(CommunicationError(file, reason), 0), 0u) << message;
    EXPECT_EQ(test.dialogs.UnusedAnswers(), 0u);
  }
}

// With the stand-in the program never asks whether Surfer is installed nor warns that Surfer
// may take it down for what the stand-in does itself, whatever the user said of Surfer before;
// a line graph in DLG's optional format, which GDAL does not read, still needs Surfer and keeps
// both questions, and a No to the first then leaves the layouts, which the stand-in makes, on.
TEST_F(StandIn, OnlyWhatTheStandInCannotDoAsksAboutSurfer) {
  const struct {
    const char* job;
    bool served;
  } jobs[] = {{"DXF", true}, {"DEM", true}, {"DDF", true}, {"LAYOUT", true}, {"DLG", false}, {"OPT", false},
              {"GRD", false}};
  for (const auto& j : jobs) EXPECT_EQ(surfer.ServesInProcess("Surfer.Application", j.job), j.served) << j.job;
  EXPECT_FALSE(surfer.ServesInProcess("Excel.Application", "LAYOUT"));

  surferExists = false;
  surferAsked = false;
  bool layoutsOff = false;
  modSurferInterface::SurferFlags asking{surferExists, surferAsked, [&layoutsOff] { layoutsOff = true; }};
  const fs::path geojson = Source("road.geojson", R"({"type":"FeatureCollection","features":[
{"type":"Feature","properties":{},"geometry":{"type":"LineString","coordinates":[[10,20],[30,45],[60,50]]}}]})");
  const fs::path dxf = source.path() / "road.dxf";
  Tool("ogr2ogr -f DXF " + Quoted(dxf.string()) + " " + Quoted(geojson.string()));
  test.dialogs.QueueChoice(dxf.string());
  test.dialogs.QueueInput("Road");
  frmBasemap::ImportBaseMap(st(), asking);
  EXPECT_EQ(Messages(), std::vector<std::string>{});
  ASSERT_EQ(st().model.Basemaps.Count(), 1);
  EXPECT_FALSE(surferAsked);

  const fs::path dlg = Source("roads.dlg", "a line graph in the optional format\n");
  test.dialogs.QueueChoice(dlg.string());
  test.dialogs.QueueAnswer(platform::Answer::No);  // no Surfer installed
  frmBasemap::ImportBaseMap(st(), asking);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("Do you have Golden Software Surfer 7.0 or higher installed", 0), 0u) << Messages()[0];
  EXPECT_EQ(st().model.Basemaps.Count(), 1);
  EXPECT_FALSE(layoutsOff);
  EXPECT_EQ(test.dialogs.UnusedAnswers(), 0u);
}

// A raster whose header claims more nodes than its file can hold (an ASCII grid named as a
// USGS DEM, 81 bytes for 10^6 by 10^6 nodes) is refused before anything is set aside for its
// nodes; a compressed raster that holds many nodes in a small file is read.
TEST_F(StandIn, AnElevationModelClaimingMoreNodesThanItsFileHoldsIsRefused) {
  const std::string header = "ncols 1000000\nnrows 1000000\nxllcorner 500000\nyllcorner 4100000\ncellsize 30\n";
  const fs::path claim = Source("claims.dem", header + std::string(81 - header.size() - 4, ' ') + "1 2\n");
  ASSERT_EQ(fs::file_size(claim), 81u);
  try {
    standin::ReadElevationModel(claim);
    ADD_FAILURE() << "read";
  } catch (const platform::AutomationError& error) {
    EXPECT_EQ(error.Number(), standin::kFileError);
    EXPECT_NE(std::string(error.what()).find("1000000 by 1000000 nodes, more than the file can hold"), std::string::npos)
        << error.what();
  }
  ImportDem(claim);
  EXPECT_EQ(Messages().back(),
            CommunicationError(claim, "its header gives 1000000 by 1000000 nodes, more than the file can hold"));
  EXPECT_FALSE(st().workspace.Models[0].HasDEM);
  EXPECT_FALSE(fs::exists(model.path() / "topo.grd"));

  const fs::path flat = source.path() / "flat.tif";
  Tool("gdal_create -q -of GTiff -outsize 600 500 -ot Float32 -burn 7 -a_ullr 0 5000 6000 0 -co COMPRESS=DEFLATE " +
       Quoted(flat.string()));
  ASSERT_LT(10 * fs::file_size(flat), 600u * 500u);  // more than ten nodes a byte
  const tovel::NodeGrid grid = standin::ReadElevationModel(flat);
  EXPECT_EQ(grid.columns, 600);
  EXPECT_EQ(grid.rows, 500);
  EXPECT_EQ(grid.zmin, 7.0);
  EXPECT_EQ(grid.zmax, 7.0);
}

// A drawing with a vertex that is not a finite number is refused at the import with the Surfer
// error message: no basemap, no numbered file.
TEST_F(StandIn, ADrawingWithANonFiniteVertexIsRefused) {
  const auto dxf = [](const std::string& entity) {
    return "0\nSECTION\n2\nENTITIES\n0\nLINE\n8\n0\n10\n1.0\n20\n2.0\n11\n3.0\n21\n4.0\n" + entity +
           "0\nENDSEC\n0\nEOF\n";
  };
  const struct {
    const char* name;
    std::string entity;
  } cases[] = {
      {"nan x", "0\nLINE\n8\n0\n10\nnan\n20\n2.0\n11\n3.0\n21\n4.0\n"},
      {"infinite y", "0\nLINE\n8\n0\n10\n1.0\n20\ninf\n11\n3.0\n21\n4.0\n"},
      {"point", "0\nPOINT\n8\n0\n10\n-inf\n20\n2.0\n"},
      {"polyline", "0\nLWPOLYLINE\n8\n0\n90\n3\n70\n0\n10\n0\n20\n0\n10\n5\n20\nnan\n10\n9\n20\n9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    test.dialogs.shown.clear();
    const fs::path file = Source("odd.dxf", dxf(c.entity));
    try {
      standin::ReadDrawing(file);
      ADD_FAILURE() << "read";
    } catch (const platform::AutomationError& error) {
      EXPECT_NE(std::string(error.what()).find("has a vertex that is not a finite number"), std::string::npos)
          << error.what();
    }
    ImportBasemap(file, "");
    EXPECT_EQ(Messages().back().rfind(CommunicationError(file, "feature "), 0), 0u) << Messages().back();
    EXPECT_NE(Messages().back().find("has a vertex that is not a finite number"), std::string::npos);
    EXPECT_EQ(st().model.Basemaps.Count(), 0);
    EXPECT_FALSE(fs::exists(frmBasemap::BasemapFile(st(), 0)));
  }
  // The same drawing with finite vertices imports.
  ImportBasemap(Source("fine.dxf", dxf("")), "Fine");
  EXPECT_EQ(st().model.Basemaps.Count(), 1);
}

// Members the program calls, as the stand-in answers them.
TEST_F(StandIn, TheApplicationAnswersTheMembersTheProgramCalls) {
  EXPECT_THROW(surfer.CreateObject("Excel.Application"), platform::AutomationError);
  const AutomationObjectPtr app = surfer.CreateObject("surfer.application");
  const AutomationObjectPtr plot = ObjectOf(ObjectOf(app->Get("Documents"))->Call("add", {1.0}));
  const AutomationObjectPtr shapes = ObjectOf(plot->Get("Shapes"));
  writeFile(model.path() / "ramp.grd", "DSAA\n3 2\n0 100\n0 50\n0 40\n0 20 40\n0 20 40\n");
  const AutomationObjectPtr map = ObjectOf(shapes->Call("AddContourMap", {(model.path() / "ramp.grd").string()}));
  const AutomationObjectPtr layer = ObjectOf(map->Call("Overlays", {1.0}));
  EXPECT_EQ(platform::NumberOf(layer->Get("xMax")), 100.0);
  const AutomationObjectPtr levels = ObjectOf(layer->Get("Levels"));
  levels->Call("AutoGenerate", {}, {{"MinLevel", 5.0}, {"MaxLevel", 35.0}, {"interval", 10.0}});
  ASSERT_EQ(platform::NumberOf(levels->Get("count")), 4.0);
  // Level i is Item(i), from 0, with its line and fill colours.
  for (int i = 0; i < 4; ++i) {
    const AutomationObjectPtr level = ObjectOf(levels->Call("Item", {static_cast<double>(i)}));
    EXPECT_EQ(platform::NumberOf(level->Get("Value")), 5.0 + 10.0 * i);
    ObjectOf(level->Get("line"))->Set("ForeColor", static_cast<double>(RGB(i, 0, 0)));
    EXPECT_EQ(platform::NumberOf(ObjectOf(level->Get("line"))->Get("ForeColor")), RGB(i, 0, 0));
  }
  struct Failure {
    int number;
    std::function<void()> call;
  };
  const std::vector<Failure> failures = {
      {9, [&] { levels->Call("Item", {4.0}); }},
      {438, [&] { layer->Get("Contours"); }},
      {448, [&] { levels->Call("AutoGenerate", {}, {{"Minimum", 1.0}}); }},
      {449, [&] { shapes->Call("AddBaseMap", {}, {{"ImportOptions", std::string("")}}); }},
      {5, [&] { levels->Call("AutoGenerate", {}, {{"MinLevel", 5.0}, {"MaxLevel", 35.0}, {"interval", 0.0}}); }},
      {440, [&] { shapes->Call("AddContourMap", {(model.path() / "missing.grd").string()}); }},
      {440, [&] { shapes->Call("AddBaseMap", {Source("empty.bna", "").string()}); }},
  };
  for (const Failure& f : failures) {
    try {
      f.call();
      ADD_FAILURE() << "no error " << f.number;
    } catch (const platform::AutomationError& error) {
      EXPECT_EQ(error.Number(), f.number) << error.what();
    }
  }
  // A base map exports as BNA only; its geometry comes back whole.
  const fs::path bna = Source("lake.bna", "\"lake\",\"1\",4\n1.5,2\n3,2\n3,4.25\n1.5,2\n\"c\",\"2\",2\n10,10\n5\n");
  const AutomationObjectPtr plot2 = ObjectOf(ObjectOf(app->Get("Documents"))->Call("add", {1.0}));
  ObjectOf(plot2->Get("Shapes"))->Call("AddBaseMap", {bna.string()});
  const fs::path out = model.path() / "out.bna";
  EXPECT_FALSE(platform::BoolOf(plot2->Call("Export", {}, {{"filename", (model.path() / "out.txt").string()}})));
  EXPECT_TRUE(platform::BoolOf(plot2->Call("Export", {}, {{"filename", out.string()}, {"Options", std::string("x")}})));
  EXPECT_EQ(readFile(out), "\"poly\" ,\"1\" ,4\r\n1.5,2\r\n3,2\r\n3,4.25\r\n1.5,2\r\n\"ellipse\" ,\"2\", 2\r\n10,10\r\n5,5\r\n");
  EXPECT_TRUE(Messages().empty());
}

// The distinct runs of page columns in which most pixels of the frame's height are of the
// colour: the x of the middle of each run.
std::vector<double> ColumnsOfColour(const QImage& page, QColor colour, int least) {
  std::vector<double> middles;
  int start = -1;
  for (int x = 0; x <= page.width(); ++x) {
    int count = 0;
    for (int y = 0; x < page.width() && y < page.height(); ++y) {
      const QColor c = page.pixelColor(x, y);
      if (std::abs(c.red() - colour.red()) < 60 && std::abs(c.green() - colour.green()) < 60 &&
          std::abs(c.blue() - colour.blue()) < 60)
        ++count;
    }
    const bool in = count >= least;
    if (in && start < 0) start = x;
    if (!in && start >= 0) {
      middles.push_back((start + x - 1) / 2.0);
      start = -1;
    }
  }
  return middles;
}

TEST_F(StandIn, ALayoutIsOnePdfPageWhoseContoursLieWhereTheValuesSay) {
  // z = x: the contours at 100, 200, ..., 900 are upright lines a tenth of the frame apart;
  // drawn in red.
  const AutomationObjectPtr app = surfer.CreateObject("Surfer.Application");
  const AutomationObjectPtr map = RampMap(app);
  const AutomationObjectPtr levels = ObjectOf(ObjectOf(map->Call("Overlays", {1.0}))->Get("Levels"));
  levels->Call("AutoGenerate", {}, {{"MinLevel", 100.0}, {"MaxLevel", 900.0}, {"interval", 100.0}});
  for (int i = 0; i < 9; ++i)
    ObjectOf(ObjectOf(levels->Call("Item", {static_cast<double>(i)}))->Get("line"))->Set("ForeColor", 255.0);
  map->Set("Name", std::string("Ramp Results"));
  app->Set("Visible", true);

  const fs::path pdf = model.path() / "Ramp Results.pdf";
  ASSERT_EQ(test.shell.opened, std::vector<fs::path>{pdf});
  EXPECT_TRUE(Messages().empty());
  const std::string info = Tool("pdfinfo " + Quoted(pdf.string()));
  EXPECT_EQ(PagesOf(info), 1) << info;
  EXPECT_NE(info.find("Ramp Results"), std::string::npos) << info;
  Tool("pdftoppm -r 50 -png -singlefile " + Quoted(pdf.string()) + " " + Quoted((model.path() / "page").string()));
  const QImage page(QString::fromStdString((model.path() / "page.png").string()));
  ASSERT_FALSE(page.isNull());
  // The frame is twice as wide as high; its height on the landscape page is at least 3 inches
  // (150 pixels at 50 per inch), and each contour runs through most of it.
  const std::vector<double> lines = ColumnsOfColour(page, QColor(255, 0, 0), 120);
  ASSERT_EQ(lines.size(), 9u);
  const double spacing = (lines.back() - lines.front()) / 8.0;
  for (std::size_t k = 0; k < lines.size(); ++k) EXPECT_NEAR(lines[k], lines.front() + spacing * k, 1.5) << k;
  // Showing again writes nothing more.
  app->Set("Visible", true);
  EXPECT_EQ(test.shell.opened.size(), 1u);
}

TEST_F(StandIn, FilledContoursPaintTheBandsInTheFillsOfTheirLevels) {
  // z = x: the band from 0 to 500 takes the first level's fill, the rest the second's: one
  // band of each, the first to the west.
  const AutomationObjectPtr app = surfer.CreateObject("Surfer.Application");
  const AutomationObjectPtr map = RampMap(app);
  const AutomationObjectPtr layer = ObjectOf(map->Call("Overlays", {1.0}));
  const AutomationObjectPtr levels = ObjectOf(layer->Get("Levels"));
  levels->Call("AutoGenerate", {}, {{"MinLevel", 0.0}, {"MaxLevel", 1000.0}, {"interval", 500.0}});
  const Colour fills[] = {RGB(0, 200, 0), RGB(0, 0, 200)};
  for (int i = 0; i < 2; ++i)
    ObjectOf(ObjectOf(levels->Call("Item", {static_cast<double>(i)}))->Get("Fill"))
        ->Set("ForeColor", static_cast<double>(fills[i]));
  layer->Set("FillContours", true);
  app->Set("Visible", true);
  ASSERT_EQ(test.shell.opened.size(), 1u);
  const fs::path png = model.path() / "bands";
  Tool("pdftoppm -r 50 -png -singlefile " + Quoted(test.shell.opened[0].string()) + " " + Quoted(png.string()));
  const QImage page(QString::fromStdString(png.string() + ".png"));
  ASSERT_FALSE(page.isNull());
  const auto span = [&](QColor colour) {
    const std::vector<double> columns = ColumnsOfColour(page, colour, 100);
    return columns.size() == 1 ? columns[0] : -1.0;
  };
  const double green = span(QColor(0, 200, 0)), blue = span(QColor(0, 0, 200));
  ASSERT_GT(green, 0);
  ASSERT_GT(blue, 0);
  EXPECT_LT(green, blue);
}

TEST_F(StandIn, ASectionFarLongerThanDeepIsStretchedWithANote) {
  // 2000 long and 20 deep: a hundred times as long, shown four times as long, stretched 25-fold.
  writeFile(model.path() / "XSectHead.grd", "DSAA\n3 2\n0 2000\n0 20\n10 12\n10 11 12\n10 11 12\n");
  const AutomationObjectPtr app = surfer.CreateObject("Surfer.Application");
  const AutomationObjectPtr plot = ObjectOf(ObjectOf(app->Get("Documents"))->Call("add", {1.0}));
  ObjectOf(plot->Get("Shapes"))->Call("AddContourMap", {(model.path() / "XSectHead.grd").string()});
  app->Set("Visible", true);
  ASSERT_EQ(test.shell.opened.size(), 1u);
  const fs::path pdf = test.shell.opened[0];
  EXPECT_EQ(pdf.filename(), "Map.pdf");
  const std::string text = Tool("pdftotext " + Quoted(pdf.string()) + " -");
  EXPECT_NE(text.find("Vertical exaggeration 25"), std::string::npos) << text;
  EXPECT_NE(Tool("pdfinfo " + Quoted(pdf.string())).find("792 x 612 pts"), std::string::npos);  // landscape
}

// A map a few floating-point steps wide and high far from the origin, or of no width at all
// very far from it, is drawn in a frame widened to hold it, with round ticks on both axes.
TEST_F(StandIn, ALayoutOfAnExtentAFewStepsWideIsDrawnInAWiderFrame) {
  for (const auto& [x, y, steps] : {std::tuple{1e7, 2e7, 2}, std::tuple{1e101, -3e7, 0}}) {
    SCOPED_TRACE(x);
    test.shell.opened.clear();
    double x2 = x;
    for (int k = 0; k < steps; ++k) x2 = std::nextafter(x2, 2 * x);
    const double y2 = std::nextafter(y, 2 * y);
    char text[200];
    std::snprintf(text, sizeof text, "\"line\",\"1\",-2\n%.17g,%.17g\n%.17g,%.17g\n", x, y, x2, y2);
    const fs::path bna = Source("narrow.bna", text);
    const AutomationObjectPtr app = surfer.CreateObject("Surfer.Application");
    const AutomationObjectPtr plot = ObjectOf(ObjectOf(app->Get("Documents"))->Call("add", {1.0}));
    ObjectOf(plot->Get("Shapes"))->Call("AddBaseMap", {bna.string()});
    app->Set("Visible", true);
    ASSERT_EQ(test.shell.opened.size(), 1u);
    EXPECT_TRUE(Messages().empty());
    const std::string pdf = test.shell.opened[0].string();
    EXPECT_EQ(PagesOf(Tool("pdfinfo " + Quoted(pdf))), 1);
    // The labels of the axes: a few round numbers, far fewer than a hundred.
    std::istringstream words(Tool("pdftotext " + Quoted(pdf) + " -"));
    int labels = 0;
    for (std::string word; words >> word;) {
      char* end = nullptr;
      std::strtod(word.c_str(), &end);
      if (end == word.c_str() + word.size()) ++labels;
    }
    EXPECT_GE(labels, 8);
    EXPECT_LT(labels, 60);
    // The frame's upright sides, in black.
    Tool("pdftoppm -r 50 -png -singlefile " + Quoted(pdf) + " " + Quoted((model.path() / "narrow").string()));
    const QImage page(QString::fromStdString((model.path() / "narrow.png").string()));
    ASSERT_FALSE(page.isNull());
    EXPECT_GE(ColumnsOfColour(page, QColor(0, 0, 0), 100).size(), 2u);
  }
}

TEST_F(StandIn, ALayoutThatCannotBeWrittenOrShownIsReported) {
  const AutomationObjectPtr app = surfer.CreateObject("Surfer.Application");
  ObjectOf(app->Get("Documents"))->Call("add", {1.0});
  test.shell.viewerStarts = false;
  app->Set("Visible", true);
  const fs::path pdf = model.path() / "Plot1.pdf";
  EXPECT_TRUE(fs::exists(pdf));
  EXPECT_EQ(Messages(), std::vector<std::string>{"The layout was written to " + pdf.string() +
                                                 ", but no viewer could be started for it."});
  // A model folder that is gone: nothing is opened.
  test.dialogs.shown.clear();
  st().workspace.ModelDirectory = model.path() / "gone";
  ObjectOf(app->Get("Documents"))->Call("add", {1.0});
  app->Set("Visible", true);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_EQ(Messages()[0].rfind("The layout could not be written to " + (model.path() / "gone" / "Plot2.pdf").string(), 0), 0u)
      << Messages()[0];
  EXPECT_EQ(test.shell.opened.size(), 1u);
}

TEST_F(StandIn, TheLayoutOfASolvedRiverModelIsAOnePagePdf) {
  ASSERT_EQ(modelfile_test::RunEngineOn(model.path(), readFile(fs::path(KORVANE_EXAMPLES_DIR) / "river" / "tovel.dat")), 0);
  ASSERT_EQ(modelfile_test::StatusOfRun(model.path()), 1);
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(st(), model.path() / "tovel.dat"));
  test.dialogs.shown.clear();  // the reader's note on the model's units
  // The head grid as the map contoured it.
  ASSERT_TRUE(modGridOutput::ReadSurferGrid(st(), model.path() / "head.grd", st().grids.HeadGrids[0], false));
  st().grids.HeadGrids[0].ContourColor = RGB(0, 0, 200);
  modSurferInterface::MapShown shown;
  shown.results[0] = true;  // heads
  shown.results[3] = true;  // pathlines
  modSurferInterface::ExportToSurfer(st(), flags, shown);
  const fs::path pdf = model.path() / "Korvane Model Results.pdf";
  EXPECT_TRUE(Messages().empty()) << Messages().front();
  ASSERT_EQ(test.shell.opened, std::vector<fs::path>{pdf});
  EXPECT_EQ(PagesOf(Tool("pdfinfo " + Quoted(pdf.string()))), 1);
  window_test::SaveCopy(pdf, "river-layout.pdf");
}

}  // namespace
}  // namespace korvane
