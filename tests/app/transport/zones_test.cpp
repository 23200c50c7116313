// The dialogs of the transport map objects: soil and source zones, plane and point sources and
// the element concentrations.
#include <gtest/gtest.h>

#include <cmath>

#include "model/elementtypes.h"
#include "platform/dialogs.h"
#include "rings.h"
#include "teststate.h"
#include "transport/frmAssignConc.h"
#include "transport/transportzones.h"
#include "workspace/modIniFile.h"

namespace korvane {
namespace {

using platform::Answer;

// Drives the transport dialogs without windows, using a test state that records the messages,
// input boxes and redraws they cause. A test makes an element through its form, edits controls by
// name, then checks the stored record and the state of the controls. Edits reach the record at
// once, while questions about soil densities, zero amounts and negative values come when the form
// closes or OK is pressed. Replies to those questions must therefore be queued before the call
// that raises them.
class ZonesTest : public ::testing::Test {
 protected:
  // The time unit is set after the defaults so that it holds whatever they put there. The captions
  // with [d] and [mg/d] are expected under this unit.
  ZonesTest() {
    modIniFile::SetTransportDefaults(t.st);
    t.st.workspace.TimeUnit = 2;
  }
  TransportStore& store() { return t.st.model.Transport; }
  // A new element of the form: created, drawn and shown.
  template <class Form, class Draw>
  int New(Form& form, Draw draw) {
    // The flag stays in the shared state after this call, so a test that reloads its element as an
    // existing one has to set it to true itself.
    t.st.model.EditingExistingElement = false;
    const int index = form.CreateElem();
    // The geometry has to be in the record before Load, which fills the coordinate boxes from it.
    // The callback takes the index because the record does not exist until CreateElem returns.
    draw(index);
    form.Load();
    return index;
  }
  // Names the first n species by letter, so Species(3) gives A, B and C. It indexes slots that
  // must already exist, and slots from n on keep their names.
  void Species(int n) {
    store().SpeciesCount = n;
    for (int k = 0; k < n; ++k) store().Species[static_cast<std::size_t>(k)].Name = std::string(1, static_cast<char>('A' + k));
  }
  // GoogleTest builds a new fixture for each test, so elements, queued replies and recorded calls
  // do not carry over. The forms keep working on this state and are locals of the test bodies, so
  // they are destroyed first.
  doubles::TestState t;
};

TEST_F(ZonesTest, NewSoilZoneAndItsNodes) {
  frmTranSoilZone form(t.st);
  // The ring is stored with five points for four corners, the last repeating the first. That is
  // why the node list runs to 5 and Outline.x[4] is the closing node.
  const int i = New(form, [&](int k) { t.st.model.SoilZones[k].Outline = doubles::SquareRing(10, 10, 80); });
  SoilZoneRecord& zone = t.st.model.SoilZones[i];
  EXPECT_EQ(zone.Name, "Soil Zone #1");
  EXPECT_EQ(zone.SoilType, 0);
  EXPECT_EQ(form.Control("cmbSoilType").items, (std::vector<std::string>{"Background Soil", "**Add New Type**"}));
  EXPECT_EQ(form.Control("cmbSoilType").selected, 0);
  EXPECT_EQ(form.Control("cmbNodeIDs").items, (std::vector<std::string>{" 1", " 2", " 3", " 4", " 5"}));
  EXPECT_EQ(form.Text("txtInfo0"), "10");
  // List index 4 is the closing node, whose coordinates cannot be typed because they follow node
  // 1. Index 0 must be selected again before the edit below.
  form.Select("cmbNodeIDs", 4);
  EXPECT_FALSE(form.Control("txtInfo0").enabled);
  form.Select("cmbNodeIDs", 0);
  form.Edit("txtInfo0", "20.123456");
  EXPECT_EQ(zone.Outline.x[0], 20.123456) << "a typed coordinate is not rounded";
  EXPECT_EQ(zone.Outline.x[4], 20.123456) << "the closing node follows node 1";
  EXPECT_EQ(t.graphicsWindow.calls.back(), "Redraw misc");
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);
  EXPECT_TRUE(t.dialogs.Messages().empty());
  EXPECT_TRUE(t.dialogs.shown.empty()) << "no density was asked for";
}

TEST_F(ZonesTest, AddNewSoilTypeWithTheDefaults) {
  Species(3);
  frmTranSoilZone form(t.st);
  const int i = New(form, [&](int k) { t.st.model.SoilZones[k].Outline = doubles::SquareRing(10, 10, 80); });
  // With only the background soil present, index 1 is the entry that adds a type. Once a second
  // soil exists the same index means that soil.
  form.Select("cmbSoilType", 1);
  EXPECT_EQ(form.Close(), AreaForm::Closing::Closed);  // both input boxes cancelled
  ASSERT_EQ(store().SoilTypes.Count(), 2);
  // This reference is read again after the second closing, which changes the density of the same
  // record.
  const SoilTypeRecord& added = store().SoilTypes[1];
  EXPECT_EQ(added.Name, "Soiltype #2");
  // A cancelled density is 0 and is asked for in the same closing.
  EXPECT_EQ(t.dialogs.shown.size(), 3u);
  EXPECT_EQ(t.dialogs.shown[0].title, "Add New Soil");
  EXPECT_EQ(t.dialogs.shown[0].defaultText, "Soiltype #2");
  EXPECT_EQ(t.dialogs.shown[1].text, "Specify bulk dry density of new soiltype (Soiltype #2) [kg/L].");
  EXPECT_EQ(t.dialogs.shown[2].title, "Correct Bulk Dry Density");
  EXPECT_EQ(added.BulkDensity, 0.0);
  EXPECT_EQ(t.st.model.SoilZones[i].SoilType, 1);
  ASSERT_EQ(added.Isotherms.size(), 3u);
  // The new type gets one isotherm per species, here three. This dialog starts them with a
  // Freundlich exponent of 1, unlike the elliptical zone's dialog, which leaves it at 0.
  for (const SorptionIsotherm& item : added.Isotherms) {
    EXPECT_EQ(item.Kind, IsothermKind::None);
    EXPECT_EQ(item.FreundlichN, 1.0);
  }
  EXPECT_EQ(t.graphicsWindow.calls.back(), "ResetConcPlotInfo");

  // The next closing asks again, once; accepting the defaults now gives 1.0.
  t.dialogs.shown.clear();
  // New left the flag false. Setting it before Load makes the form treat the zone as existing,
  // which the screen mode check at the end depends on.
  t.st.model.EditingExistingElement = true;
  form.Load();
  EXPECT_EQ(form.Control("cmbSoilType").items,
            (std::vector<std::string>{"Background Soil", "Soiltype #2", "**Add New Type**"}));
  t.dialogs.QueueInput("1.0");
  form.Close();
  EXPECT_EQ(t.dialogs.shown.size(), 1u);
  EXPECT_EQ(added.BulkDensity, 1.0);
  EXPECT_EQ(t.graphicsWindow.screenMode, 2) << "an existing element returns the map to editing";
}

TEST_F(ZonesTest, EllipticalSoilZoneGeometryAndAddedTypeOfZeros) {
  Species(3);
  // These extents limit the ellipse's axes: the 1e9 typed below is cut to 5000.
  t.st.view.ViewWindow = {5000.0, 5000.0, 0.0, 0.0};
  // A negative density on the background soil makes the closing ask for a correction, although the
  // zone itself uses another type.
  store().SoilTypes[0].BulkDensity = -2.0;
  frmTranEllSoilZone form(t.st);
  const int i = New(form, [&](int k) { t.st.model.EllSoilZones[k].Ellipse = {50, 50, 0, 10, 5}; });
  EllSoilZoneRecord& zone = t.st.model.EllSoilZones[i];
  EXPECT_EQ(zone.Name, "Ell. Soil Zone #1");
  form.Edit("txtInfo2", "1e9");
  EXPECT_EQ(zone.Ellipse.a, 5000.0);
  // A zero axis is replaced by a tiny positive length, so the ellipse never gets an axis of
  // exactly 0 from this box.
  form.Edit("txtInfo3", "0");
  EXPECT_EQ(zone.Ellipse.b, 1e-8);
  form.Edit("txtInfo4", "90");
  // The box takes degrees and the record holds radians, so 90 becomes about 1.570796. The
  // comparison is exact, so a more precise value of two pi in the dialog would fail here.
  EXPECT_EQ(zone.Ellipse.angle, 90.0 / 360.0 * 6.283185);
  form.Select("cmbSoilType", 1);
  // The inputs are used up in the order they are queued: the new type's name, its density, then
  // the correction for the background soil.
  t.dialogs.QueueInput("Peat");
  t.dialogs.QueueInput("0.4");
  t.dialogs.QueueInput("abc");  // the background soil's density
  form.Close();
  EXPECT_EQ(store().SoilTypes[1].Name, "Peat");
  EXPECT_EQ(store().SoilTypes[1].BulkDensity, 0.4);
  for (const SorptionIsotherm& item : store().SoilTypes[1].Isotherms) {
    EXPECT_EQ(item.Kind, 0);
    EXPECT_EQ(item.K, 0.0);
    EXPECT_EQ(item.FreundlichN, 0.0);
    EXPECT_EQ(item.Capacity, 0.0);
  }
  EXPECT_EQ(t.dialogs.shown.back().text,
            "Soiltype (Background Soil) has a negative bulk dry density. Please specify a correct bulk dry density "
            "[kg/L].");
  // Text that is not a number counts as 0, so -2 becomes 0. The negative density question was the
  // last one shown, so the new zero is not asked about again in this closing.
  EXPECT_EQ(store().SoilTypes[0].BulkDensity, 0.0);
}

TEST_F(ZonesTest, SourceZoneRowsKindsAndTheZeroQuestion) {
  Species(2);
  frmTranSourceZone form(t.st);
  const int i = New(form, [&](int k) { t.st.model.SourceZones[k].Outline = doubles::SquareRing(10, 10, 80); });
  SourceZoneRecord& zone = t.st.model.SourceZones[i];
  EXPECT_EQ(zone.Name, "SourceZone #1");
  EXPECT_EQ(form.Text("lblSpeciesName0"), "A");
  EXPECT_EQ(form.Text("lblSpeciesName1"), "B");
  // With two species, rows 0 and 1 are in use. Row 2 is the first spare one and shows dashes in
  // place of a name and no input box.
  EXPECT_EQ(form.Text("lblSpeciesName2"), "-------------------------");
  EXPECT_FALSE(form.Control("txtSpeciesConc2").visible);
  EXPECT_EQ(form.Text("lblConcUnits0"), "[mg/L]");
  EXPECT_TRUE(form.Control("optInitOrConst0").checked);

  // The zero question: Yes keeps the dialog open, No closes it.
  t.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(form.OkPressed());
  t.dialogs.QueueAnswer(Answer::No);
  EXPECT_TRUE(form.OkPressed());
  EXPECT_EQ(t.dialogs.Messages()[0],
            "Zero concentration has been specified for all species in this source zone. Would you like to modify this?");
  EXPECT_EQ(t.dialogs.shown[0].flags, platform::mb::YesNo | platform::mb::Exclamation);

  // A typed negative loses its sign, and the box is rewritten to match the record, so -3 is stored
  // and shown as 3.
  form.Edit("txtSpeciesConc1", "-3");
  EXPECT_EQ(zone.Conc[1], 3.0);
  EXPECT_EQ(form.Text("txtSpeciesConc1"), "3");
  // No reply is queued here: one concentration above zero is enough to keep the zero question from
  // appearing.
  EXPECT_TRUE(form.OkPressed());
  // The sorbed value is typed before the switch to a constant source to show that hiding the
  // column keeps it. Switching back must bring the 7 back in both box and record.
  form.Edit("txtSorbed0", "7");
  form.Check("optInitOrConst1", true);
  EXPECT_EQ(zone.SourceKind, SourceZoneKind::ConstantSource);
  EXPECT_FALSE(form.Control("txtSorbed0").visible);
  EXPECT_FALSE(form.Control("lblConcUnits6").visible);
  EXPECT_FALSE(form.Control("Label11").visible);
  EXPECT_TRUE(form.Control("picSourceZone1").visible);
  EXPECT_FALSE(form.Control("picSourceZone0").visible);
  form.Check("optInitOrConst0", true);
  EXPECT_EQ(form.Text("txtSorbed0"), "7");
  EXPECT_EQ(zone.Sorbed[0], 7.0);
}

TEST_F(ZonesTest, EllipticalSourceZoneDisablesTheSorbedColumnAndWarnsOfNegativeConcentration) {
  Species(1);
  frmTranEllSourceZone form(t.st);
  const int i = New(form, [&](int k) { t.st.model.EllSourceZones[k].Ellipse = {50, 50, 0, 10, 5}; });
  EXPECT_EQ(t.st.model.EllSourceZones[i].Name, "Ell Source Zone #1");
  // The constant source is option 2 in this dialog but option 1 in the polygonal one. Here the
  // sorbed column stays visible and is only disabled.
  form.Check("optInitOrConst2", true);
  EXPECT_TRUE(form.Control("txtSorbed0").visible);
  EXPECT_FALSE(form.Control("txtSorbed0").enabled);
  EXPECT_TRUE(form.Control("lblConcUnits6").visible);
  t.dialogs.QueueAnswer(Answer::No);
  EXPECT_TRUE(form.OkPressed());
  EXPECT_EQ(t.dialogs.Messages().back(),
            "Zero concentration has been specified for all aqueous species in this source zone. Would you like to "
            "modify this?");
  // Writing to the record directly bypasses the box, which would have turned -1 into 1. Load has
  // to leave such a value alone.
  t.st.model.EllSourceZones[i].Conc[0] = -1.0;  // as read from a file
  t.st.model.EditingExistingElement = true;
  form.Load();
  EXPECT_EQ(t.st.model.EllSourceZones[i].Conc[0], -1.0);
  // Closing only warns about the negative value. It neither corrects it nor asks for a new one.
  form.Close();
  EXPECT_EQ(t.dialogs.Messages().back(), "Negative Concentration Entered. Please Modify Later.");
  EXPECT_EQ(t.st.model.EllSourceZones[i].Conc[0], -1.0);
}

TEST_F(ZonesTest, WithoutSpeciesEveryRowIsHiddenAndOkAsks) {
  Species(0);
  frmTranSourceZone form(t.st);
  New(form, [&](int k) { t.st.model.SourceZones[k].Outline = doubles::SquareRing(10, 10, 80); });
  // The dialog has six species rows, 0 to 5. The zero question still comes up with no species at
  // all, since no concentration is above zero.
  for (int k = 0; k < 6; ++k) EXPECT_FALSE(form.Control("txtSpeciesConc" + std::to_string(k)).visible);
  t.dialogs.QueueAnswer(Answer::No);
  form.OkPressed();
  EXPECT_EQ(t.dialogs.Messages().size(), 1u);
}

TEST_F(ZonesTest, ThirdPlaneSourceAndItsTimeFields) {
  Species(2);
  frmTranAnalyticPlaneSource form(t.st);
  const auto draw = [&](int k) {
    // The first pair holds the x values and the second the y values, so the nodes are (10, 30) and
    // (20, 40). Selecting node 2 therefore shows 40 as its y.
    t.st.model.PlaneSources[k].Segment = {{10, 20}, {30, 40}, 2};
  };
  New(form, draw);
  New(form, draw);
  // The number in the name follows the count of plane sources, so the first two exist only to make
  // this one #3.
  const int i = New(form, draw);
  PlaneSourceRecord& src = t.st.model.PlaneSources[i];
  EXPECT_EQ(src.Name, "Plane Source #3");
  EXPECT_EQ(src.SourceKind, PlaneSourceKind::ConstantConcentration);
  EXPECT_EQ(src.StartTime, 0.0);
  EXPECT_EQ(src.EndTime, 10.0);
  EXPECT_EQ(form.Text("lblTimes0"), "Spill Time [d]:");
  // A constant concentration uses a single time. The second box appears only when the pulse option
  // gives the source a start and an end.
  EXPECT_FALSE(form.Control("txtTimes1").visible);
  EXPECT_EQ(form.Text("fraSpecConc"), "Species Concentrations [mg/L]");
  EXPECT_EQ(form.Text("txtInfo0"), "10");
  form.Select("cmbNodeIDs", 1);
  EXPECT_EQ(form.Text("txtInfo1"), "40");
  form.Edit("txtInfo0", "55.5");
  EXPECT_EQ(src.Segment.x[1], 55.5);
  form.Check("optSourceType2", true);
  EXPECT_EQ(src.SourceKind, PlaneSourceKind::Pulse);
  EXPECT_EQ(form.Text("lblTimes0"), "Start Time [d]:");
  EXPECT_EQ(form.Text("lblTimes1"), "End Time [d]:");
  EXPECT_TRUE(form.Control("txtTimes1").visible);
  form.Edit("txtTimes1", "-25");
  EXPECT_EQ(src.EndTime, 25.0);
  form.Edit("txtSpeciesConc1", "-2");
  EXPECT_EQ(src.Conc[1], 2.0);
  EXPECT_EQ(form.Text("txtSpeciesConc1"), "2");
  EXPECT_FALSE(form.Control("cmdPDDecay").enabled);
  form.Check("chkPDDecay", true);
  EXPECT_TRUE(src.PDDecay);
  EXPECT_TRUE(form.Control("cmdPDDecay").enabled);
  int decayShown = 0;
  // The form opens the decay window through this callback, so a counter can stand in for it. It
  // has to be set before the click.
  form.showDecayReactions = [&] { ++decayShown; };
  form.Click("cmdPDDecay");
  EXPECT_EQ(decayShown, 1);
  EXPECT_TRUE(form.OkPressed());
  // Clearing the record leaves the box still showing 2. The question appears anyway, so OK judges
  // the stored values and not the text.
  src.Conc = {};
  t.dialogs.QueueAnswer(Answer::Yes);
  EXPECT_FALSE(form.OkPressed());
  EXPECT_EQ(t.dialogs.Messages().back(),
            "Zero concentration has been specified for all species in this plane source. Would you like to modify this?");
}

TEST_F(ZonesTest, PointSourceCaptionsAndItsNegativeMass) {
  Species(1);
  t.st.workspace.LengthUnit = 3;
  frmTranAnalyticPointSource form(t.st);
  const int i = New(form, [&](int k) { t.st.model.PointSources[k].Position = {25, 75}; });
  PointSourceRecord& src = t.st.model.PointSources[i];
  EXPECT_EQ(src.Name, "Point Source #1");
  EXPECT_EQ(src.SourceKind, PointSourceKind::InstantaneousSpill);
  EXPECT_EQ(form.Text("fraSpecConc"), "Source Mass [mg]");
  EXPECT_EQ(form.Text("lblTimes0"), "Spill Time [d]:");
  EXPECT_FALSE(form.Control("txtTimes1").visible);
  // Switching to a pulse turns the amount from a mass into a rate, so the frame caption gains the
  // time unit and the end time appears.
  form.Check("optInitOrConst1", true);
  EXPECT_EQ(src.SourceKind, PointSourceKind::Pulse);
  EXPECT_EQ(form.Text("fraSpecConc"), "Source Mass Inflow Rate[mg/d]");
  EXPECT_EQ(form.Text("lblTimes1"), "End Time [d]:");
  EXPECT_TRUE(form.Control("txtTimes1").visible);
  form.Edit("txtInfo1", "80");
  EXPECT_EQ(src.Position.y, 80.0);
  form.Check("chkDisable", true);
  EXPECT_TRUE(src.Disabled);
  EXPECT_EQ(t.graphicsWindow.calls.back(), "Redraw PointSource chkDisable");
  t.dialogs.QueueAnswer(Answer::No);
  EXPECT_TRUE(form.OkPressed());
  EXPECT_EQ(t.dialogs.Messages().back(),
            "Zero mass has been specified for all species in this point source. Would you like to modify this?");
  // The box is bypassed again to get a negative mass into the record. The warning speaks of
  // concentration for masses too.
  src.Mass[0] = -4.0;
  form.Close();
  EXPECT_EQ(t.dialogs.Messages().back(), "Negative Concentration Entered. Please Modify Later.");
}

TEST_F(ZonesTest, ElementConcentrationsOfThePickedElement) {
  Species(3);
  t.st.model.Rivers.Append();
  t.st.model.Rivers[0].Name = "Creek";
  t.st.model.Rivers[0].Conc[2] = 4.5;
  // This form does not create its element but reads the picked type and index when it loads, so
  // both must be set before Load.
  t.graphicsWindow.pickType = ElementType::River;
  t.graphicsWindow.pickInd = 0;
  frmAssignConc form(t.st);
  form.Load();
  EXPECT_EQ(form.Text("txtName"), "Creek");
  EXPECT_EQ(form.Text("lblSpeciesName2"), "C");
  EXPECT_EQ(form.Text("txtSpeciesConc2"), "4.5");
  EXPECT_EQ(form.Text("lblConcUnits0"), "[mg/L]");
  EXPECT_FALSE(form.Control("txtSpeciesConc3").visible);
  EXPECT_EQ(form.Text("lblSpeciesName3"), "-------------------------");
  form.SetText("txtSpeciesConc1", "-6");
  EXPECT_EQ(t.st.model.Rivers[0].Conc[1], 6.0);
  EXPECT_EQ(form.Text("txtSpeciesConc1"), "6");
  // Unloading refreshes the object tree of the picked element's type.
  form.QueryUnload();
  EXPECT_EQ(t.objectManager.updatedTrees.back(), ElementType::River);

  // A polygonal inhomogeneity holds no concentrations: it reads 0 and stores nothing.
  t.st.model.PolyInhoms.Append();
  // The picked index stays 0, which is also the river's index. The last check shows that the typed
  // 9 does not end up in the river that was edited before.
  t.graphicsWindow.pickType = ElementType::PolyInhom;
  form.Load();
  EXPECT_EQ(form.Text("txtSpeciesConc2"), "0");
  form.SetText("txtSpeciesConc2", "9");
  EXPECT_EQ(t.st.model.Rivers[0].Conc[2], 4.5);
}

}  // namespace
}  // namespace korvane
