// A transport model set up through the dialogs, written as brantle.dat and read back into an
// empty store: the file matches the golden copy beside this test, and the store read back holds
// the records the dialogs made.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <sstream>

#include "modelfile/modTransportInput.h"
#include "platform/dialogs.h"
#include "scratch.h"
#include "teststate.h"
#include "transport/frmTransportIsotherms.h"
#include "transport/frmTransportReactions.h"
#include "transport/frmTransportSpecies.h"
#include "transport/transportzones.h"
#include "workspace/modIniFile.h"


namespace korvane {
namespace {

namespace fs = std::filesystem;

// Checks that a transport model entered through the dialogs survives being written to a file and
// read back. One state is filled by driving the species, soil, isotherm, reaction and source
// dialogs, in an order where species and soil types exist before later dialogs refer to them by
// index. The writer turns that state into a file in a scratch folder, and the reader loads it into
// a second state that has only units and defaults. The text is compared with a golden copy, then
// the two stores are compared record by record.
PolygonRecord Ring(double x0, double y0, double size) {
  PolygonRecord ring;
  // Ring(100, 100, 50) gives (100,100), (150,100), (150,150), (100,150) and (100,100) again: the
  // first corner is repeated to close the ring, so five nodes describe four corners.
  ring.x = {x0, x0 + size, x0 + size, x0, x0};
  ring.y = {y0, y0, y0 + size, y0 + size, y0};
  ring.nNodes = 5;
  return ring;
}

// The lines of a transport input without those that name the folder or the time of writing.
std::vector<std::string> StableLines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    // rfind with position 0 matches only at the start of the line. Both sides of the comparison
    // pass through here, so the golden copy may come from another folder and time.
    if (line.rfind("* KRVN edited_:", 0) == 0 || line.rfind("* KRVN created:", 0) == 0 ||
        line.rfind("* KRVN locatio:", 0) == 0)
      continue;
    lines.push_back(line);
  }
  return lines;
}

