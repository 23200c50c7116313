// Inhomogeneities, recharge and porosity zones and finite-element submodels: every kind
// written and read back into a fresh model, the lines of the blocks, and the forms the reader
// accepts.
#include <gtest/gtest.h>

#include <functional>
#include <locale>

#include "common/modCommonFunctions.h"
#include "geometry/modGeometryPolygon.h"
#include "model/modElementRecords.h"
#include "modelfile/MeshFilesInterface.h"
#include "modelfile/modCreateInput.h"
#include "modelfilefixture.h"

namespace {

using namespace korvane;
using namespace modelfile_test;

// The corners are listed without repeating the first one; the closed ring is made by Ring.
const std::vector<PointRecord> kSquare = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};        // counter-clockwise
// The same square in the other sense. Written from last to first it begins at (10, 0), which is
// why tests expect that corner first.
const std::vector<PointRecord> kClockwise = {{0, 0}, {0, 10}, {10, 10}, {10, 0}};

// The ring as it reads back: a clockwise ring is written from its last vertex to its first.
PolygonRecord CounterClockwise(const State& st, const PolygonRecord& ring) {
  if (!modGeometry::IsPolygonClockwise(ring)) return ring;
  std::vector<PointRecord> corners;
  // The last held node repeats the first, so the walk starts at the one before it. With 5 held
  // nodes k runs from 3 to 0, and Ring closes the result again.
  for (int k = HeldNodes(ring) - 2; k >= 0; --k) corners.push_back({ring.x[static_cast<std::size_t>(k)], ring.y[static_cast<std::size_t>(k)]});
  return Ring(st, corners);
}

// The type must be the one whose records the array holds: CreateElem returns an index into that
// type's own array, which is then used on the array passed in.
template <class Record>
Record& Add(State& st, ElementArray<Record>& array, int typeId, const std::string& name) {
  Record& record = array[modElementRecords::CreateElem(st, typeId)];
  record.Name = name;
  return record;
}

// A porosity of 0.3 is the aquifer's own in these tests and needs no zone in the file. Another
// value is written as a porosity zone ahead of the inhomogeneity.
PolyInhomRecord& AddInhom(State& st, const std::string& name, double k, double porosity) {
  PolyInhomRecord& inhom = Add(st, st.model.PolyInhoms, ElementType::PolyInhom, name);
  inhom.Polygon = Ring(st, kSquare);
  inhom.Conductivity = k;
  inhom.Porosity = porosity;
  return inhom;
}

// The rate is given as a positive number for recharge and leakage alike; IsRecharge tells them
// apart, and in the file it becomes the sign.
AreaSinkRecord& AddUniformZone(State& st, const std::string& name, double rate, bool recharge) {
  AreaSinkRecord& zone = Add(st, st.model.AreaSinks, ElementType::AreaSink, name);
  zone.Polygon = Ring(st, kSquare);
  zone.Rate = rate;
  zone.IsRecharge = recharge;
  zone.IsUniform = true;
  return zone;
}

// A recording stand-in for the mesh module's files.
struct RecordingMeshFiles : MeshFilesInterface {
  // One entry for each call, in order. Widths go through std::to_string, so 0.5 appears as
  // 0.500000.
  std::vector<std::string> calls;
  void ReadmeshFTM(const std::filesystem::path& path, MeshRecord&) override { calls.push_back("ftm " + path.string()); }
  void ReadFTQFile(const std::filesystem::path& path, MeshRecord&, MeshPropertySet&, double w) override {
    calls.push_back("read ftq " + path.string() + " " + std::to_string(w));
  }
  // Makes the write report failure. The call is recorded either way.
  bool failWrite = false;
  bool WriteFTQFile(const std::filesystem::path& path, const MeshRecord&, const MeshPropertySet&, double w) override {
    calls.push_back("write ftq " + path.string() + " " + std::to_string(w));
    return !failWrite;
  }
};

// Layers 10, 11 and 12 thick, with aquitards of 1, 2 and 3. Call it before adding a cylinder that
// is to be aligned with the aquifer.
void ThreeLayers(State& st) {
  AquiferSettings& a = st.model.Aquifer;
  a.LayerCount = 3;
  for (std::size_t k = 0; k < 3; ++k) {
    a.LayerThickness[k] = 10.0 + k;
    a.AquitardThickness[k] = 1.0 + k;
    a.LayerPorosity[k] = 0.25;
    a.AquitardPorosity[k] = 0.1;
  }
}

