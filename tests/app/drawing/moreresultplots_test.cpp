// The plots of any grid file, the effective velocities, the conductivity and the concentrations
// of a transport run, on hand-made grids whose contours and arrows are known.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "drawing/modGraphicsOutputGridPlots.h"
#include "drawing/modGraphicsOutputResults.h"
#include "gridfixture.h"
#include "platform/vbruntime.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modGraphicsOutput;

using drawing_test::Grid;

struct MorePlots : drawing_test::GridFolder {
  doubles::RecordingPicture strip{200, 20};
  std::vector<std::string> Messages() const { return ts.dialogs.Messages(); }
  // What the map's concentration frame holds: its ticks, and the labels and units the plots set.
  struct Panel {
    bool consistentColours = false;
    bool fillContours = false;
    std::array<std::string, 5> labels;
    std::string units;
  };
  ConcentrationPlotOptions Options(Panel& panel) {
    ConcentrationPlotOptions o;
    o.consistentColors = panel.consistentColours;
    o.fill = panel.fillContours;
    o.strip = &strip;
    o.labels = &panel.labels;
    o.units = &panel.units;
    return o;
  }
  void PlotConc(int species, int time, Panel& panel) { PlotConcentration(st, species, time, Options(panel)); }
  void PlotSorbed(int species, int time, Panel& panel) { PlotSorbedConcentration(st, species, time, Options(panel)); }
};

TEST_F(MorePlots, AnyGridFileIsContouredInBlackAtItsNaturalLevels) {
  // z = x: the contours are the vertical lines x = level.
  Write("plane.grd", Grid([](double x, double) { return x; }));
  ts.dialogs.QueueChoice((scratch.path() / "plane.grd").string());
  PlotOtherGrid(st);
  const auto lines = ts.map.Lines();
  ASSERT_GT(lines.size(), 20u);
  for (const auto& l : lines) {
    EXPECT_NEAR(l.x1, l.x2, 1e-9);
    EXPECT_EQ(l.colour, kBlack);
  }
  EXPECT_TRUE(ts.map.Prints().empty());  // no labels
  const doubles::ShownDialog& open = ts.dialogs.shown.front();
  EXPECT_EQ(open.title, "Load Grid File");
  EXPECT_EQ(open.text, "Grid Files (*.grd)|*.grd|All Files (*.*)|*.*|");
  // Nothing is kept: no record holds it, and Cancel draws nothing.
  EXPECT_FALSE(st.grids.HeadGrids[0].Loaded);
  ts.map.ClearRecord();
  PlotOtherGrid(st);
  EXPECT_TRUE(ts.map.Lines().empty());
}

TEST_F(MorePlots, EffectiveVelocitiesOfUniformFlowAreParallelArrows) {
  // Both files are read, each reporting its absence.
  PlotEffectiveVelocity(st);
  ASSERT_EQ(Messages().size(), 2u);
  EXPECT_NE(Messages()[0].find("effective_vy_1.grd"), std::string::npos);
  EXPECT_NE(Messages()[1].find("effective_vx_1.grd"), std::string::npos);
  EXPECT_TRUE(ts.map.Lines().empty());
  // Flow along +x: every shaft is horizontal and points east.
  Write("effective_vx_1.grd", Grid([](double, double) { return 2.0; }));
  Write("effective_vy_1.grd", Grid([](double, double) { return 0.0; }));
  PlotEffectiveVelocity(st);
  const auto lines = ts.map.Lines();
  ASSERT_GT(lines.size(), 100u);
  int horizontal = 0;
  for (const auto& l : lines) {
    if (std::fabs(l.y1 - l.y2) < 1e-9) {
      ++horizontal;
      EXPECT_GT(l.x2, l.x1);
    }
  }
  EXPECT_GT(horizontal, 50);
  EXPECT_FALSE(st.grids.QxGrids[0].Loaded);
}

TEST_F(MorePlots, ConductivityIsFloodedInGreysOfItsRangeAndContouredWithLabels) {
  Write("Conductivity_1.grd", Grid([](double x, double) { return 10.0 + x; }));  // 10..110
  PlotConductivity(st);
  const GridRecord& k = st.grids.ConductivityGrid;
  EXPECT_TRUE(k.Loaded);
  EXPECT_TRUE(st.colours.FillInhoms);
  EXPECT_TRUE(st.colours.FillInhomsByCond);
  // The red parts of the inhomogeneity colours of 110 and 10, quartered between.
  const int levels[] = {10, 35, 60, 85, 110};
  for (std::size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(k.Ramp.R[i], levels[i]);
    EXPECT_EQ(k.Ramp.G[i], levels[i]);
    EXPECT_EQ(k.Ramp.B[i], levels[i]);
  }
  EXPECT_FALSE(ts.map.Fills().empty());
  const auto lines = ts.map.Lines();
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) EXPECT_EQ(l.colour, 0x7D7D7Du);
  EXPECT_TRUE(k.ShowLabels);
  EXPECT_FALSE(k.UseColorRamp);
  EXPECT_FALSE(ts.map.Prints().empty());
  // Read again at every call.
  Write("Conductivity_1.grd", Grid([](double, double y) { return 20.0 + y; }));
  PlotConductivity(st);
  EXPECT_EQ(st.grids.ConductivityGrid.ZMin(), 20.0);
}