std::string FileText(const fs::path& path) {
  // Binary mode keeps the line ends as written. A file that cannot be opened yields an empty
  // string, not an error, so the test asserts that the golden copy exists before reading it.
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class TransportFileTest : public ::testing::Test {
 protected:
  TransportFileTest() {
    for (doubles::TestState* s : {&made, &read}) {
      s->st.workspace.ModelDirectory = folder.path();
      s->st.workspace.LengthUnit = 3;
      s->st.workspace.TimeUnit = 2;
      modIniFile::SetTransportDefaults(s->st);
    }
    made.st.workspace.Models.emplace_back();
    made.st.workspace.Models[0].LengthUnit = 3;
    made.st.workspace.Models[0].TimeUnit = 2;
    made.st.workspace.CurrentModelIndex = 0;
  }

  // Species, soil types, isotherms, decay chain, zones and sources, as a modeller enters them.
  void SetUpThroughTheDialogs() {
    State& st = made.st;
    // The file writes analytic sources as disabled under any other method, so the plane and point
    // sources entered below would not come back as they were made.
    st.model.Transport.Settings.TransportMethod = TransportMethod::Analytical;
    frmTransportSpecies species(st);
    species.Load();
    species.Click("cmdAddSpecies");
    species.Click("cmdAddSpecies");
    const char* const names[] = {"TCE", "DCE", "VC"};
    const char* const decay[] = {"0.01", "0.02", "0.005"};
    const char* const weights[] = {"131.4", "96.9", "62.5"};
    for (int i = 0; i < 3; ++i) {
      const std::string row = std::to_string(i);
      species.SetText("txtSpeciesName" + row, names[i]);
      species.SetText("txtSpeciesDecay" + row, decay[i]);
      species.SetText("txtSpeciesDisp" + row, "0.0001");
      species.SetText("txtMolWt" + row, weights[i]);
    }
    species.SetText("txtBackGroundConc1", "0.1");

    st.model.EditingExistingElement = false;
    frmTranSoilZone soil(st);
    // CreateElem makes the record and returns its index. The outline is put in directly, before
    // Load, since none of the dialog steps here supplies it.
    st.model.SoilZones[soil.CreateElem()].Outline = Ring(100, 100, 50);
    soil.Load();
    soil.Select("cmbSoilType", 1);
    // Answers to prompts must be queued before the dialog asks for them: first the name, then the
    // bulk density of the new soil type 1.
    made.dialogs.QueueInput("Clay");
    made.dialogs.QueueInput("1.6");
    soil.Close();

    frmTransportIsotherms isotherms(st);
    isotherms.Load();
    // The cell number is five times the species plus the soil type: 0 is soil 0 with species 0, 6
    // is soil 1 with species 1, and 11 is soil 1 with species 2.
    isotherms.Click("cmdGrid0");
    isotherms.SetValue("optIsotherm1", 1);
    isotherms.SetText("txtInfo0", "0.5");
    isotherms.Click("cmdGrid6");
    isotherms.SetValue("optIsotherm2", 1);
    isotherms.SetText("txtInfo0", "2");
    isotherms.SetText("txtInfo1", "0.7");
    isotherms.Click("cmdGrid11");
    isotherms.SetValue("optIsotherm3", 1);
    isotherms.SetText("txtInfo0", "3");
    // What txtInfo1 holds depends on the chosen isotherm: the Freundlich exponent 0.7 above, the
    // Langmuir capacity 50 here.
    isotherms.SetText("txtInfo1", "50");

    frmTransportReactions reactions(st);
    reactions.Load();
    // Species 0 turns into 1 and 1 into 2; the index of the selected item is the species index
    // that gets stored.
    reactions.SelectItem("cmbDaughter0", 1);
    reactions.SetText("txtYieldCoeff0", "0.8");
    reactions.SelectItem("cmbDaughter1", 2);
    reactions.SetText("txtYieldCoeff1", "0.6");

    frmTranSourceZone zone(st);
    // The loop variable is both the number of the option button and the source kind expected after
    // reading. The outlines start at x 200, 300 and 400.
    for (int kind = 0; kind < 3; ++kind) {
      st.model.SourceZones[zone.CreateElem()].Outline = Ring(200.0 + 100 * kind, 0, 40);
      zone.Load();
      zone.Check("optInitOrConst" + std::to_string(kind), true);
      zone.Edit("txtSpeciesConc0", std::to_string(10 * (kind + 1)));
      if (kind == 0) zone.Edit("txtSorbed0", "4");
      zone.Close();
    }
    frmTranEllSourceZone ellipse(st);
    st.model.EllSourceZones[ellipse.CreateElem()].Ellipse = {500, 500, 0, 30, 20};
    ellipse.Load();
    ellipse.Check("optInitOrConst1", true);
    ellipse.Edit("txtInfo4", "30");
    ellipse.Edit("txtSpeciesConc2", "7.5");
    ellipse.Close();

    frmTranAnalyticPlaneSource plane(st);
    st.model.PlaneSources[plane.CreateElem()].Segment = {{0, 0}, {0, 100}, 2};
    plane.Load();
    plane.Check("optSourceType2", true);
    plane.Edit("txtTimes0", "1");
    plane.Edit("txtTimes1", "5");
    // The file carries the parent-daughter chain on the lines of sources with this choice. With no
    // such source, the daughters and yields compared later would not come back.
    plane.Check("chkPDDecay", true);
    plane.Edit("txtSpeciesConc0", "100");
    plane.Close();
    st.model.PlaneSources[plane.CreateElem()].Segment = {{50, 60}, {70, 80}, 2};
    plane.Load();
    plane.Edit("txtSpeciesConc1", "20");
    plane.Close();

    frmTranAnalyticPointSource point(st);
    st.model.PointSources[point.CreateElem()].Position = {300, 400};
    point.Load();
    point.Check("optInitOrConst1", true);
    point.Edit("txtTimes0", "2");
    point.Edit("txtTimes1", "8");
    point.Check("chkPDDecay", true);
    point.Edit("txtSpeciesConc0", "1000");
    point.Close();
    st.model.PointSources[point.CreateElem()].Position = {10, 20};
    point.Load();
    // No kind is chosen for this source, so it keeps the dialog's instantaneous spill, and only a
    // start time is entered.
    point.Edit("txtTimes0", "3");
    point.Edit("txtSpeciesConc2", "50");
    point.Close();
  }

  // Declared before the states, so it outlives them when the fixture is destroyed.
  testing_support::ScratchFolder folder{false};
  doubles::TestState made;
  doubles::TestState read;
};

TEST_F(TransportFileTest, DialogModelWritesTheGoldenFileAndReadsBackIntoAnEmptyStore) {
  SetUpThroughTheDialogs();
  const fs::path file = folder.path() / "brantle.dat";
  std::string message;
  ASSERT_TRUE(modTransportInput::WriteTransportFile(made.st, file, message)) << message;
  const std::string text = FileText(file);

  const fs::path golden = fs::path(KORVANE_TEST_SOURCE_DIR) / "golden-brantle.dat";
  // With the variable set, the golden copy is replaced by the text just written and the comparison
  // below passes, so set it only for an intended change of format. The temporary stream closes at
  // the end of its statement, before the file is read back.
  if (std::getenv("KORVANE_UPDATE_GOLDEN") != nullptr) {
    std::ofstream(golden, std::ios::binary) << text;
  }
  ASSERT_TRUE(fs::exists(golden)) << golden;
  EXPECT_EQ(StableLines(text), StableLines(FileText(golden)));

  ASSERT_TRUE(modTransportInput::ReadTransportFile(read.st, file, message)) << message;
  const TransportStore& a = made.st.model.Transport;
  const TransportStore& b = read.st.model.Transport;
  ASSERT_EQ(b.SpeciesCount, 3);
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(i);
    const SpeciesRecord& x = a.Species[static_cast<std::size_t>(i)];
    const SpeciesRecord& y = b.Species[static_cast<std::size_t>(i)];
    EXPECT_EQ(y.Name, x.Name);
    EXPECT_EQ(y.DecayRate, x.DecayRate);
    EXPECT_EQ(y.DiffusionCoeff, x.DiffusionCoeff);
    EXPECT_EQ(y.MolecularWeight, x.MolecularWeight);
    EXPECT_EQ(y.BackgroundConc, x.BackgroundConc);
  }
  ASSERT_EQ(b.SoilTypes.Count(), 2);
  EXPECT_EQ(b.SoilTypes[1].Name, "Clay");
  EXPECT_EQ(b.SoilTypes[1].BulkDensity, 1.6);
  // Soil type, species and expected isotherm. The kind is also checked in the store the dialogs
  // filled, so a dialog that set nothing cannot pass merely because both stores are equally empty.
  const std::tuple<int, int, SorptionIsotherm> pairs[] = {{0, 0, {IsothermKind::Linear, 0.5, 1.0, 0.0}},
                                                          {1, 1, {IsothermKind::Freundlich, 2.0, 0.7, 0.0}},
                                                          {1, 2, {IsothermKind::Langmuir, 3.0, 1.0, 50.0}}};
  for (const auto& [soil, sp, expected] : pairs) {
    SCOPED_TRACE(std::to_string(soil) + " " + std::to_string(sp));
    const SorptionIsotherm& x = a.SoilTypes[soil].Isotherms[static_cast<std::size_t>(sp)];
    const SorptionIsotherm& y = b.SoilTypes[soil].Isotherms[static_cast<std::size_t>(sp)];
    EXPECT_EQ(x.Kind, expected.Kind);
    EXPECT_EQ(y.Kind, x.Kind);
    EXPECT_EQ(y.K, x.K);
    if (x.Kind == IsothermKind::Freundlich) {
      EXPECT_EQ(y.FreundlichN, x.FreundlichN);
    }
    if (x.Kind == IsothermKind::Langmuir) {
      EXPECT_EQ(y.Capacity, x.Capacity);
    }
  }
  for (int i = 0; i < 2; ++i) {
    EXPECT_EQ(b.DaughterSpecies[static_cast<std::size_t>(i)], a.DaughterSpecies[static_cast<std::size_t>(i)]);
    EXPECT_EQ(b.DaughterYield[static_cast<std::size_t>(i)], a.DaughterYield[static_cast<std::size_t>(i)]);
  }
  EXPECT_EQ(b.DaughterSpecies[0], 1);
  EXPECT_EQ(b.DaughterYield[1], 0.6);

  const ModelStore& m = made.st.model;
  const ModelStore& r = read.st.model;
  ASSERT_EQ(r.SoilZones.Count(), 1);
  EXPECT_EQ(r.SoilZones[0].Name, "Soil Zone #1");
  EXPECT_EQ(r.SoilZones[0].SoilType, 1);
  ASSERT_EQ(r.SourceZones.Count(), 3);
  for (int k = 0; k < 3; ++k) {
    SCOPED_TRACE(k);
    EXPECT_EQ(r.SourceZones[k].Name, m.SourceZones[k].Name);
    EXPECT_EQ(r.SourceZones[k].SourceKind, k);
    EXPECT_EQ(r.SourceZones[k].Conc, m.SourceZones[k].Conc);
    EXPECT_EQ(r.SourceZones[k].Sorbed, m.SourceZones[k].Sorbed);
    // Four nodes cover the ring, as the fifth repeats the first.
    for (int n = 0; n < 4; ++n) {
      EXPECT_EQ(r.SourceZones[k].Outline.x[static_cast<std::size_t>(n)], m.SourceZones[k].Outline.x[static_cast<std::size_t>(n)]);
      EXPECT_EQ(r.SourceZones[k].Outline.y[static_cast<std::size_t>(n)], m.SourceZones[k].Outline.y[static_cast<std::size_t>(n)]);
    }
  }
  ASSERT_EQ(r.EllSourceZones.Count(), 1);
  EXPECT_EQ(r.EllSourceZones[0].SourceKind, SourceZoneKind::ConstantSource);
  EXPECT_EQ(r.EllSourceZones[0].Conc, m.EllSourceZones[0].Conc);
  // The file holds degrees and the store radians, so the conversion may shift the last digits; the
  // other numbers are expected back exactly.
  EXPECT_NEAR(r.EllSourceZones[0].Ellipse.angle, m.EllSourceZones[0].Ellipse.angle, 1e-6);
  EXPECT_EQ(r.EllSourceZones[0].Ellipse.a, 30.0);

  ASSERT_EQ(r.PlaneSources.Count(), 2);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const PlaneSourceRecord& x = m.PlaneSources[k];
    const PlaneSourceRecord& y = r.PlaneSources[k];
    EXPECT_EQ(y.Name, x.Name);
    EXPECT_EQ(y.SourceKind, x.SourceKind);
    EXPECT_EQ(y.Segment.x, x.Segment.x);
    EXPECT_EQ(y.Segment.y, x.Segment.y);
    EXPECT_EQ(y.StartTime, x.StartTime);
    // The end time is compared for a pulse only; the second source was given none in the dialog.
    if (x.SourceKind == PlaneSourceKind::Pulse) {
      EXPECT_EQ(y.EndTime, x.EndTime);
    }
    EXPECT_EQ(y.Conc, x.Conc);
    EXPECT_EQ(y.PDDecay, x.PDDecay);
    EXPECT_EQ(y.Disabled, x.Disabled);
  }
  ASSERT_EQ(r.PointSources.Count(), 2);
  for (int k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    const PointSourceRecord& x = m.PointSources[k];
    const PointSourceRecord& y = r.PointSources[k];
    EXPECT_EQ(y.Name, x.Name);
    EXPECT_EQ(y.SourceKind, x.SourceKind);
    EXPECT_EQ(y.Position, x.Position);
    EXPECT_EQ(y.StartTime, x.StartTime);
    EXPECT_EQ(y.Mass, x.Mass);
    EXPECT_EQ(y.PDDecay, x.PDDecay);
  }
  EXPECT_EQ(r.PointSources[0].EndTime, 8.0);
  EXPECT_EQ(r.PointSources[1].SourceKind, PointSourceKind::InstantaneousSpill);
}

}  // namespace
}  // namespace korvane