// Tests below pick entries by position (0, 1, 3, 4, 5 and 8), so a new case belongs at the end.
// Each entry sets up a fresh model, except in the template test, which puts two of them into one.
const StoreCase kBlocks[] = {
    {"polygonal inhomogeneities of the aquifer's porosity and of another", [](State& st) {
       AddInhom(st, "Sand", 50.0, 0.3).Precision = 2;
       // Covers several special paths at once: a porosity that differs from the aquifer's, a
       // clockwise ring that is turned on writing, a calibration range, and the disabled state.
       PolyInhomRecord& clay = AddInhom(st, "Clay lens", 0.5, 0.45);
       clay.Polygon = Ring(st, kClockwise);
       clay.HasCalibRange = true;
       clay.RangeLow = 0.1;
       clay.RangeHigh = 1.0;
       clay.Disabled = true;
     }},
    {"multilayer inhomogeneity of three layers", [](State& st) {
       ThreeLayers(st);
       MLInhomRecord& ml = Add(st, st.model.MLInhoms, ElementType::MLInhom, "ML");
       ml.Polygon = Ring(st, kSquare);
       ml.BaseElevation = -20.0;
       for (std::size_t k = 0; k < 3; ++k) {
         ml.LayerConductivity[k] = 5.0 * (k + 1);
         // The lowest of the three layers has no aquitard beneath it, so its conductivity and
         // thickness are 0; its line in the file reads 15 0 12 0.
         ml.AquitardConductivity[k] = k < 2 ? 0.01 * (k + 1) : 0.0;
         ml.LayerThickness[k] = 10.0 + k;
         ml.AquitardThickness[k] = k < 2 ? 1.0 + k : 0.0;
         // Differs from the aquifer's 0.25, as the aquitard's 0.05 does from 0.1, so a reader that
         // fell back on the aquifer would be noticed.
         ml.LayerPorosity[k] = 0.2;
         ml.AquitardPorosity[k] = 0.05;
       }
       ml.Precision = 1;
     }},
    {"circular inhomogeneity, pilot point and radial-basis inhomogeneities", [](State& st) {
       CircleElementRecord& c = Add(st, st.model.CirInhoms, ElementType::CirInhom, "Circle");
       c.Circle = {5, 5, 2};
       c.Conductivity = 20.0;
       c.HasCalibRange = true;
       c.RangeLow = 10.0;
       c.RangeHigh = 30.0;
       c.Precision = 3;
       CircleElementRecord& p = Add(st, st.model.PilotPoints, ElementType::PilotPoint, "PP");
       p.Point = {7, 8};
       p.Conductivity = 3.0;
       p.Radius = 0.5;
       // The kernel's number also goes into the x coordinate, the coefficient and the precision,
       // so records that get mixed up do not compare equal.
       for (int kernel : {RbfKernel::Linear, RbfKernel::Exponential, RbfKernel::Gaussian, RbfKernel::Monod}) {
         CircleElementRecord& rbf = Add(st, st.model.RBFInhoms, ElementType::RBFInhom, "RBF");
         rbf.Circle = {1.0 * kernel, 2, 3};
         rbf.MaxConductivity = 40.0;
         rbf.Kernel = kernel;
         rbf.Coefficient = 1.5 * kernel;
         rbf.AuxSetting = 50;
         rbf.Precision = kernel;
       }
     }},
    {"cylindrical inhomogeneity of three layers", [](State& st) {
       ThreeLayers(st);
       MLCirInhomRecord& cyl = Add(st, st.model.MLCirInhoms, ElementType::MLCirInhom, "Cyl");
       cyl.Circle = {1, 2, 3};
       // Copies the thicknesses of the aquifer into the cylinder, so ThreeLayers has to run first.
       // Index 0 is the cylinder just added.
       modElementRecords::AlignCylinderWithAquifer(st, 0);
       for (std::size_t k = 0; k < 3; ++k) {
         cyl.LayerConductivity[k] = 7.0 + k;
         cyl.AquitardConductivity[k] = k < 2 ? 0.5 : 0.0;
       }
       // The aquifer's third aquitard is 3 thick, but the lowest layer is written with 0, so the
       // record must hold 0 to come back the same.
       cyl.AquitardThickness[2] = 0.0;
       // The file has lines for three layers. Whatever the record holds beyond them would be lost
       // on the way, so it is cleared before the comparison.
       for (std::size_t k = 3; k < 11; ++k) cyl.LayerThickness[k] = cyl.AquitardThickness[k] = 0.0;
     }},
    {"base inhomogeneity for Ferrow", [](State& st) {
       // The engine decides how a base inhomogeneity is written: as a block of its own here, as
       // comment lines for the engine in the next case.
       st.model.Solution.Engine = Engine::Ferrow;
       BaseInhomRecord& b = Add(st, st.model.BaseInhoms, ElementType::BaseInhom, "Trough");
       b.Polygon = Ring(st, kSquare);
       b.Base = -5.0;
       b.Thickness = 30.0;
       b.HasCalibRange = true;
       b.RangeLow = -8.0;
       b.RangeHigh = -2.0;
       b.Precision = 2;
     }},
    {"base inhomogeneity for Tovel", [](State& st) {
       // This engine has no base inhomogeneity, so the whole element, its disabled state included,
       // is kept in KRVN comment lines and must still be read back.
       st.model.Solution.Engine = Engine::Tovel;
       BaseInhomRecord& b = Add(st, st.model.BaseInhoms, ElementType::BaseInhom, "Trough");
       b.Polygon = Ring(st, kSquare);
       b.Base = -5.0;
       b.Thickness = 30.0;
       b.HasCalibRange = true;
       b.RangeLow = -8.0;
       b.RangeHigh = -2.0;
       b.Disabled = true;
     }},
    {"elliptical and smoothly varying inhomogeneities", [](State& st) {
       EllInhomRecord& e = Add(st, st.model.EllInhoms, ElementType::EllInhom, "Ell");
       e.Ellipse = {3, 4, 0, 6, 2};
       e.Conductivity = 9.0;
       e.RangeLow = e.RangeHigh = 9.0;
       e.Precision = 4;
       SmoothInhomRecord& s = Add(st, st.model.SmoothInhoms, ElementType::SmoothInhom, "Smooth");
       s.Polygon = Ring(st, kSquare);
       s.ControlPoints = {{1, 1}, {9, 9}};
       s.ControlValues = {2.0, 8.0};
       // The count is held apart from the two lists and has to agree with their length.
       s.ControlPointCount = 2;
       s.Precision = 1;
     }},
    {"recharge zones", [](State& st) {
       AddUniformZone(st, "Rain", 0.001, true);
       AreaSinkRecord& leak = AddUniformZone(st, "Leak", 0.002, false);
       leak.HasCalibRange = true;
       leak.RangeLow = 0.001;
       leak.RangeHigh = 0.004;
       AreaSinkRecord& gauges = Add(st, st.model.AreaSinks, ElementType::AreaSink, "Gauges");
       gauges.Polygon = Ring(st, kClockwise);
       gauges.Polygon = Ring(st, kSquare);
       gauges.IsRecharge = true;
       gauges.ControlPoints = {{2, 2}, {8, 8}};
       gauges.ControlValues = {0.001, 0.003};
       gauges.ControlPointCount = 2;
       gauges.Precision = 3;
       CircleElementRecord& c = Add(st, st.model.CirAreaSinks, ElementType::CirAreaSink, "Pond");
       c.Circle = {5, 5, 1};
       c.Rate = 0.01;
       c.IsRecharge = true;
       c.HasCalibRange = true;
       c.RangeLow = 0.005;
       c.RangeHigh = 0.02;
     }},
    {"submodels", [](State& st) {
       FESubModelRecord& a = Add(st, st.model.FESubModels, ElementType::FESubModel, "Mine site");
       a.Generation.BoundaryDefined = true;
       a.Generation.Boundary = Ring(st, kSquare);
       // The seven spacings are all different, so two that changed places in the file would be
       // noticed. They are written in the order they are set here.
       a.Generation.ReferenceSpacing = 10.0;
       a.Generation.DomainSpacing = 1.0;
       a.Generation.InhomSpacing = 0.5;
       a.Generation.LakeSpacing = 0.25;
       a.Generation.RiverSpacing = 0.75;
       a.Generation.ThinInhomSpacing = 0.3;
       a.Generation.WellSpacing = 0.1;
       // Neither a boundary nor spacings: a submodel like this is written as its heading line
       // alone.
       Add(st, st.model.FESubModels, ElementType::FESubModel, "Quarry").Disabled = true;
     }},
};

