// The rules of the flow model, the engine, the transport set-up and transient flow: each model
// gives its messages in order and its result.
#include "checkfixture.h"

namespace korvane::checktests {
namespace {

// Titles of message boxes as the transcripts expect them. A title names the group of rules that
// raised the message, not always its subject: the warning about resistance rivers under a direct
// method is expected under kTransport.
constexpr const char* kTransport = "Transport Model Quality Check";
constexpr const char* kAlgorithm = "Algorithm Quality Check";

// A river in uniform flow that passes every flow test.
void CleanRiver(CheckModelFixture& f) { f.AddRiver({{10, 10}, {50, 10}, {90, 40}}, {12, 11, 10}); }

// A numerical transport set-up that passes every transport test: random walk, two output
// times, one species, a grid, a polygonal source zone.
void ValidTransport(CheckModelFixture& f) {
  // The engine is left as the fixture has it, so a case that must avoid the engine messages sets
  // Ferrow itself after this call.
  ModelStore& m = f.st.model;
  TransportSettings& t = m.Transport.Settings;
  t.TransportMethod = TransportMethod::RandomWalk;
  // The list and its count are separate fields, so a case that replaces the times must set both.
  t.TransportOutputTimes = {10, 20};
  t.TransportOutputTimeCount = 2;
  m.Transport.SpeciesCount = 1;
  t.TransportDiscretisation = TransportDiscretisation::Grid;
  t.TransportTimeStep = 1;
  t.TransportWriteInterval = 1;
  t.Dispersivity = {10, 1, 0, 0};
  // The one source of this set-up. Cases for the analytical method, which cannot take zones, clear
  // it or expect it to be disabled.
  SourceZoneRecord& zone = m.SourceZones[m.SourceZones.Append()];
  zone.Outline = CheckModelFixture::Ring({{20, 20}, {30, 20}, {30, 30}});
  zone.Conc[0] = 1.0;
  m.Run.Transport = true;
}

// One row of the table: set breaks or bends a fresh model, passed is the result the check must
// return, and transcript holds the boxes it must show, in order. As set is a plain function
// pointer, the lambdas in the table cannot capture anything; whatever they need comes through the
// fixture.
struct RuleCase {
  const char* name;
  void (*set)(CheckModelFixture&);
  bool passed;
  std::vector<Box> transcript;
};

// Most rows start from CleanRiver, so that the messages come only from what the row changes
// afterwards. A row with passed true and a non-empty transcript is a warning or repair that does
// not stop the run.
const RuleCase kCases[] = {
    {"AquiferWithoutConductivityOrThickness",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       // Both zeros are reported in one check, conductivity first: the first failure does not end
       // the checking.
       f.st.model.Aquifer.Conductivity = 0;
       f.st.model.Aquifer.Thickness = 0;
     },
     false,
     {{"The aquifer conductivity cannot be zero. Please revise.", kFlow, kWarning},
      {"The aquifer thickness cannot be zero. Please revise.", kFlow, kWarning}}},
    {"PorosityAboveOneOnlyWarns",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       // 1.5 lies above the upper limit of 1, which draws the warning but still lets the model
       // pass.
       f.st.model.Aquifer.Porosity = 1.5;
     },
     true,
     {{"The aquifer porosity cannot less than or equal to zero or greater than 1. Please revise.", kFlow, kWarning}}},
    {"TwoLayersWithoutAnAquitardBelowTheBottomOnly",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       AquiferSettings& a = f.st.model.Aquifer;
       a.LayerCount = 2;
       a.LayerConductivity = {1, 1};
       a.LayerThickness = {10, 10};
       a.LayerPorosity = {0.3, 0.3};
       // The zero belongs to the second of two layers, which has no layer beneath it to be
       // separated from, so it must draw no message.
       a.AquitardVerticalK = {0.1, 0};
       f.st.model.Solution.Engine = Engine::TimML;
       // TimML accepts only direct methods; without this the check would add its message about
       // iterative ones, and the expected transcript is empty.
       f.st.model.Solution.Algorithm = 2;
     },
     true, {}},
    {"TovelTransportRunThatSolves",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       ValidTransport(f);
       // ValidTransport has already set Run.Transport. Solving in the same run is what makes this
       // a refusal; the next case, without it, passes with a switch of engine.
       f.st.model.Run.Solve = true;
     },
     false, {{"Cannot perform SolveGridTransport with Tovel or TimML Numerical engine", kTransport, kWarning}}},
    {"TovelRunThatOnlyTransportsSwitchesToFerrow",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       ValidTransport(f);
     },
     true,
     {{"Cannot perform Transport Calculations with Tovel or TimML Numerical engine. Switching to Ferrow/Brantle.",
       kTransport, kWarning}}},
    {"AnalyticalMethodWithTimeStepZero",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       ValidTransport(f);
       ModelStore& m = f.st.model;
       m.Solution.Engine = Engine::Ferrow;
       m.Transport.Settings.TransportMethod = TransportMethod::Analytical;
       // The zero step passes without any message; RuleRepairs checks that the step becomes 1.
       m.Transport.Settings.TransportTimeStep = 0;
       // The zone is replaced by a point source with mass, so the model still has a source but
       // none that the analytical method would have disabled.
       m.SourceZones.Clear();
       PointSourceRecord& p = m.PointSources[m.PointSources.Append()];
       p.Mass[0] = 5;
     },
     true, {}},
    {"OutputTimesRepeated",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       ValidTransport(f);
       f.st.model.Solution.Engine = Engine::Ferrow;
       // Each time must be greater than the one before: 0 to 10 is in order, but 10 to 10 is not,
       // and one repeat is enough to refuse the model.
       f.st.model.Transport.Settings.TransportOutputTimes = {0, 10, 10};
       f.st.model.Transport.Settings.TransportOutputTimeCount = 3;
     },
     false,
     {{"Transport output times have been specified that are either redundant/repetitive or out of order.\r\n"
       "Specified output times must be ordered. Please Revise.",
       kTransport, kWarning}}},
    {"TimMLWithGaussSeidelAndAResistanceRiver",
     [](CheckModelFixture& f) {
       // The three messages build on each other. The iterative algorithm is first changed to the
       // direct one, the resistance river then conflicts with that new algorithm, and last it
       // conflicts with the engine itself. Moving the algorithm rule behind the others would
       // change this transcript.
       f.AddRiver({{10, 10}, {50, 10}}, {12, 11}, RiverKind::ResistanceSpecified);
       f.st.model.Solution.Engine = Engine::TimML;
     },
     false,
     {{"TimML cannot use iterative solution methods: only the direct methods. Algorithm will be changed to Direct.",
       kAlgorithm, kWarning},
      {"Some elements (Resistance Rivers and Base/Thickness Inhomogeneities) require an iterative solution method and "
       "will likely create an incorrect solution using the direct method you have chosen. Disable these elements or "
       "use another solution method (e.g., Gauss-Seidel)",
       kTransport, kWarning},
      {"Resistance rivers and surface drains cannot be simulated with the TimML numerical engine. They should be "
       "disabled or changed to another river type.",
       kFlow, kWarning}}},
    {"TransientFerrowModelWithoutStorageOrTimes",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       f.st.model.Solution.Engine = Engine::Ferrow;
       f.st.model.Solution.Transient = true;
       // A count of 1 is still treated as no output times specified, so the check asks for
       // additional ones.
       f.st.model.Solution.OutputTimeCount = 1;
       f.st.model.Aquifer.SpecificStorage = 0;
     },
     false,
     {{"Transient flow simulation was chosen, but no output times have been specified. Please add additional output "
       "times.",
       kFlow, kWarning},
      {"Transient flow simulation was chosen, but the aquifer specific storage is set to zero. Please modify the "
       "storage parameter from the aquifer dialog.",
       kFlow, kWarning}}},
    {"NegativeConductivitiesAreDisabled",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       f.AddPolyInhom({{60, 60}, {70, 60}, {70, 70}}, -1.0);
       f.AddHorWell(20, 70, 30, 75);
       // The polygon at -1 and the horizontal well at -2 are counted together, which gives the 2
       // in a single message instead of one box for each element type.
       f.st.model.HorWells[0].Conductivity = -2.0;
     },
     true,
     {{"2 inhomogeneities in your model have a negative conductivity. They will be disabled.", kFlow,
       kWarning + 256}}},
    {"CaptureAllWithoutWells",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       // CleanRiver adds no wells, so the flag has nothing to capture. The question does not fail
       // the model; RuleRepairs finds the flag cleared after the check.
       f.st.model.Tracking.CaptureAll = true;
     },
     true, {{"CaptureAll mode is on, but no wells exist. Turn off CaptureAll mode?", kFlow, 4}}},
    {"ReferencePointInsideASubmodel",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       ModelStore& m = f.st.model;
       // The square runs from -5 to 5 on both axes. The case does not move the reference point, so
       // it depends on the fixture having that point inside this square, around the origin.
       m.FESubModels[m.FESubModels.Append()].Generation.Boundary = CheckModelFixture::Ring({{-5, -5}, {5, -5}, {5, 5}, {-5, 5}});
     },
     false,
     {{"The reference point cannot be located inside of a finite element submodel. Please Repair", "Korvane", kPlain}}},
    {"TovelWithJacobiIsFine",
     [](CheckModelFixture& f) {
       CleanRiver(f);
       // The counterpart of the TimML case: an iterative algorithm is accepted without a message
       // when the engine is left as the fixture has it.
       f.st.model.Solution.Algorithm = 1;
     },
     true, {}},
};

