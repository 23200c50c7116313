// River node elevations from the DEM: the lowest of the 3 x 3 grid nodes about each unlocked
// node, and the nodes where the DEM has no value left as they were.
#include <gtest/gtest.h>

#include "drawing/modRiverNodesDEM.h"
#include "model/modElementRecords.h"
#include "model/modRiverNodes.h"
#include "teststate.h"

namespace korvane {
namespace {

struct RiverDEM : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  int river = 0;
  RiverDEM() {
    // 11 x 11 nodes 1 apart over 0..10, all at 20 but a low corner far from the river.
    GridRecord& dem = st.grids.TopographyGrid;
    dem.grid.columns = dem.grid.rows = 11;
    dem.grid.xmin = dem.grid.ymin = 0.0;
    dem.grid.xmax = dem.grid.ymax = 10.0;
    dem.grid.values.assign(121, 20.0);
    dem.Z(0, 0) = 1.0;
    dem.Loaded = true;
    river = modElementRecords::CreateElem(st, ElementType::River);
    for (double x : {5.2, 7.2, 9.2}) modRiverNodes::NewNode(st, river, x, 5.2);
  }
  RiverRecord& r() { return st.model.Rivers[river]; }
};

TEST_F(RiverDEM, EachNodeTakesTheLowestOfTheNineAboutIt) {
  GridRecord& dem = st.grids.TopographyGrid;
  dem.Z(4, 4) = 12.3;  // the block of (5.2, 5.2) is columns and rows 4 to 6
  dem.Z(6, 5) = 11.9;
  dem.Z(7, 7) = 1.0;     // outside every block: rows 4 to 6 only
  dem.Z(8, 6) = 13.456;  // the block of (7.2, 5.2) is columns 6 to 8
  modRiverNodes::AssignDEMelevs(st, river);
  EXPECT_EQ(r().Heads, (std::vector<double>{11.9, 11.9, 13.46}));
  EXPECT_TRUE(ts.dialogs.Messages().empty());
}

TEST_F(RiverDEM, LockedNodesAndExtractionRiversKeepTheirElevations) {
  r().Heads = {1.0, 2.0, 3.0};
  r().Locks = {true, false, true};
  modRiverNodes::AssignDEMelevs(st, river);
  EXPECT_EQ(r().Heads, (std::vector<double>{1.0, 20.0, 3.0}));
  r().Kind = RiverKind::ExtractionSpecified;
  r().Locks = {false, false, false};
  modRiverNodes::AssignDEMelevs(st, river);
  EXPECT_EQ(r().Heads, (std::vector<double>{1.0, 20.0, 3.0}));
}

TEST_F(RiverDEM, NodesWithoutADEMValueAreKeptAndNamedOnce) {
  GridRecord& dem = st.grids.TopographyGrid;
  for (int i = 6; i <= 8; ++i)
    for (int j = 4; j <= 6; ++j) dem.Z(i, j) = kGridBlank;  // all about the second node, (7.2, 5.2)
  modRiverNodes::NewNode(st, river, 50.0, 5.0);              // off the DEM
  r().Name = "Creek";
  r().Heads = {4.0, 4.0, 4.0, 4.0};
  modRiverNodes::AssignDEMelevs(st, river);
  EXPECT_EQ(r().Heads, (std::vector<double>{20.0, 4.0, 20.0, 4.0}));
  EXPECT_EQ(ts.dialogs.Messages(),
            std::vector<std::string>{"The DEM has no elevation at nodes 2, 4 of Creek (node IDs of the "
                                     "river's table): their elevations have been kept."});
}

}  // namespace
}  // namespace korvane