TEST(AreaBlocks, EveryKindSurvivesWritingAndReading) {
  // Names come back with one more blank at the end, so the records are given that blank before
  // they are compared. Submodel names come back as they were and are compared without it.
  const auto named = [](auto& record) { record.Name += " "; };
  // Ring needs a state, and the callback receives just the two stores, so the turned rings are
  // built with this separate model.
  Model scratch;
  ForEachRoundTrip(kBlocks, [&](const ModelStore& a, const ModelStore& b) {
    ExpectSameRecords(a.PolyInhoms, b.PolyInhoms, [&](PolyInhomRecord& r) {
      named(r);
      // The clay lens is clockwise and reads back turned, while the sand's ring passes through
      // unchanged.
      r.Polygon = CounterClockwise(scratch.st(), r.Polygon);
    });
    ExpectSameRecords(a.MLInhoms, b.MLInhoms, named);
    ExpectSameRecords(a.CirInhoms, b.CirInhoms, named);
    ExpectSameRecords(a.PilotPoints, b.PilotPoints, named);
    ExpectSameRecords(a.RBFInhoms, b.RBFInhoms, named);
    ExpectSameRecords(a.MLCirInhoms, b.MLCirInhoms, named);
    ExpectSameRecords(a.BaseInhoms, b.BaseInhoms, named);
    ExpectSameRecords(a.EllInhoms, b.EllInhoms, named);
    ExpectSameRecords(a.SmoothInhoms, b.SmoothInhoms, named);
    ExpectSameRecords(a.AreaSinks, b.AreaSinks, named);
    ExpectSameRecords(a.CirAreaSinks, b.CirAreaSinks, named);
    ExpectSameRecords(a.FESubModels, b.FESubModels);
  });
}