// Carries only the parameter; the model comes from a fixture built inside the test body.
class Rules : public ::testing::TestWithParam<RuleCase> {};

TEST_P(Rules, GiveTheirMessagesInOrder) {
  // A new fixture for each row keeps repairs and recorded boxes of one case out of the next. Check
  // must run before Transcript is read, since it is the check that shows the boxes.
  CheckModelFixture f;
  GetParam().set(f);
  EXPECT_EQ(f.Check(), GetParam().passed);
  EXPECT_EQ(f.Transcript(), GetParam().transcript);
}

// The row's name becomes part of the test name, so it must be unique in the table and use only
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(ModelCheck, Rules, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The table above compares messages and results; these blocks look at what the check leaves behind
// in the model. Each block has its own fixture and ignores the result of Check, because a repair
// can be stored even when the model is refused.
TEST(RuleRepairs, StayInTheModel) {
  {
    CheckModelFixture f;
    CleanRiver(f);
    ValidTransport(f);
    f.Check();
    // The switch announced in the message is written to the model, so later steps see Ferrow as
    // well.
    EXPECT_EQ(f.st.model.Solution.Engine, Engine::Ferrow);
  }
  {
    CheckModelFixture f;
    CleanRiver(f);
    f.AddPolyInhom({{60, 60}, {70, 60}, {70, 70}}, -1.0);
    f.st.model.Tracking.CaptureAll = true;
    f.Check();
    EXPECT_TRUE(f.st.model.PolyInhoms[0].Disabled);
    EXPECT_FALSE(f.st.model.Tracking.CaptureAll);
  }
  {
    CheckModelFixture f;
    f.AddRiver({{10, 10}, {50, 10}}, {12, 11}, RiverKind::ResistanceSpecified);
    f.st.model.Solution.Engine = Engine::TimML;
    f.Check();
    // The same set-up is refused in the table, yet the change to the direct algorithm stays.
    EXPECT_EQ(f.st.model.Solution.Algorithm, 2);
  }
  {
    CheckModelFixture f;
    CleanRiver(f);
    ValidTransport(f);
    f.st.model.Solution.Engine = Engine::Ferrow;
    f.st.model.Transport.Settings.TransportMethod = TransportMethod::Analytical;
    f.st.model.Transport.Settings.TransportTimeStep = 0;
    ModelStore& m = f.st.model;
    // The source zone from ValidTransport is kept beside this point source, so that there is a
    // record for the check to disable.
    m.PointSources[m.PointSources.Append()].Mass[0] = 5;
    f.Check();
    // Besides the zero step becoming 1, choosing the analytical method also settles the dispersion
    // method.
    EXPECT_EQ(m.Transport.Settings.TransportTimeStep, 1.0);
    EXPECT_EQ(m.Transport.Settings.DispersionMethod, 2);
    EXPECT_TRUE(m.SourceZones[0].Disabled);  // the analytical method cannot take source zones
  }
}

}  // namespace
}  // namespace korvane::checktests