TEST_F(MorePlots, ConcentrationsWithConsistentColoursReachHalfTheSpeciesLargestValue) {
  st.model.Transport.SpeciesCount = 1;
  st.model.Transport.Settings.TransportOutputTimes = {10.0, 20.0};
  st.model.Transport.Settings.TransportOutputTimeCount = 2;
  Write("Conc-1-0.grd", Grid([](double x, double) { return x / 50.0; }));   // 0..2
  Write("Conc-2-0.grd", Grid([](double x, double) { return x / 12.5; }));   // 0..8
  Panel panel;
  panel.consistentColours = true;
  panel.fillContours = true;
  PlotConc(0, 0, panel);
  EXPECT_DOUBLE_EQ(st.grids.MaxConcentration[0], 8.0);
  const GridRecord& c = st.grids.ConcentrationGrid;
  EXPECT_TRUE(c.Loaded);
  EXPECT_EQ(c.ZMax(), 2.0);
  EXPECT_EQ(panel.units, "mg/L");
  EXPECT_EQ(panel.labels[0], vb::Format(c.ContourMin, "#.##E+#"));
  EXPECT_EQ(panel.labels[4], vb::Format(4.0, "#.##E+#"));
  EXPECT_GE(strip.Fills().size(), 100u);  // the legend's bands
  EXPECT_FALSE(ts.map.Fills().empty());    // the flood
  EXPECT_FALSE(ts.map.Lines().empty());    // the contours
  // Without consistent colours the grid keeps its own range; a missing time says nothing.
  Panel plain;
  PlotConc(0, 1, plain);
  EXPECT_GT(st.grids.ConcentrationGrid.ContourMax, 4.0);
  EXPECT_EQ(plain.labels[4], vb::Format(st.grids.ConcentrationGrid.ContourMax, "#.##E+#"));
  ts.map.ClearRecord();
  PlotConc(0, 5, plain);
  PlotConc(7, 0, plain);
  EXPECT_TRUE(ts.map.Lines().empty());
  EXPECT_TRUE(Messages().empty());
}

TEST_F(MorePlots, AllZeroConcentrationsRecomputeTheirLargestValueAtEveryPlot) {
  st.model.Transport.SpeciesCount = 2;
  st.model.Transport.Settings.TransportOutputTimes = {10.0};
  st.model.Transport.Settings.TransportOutputTimeCount = 1;
  Write("Conc-1-1.grd", Grid([](double, double) { return 0.0; }));
  Panel panel;
  panel.consistentColours = true;
  for (int call = 0; call < 2; ++call) {
    st.grids.MaxConcentration[0] = 3.0;  // species 0 has no grid: found again as 0
    PlotConc(1, 0, panel);
    EXPECT_EQ(st.grids.MaxConcentration[0], 0.0);
    EXPECT_EQ(st.grids.MaxConcentration[1], 0.0);
    EXPECT_EQ(st.grids.ConcentrationGrid.ContourMax, 0.0);
  }
  // With no species nothing is looked for.
  st.model.Transport.SpeciesCount = 0;
  st.grids.MaxConcentration[0] = 3.0;
  FindMaxConcentrations(st);
  EXPECT_EQ(st.grids.MaxConcentration[0], 3.0);
}

TEST_F(MorePlots, SorbedConcentrationsStartFromZeroInTheirOwnUnits) {
  Write("sorbed-2-1.grd", Grid([](double, double y) { return 5.0 + y / 10.0; }));  // 5..15
  Panel panel;
  PlotSorbed(1, 1, panel);
  EXPECT_EQ(panel.units, "mg/kg");
  EXPECT_EQ(panel.labels[0], vb::Format(0.0, "#.##E+#"));
  const auto lines = ts.map.Lines();
  ASSERT_FALSE(lines.empty());
  for (const auto& l : lines) EXPECT_NEAR(l.y1, l.y2, 1e-9);  // z = y: horizontal contours
  // A missing file is reported by the reader.
  PlotSorbed(0, 0, panel);
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("sorbed-1-0.grd"), std::string::npos);
}

}  // namespace
}  // namespace korvane