TEST(AreaBlocks, AClockwiseRingIsWrittenAndReadCounterClockwise) {
  Model model;
  AddInhom(model.st(), "I", 5.0, 0.3).Polygon = Ring(model.st(), kClockwise);
  const auto read = RoundTrip(model.st());
  // Not just the sense changes but also the starting corner: the ring now begins at (10, 0), the
  // last corner of the clockwise list.
  EXPECT_EQ(read->st().model.PolyInhoms[0].Polygon, Ring(model.st(), {{10, 0}, {10, 10}, {0, 10}, {0, 0}}));
  EXPECT_FALSE(modGeometry::IsPolygonClockwise(read->st().model.PolyInhoms[0].Polygon));
}

// Cuts the element part out of the written text. The StartElements line is included and the
// particle heading that ends it is not, which is why each expected list begins with StartElements.
Lines Elements(State& st) { return Section(WriteText(st), "StartElements", "* KRVN comment: -------PARTICLE"); }

TEST(AreaBlocks, LinesOfTheBlocks) {
  struct Case {
    const char* name;
    std::function<void(State&)> set;
    Lines lines;
  };
  // Numbers are expected without a zero before the point, as in .5, except in the porosity tag,
  // which has 0.25. The lines are compared exactly, with the blanks at their start and end.
  const Case cases[] = {
      {"recharge of .001 is a negative strength", [](State& st) { AddUniformZone(st, "Rain", 0.001, true).Precision = 3; },
       {"StartElements", "AreaSink Rain", " 0 0", " 10 0", " 10 10", " 0 10", "&", " 0 0 -.001", "&"}},
      {"porosity zone, its tag and the inhomogeneity, both counter-clockwise", [](State& st) {
         // The porosity of 0.25 is not the aquifer's, so one record gives two blocks: the zone for
         // the engine, then the tag and the inhomogeneity. The range tag stands directly before
         // the element it belongs to.
         PolyInhomRecord& clay = AddInhom(st, "Clay", 0.5, 0.25);
         clay.Polygon = Ring(st, kClockwise);
         clay.HasCalibRange = true;
         clay.RangeLow = 0.1;
         clay.RangeHigh = 1.0;
       },
       {"StartElements", "PorosityZone Clay", " .25 ", " 10 0", " 10 10", " 0 10", " 0 0", "&", "* KRVN porosty: 0.25",
        "* KRVN hasrnge: .1 1", "Inhomogeneity Clay", " .5", " 10 0", " 10 10", " 0 10", " 0 0", "&"}},
      {"level lines of three layers", kBlocks[1].set,
       {"StartElements", "ML_Inhomogeneity ML", " 0 0", " 10 0", " 10 10", " 0 10", "&", " -20",
        " 5 .01 10 1 .2 .05", " 10 .02 11 2 .2 .05", " 15 0 12 0 .2 .05", "& 1"}},
      {"cylinder of three layers", kBlocks[3].set,
       {"StartElements", "ML_CircularInhomogeneity Cyl", " 1 2 3", " 7 .5 10 1", " 8 .5 11 2", " 9 0 12 0", "&"}},
      {"radial-basis kernels by their words", [](State& st) {
         // Kernels 0 and 3 are written as the words linear and monod. The engine line has no place
         // for the coefficient, so it goes into the tag before it: 0 + 0.5 gives .5 and 3 + 0.5
         // gives 3.5.
         for (int kernel : {0, 3}) {
           CircleElementRecord& rbf = Add(st, st.model.RBFInhoms, ElementType::RBFInhom, "R");
           rbf.Circle = {1, 2, 3};
           rbf.MaxConductivity = 4.0;
           rbf.Kernel = kernel;
           rbf.Coefficient = kernel + 0.5;
           rbf.AuxSetting = 50;
         }
       },
       {"StartElements", "* KRVN rbfcoef: .5 50", "CirDevInhom R", " 1 2 4 3 0 0 linear", "&",
        "* KRVN rbfcoef: 3.5 50", "CirDevInhom R", " 1 2 4 3 0 0 monod", "&"}},
      {"base inhomogeneity kept from an engine that has none", kBlocks[5].set,
       {"StartElements", "* KRVN hasrnge: -8 -2", "* KRVN baseinh: BaseInhom Disable Trough", "* KRVN baseinh:  -5 30",
        "* KRVN baseinh:  0 0", "* KRVN baseinh:  10 0", "* KRVN baseinh:  10 10", "* KRVN baseinh:  0 10",
        "* KRVN baseinh: &"}},
      {"elements without a size leave no range behind", [](State& st) {
         // These four keep a size of zero and are not written. Their range tags must be left out
         // too, because a reader gives a tag to a later element, which would then get a range that
         // is not its own.
         CircleElementRecord& c = Add(st, st.model.CirInhoms, ElementType::CirInhom, "none");
         c.HasCalibRange = true;
         Add(st, st.model.PilotPoints, ElementType::PilotPoint, "none").HasCalibRange = true;
         Add(st, st.model.EllInhoms, ElementType::EllInhom, "none").HasCalibRange = true;
         Add(st, st.model.CirAreaSinks, ElementType::CirAreaSink, "none").HasCalibRange = true;
       },
       {"StartElements"}},
      {"submodel with and without a boundary", kBlocks[8].set,
       {"StartElements", "FESubModel Mine site", "* KRVN femodel: 0 0", "* KRVN femodel: 10 0", "* KRVN femodel: 10 10",
        "* KRVN femodel: 0 10", "* KRVN femodel: &", "* KRVN femodel: 10", "* KRVN femodel: 1", "* KRVN femodel: .5",
        "* KRVN femodel: .25", "* KRVN femodel: .75", "* KRVN femodel: .3", "* KRVN femodel: .1", "* KRVN femodel: &",
        "FESubModel Disable Quarry"}},
  };
  for (const Case& c : cases) {
    // A new model for each case keeps elements and the engine choice from carrying over.
    Model model;
    c.set(model.st());
    EXPECT_EQ(Elements(model.st()), c.lines) << c.name;
  }
}

