// The zone-budget dialog: the engine's ZoneBudget.csv read for one zone, when its values are
// current, and the budgets of a real engine run against conservation of mass.
#include <cmath>

#include <gtest/gtest.h>

#include "calibration/frmObsZoneBudget.h"
#include "modelfile/modCreateInput.h"
#include "pelvanefixture.h"

namespace korvane {
namespace {

using namespace pelvane_test;
using namespace ElementType;

// Checks what the zone-budget form shows for a zone, first with hand-written result files and then
// with one produced by the engine. Square adds a zone, WriteBudgets puts a file in the fixture's
// folder, and Shown selects a zone, reloads the form and returns its three values. SetUp marks the
// model as solved and the element as existing, since without either flag the form shows "unknown".
class ZoneBudgets : public ::testing::Test, public PelvaneFixture {
 protected:
  frmObsZoneBudget form{st};
  void SetUp() override {
    st.model.History.Solved = true;
    st.model.EditingExistingElement = true;
  }
  // The first corner is repeated at the end to close the ring, hence five nodes for four corners.
  int Square(double cx, double cy, double half) {
    const int i = frmObsZoneBudget::CreateZoneBudget(st);
    PolygonRecord& z = st.model.ZoneBudgets[i].Zone;
    z.x = {cx - half, cx + half, cx + half, cx - half, cx - half};
    z.y = {cy - half, cy - half, cy + half, cy + half, cy - half};
    z.nNodes = 5;
    return i;
  }
  std::array<std::string, 3> Shown(int index) {
    form.ThisZB(index);
    form.Load();
    // The boxes are read in the order 0, 2, 1 to match the order of Values: influx, outflux,
    // surface influx.
    return {form.Text("txtInflux0"), form.Text("txtInflux2"), form.Text("txtInflux1")};
  }
  void WriteBudgets(const std::string& text) { testing_support::writeFile(folder.path() / "ZoneBudget.csv", text); }
};

using Values = std::array<std::string, 3>;  // influx, outflux, surface influx

TEST_F(ZoneBudgets, TheLineOfTheZoneGivesInfluxOutfluxAndTheNetFlowOfItsSources) {
  for (int i = 0; i < 3; ++i) Square(0, 0, 1);
  // The first field is the zone's index from 0, so index 2 is the zone labelled #3. Zone 1 has
  // only a line of five fields, which does not count.
  WriteBudgets("   0,   1.0, 2.0, 1.0\n2, 10.5, 12.5, 2\nnot, a, line\n1,5,5,0,9\n");
  EXPECT_EQ(Shown(2), (Values{"10.5", "12.5", "2"}));
  EXPECT_EQ(form.Text("lblID"), "ZoneBudget #3");
  EXPECT_EQ(form.Text("lblUnits0"), "[m\xc2\xb3/d]");
  EXPECT_EQ(Shown(0), (Values{"1", "2", "1"}));
  EXPECT_EQ(Shown(1), (Values{"unknown", "unknown", "unknown"}));  // no four-field line
  WriteBudgets("2, 10.5, 12.5, 2\n2, 1, 3, 2\n2, 4, 4, bad\n");
  // The last line of a zone wins. Its unreadable last field gives "unknown" and does not fall back
  // on the 2 of an earlier line.
  EXPECT_EQ(Shown(2), (Values{"4", "4", "unknown"}));
}

TEST_F(ZoneBudgets, ValuesAreUnknownUntilASolveDescribesTheseZones) {
  for (int i = 0; i < 3; ++i) Square(0, 0, 1);
  WriteBudgets("0, 1, 2, 1\n1, 3, 4, 1\n");
  EXPECT_EQ(Shown(0), (Values{"1", "2", "1"}));
  st.model.EditingExistingElement = false;  // a new zone budget
  EXPECT_EQ(Shown(0), (Values{"unknown", "unknown", "unknown"}));
  st.model.EditingExistingElement = true;
  st.model.History.Solved = false;  // opened since: no solve yet
  EXPECT_EQ(Shown(0), (Values{"unknown", "unknown", "unknown"}));
  st.model.History.Solved = true;
  // Deleting zone 0 renumbers the others: the file describes other polygons now.
  st.model.ZoneBudgets[1].Zone.x[0] = 42.0;
  frmObsZoneBudget::DeleteZoneBudget(st, 0);
  ASSERT_EQ(st.model.ZoneBudgets.Count(), 2);
  // The 42 marked the former zone 1, which has moved down to index 0.
  EXPECT_EQ(st.model.ZoneBudgets[0].Zone.x[0], 42.0);
  EXPECT_EQ(Shown(0), (Values{"unknown", "unknown", "unknown"}));
  frmObsZoneBudget::DeleteZoneBudget(st, 1);
  EXPECT_EQ(st.model.ZoneBudgets.Count(), 1);
  EXPECT_EQ(st.model.ZoneBudgets[1].Zone.nNodes, 0);  // the spare
}

TEST_F(ZoneBudgets, ARealSolveBalancesAWellAndUniformFlow) {
  UseRealEngine();
  constexpr double kQ = 250.0, kQ0 = 2.0, kSide = 100.0;
  AquiferSettings& a = st.model.Aquifer;
  a.Conductivity = 10.0;
  a.Thickness = 20.0;
  FarFieldSettings& f = st.model.FarField;
  f.Mode = 1;
  f.Discharge = kQ0;
  f.RefX = 2000.0;
  f.RefY = 0.0;
  f.RefHead = 100.0;
  const int w = st.model.Wells.Append();
  st.model.Wells[w].Name = "Well";
  st.model.Wells[w].Discharge = kQ;
  st.model.Wells[w].Radius = 0.2;
  Square(0, 0, kSide / 2);     // round the well
  Square(3000, 3000, kSide / 2);  // no source inside, far from the well
  st.model.Run.Solve = true;
  // The input has to be written before the engine starts, as the command changes into that folder
  // and runs there.
  ASSERT_TRUE(modCreateInput::WriteToInputFile(st, false, false));
  const std::string command = "cd '" + folder.path().string() + "' && '" + EnginePath() + "' > console.txt 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  ASSERT_TRUE(fs::exists(folder.path() / "ZoneBudget.csv")) << testing_support::readFile(folder.path() / "debug.out");

  const auto number = [](const std::string& text) { return std::stod(text); };
  Values well = Shown(0);
  // The well takes out 250, so the sources inside the zone sum to -250 and the inflow exceeds the
  // outflow by 250, each within 5.
  EXPECT_NEAR(number(well[2]), -kQ, 0.02 * kQ);
  EXPECT_NEAR(number(well[0]) - number(well[1]), kQ, 0.02 * kQ);
  Values plain = Shown(1);
  // A flow of 2 per unit width across a side of 100 gives 200 in and 200 out, within 4. The well,
  // some 4240 away, adds only about 250 / (2π · 4240) · 100, or 1.
  EXPECT_NEAR(number(plain[0]), kQ0 * kSide, 0.02 * kQ0 * kSide);
  EXPECT_NEAR(number(plain[1]), kQ0 * kSide, 0.02 * kQ0 * kSide);
  EXPECT_NEAR(number(plain[2]), 0.0, 0.02 * kQ0 * kSide);
}

}  // namespace
}  // namespace korvane
