// The engine choice: each option and element type that the new engine cannot use is switched
// off with its own message, in a fixed order, and the solution options dialog follows.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "model/frmEngine_SolveInterface.h"
#include "model/modEditElementsFlags.h"
#include "model/modElementRecords.h"
#include "model/modExecuteEngine.h"
#include "recordingwindows.h"
#include "teststate.h"

namespace {

using namespace korvane;

// Stands in for the solution options dialog and records what the engine switch asks of it, so that
// the tests can count resets and read the control changes in order.
class CountingSolveDialog : public frmEngine_SolveInterface {
 public:
  int resets = 0;
  std::vector<std::string> enabled;  // "optAlgorithm(1) off"
  void Reset() override { ++resets; }
  void SetControlEnabled(const std::string& control, int index, bool on) override {
    // An index of -1 marks a control that is not part of an array and is left out of the text:
    // "chkExplicitFlux off", but "optAlgorithm(0) off".
    enabled.push_back(control + (index >= 0 ? "(" + std::to_string(index) + ")" : "") + (on ? " on" : " off"));
  }
};

// The main window's engine calls, each with the number of messages shown before it.
class EngineMainWindow : public doubles::RecordingMainWindow {
 public:
  // Must be set before the window is handed to the state, because Log reads the message count
  // through it.
  const doubles::ScriptedDialogs* dialogs = nullptr;
  std::vector<std::string> log;
  std::vector<EngineItemState> items;
  void ShowEngine(int engine) override { Log("ShowEngine " + std::to_string(engine)); }
  void SetEngineItems(const std::vector<EngineItemState>& states) override {
    items = states;
    Log("SetEngineItems");
  }