TEST(AreaBlocks, PorosityZoneAndInhomogeneityReadBackAsOneElement) {
  Model model;
  // The first porosity needs a zone, a tag and an inhomogeneity, the second an inhomogeneity
  // alone. That makes three blocks in the file for two elements.
  AddInhom(model.st(), "Clay", 0.5, 0.25);
  AddInhom(model.st(), "Sand", 5.0, 0.3);
  const auto read = RoundTrip(model.st());
  const ModelStore& m = read->st().model;
  ASSERT_EQ(m.PolyInhoms.Count(), 2);
  EXPECT_EQ(m.PolyInhoms[0].Porosity, 0.25);
  EXPECT_EQ(m.PolyInhoms[1].Porosity, 0.3);  // no tag: the aquifer's
  // The zone must not turn up as an element of its own, and the counter must say 2, not 3.
  EXPECT_EQ(m.PoroZones.Count(), 0);
  EXPECT_EQ(m.ElementCounter, 2);
}

// Numbers of the file never follow the regional format: a program whose locale writes decimal
// commas still writes and reads points.
TEST(AreaBlocks, PorosityIsWrittenAndReadWithAPointWhateverTheLocale) {
  struct Comma : std::numpunct<char> {
    char do_decimal_point() const override { return ','; }
  };
  // The locale takes ownership of the new facet and deletes it, so there is no delete here.
  // Streams take the global locale when they are constructed, so the change has to come before the
  // writing and reading.
  const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Comma));
  Model model;
  AddInhom(model.st(), "Clay", 0.5, 0.25);
  const std::string text = WriteText(model.st());
  const auto read = RoundTrip(model.st());
  // Put back before the checks, so neither they nor later tests run with decimal commas.
  std::locale::global(previous);
  // The engine's line has no leading zero and a blank after the number, while the tag has the
  // leading zero; both must show a point.
  EXPECT_NE(text.find("\n .25 \n"), std::string::npos);
  EXPECT_NE(text.find("\n* KRVN porosty: 0.25\n"), std::string::npos);
  EXPECT_EQ(read->st().model.PolyInhoms[0].Porosity, 0.25);
}

