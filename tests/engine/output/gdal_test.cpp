// The grid files open in GDAL, and every format places the same nodes at the same places.
#include <gtest/gtest.h>
#include <string>

#include "gdalsupport.h"
#include "gridfixture.h"
#include "output/esri.h"
#include "output/surfer.h"
#include "scratch.h"

namespace {

using gridtest::MakeGrid;
using testing_support::ScratchFolder;
using namespace gdalsupport;

// The same nodes in all four forms.
const char* const kFiles[] = {"dsbb.grd", "dsaa.grd", "head.asc", "head.flt"};

void WriteAll(const tovel::GridData& g) {
  ASSERT_TRUE(tovel::surfer::WriteBinaryGrid("dsbb.grd", g, g.head, g.GRIDSTATS[1], g.GRIDSTATS[2]));
  ASSERT_TRUE(tovel::surfer::WriteAsciiGrid("dsaa.grd", g, g.head, g.GRIDSTATS[1], g.GRIDSTATS[2]));
  ASSERT_TRUE(tovel::esri::WriteAsciiGrid("head.asc", g, g.head));
  ASSERT_TRUE(tovel::esri::WriteFloatGrid("head.hdr", "head.flt", g, g.head));
}

void ExpectSamePlaces(const tovel::GridData& g, double dx, double dy) {
  const std::string drivers[] = {"GSBG", "GSAG", "AAIGrid", "EHdr"};
  for (int f = 0; f < 4; ++f) {
    const std::string file = kFiles[f];
    const Georeference r = Info(file);
    EXPECT_EQ(r.driver, drivers[f]) << file;
    EXPECT_EQ(r.width, g.nx + 1) << file;
    EXPECT_EQ(r.height, g.ny + 1) << file;
    EXPECT_NEAR(r.originX, g.xmin - dx / 2, 1e-9) << file;
    EXPECT_NEAR(r.originY, g.ymax + dy / 2, 1e-9) << file;
    EXPECT_NEAR(r.pixelX, dx, 1e-12) << file;
    EXPECT_NEAR(r.pixelY, -dy, 1e-12) << file;
    // Corner nodes and an interior one, at their own coordinates.
    for (const auto& [x, y] : {std::pair{g.xmin, g.ymin}, std::pair{g.xmax, g.ymin}, std::pair{g.xmin, g.ymax},
                               std::pair{g.xmax, g.ymax}, std::pair{g.xmin + 3 * dx, g.ymin + 2 * dy}}) {
      const double inside = 1e-3;  // nodes on the window edge lie on cell centres; stay clear of cell edges
      EXPECT_NEAR(ValueAt(file, x + (x == g.xmax ? -inside : inside) * dx, y + (y == g.ymax ? -inside : inside) * dy),
                  gridtest::Plane(x, y), 1e-4)
          << file << " at " << x << "," << y;
    }
  }
}

TEST(GridFilesInGdal, SurferAndEsriGridsAgreeOnSizeGeoreferenceAndValues) {
  if (!HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
  ScratchFolder folder;
  tovel::GridData g = MakeGrid(10, 6, 0.0, 100.0, 500.0, 560.0);  // spacing 10 both ways
  g.head[g.node(2, 1)] = tovel::blank;
  WriteAll(g);
  ExpectSamePlaces(g, 10.0, 10.0);
  for (const char* file : kFiles) EXPECT_TRUE(Info(file).nodataBlank) << file;
}

TEST(GridFilesInGdal, DifferentSpacingsAreReadByBothEsriFormats) {
  if (!HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
  ScratchFolder folder;
  const tovel::GridData g = MakeGrid(8, 5, -40.0, 40.0, 0.0, 2.5);  // dx 10, dy 0.5
  WriteAll(g);
  ExpectSamePlaces(g, 10.0, 0.5);
}

TEST(GridFilesInGdal, WindowOfAHundredIntervalsHasCellsOfOne) {
  if (!HaveGdal()) GTEST_SKIP() << "gdalinfo is not installed";
  // A window 0..100 with 100 intervals: 101 columns of size 1 from -0.5.
  ScratchFolder folder;
  const tovel::GridData g = MakeGrid(100, 100, 0.0, 100.0, 0.0, 100.0);
  ASSERT_TRUE(tovel::esri::WriteAsciiGrid("head.asc", g, g.head));
  const Georeference r = Info("head.asc");
  EXPECT_EQ(r.width, 101);
  EXPECT_DOUBLE_EQ(r.originX, -0.5);
  EXPECT_DOUBLE_EQ(r.originY, 100.5);
  EXPECT_DOUBLE_EQ(r.pixelX, 1.0);
}

}  // namespace
