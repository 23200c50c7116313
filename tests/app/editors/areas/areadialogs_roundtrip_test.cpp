// Elements that only the other engines take (the circular lake, base/thickness inhomogeneity,
// circular zone, variable conductivity and saltwater of the Ferrow engine, the layered kinds of
// TimML) and those that no engine keyword takes (pilot points, radial basis): each is made by
// its dialog with typed values, written into the model file and read back into a fresh model,
// which must hold the same records and settings.
#include <gtest/gtest.h>

#include <type_traits>

#include "../../modelfile/modelfilefixture.h"
#include "editors/areas/lakeforms.h"
#include "editors/areas/mlinhomforms.h"
#include "editors/areas/pointforms.h"
#include "editors/areas/polygonforms.h"
#include "editors/areas/saltwater.h"
#include "editors/areas/zoneforms.h"
#include "layeredaquifer.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsNodes.h"

namespace korvane {
namespace {

using namespace modelfile_test;

// A new element of the type as the map starts it, then its dialog opened on it.
template <class Form>
void Open(State& st, Form& form, int typeId) {
  modEditElements::CreateElement(st, typeId);
  st.model.EditingExistingElement = false;
  form.SetIndex(modEditElements::ElementCount(st, typeId) - 1);
  form.Load();
}

// A ring digitised through the corners, closed on its first node.
void Ring(State& st, int typeId, const std::vector<std::pair<double, double>>& corners) {
  modEditElements::CreateElement(st, typeId);
  for (std::size_t k = 0; k < corners.size(); ++k)
    modEditElements::AddCreationNode(st, typeId, static_cast<int>(k), corners[k].first, corners[k].second);
  modEditElements::AddCreationNode(st, typeId, static_cast<int>(corners.size()), corners[0].first,
                                   corners[0].second);
  st.model.EditingExistingElement = false;
}

template <class Form>
void OpenRing(State& st, Form& form, int typeId) {
  Ring(st, typeId, {{10, 10}, {60, 12.5}, {55, 70}, {15, 65}});
  form.SetIndex(modEditElements::ElementCount(st, typeId) - 1);
  form.Load();
}

using areas_test::ThreeLayers;

const StoreCase kDialogElements[] = {
    {"circular lakes for Ferrow, head-specified and leaky", [](State& st) {
       st.model.Solution.Engine = Engine::Ferrow;
       frmElemCirLake form(st);
       Open(st, form, ElementType::CirLake);
       form.Edit("txtInfo0", "30.5");
       form.Edit("txtInfo1", "40");
       form.Edit("txtInfo2", "7.25");
       form.Edit("txtElev", "112.5");
       form.Close();
       Open(st, form, ElementType::CirLake);
       form.Edit("txtInfo0", "70");
       form.Edit("txtInfo1", "20");
       form.Edit("txtInfo2", "4");
       form.Check("optType1", true);
       form.Edit("txtElev", "-3");
       form.Edit("txtCond", "0.05");
       form.Edit("txtThick", "1.5");
       form.Edit("txtDepth", "2.5");
       form.Check("chkDisable", true);
       form.Close();
     }},
    {"base/thickness inhomogeneity for Ferrow", [](State& st) {
       st.model.Solution.Engine = Engine::Ferrow;
       BaseInhomForm form(st);
       OpenRing(st, form, ElementType::BaseInhom);
       form.Edit("txtBase", "-12.5");
       form.Edit("txtThick", "35");
       form.Close();
     }},
    {"base/thickness inhomogeneity kept for Tovel", [](State& st) {
       st.model.Solution.Engine = Engine::Tovel;
       BaseInhomForm form(st);
       OpenRing(st, form, ElementType::BaseInhom);
       form.Edit("txtBase", "4");
       form.Edit("txtThick", "20.125");
       form.Check("chkLabel", true);
       form.Close();
     }},
    {"pilot point and radial-basis inhomogeneities for Tovel", [](State& st) {
       st.model.Solution.Engine = Engine::Tovel;
       frmElemPilotPoint pilot(st);
       Open(st, pilot, ElementType::PilotPoint);
       pilot.Edit("txtInfo0", "25");
       pilot.Edit("txtInfo1", "35.5");
       pilot.Edit("txtInfo2", "3");
       pilot.Edit("txtCond", "0.00421");
       pilot.Close();
       frmElemDevInhom rbf(st);
       for (const char* kernel : {"optRBFType0", "optRBFType2"}) {
         Open(st, rbf, ElementType::RBFInhom);
         rbf.Edit("txtInfo0", "50");
         rbf.Edit("txtInfo1", "45");
         rbf.Edit("txtInfo2", "12");
         rbf.Edit("txtCond", "40");
         rbf.Edit("txtCoeff", "2.5");
         rbf.Check(kernel, true);
         rbf.Close();
       }
     }},
    {"pilot point for Ferrow", [](State& st) {
       st.model.Solution.Engine = Engine::Ferrow;
       frmElemPilotPoint pilot(st);
       Open(st, pilot, ElementType::PilotPoint);
       pilot.Edit("txtInfo0", "80");
       pilot.Edit("txtInfo1", "5");
       pilot.Edit("txtCond", "0.03");
       pilot.Close();
     }},
    {"circular recharge and leakage zones for Ferrow", [](State& st) {
       st.model.Solution.Engine = Engine::Ferrow;
       frmElemCirASink form(st);
       for (const char* kind : {"optRecharge1", "optRecharge0"}) {
         Open(st, form, ElementType::CirAreaSink);
         form.Edit("txtInfo0", "45");
         form.Edit("txtInfo1", "55");
         form.Edit("txtInfo2", "9.5");
         form.Check(kind, true);
         form.Edit("txtAreaSinkLeak", "0.0015");
         form.Close();
       }
     }},
    {"variable conductivity inhomogeneity with control points for Ferrow", [](State& st) {
       st.model.Solution.Engine = Engine::Ferrow;
       frmElemSmoothInhom form(st);
       OpenRing(st, form, ElementType::SmoothInhom);
       form.NewPoint(20.0, 20.0);
       form.NewPoint(40.0, 50.0);
       form.Select("cmbPointIDs", 1);
       form.Edit("txtCondInfo2", "7.5");
       form.Close();
     }},
    {"saltwater values of a coastal aquifer for Ferrow", [](State& st) {
       st.model.Solution.Engine = Engine::Ferrow;
       st.model.Aquifer.Coastal = true;
       frmAssignSaltwaterProps form(st);
       form.Load();
       form.Edit("txtCoastal0", "2.5");
       form.Edit("txtCoastal1", "1.025");
     }},
    {"layered inhomogeneity and cylinder for TimML", [](State& st) {
       st.model.Solution.Engine = Engine::TimML;
       ThreeLayers(st);
       frmElemMLInhom polygon(st);
       OpenRing(st, polygon, ElementType::MLInhom);
       polygon.Edit("txtBaseElev", "45.5");
       polygon.Edit("txtCond", "33");
       polygon.Edit("txtPoro", "0.35");
       polygon.Click("cmdNextAquifer");
       polygon.Edit("txtThick", "18.25");
       polygon.Edit("txtKv", "0.02");
       polygon.Edit("txtAqThick", "3");
       polygon.Edit("txtAqPoro", "0.5");
       polygon.Close();
       frmElemMLCirInhom cylinder(st);
       Open(st, cylinder, ElementType::MLCirInhom);
       cylinder.Edit("txtInfo0", "70");
       cylinder.Edit("txtInfo1", "80");
       cylinder.Edit("txtInfo2", "6");
       cylinder.Click("cmdNextAquifer");
       cylinder.Edit("txtCond", "4.5");
       cylinder.Edit("txtKv", "0.3");
       cylinder.Close();
     }},
};

// What the model file does not carry: the label flags, a calibration range's bounds while the
// element has no range, and the bed values of a head-specified circular lake, which read back
// as depth 1 and bed thickness 1. The control points' spare entries are no values.
template <class Record>
void NotCarried(Record& r) {
  r.Name += " ";
  r.Label = false;
  if constexpr (requires { r.HasCalibRange; r.RangeLow; }) {
    if (!r.HasCalibRange) r.RangeLow = r.RangeHigh = 0.0;
  }
  if constexpr (std::is_same_v<Record, CirLakeRecord>) {
    if (r.Kind == LakeKind::HeadSpecified) {
      r.BedConductivity = 0.0;
      r.BedThickness = r.Depth = 1.0;
    }
  }
  if constexpr (std::is_same_v<Record, SmoothInhomRecord>) {
    r.ControlPoints.resize(static_cast<std::size_t>(r.ControlPointCount));
    r.ControlValues.resize(static_cast<std::size_t>(r.ControlPointCount));
  }
}

TEST(AreaDialogRecords, WrittenAndReadBackEqual) {
  const auto adjust = [](auto& record) { NotCarried(record); };
  ForEachRoundTrip(kDialogElements, [&](const ModelStore& a, const ModelStore& b) {
    ExpectSameRecords(a.CirLakes, b.CirLakes, adjust);
    ExpectSameRecords(a.BaseInhoms, b.BaseInhoms, adjust);
    ExpectSameRecords(a.PilotPoints, b.PilotPoints, adjust);
    ExpectSameRecords(a.RBFInhoms, b.RBFInhoms, adjust);
    ExpectSameRecords(a.CirAreaSinks, b.CirAreaSinks, adjust);
    ExpectSameRecords(a.SmoothInhoms, b.SmoothInhoms, adjust);
    ExpectSameRecords(a.MLInhoms, b.MLInhoms, adjust);
    ExpectSameRecords(a.MLCirInhoms, b.MLCirInhoms, adjust);
    EXPECT_EQ(b.Aquifer.Coastal, a.Aquifer.Coastal);
    EXPECT_EQ(b.Aquifer.SeaLevel, a.Aquifer.SeaLevel);
    EXPECT_EQ(b.Aquifer.SeawaterGravity, a.Aquifer.SeawaterGravity);
  });
}

// The radial-basis coefficient typed into the dialog, and the element's integer parameter,
// which the engine line does not hold, survive a save.
TEST(AreaDialogRecords, RadialBasisCoefficientSurvivesASave) {
  Model model;
  State& st = model.st();
  frmElemDevInhom rbf(st);
  Open(st, rbf, ElementType::RBFInhom);
  rbf.Edit("txtInfo0", "50");
  rbf.Edit("txtInfo1", "45");
  rbf.Edit("txtInfo2", "12");
  rbf.Edit("txtCoeff", "-2.5");
  rbf.Close();
  const Lines lines = Section(WriteText(st), "StartElements", "* KRVN comment: -------PARTICLE");
  EXPECT_EQ(lines, (Lines{"StartElements", "* KRVN rbfcoef: 2.5 50", "CirDevInhom Dev. Inhom. #1",
                          " 50 45 10 12 0 0 exponential", "&"}));
  const auto read = RoundTrip(st);
  ASSERT_EQ(read->st().model.RBFInhoms.Count(), 1);
  EXPECT_EQ(read->st().model.RBFInhoms[0].Coefficient, 2.5);
  EXPECT_EQ(read->st().model.RBFInhoms[0].AuxSetting, 50);
  // A tag not right before a radial-basis block gives nothing to a later one.
  Model other;
  ReadText(other.st(), "* KRVN rbfcoef: 7 9\nWell\n 1 2 3 .2\n&\nCirDevInhom r\n 1 2 3 4 0 0 linear\n&\n");
  ASSERT_EQ(other.st().model.RBFInhoms.Count(), 1);
  EXPECT_EQ(other.st().model.RBFInhoms[0].Coefficient, 0.0);
}

}  // namespace
}  // namespace korvane