TEST(AreaBlocks, ReadingAreaBlocks) {
  // Each case gives a title, the text to read, a check of the resulting model and the lines the
  // reader is expected to report, with an empty text where it accepts everything.
  const ReadCase cases[] = {
      {"a leakage zone of rate 0 counts as recharge", "AreaSink\n 0 0\n 1 0\n 0 1\n&\n 0 0 0\n&\n",
       [](const ModelStore& m) {
         // An element without a name gets one from its kind and number. With rate 0 the sign
         // cannot tell the kind, and recharge is chosen.
         EXPECT_EQ(m.AreaSinks[0].Name, "Recharge Zone #1");
         EXPECT_TRUE(m.AreaSinks[0].IsRecharge);
         EXPECT_TRUE(m.AreaSinks[0].IsUniform);
         EXPECT_EQ(HeldNodes(m.AreaSinks[0].Polygon), 4);
       }, ""},
      {"a uniform rate with its range", "areasink z\n 0 0\n 1 0\n 0 1\n&\n 0 0 .5 -4 2\n&\n",
       [](const ModelStore& m) {
         // The file's sign is the reverse of recharge, so a positive .5 is leakage. The bounds -4
         // and 2 lose their sign and are put in order, which gives 2 to 4.
         EXPECT_FALSE(m.AreaSinks[0].IsRecharge);
         EXPECT_EQ(m.AreaSinks[0].Rate, 0.5);
         EXPECT_EQ(m.AreaSinks[0].RangeLow, 2.0);
         EXPECT_EQ(m.AreaSinks[0].RangeHigh, 4.0);
       }, ""},
      {"a circular zone of rate 0 is leakage", "CirLeakageZone\n 1 2 0 3\n&\n",
       [](const ModelStore& m) {
         // The opposite of the polygonal zone: here a rate of 0 counts as leakage, and the default
         // name follows from that.
         EXPECT_FALSE(m.CirAreaSinks[0].IsRecharge);
         EXPECT_EQ(m.CirAreaSinks[0].Name, "Cir. Leakage Zone #1");
       }, ""},
      {"an inhomogeneity vertex of three words ends the block and keeps the range",
       "* KRVN hasrnge: 1 2\nInhom\n 5\n 0 0\n 1 0 7\nCirInhom c\n 1 1 3 1\n&\n",
       [](const ModelStore& m) {
         EXPECT_EQ(HeldNodes(m.PolyInhoms[0].Polygon), 1);
         EXPECT_FALSE(m.PolyInhoms[0].HasCalibRange);
         EXPECT_TRUE(m.CirInhoms[0].HasCalibRange);
         EXPECT_EQ(m.CirInhoms[0].RangeHigh, 2.0);
       }, " line 5: 1 0 7 \n"},
      {"a level line of four words takes the aquifer's porosities", "ML_Inhom\n 0 0\n 1 0\n 0 1\n&\n -3\n 1 2 3 4\n&\n",
       [](const ModelStore& m) {
         // The third of the four words is the layer's thickness. The two porosities that a full
         // line would add are taken from the aquifer.
         EXPECT_EQ(m.MLInhoms[0].Name, "ML_Inhom #1");
         EXPECT_EQ(m.MLInhoms[0].LayerThickness[0], 3.0);
         EXPECT_EQ(m.MLInhoms[0].LayerPorosity[0], m.Aquifer.LayerPorosity[0]);
       }, ""},
      {"an unknown kernel word is gaussian", "RBFInhom\n 1 2 3 4 0 0 cubic\n&\n",
       [](const ModelStore& m) { EXPECT_EQ(m.RBFInhoms[0].Kernel, RbfKernel::Gaussian); }, ""},
      {"a porosity tag goes to the next polygonal inhomogeneity only",
       "* KRVN porosty: 0.2\nCirInhom\n 1 1 3 1\n&\nInhomogeneity\n 5\n 0 0\n 1 0\n 0 1\n&\n",
       [](const ModelStore& m) { EXPECT_EQ(m.PolyInhoms[0].Porosity, m.Aquifer.Porosity); }, ""},
      {"a porosity zone line of two words is reported", "PorosityZone p\n .2 .3\n 0 0\n&\n",
       [](const ModelStore& m) { EXPECT_EQ(m.PolyInhoms.Count(), 0); }, " line 2: .2 .3 \n"},
      {"elliptical inhomogeneity with its range tag", "* KRVN hasrnge: 1 9\nElliptical\n 1 2 3 4 2 45\n& 2\n",
       [](const ModelStore& m) {
         // The tag before the block supplies the range and the number after the closing & the
         // precision. The file has the angle in degrees and the record holds radians: 45 becomes
         // pi / 4.
         EXPECT_TRUE(m.EllInhoms[0].HasCalibRange);
         EXPECT_EQ(m.EllInhoms[0].RangeLow, 1.0);
         EXPECT_EQ(m.EllInhoms[0].Precision, 2);
         EXPECT_NEAR(m.EllInhoms[0].Ellipse.angle, kPi / 4, 1e-15);
       }, ""},
  };
  ForEachRead(cases);
}

