// The solution options dialog on Qt: typing into its boxes stores the options, Solve and Enter
// refuse or run a solve, the questions and warnings come as the options ask, and the engine
// options follow the engine choice.
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <cstdlib>

#include "model/modExecuteEngine.h"
#include "runfixture.h"
#include "runs/frmEngine_Solve.h"
#include "runs/ui/frmEngine_SolveWindow.h"

namespace korvane::runtests {
namespace {

using platform::Answer;

// Drives the solution options dialog with simulated clicks and keys, then checks the stored
// options, the recorded messages and the number of solves asked for. Options a test writes to `s`
// before Show() are those the dialog loads; later changes go either through the controls or
// straight into the state, past the dialog. No engine runs here: the callback given to the window
// only counts. Questions are answered from a queue that a test must fill before the click that
// asks.
struct SolveWindowTest : ::testing::Test {
  RunFixture f;
  // A reference into f, so f has to be declared first; window comes last so that it is destroyed
  // before the state it works on.
  SolutionOptions& s = f.st.model.Solution;
  int solves = 0;
  std::unique_ptr<frmEngine_SolveWindow> window;

  SolveWindowTest() {
    f.st.workspace.ModelDirectory = f.folder.path();
    f.st.workspace.TimMLEnabled = true;
    s.Engine = Engine::Ferrow;
    s.MaxIterations = 500;
    s.MinIterations = 5;
    // Stands in for the run: Solve must ask for the solve alone, with no grid, tracking, transport
    // or moment step.
    window = std::make_unique<frmEngine_SolveWindow>(f.st, [this](bool solve, bool grid, bool track, bool transport,
                                                                  bool moment) {
      EXPECT_TRUE(solve && !grid && !track && !transport && !moment);
      ++solves;
    });
    f.st.windows.solveDialog = window.get();
  }
  // This body runs before the members are destroyed, so the state drops its pointer while the
  // window still exists.
  ~SolveWindowTest() override { f.st.windows.solveDialog = nullptr; }
  void Show() {
    window->ShowDialog(false);
    // A failed ASSERT returns from Show() only; the calling test goes on.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
  }
  // Replaces the box's text by typing, as a user does.
  static void Type(QLineEdit* box, const QString& text) {
    // The box passes through every intermediate text: typing "100" shows it empty, then "1", "10"
    // and "100", so handlers that store on each edit see all four.
    box->selectAll();
    QTest::keyClick(box, Qt::Key_Delete);
    QTest::keyClicks(box, text);
  }
  std::vector<std::string> Messages() const { return f.t.dialogs.Messages(); }
  void Picture(const char* name) {
    // Writes a picture only when KORVANE_PICTURES names a folder; otherwise a run leaves no files
    // behind.
    if (const char* dir = std::getenv("KORVANE_PICTURES"))
      window->grab().save(QString::fromStdString((std::filesystem::path(dir) / name).string()));
  }
};

TEST_F(SolveWindowTest, LoadsTheOptionsIntoItsControls) {
  s.Tolerance = 1e-7;
  s.Relaxation = 0.8;
  s.RelaxationKind = 0;
  s.Algorithm = 2;
  s.SuperblocksOn = true;
  s.SuperblockNestLevels = 3;
  Show();
  EXPECT_EQ(window->windowTitle(), " Flow Model Solution Options");
  EXPECT_TRUE(window->optEngine(0)->isChecked());
  EXPECT_EQ(window->txtSolveData(0)->text(), "500");
  EXPECT_EQ(window->txtSolveData(1)->text(), "5");
  EXPECT_EQ(window->txtSolveData(2)->text(), "1E-07");
  EXPECT_EQ(window->txtRelax()->text(), ".8");  // the number texts of the dialogs
  // Algorithm 2 has a control of its own; 0 and 1 are the indices of optAlgorithm.
  EXPECT_TRUE(static_cast<QRadioButton*>(window->control("optDirectAlgorithm"))->isChecked());
  EXPECT_TRUE(static_cast<QCheckBox*>(window->control("chkSuperblocksOn"))->isChecked());
  EXPECT_EQ(static_cast<QLineEdit*>(window->control("txtNestLevels"))->text(), "3");
  EXPECT_EQ(window->heightTwips(), frmEngine_Solve::kCollapsedHeight);
  EXPECT_EQ(window->lblAdvHints()->text().toStdString(), frmEngine_Solve::TabHint(0));
  // Loading stored nothing back.
  EXPECT_EQ(s.Relaxation, 0.8);
  EXPECT_EQ(s.Tolerance, 1e-7);
  EXPECT_TRUE(Messages().empty());
}

TEST_F(SolveWindowTest, EqualIterationsAreRefusedBySolveAndByEnter) {
  Show();
  Type(window->txtSolveData(0), "100");
  Type(window->txtSolveData(1), "100");
  // The boxes store while being typed into, so the equal pair is already in the options when Solve
  // refuses it.
  EXPECT_EQ(s.MaxIterations, 100);
  EXPECT_EQ(s.MinIterations, 100);
  QTest::mouseClick(window->cmdSolve(), Qt::LeftButton);
  EXPECT_TRUE(window->isVisible());
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_TRUE(window->isVisible());
  EXPECT_EQ(solves, 0);
  // One message from the button and one from Enter: both ways go through the same check.
  EXPECT_EQ(Messages(), (std::vector<std::string>{frmEngine_Solve::kIterations, frmEngine_Solve::kIterations}));
  // Enter with a smaller minimum runs the solve and unloads the dialog.
  Type(window->txtSolveData(1), "99");
  QTest::keyClick(window.get(), Qt::Key_Return);
  EXPECT_EQ(solves, 1);
  EXPECT_FALSE(window->isVisible());
  // Enter leaves the dialog unloaded, whereas the Solve button only hides it.
  EXPECT_FALSE(window->loaded());
}

TEST_F(SolveWindowTest, TypedNumbersAreStoredAsTheBoxesRead) {
  Show();
  Type(window->txtSolveData(0), "-20");
  // The minus sign does not survive in the box: "-20" reads and is stored as 20.
  EXPECT_EQ(window->txtSolveData(0)->text(), "20");
  EXPECT_EQ(s.MaxIterations, 20);
  Type(window->txtSolveData(2), "1e-9");
  EXPECT_EQ(s.Tolerance, 1e-9);
  // Set behind the dialog's back as a marker: if "abc" or "0" were stored, 0.7 would be gone.
  s.Relaxation = 0.7;
  for (const char* text : {"abc", "0"}) {
    Type(window->txtRelax(), text);
    EXPECT_EQ(s.Relaxation, 0.7) << text;
  }
  Type(window->txtRelax(), "0.5");
  // Typing passes through "0", which stores nothing, and the complete number then replaces 0.7.
  EXPECT_EQ(s.Relaxation, 0.5);
  Type(static_cast<QLineEdit*>(window->control("txtSuperblockPrecision")), "6.5");
  EXPECT_EQ(s.SuperblockPrecision, 6);  // rounded half to even

  // A negative relaxation is never stored; Solve sets it to 1 and runs.
  Type(window->txtRelax(), "-1");
  EXPECT_EQ(s.Relaxation, 0.5);
  // The maximum is now 20 from the typing above; a minimum of 5 gets Solve past the iteration
  // check, so that the relaxation message is the only one.
  s.MinIterations = 5;
  QTest::mouseClick(window->cmdSolve(), Qt::LeftButton);
  EXPECT_EQ(Messages(), std::vector<std::string>{frmEngine_Solve::kRelaxation});
  EXPECT_EQ(window->txtRelax()->text(), "1");
  EXPECT_EQ(s.Relaxation, 1.0);
  EXPECT_EQ(solves, 1);
  // Solve only hides the dialog: it comes back as it was.
  EXPECT_FALSE(window->isVisible());
  EXPECT_TRUE(window->loaded());
  Show();
  EXPECT_EQ(window->txtSolveData(0)->text(), "20");
}

TEST_F(SolveWindowTest, TheTransientWarningComesOnceAndTheTypesFollow) {
  // "Transient" is enabled only for a single layer, here together with the fixture's Ferrow
  // engine.
  f.st.model.Aquifer.LayerCount = 1;
  Show();
  QRadioButton* transient = window->optTransient(1);
  ASSERT_TRUE(transient->isEnabled());
  // A radio button reacts only on its indicator and caption, and the middle of a wide one can lie
  // beyond both. The click therefore goes 6 pixels from the left edge, at half height.
  QTest::mouseClick(transient, Qt::LeftButton, {}, QPoint(6, transient->height() / 2));
  EXPECT_TRUE(s.Transient);
  EXPECT_EQ(Messages(), std::vector<std::string>{frmEngine_Solve::kTransient});
  EXPECT_TRUE(window->control("optTransType", 0)->isEnabled());
  EXPECT_FALSE(window->control("optTransType", 1)->isEnabled());
  EXPECT_TRUE(window->control("cmdOutputTimes")->isEnabled());
  QTest::mouseClick(transient, Qt::LeftButton, {}, QPoint(6, transient->height() / 2));
  // Clicking the button that is already checked changes nothing and must not warn again.
  EXPECT_EQ(Messages().size(), 1u);
  EXPECT_EQ(f.t.graphicsWindow.calls.back(), "ResetButtons");

  // Two layers, or another engine, leave "Transient" disabled.
  f.st.model.Aquifer.LayerCount = 2;
  // The layer count was changed in the store, which the dialog does not notice by itself; Reset()
  // makes it read the state again.
  window->Reset();
  EXPECT_FALSE(transient->isEnabled());
  EXPECT_TRUE(transient->isChecked());  // the stored state still shows
}

TEST_F(SolveWindowTest, TimMLTakesWarmStartAwayAndTheOptionFollowsTheSwitch) {
  // The solution file has to be in the model folder before Show(), because the controls are
  // enabled while the dialog loads.
  testing_support::writeFile(f.folder.path() / "solution.fws", "");
  s.WarmStart = true;
  Show();
  EXPECT_TRUE(window->chkWarmStart()->isEnabled());
  EXPECT_TRUE(window->chkWarmStart()->isChecked());
  ASSERT_TRUE(window->optEngine(2)->isVisible());
  QTest::mouseClick(window->optEngine(2), Qt::LeftButton, {}, QPoint(6, window->optEngine(2)->height() / 2));
  EXPECT_EQ(s.Engine, Engine::TimML);
  EXPECT_FALSE(window->chkWarmStart()->isEnabled());
  EXPECT_FALSE(window->chkWarmStart()->isChecked());
  // The choice clears the stored option too, not just the check box, so a later run cannot pick it
  // up.
  EXPECT_FALSE(s.WarmStart);
  // The engine choice disables what TimML does not have.
  EXPECT_FALSE(window->control("optAlgorithm", 0)->isEnabled());
  EXPECT_FALSE(window->control("fraSuperblocks")->isEnabled());
  EXPECT_TRUE(window->control("optDirectAlgorithm")->isEnabled());

  // TimML is still the chosen engine here; the switch affects only whether its button and picture
  // are visible.
  window->ShowTimMLOption(false);
  EXPECT_FALSE(window->optEngine(2)->isVisible());
  EXPECT_FALSE(window->control("picEngine", 2)->isVisible());
  window->ShowTimMLOption(true);
  EXPECT_TRUE(window->optEngine(2)->isVisible());
}

TEST_F(SolveWindowTest, TheEngineOptionRunsTheEngineChoice) {
  s.Engine = Engine::Tovel;
  s.Algorithm = 1;  // Jacobi, Tovel's alone
  Show();
  EXPECT_TRUE(window->control("optAlgorithm", 1)->isEnabled());
  // Jacobi was put into the store with Tovel as engine; switching to Ferrow has to turn it off, so
  // Algorithm goes from 1 to 0 with a message.
  QTest::mouseClick(window->optEngine(0), Qt::LeftButton, {}, QPoint(6, window->optEngine(0)->height() / 2));
  EXPECT_EQ(s.Engine, Engine::Ferrow);
  EXPECT_EQ(s.Algorithm, 0);
  EXPECT_EQ(Messages(),
            std::vector<std::string>{"Must turn Jacobi algorithm off. This option only available with the Tovel engine"});
  // The dialog was reset by the choice and shows Gauss-Seidel; Jacobi is now disabled.
  EXPECT_TRUE(static_cast<QRadioButton*>(window->control("optAlgorithm", 0))->isChecked());
  EXPECT_FALSE(window->control("optAlgorithm", 1)->isEnabled());
  EXPECT_FALSE(window->control("chkExplicitFlux")->isEnabled());
}

TEST_F(SolveWindowTest, TheRelaxationKindIsStoredAndRhsIsTovelsAlone) {
  s.Engine = Engine::Tovel;
  Show();
  QTest::mouseClick(window->cmdAdvanced(), Qt::LeftButton);
  // Page 2 holds the relaxation controls. They count as visible only with the panel expanded and
  // this page in front, hence the click on Advanced first.
  window->tabAdvanced()->setCurrentIndex(2);
  ASSERT_TRUE(window->optRelax(1)->isVisible());
  QTest::mouseClick(window->optRelax(1), Qt::LeftButton, {}, QPoint(6, window->optRelax(1)->height() / 2));
  EXPECT_EQ(s.RelaxationKind, 1);
  QTest::mouseClick(window->optRelax(0), Qt::LeftButton, {}, QPoint(6, window->optRelax(0)->height() / 2));
  EXPECT_EQ(s.RelaxationKind, 0);
  EXPECT_TRUE(Messages().empty());

  // The engine changes outside the dialog, so the click itself has to look at the current engine:
  // it is refused, the stored kind stays 0 and the first button is checked again.
  modExecuteEngine::SetEngine(f.st, Engine::Ferrow);
  QTest::mouseClick(window->optRelax(1), Qt::LeftButton, {}, QPoint(6, window->optRelax(1)->height() / 2));
  EXPECT_EQ(s.RelaxationKind, 0);
  EXPECT_TRUE(window->optRelax(0)->isChecked());
  EXPECT_EQ(Messages(), std::vector<std::string>{frmEngine_Solve::kRhsRelaxation});
}

TEST_F(SolveWindowTest, AutoCheckQuestionAdvancedPanelAndTabs) {
  Show();
  QTest::mouseClick(window->cmdAdvanced(), Qt::LeftButton);
  EXPECT_TRUE(window->expanded());
  EXPECT_EQ(window->heightTwips(), frmEngine_Solve::kExpandedHeight);
  ASSERT_TRUE(window->chkCheckInput()->isVisible());
  // The question comes up during the click, so its answer must be queued beforehand. No puts the
  // check mark back; Yes lets it go.
  f.t.dialogs.QueueAnswer(Answer::No);
  QTest::mouseClick(window->chkCheckInput(), Qt::LeftButton, {}, QPoint(6, window->chkCheckInput()->height() / 2));
  EXPECT_EQ(Messages(), std::vector<std::string>{frmEngine_Solve::kAutoCheck});
  EXPECT_TRUE(window->chkCheckInput()->isChecked());
  EXPECT_TRUE(s.CheckBeforeRun);
  f.t.dialogs.QueueAnswer(Answer::Yes);
  QTest::mouseClick(window->chkCheckInput(), Qt::LeftButton, {}, QPoint(6, window->chkCheckInput()->height() / 2));
  EXPECT_FALSE(window->chkCheckInput()->isChecked());
  EXPECT_FALSE(s.CheckBeforeRun);

  // Each tab shows its page alone, with its hint.
  const char* pages[] = {"fraTermCont", "fraAlgorithm", "fraRelax", "fraSuperblocks"};
  // Page 0 is in front at the start, and setting the current index again would signal no change.
  // Counting down from 3 makes each step a real change and ends on page 0.
  for (int tab = 3; tab >= 0; --tab) {
    window->tabAdvanced()->setCurrentIndex(tab);
    for (int p = 0; p < 4; ++p) EXPECT_EQ(window->control(pages[p])->isVisible(), p == tab) << tab << " " << p;
    EXPECT_EQ(window->lblAdvHints()->text().toStdString(), frmEngine_Solve::TabHint(tab));
    if (tab == 1) Picture("solve-options-algorithm.png");
  }

  QTest::mouseClick(window->cmdAdvanced(), Qt::LeftButton);
  EXPECT_FALSE(window->expanded());
  EXPECT_EQ(window->heightTwips(), frmEngine_Solve::kCollapsedHeight);
  // A twip is 1/1440 inch: 2850 / 1440 * 96 = 190 pixels.
  EXPECT_EQ(window->height(), 190);  // 2850 twips at 96 dots per inch
  Picture("solve-options-collapsed.png");

  // Escape unloads: the next showing loads again, collapsed on the first page.
  QTest::mouseClick(window->cmdAdvanced(), Qt::LeftButton);
  // Escape is pressed with the panel expanded, so finding it collapsed afterwards shows that the
  // dialog really loaded anew.
  QTest::keyClick(window.get(), Qt::Key_Escape);
  EXPECT_FALSE(window->isVisible());
  EXPECT_FALSE(window->loaded());
  Show();
  EXPECT_FALSE(window->expanded());
  EXPECT_EQ(window->tabAdvanced()->currentIndex(), 0);
  EXPECT_FALSE(window->chkCheckInput()->isChecked());  // from the stored option
}

}  // namespace
}  // namespace korvane::runtests