 private:
  // The message count at the moment of the call places each window call among the messages, which
  // are recorded elsewhere.
  void Log(const std::string& call) {
    log.push_back(call + " after " + std::to_string(dialogs->Messages().size()) + " messages");
  }
};

// Puts the recording dialog into a fresh state for each test. The state reference is bound to the
// member declared before it, so the order of these members matters.
struct EngineTest : ::testing::Test {
  doubles::TestState test;
  State& st = test.st;
  CountingSolveDialog solveDialog;
  EngineTest() { st.windows.solveDialog = &solveDialog; }
  // Clears the messages shown so far, so that the result holds those of this switch alone. The
  // model and the dialog's reset count carry over from one switch to the next.
  std::vector<std::string> Switch(int engine) {
    test.dialogs.shown.clear();
    modExecuteEngine::SetEngine(st, engine);
    return test.dialogs.Messages();
  }
};

// The texts are compared in full and in order, so a changed word in a message fails the tests as
// much as a missing message does.
const std::string kMoment = "Must turn moment calculation off. This option only available with the Tovel engine";
const std::string kJacobi = "Must turn Jacobi algorithm off. This option only available with the Tovel engine";
const std::string kRhs = "Must turn RHS relaxation off. This option only available with the Tovel engine";
const std::string kFlux = "Must disable explicit flux algorithm. This option only available with the Tovel engine";
const std::string kDirect =
    "Must disable direct solution algorithm. This option is not available with the Tovel engine- a Gauss-Seidel "
    "iterative method will be used instead";
const std::string kCoastal = "Must turn saltwater intrusion off. This option only available with the Ferrow engine";
const std::string kBase =
    "All base inhomogenities will be disabled. This type of element is only available with the Ferrow engine";
const std::string kSmooth =
    "All nonuniform conductivity inhomogenities will be disabled. This type of element is only available with the "
    "Ferrow engine";
const std::string kCirLake =
    "All circular lakes will be disabled. This type of element is only available with the Ferrow engine";
const std::string kDrains =
    "Extraction-only (Drain) Rivers have been changed to head-specified. This option only available with the Ferrow "
    "engine";
const std::string kTransient =
    "Transient solution will be turned off (returned to steady-state). Transience is only available with the Ferrow "
    "engine";
const std::string kCirASink =
    "All circular recharge/leakage zones will be disabled. This type of element is only available with the Ferrow "
    "or TimML engines";
// Which of the two layer texts appears depends on BetaMenusShown: this one when it is off, the
// next one when it is on.
const std::string kLayers = "Multiple Layers are only available in TimML";
const std::string kLayersOrFerrow = "Multiple Layers are only available in TimML or Ferrow";
const std::string kMLCir =
    "All multilayer cylindrical inhomogeneities will be disabled. This type of element is only available with the "
    "TimML engine";
const std::string kMLInhom =
    "All multilayer inhomogeneities will be disabled. This type of element is only available with the TimML engine";

// A model that uses every option and element type that some engine lacks.
void UseEverything(State& st) {
  ModelStore& m = st.model;
  m.MomentPoint.Defined = true;
  // Algorithm holds a single choice, 1 for Jacobi or 2 for direct, so this model cannot also use
  // the direct one; that has a test of its own.
  m.Solution.Algorithm = 1;
  m.Solution.RelaxationKind = 1;
  m.Solution.ExplicitFlux = true;
  m.Solution.Transient = true;
  m.Aquifer.Coastal = true;
  m.Aquifer.LayerCount = 2;
  for (int type : {ElementType::BaseInhom, ElementType::SmoothInhom, ElementType::CirLake,
                   ElementType::CirAreaSink, ElementType::MLCirInhom, ElementType::MLInhom}) {
    modElementRecords::CreateElem(st, type);
  }
  // Two drains, so that the tests can tell whether the change reaches past the first river and
  // whether the message still comes once.
  for (int i = 0; i < 2; ++i) m.Rivers[m.Rivers.Append()].Kind = RiverKind::SurfaceDrain;
}

// Each case lists what its engine lacks, as a part of the one fixed sequence. An engine number
// that is none of the three gets the whole sequence except the message about the direct algorithm,
// which Tovel alone lacks and this model does not use.
TEST_F(EngineTest, EachEngineSwitchesOffWhatItCannotUseInTheFixedOrder) {
  struct Case {
    int engine;
    std::vector<std::string> messages;
  };
  const Case cases[] = {
      {Engine::Tovel, {kCoastal, kBase, kSmooth, kCirLake, kDrains, kTransient, kCirASink, kLayers, kMLCir, kMLInhom}},
      {Engine::Ferrow, {kMoment, kJacobi, kRhs, kFlux, kLayers, kMLCir, kMLInhom}},
      {Engine::TimML, {kMoment, kJacobi, kRhs, kFlux, kCoastal, kBase, kSmooth, kCirLake, kDrains, kTransient}},
      // Another number is stored as given and is none of the three engines.
      {7, {kMoment, kJacobi, kRhs, kFlux, kCoastal, kBase, kSmooth, kCirLake, kDrains, kTransient, kCirASink, kLayers,
           kMLCir, kMLInhom}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.engine);
    // A switch turns options off for good, so each engine needs an untouched model; with a shared
    // one the second case would find little left to report.
    doubles::TestState fresh;
    CountingSolveDialog dialog;
    fresh.st.windows.solveDialog = &dialog;
    State& s = fresh.st;
    UseEverything(s);
    // A time index other than 0 shows whether turning the transient solution off also returns the
    // display to the first time.
    s.view.DisplayedTimeIndex = 3;
    modExecuteEngine::SetEngine(s, c.engine);
    EXPECT_EQ(fresh.dialogs.Messages(), c.messages);
    EXPECT_EQ(s.model.Solution.Engine, c.engine);
    const bool tovel = c.engine == Engine::Tovel;
    const bool ferrow = c.engine == Engine::Ferrow;
    const bool timml = c.engine == Engine::TimML;
    EXPECT_EQ(s.model.MomentPoint.Defined, tovel);
    EXPECT_EQ(s.model.Solution.Algorithm, tovel ? 1 : 0);
    EXPECT_EQ(s.model.Solution.ExplicitFlux, tovel);
    // The four messages about options that Tovel alone has come with three resets, so not every
    // message resets the dialog. The messages about coastal flow, transience and element types add
    // none.
    EXPECT_EQ(dialog.resets, tovel ? 0 : 3);
    EXPECT_EQ(s.model.Aquifer.Coastal, ferrow);
    EXPECT_EQ(s.model.Solution.Transient, ferrow);
    EXPECT_EQ(s.view.DisplayedTimeIndex, ferrow ? 3 : 0);
    EXPECT_EQ(s.model.Aquifer.LayerCount, 2);  // only warned about
    // The second river is checked, which a change that stopped after the first would leave a
    // drain.
    EXPECT_EQ(s.model.Rivers[1].Kind, ferrow ? RiverKind::SurfaceDrain : RiverKind::HeadSpecified);
    EXPECT_EQ(modEditElements::AllElementsDisabled(s, ElementType::BaseInhom), !ferrow);
    EXPECT_EQ(modEditElements::AllElementsDisabled(s, ElementType::CirAreaSink), !ferrow && !timml);
    EXPECT_EQ(modEditElements::AllElementsDisabled(s, ElementType::MLInhom), !timml);
    // The map is redrawn and its buttons reset, last.
    ASSERT_GE(fresh.graphicsWindow.calls.size(), 2u);
    // The subtraction is unsigned and would wrap with fewer than two calls, which the assertion
    // above rules out.
    EXPECT_EQ(fresh.graphicsWindow.calls[fresh.graphicsWindow.calls.size() - 2], "Redraw misc");
    EXPECT_EQ(fresh.graphicsWindow.calls.back(), "ResetButtons");
  }
}

// The direct algorithm falls back to 0 with one message and one reset. After that nothing in the
// model conflicts with Tovel or Ferrow, so both later switches are silent.
TEST_F(EngineTest, TovelTakesTheDirectAlgorithmAwayAndAConsistentModelHearsNothing) {
  st.model.Solution.Algorithm = 2;
  EXPECT_EQ(Switch(Engine::Tovel), std::vector<std::string>{kDirect});
  EXPECT_EQ(st.model.Solution.Algorithm, 0);
  EXPECT_EQ(solveDialog.resets, 1);
  EXPECT_TRUE(Switch(Engine::Tovel).empty());
  EXPECT_TRUE(Switch(Engine::Ferrow).empty());
}

// Going back to Ferrow, which does support drains, does not restore them: the switch keeps no
// record of the former kind.
TEST_F(EngineTest, DrainRiversChangeOnceAndStayHeadSpecified) {
  for (int i = 0; i < 3; ++i) st.model.Rivers[st.model.Rivers.Append()].Kind = RiverKind::SurfaceDrain;
  EXPECT_EQ(Switch(Engine::Tovel), std::vector<std::string>{kDrains});
  EXPECT_TRUE(Switch(Engine::Ferrow).empty());
  for (const RiverRecord& river : st.model.Rivers) EXPECT_EQ(river.Kind, RiverKind::HeadSpecified);
}

// The layer count stays at 2 through every switch, so one setup serves all four. With
// BetaMenusShown on, Ferrow accepts the layers and the text for Tovel names both engines; TimML
// accepts them without a message.
TEST_F(EngineTest, LayersAreOnlyWarnedAboutAsTheUnfinishedMenusSay) {
  st.model.Aquifer.LayerCount = 2;
  EXPECT_EQ(Switch(Engine::Ferrow), std::vector<std::string>{kLayers});
  st.workspace.BetaMenusShown = true;
  EXPECT_TRUE(Switch(Engine::Ferrow).empty());
  EXPECT_EQ(Switch(Engine::Tovel), std::vector<std::string>{kLayersOrFerrow});
  EXPECT_TRUE(Switch(Engine::TimML).empty());
}

// The enabled state of one item in the engine's list; fails when the list lacks it.
bool EnabledIn(const std::vector<EngineItemState>& items, const std::string& control, int index = -1) {
  for (const EngineItemState& item : items)
    if (item.control == control && item.index == index) return item.enabled;
  // Returning false alone would look like a disabled item and let a test that expects one pass, so
  // a missing item is reported as a failure.
  ADD_FAILURE() << control << "(" << index << ") not in the list";
  return false;
}

// Compares the list for each engine with a table of expected states, one row per control and one
// column per engine. For example, mnuNoflow is enabled for Tovel, Ferrow and the unknown number,
// but not for TimML.
TEST(EngineItems, FollowTheEngine) {
  struct Case {
    const char* control;
    int index;
    bool dialog;
    // Enabled under Tovel, Ferrow, TimML and another number.
    bool tovel, ferrow, timml, other;
  };
  const Case cases[] = {
      {"mnuArcView", -1, false, true, false, false, false},
      {"mnuChooseMoment", -1, false, true, false, false, false},
      {"chkExplicitFlux", -1, true, true, false, false, false},
      {"optAlgorithm", 1, true, true, false, false, false},
      {"fraAlgorithm", -1, true, true, true, true, true},
      {"mnuCreateInhom", 3, false, true, true, true, true},
      {"mnuNoflow", -1, false, true, true, false, true},
      {"mnuCreateLake", 1, false, true, true, false, true},
      {"optAlgorithm", 0, true, true, true, false, true},
      {"txtNestLevels", -1, true, true, true, false, true},
      {"mnuTransport", -1, false, false, true, false, false},
      {"mnuCreateLake", 2, false, false, true, false, false},
      {"optDirectAlgorithm", -1, true, false, true, true, true},
      {"mnuCirASink", -1, false, false, true, true, true},
      {"mnuMLInhoms", -1, false, false, false, true, false},
      {"mnuModflowEdit", -1, false, false, false, false, false},
  };
  // The order must match the four columns of the table, since the same position picks both the
  // engine and the expected value.
  const int engines[] = {Engine::Tovel, Engine::Ferrow, Engine::TimML, 7};
  for (int e = 0; e < 4; ++e) {
    const std::vector<EngineItemState> items = modExecuteEngine::EngineItemStates(engines[e], false);
    for (const Case& c : cases) {
      const bool expected[] = {c.tovel, c.ferrow, c.timml, c.other};
      EXPECT_EQ(EnabledIn(items, c.control, c.index), expected[e]) << c.control << "(" << c.index << ") " << engines[e];
    }
    for (const EngineItemState& item : items) {
      // A search from position 0 finds the prefix only at the very start of the name, so every
      // control that does not begin with "mnu" counts as belonging to the dialog.
      const bool dialog = item.control.rfind("mnu", 0) != 0;
      EXPECT_EQ(item.dialog, dialog) << item.control;
      // Only the Modflow items and their separator are hidden.
      EXPECT_EQ(item.hide, item.control.find("Modflow") != std::string::npos || item.control == "mnuEffectiveVelocity")
          << item.control;
    }
  }
  // The saltwater plot needs Ferrow and a coastal aquifer.
  EXPECT_TRUE(EnabledIn(modExecuteEngine::EngineItemStates(Engine::Ferrow, true), "mnuPlotSaltwater"));
  // Each of these two calls drops one of the two conditions, so neither the engine nor the coastal
  // aquifer can be enough by itself.
  EXPECT_FALSE(EnabledIn(modExecuteEngine::EngineItemStates(Engine::Ferrow, false), "mnuPlotSaltwater"));
  EXPECT_FALSE(EnabledIn(modExecuteEngine::EngineItemStates(Engine::Tovel, true), "mnuPlotSaltwater"));
}

// The message count fixes the order: the engine is shown before the Jacobi message and the items
// are set after it. Were the items set before the options are switched off, the second entry would
// read "after 0 messages".
TEST_F(EngineTest, TheWindowsFollowTheSwitchInItsOrder) {
  EngineMainWindow main;
  main.dialogs = &test.dialogs;
  st.windows.mainWindow = &main;
  st.model.Solution.Algorithm = 1;  // Jacobi: a message between the steps
  modExecuteEngine::SetEngine(st, Engine::TimML);
  EXPECT_EQ(test.dialogs.Messages(), std::vector<std::string>{kJacobi});
  EXPECT_EQ(main.log, (std::vector<std::string>{"ShowEngine 3 after 0 messages", "SetEngineItems after 1 messages"}));
  // The menus get only menu items; the dialog its own controls, in the list's order.
  for (const EngineItemState& item : main.items) EXPECT_FALSE(item.dialog) << item.control;
  EXPECT_FALSE(EnabledIn(main.items, "mnuNoflow"));
  // The first recorded entry shows that the dialog begins with its own controls and that the menu
  // items in the list are not sent to it first.
  EXPECT_EQ(solveDialog.enabled.front(), "chkExplicitFlux off");
  EXPECT_NE(std::find(solveDialog.enabled.begin(), solveDialog.enabled.end(), "optAlgorithm(0) off"),
            solveDialog.enabled.end());
}

}  // namespace