TEST(AreaBlocks, ControlPointZoneWithARangeLineIsRefusedWithAMessage) {
  Model model;
  // Two control points of three words each, then a line of five words that carries a range. The
  // range is refused with a message, but the points read before it remain.
  ReadText(model.st(), "AreaSink\n 0 0\n 1 0\n 0 1\n&\n 0 0 1\n 1 1 2\n 0 0 1 0 2\n&\n");
  const AreaSinkRecord& zone = model.st().model.AreaSinks[0];
  EXPECT_EQ(zone.ControlPointCount, 2);
  EXPECT_FALSE(zone.HasCalibRange);
  EXPECT_EQ(model.doubles().dialogs.Messages(),
            (std::vector<std::string>{"The input file has spatially variable recharge zone leakage with ranges. "
                                      "Korvane does not currently recognize this."}));
}

TEST(AreaBlocks, SubmodelFilesAreNamedAfterTheSubmodelInTheModelFolder) {
  Model model;
  RecordingMeshFiles files;
  model.st().windows.meshFiles = &files;
  const std::string folder = model.folder().string();
  // Runs of blanks in the name shrink to one, and that shortened name is what the file names are
  // made from.
  ReadText(model.st(), "FESubModel Mine   site\n");
  WriteText(model.st());
  EXPECT_EQ(model.st().model.FESubModels[0].Name, "Mine site");
  // Reading asks for the mesh first and for its properties second. Writing asks for the property
  // file alone; the mesh file is not written here.
  EXPECT_EQ(files.calls, (std::vector<std::string>{"ftm " + folder + "/Mine site.ftm",
                                                   "read ftq " + folder + "/Mine site.ftq 0.500000",
                                                   "write ftq " + folder + "/Mine site.ftq 0.500000"}));
  EXPECT_TRUE(model.doubles().dialogs.Messages().empty());
}

// The property file of a submodel is part of the save: a save without a mesh module to write
// it, or whose write fails, fails with a message naming the file, and leaves the model file
// of the last good save. That message is the only one: no routine's error follows it.
TEST(AreaBlocks, ASubmodelPropertyFileThatCannotBeWrittenFailsTheSave) {
  // Both ways to fail are run, since they share all of the message but the middle part about the
  // missing mesh module.
  for (const bool withModule : {false, true}) {
    SCOPED_TRACE(withModule ? "write fails" : "no mesh module");
    Model model;
    RecordingMeshFiles files;
    files.failWrite = true;
    model.st().windows.meshFiles = withModule ? &files : nullptr;
    ReadText(model.st(), "FESubModel site\n");
    model.st().workspace.ActiveModel()->Name = "Pit";
    const std::filesystem::path flow = model.folder() / "tovel.dat";
    // Known contents from an earlier save: if the failed save had touched the model file, the
    // comparison below would show it.
    testing_support::writeFile(flow, "earlier\n");
    EXPECT_FALSE(modCreateInput::WriteToInputFile(model.st(), false, false));
    EXPECT_EQ(testing_support::readFile(flow), "earlier\n");
    const std::vector<std::string> messages = model.doubles().dialogs.Messages();
    // Exactly one message, so a general error from a calling routine on top of this one fails the
    // test.
    ASSERT_EQ(messages.size(), 1u) << messages.back();
    EXPECT_EQ(messages[0], "The property file " + (model.folder() / "site.ftq").string() + " of the submodel site " +
                               "could not be written" +
                               (withModule ? "" : ": this build has no mesh module to write it") +
                               ", so the model was not saved.");
  }
}

// A submodel whose mesh file is missing or was replaced holds a mesh and properties of
// different element counts: its property file is left for the mesh it belongs to, the
// submodel is named in a message, and the rest of the model is saved, save after save.
TEST(AreaBlocks, ASubmodelWhoseMeshAndPropertiesDisagreeDoesNotStopTheSave) {
  Model model;
  RecordingMeshFiles files;
  model.st().windows.meshFiles = &files;
  ReadText(model.st(), "FESubModel site\n");
  model.st().workspace.ActiveModel()->Name = "Pit";
  FESubModelRecord& submodel = model.st().model.FESubModels[0];
  // The recording module reads nothing into the records, so the two counts are set by hand to
  // disagree.
  submodel.Mesh.NumElements = 0;          // the mesh file is missing
  submodel.Properties.NumElements = 120;  // the property file's count
  const std::filesystem::path flow = model.folder() / "tovel.dat";
  for (int save = 0; save < 2; ++save) {
    SCOPED_TRACE(save);
    // The file is put back before each pass, so the second save has to write the submodel itself
    // and cannot pass on the result of the first.
    testing_support::writeFile(flow, "earlier\n");
    files.calls.clear();
    model.doubles().dialogs.shown.clear();
    EXPECT_TRUE(modCreateInput::WriteToInputFile(model.st(), false, false));
    EXPECT_NE(testing_support::readFile(flow).find("FESubModel site"), std::string::npos);
    // Neither save may touch the property file, although a mesh module is present and would accept
    // the write.
    EXPECT_TRUE(files.calls.empty());
    const std::vector<std::string> messages = model.doubles().dialogs.Messages();
    // The messages are cleared before each pass, so this means one for each save: the second save
    // warns again.
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0], "The mesh of the submodel site holds 0 elements, its properties 120: the property file " +
                               (model.folder() / "site.ftq").string() +
                               " is left as it was. Restore the submodel's mesh file to edit its properties.");
  }
}

// A submodel name from the file names files: one that could reach outside the model folder is
// refused, and neither its files are read nor its property file written.
TEST(AreaBlocks, SubmodelNamesThatLeaveTheModelFolderAreRefused) {
  // Covers a step to the parent folder, both kinds of slash, and a bare "..". The third name holds
  // a single backslash.
  for (const std::string name : {"../outside", "sub/model", "a\\b", ".."}) {
    SCOPED_TRACE(name);
    Model model;
    RecordingMeshFiles files;
    model.st().windows.meshFiles = &files;
    ReadText(model.st(), "FESubModel " + name + "\n");
    WriteText(model.st());
    EXPECT_TRUE(files.calls.empty());
    // The submodel itself is still read and stays in the model; it is its files that are left
    // alone.
    ASSERT_EQ(model.st().model.FESubModels.Count(), 1);
    const std::string reading = "The submodel name \"" + name +
                                "\" cannot name a file of the model folder; its mesh and property files are not read.";
    const std::string writing = "The submodel name \"" + name +
                                "\" cannot name a file of the model folder; its property file is not written.";
    // One message from reading and one from writing, each naming what was not done.
    EXPECT_EQ(model.doubles().dialogs.Messages(), (std::vector<std::string>{reading, writing}));
  }
}

}  // namespace

namespace {

// In the calibration template every calibrated value of an element with a range is its
// parameter name, in the value's place; a disabled element, which the engine passes over, keeps
// its number.
TEST(AreaBlocks, TemplateWritesParameterNamesInPlaceOfCalibratedValues) {
  Model model;
  State& st = model.st();
  // Gives two polygonal inhomogeneities, Sand at index 0 without a range and the disabled lens at
  // index 1.
  kBlocks[0].set(st);  // the second inhomogeneity has a range, and is disabled
  AreaSinkRecord& zone = AddUniformZone(st, "Rain", 0.001, true);
  zone.HasCalibRange = true;
  // Also switches the engine to Ferrow, for which the base inhomogeneity is written as a block of
  // its own and so has a value to replace.
  kBlocks[4].set(st);
  const Lines lines = SplitLines(WriteTemplateText(st));
  // A parameter name ends in the index of its element. The recharge zone's name takes the place of
  // the whole rate, minus sign included, and the base's name stands before the thickness of 30,
  // which stays a number.
  for (const char* expected : {" 0 0 P6_0", " P10_0 30"}) {
    EXPECT_NE(std::find(lines.begin(), lines.end(), expected), lines.end()) << expected;
  }
  EXPECT_NE(std::find(lines.begin(), lines.end(), " 50"), lines.end());  // no range: its value
  EXPECT_NE(std::find(lines.begin(), lines.end(), " .5"), lines.end());  // disabled: its value
  // P2_1 would be the name for the lens at index 1; it must not appear, because the lens is
  // disabled.
  EXPECT_EQ(std::find(lines.begin(), lines.end(), " P2_1"), lines.end());
}

}  // namespace

// Offers the same cases to tests outside this file. The array has static storage, so the span
// stays valid for as long as the program runs.
std::span<const modelfile_test::StoreCase> modelfile_test::AreaBlockCases() { return kBlocks; }
