// The model creation wizard on Qt, driven page by page in the program: page 1 creates the
// model on disk, the pages ask before being left without their action, and closing on page 1
// leaves no trace. The aquifer and far-field dialogs it opens are recorded and closed as they
// show; the engine's start is recorded by the shell.
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSlider>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include "model/frm_GraphicsWindowInterface.h"
#include "qt/captionfit.h"
#include "scratch.h"
#include "windowdriver.h"
#include "scripteddialogs.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/ui/frmCreationWizardWindow.h"
#include "workspace/ui/frmFolderSelectWindow.h"
#include "workspace/ui/frmModelManagerWindow.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/korvaneprogram.h"
#include "editors/lines/ui/linedialogs.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"
#include "recordingwindows.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using namespace window_tests;

struct WizardTest : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path models = scratch.path() / "models";
  doubles::ScriptedDialogs dialogs;
  doubles::RecordingShell shell;
  std::unique_ptr<KorvaneApplication> korvane;
  std::vector<std::string> calls;  // the element dialogs shown, in order
  QTimer closer;

  WizardTest() {
    fs::create_directories(program);
    fs::create_directories(models / "projects");
    // The engine the runner finds in the program folder; the shell records its start and
    // reports it as failed, so no progress window waits.
    std::ofstream(program / "tovel") << "engine\n";
    shell.watchedStarts = false;
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
  }
  State& st() { return korvane->state(); }
  frmCreationWizardWindow& wizard() { return korvane->program().creationWizard(); }
  void Start(const std::string& commandLine = "") {
    korvane->Start(commandLine);
    st().workspace.DefaultModelDirectory = models;
    // The aquifer, layered aquifer and far-field dialogs: each showing is recorded, then closed.
    LineDialogs& line = korvane->lineDialogs();
    const std::pair<QDialog*, const char*> watched[] = {
        {&line.aquifer, "frmElemAquifer"}, {&line.mlAquifer, "frmElemMLAquifer"}, {&line.farField, "frmElemFarField"}};
    closer.setInterval(5);
    QObject::connect(&closer, &QTimer::timeout, [this, watched] {
      for (const auto& [window, form] : watched) {
        if (!window->isVisible()) continue;
        calls.push_back(std::string(form) + (window->isModal() ? " modal" : ""));
        window->reject();
      }
    });
    closer.start();
  }
  // Page 1 filled in: the name, the folder "projects" from the picker, metres and days.
  void FillPageOne(const std::string& name) {
    wizard().modelName()->selectAll();
    QTest::keyClicks(wizard().modelName(), QString::fromStdString(name));
    OnModal("frmFolderSelect", [this](QWidget*) {
      korvane->program().folderPicker().OpenFolder("projects");
      Click(korvane->program().folderPicker().okButton());
    });
    Click(wizard().folderButton());
    Choose(wizard().lengthUnits(), 1);
    Choose(wizard().timeUnits(), 2);
  }
};

TEST_F(WizardTest, PageOneCreatesTheModelOnDisk) {
  Start();
  frm_MainMenu::mnuCreationWizard_Click(st(), 0);
  ASSERT_TRUE(wizard().isVisible());
  EXPECT_EQ(wizard().page(), 1);
  EXPECT_FALSE(wizard().backButton()->isEnabled());
  EXPECT_EQ(wizard().cancelButton()->text(), "Cancel");
  EXPECT_TRUE(st().workspace.CreationWizardRunning);
  EXPECT_EQ(wizard().folderAbove()->text().toStdString(), models.string());

  // Next without units refuses.
  Click(wizard().nextButton());
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Both time and space units for the model must be specified.\r\nThe most "
                                     "important consideration here is the dimensions of the basemaps to be "
                                     "imported. All other units may be converted"});
  EXPECT_EQ(wizard().page(), 1);
  EXPECT_EQ(korvane->program().modelManager().tabs()->count(), 0);

  FillPageOne("Dam");
  EXPECT_EQ(wizard().folderAbove()->text().toStdString(), (models / "projects").string());
  EXPECT_EQ(st().workspace.ActiveModel()->Location, (models / "projects").string());
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::Yes);  // create the folder
  Click(wizard().nextButton());
  const fs::path folder = models / "projects" / "Dam";
  EXPECT_EQ(dialogs.Messages(),
            std::vector<std::string>{"Do you want to create the new folder " + (folder / "").string() + "?"});
  EXPECT_TRUE(fs::exists(folder / "Dam.fwl"));
  EXPECT_TRUE(fs::exists(folder / "tovel.dat"));
  EXPECT_EQ(wizard().page(), 2);
  EXPECT_FALSE(wizard().backButton()->isEnabled());
  ASSERT_EQ(korvane->program().modelManager().tabs()->count(), 1);
  EXPECT_EQ(korvane->program().modelManager().tabs()->tabText(0), "Dam");
  EXPECT_EQ(st().workspace.ModelDirectory, folder);
  const ModelRecord& dam = *st().workspace.ActiveModel();
  EXPECT_EQ(dam.LengthUnit, 3);
  EXPECT_EQ(dam.TimeUnit, 2);
}

TEST_F(WizardTest, CancelOnPageOneLeavesNoTrace) {
  fs::create_directories(models / "Dam");
  fs::copy(fs::path(KORVANE_EXAMPLES_DIR) / "Dam", models / "Dam");
  Start("\"" + (models / "Dam" / "Dam.fwl").string() + "\"");
  dialogs.QueueAnswer(Answer::Yes);  // "This will create an entirely new model..."
  frm_MainMenu::mnuCreationWizard_Click(st(), 0);
  ASSERT_EQ(st().workspace.Models.size(), 2u);
  FillPageOne("Lake");
  Click(wizard().cancelButton());
  EXPECT_FALSE(wizard().isVisible());
  EXPECT_FALSE(st().workspace.CreationWizardRunning);
  ASSERT_EQ(st().workspace.Models.size(), 1u);
  EXPECT_EQ(st().workspace.CurrentModelIndex, 0);
  EXPECT_EQ(st().workspace.ActiveModel()->Name, "Dam");
  EXPECT_EQ(st().model.Wells.Count(), 2);
  EXPECT_EQ(korvane->program().modelManager().tabs()->count(), 1);
  EXPECT_FALSE(fs::exists(models / "projects" / "Lake"));
}

TEST_F(WizardTest, PagesAskBeforeBeingLeftWithoutTheirAction) {
  Start();
  frm_MainMenu::mnuCreationWizard_Click(st(), 0);
  FillPageOne("Dam");
  dialogs.QueueAnswer(Answer::Yes);
  Click(wizard().nextButton());
  ASSERT_EQ(wizard().page(), 2);
  Click(wizard().nextButton());  // page 2 has no question
  ASSERT_EQ(wizard().page(), 3);
  struct Case {
    int page;
    const char* question;
  };
  const Case cases[] = {
      {3, "Are you sure you don't want to edit aquifer and farfield properties?"},
      {4, "Are you sure you don't want to add elements?"},
      {5, "Are you sure you don't want to check model quality?"},
      {6, "Are you sure you don't want to solve the model?"},
      {7, "Are you sure you don't want to create contour plots?"},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(wizard().page(), c.page);
    EXPECT_TRUE(wizard().backButton()->isEnabled()) << c.page;
    dialogs.shown.clear();
    dialogs.QueueAnswer(Answer::No);
    Click(wizard().nextButton());
    ASSERT_EQ(dialogs.shown.size(), 1u) << c.page;
    EXPECT_EQ(dialogs.shown[0].text, c.question);
    EXPECT_EQ(dialogs.shown[0].flags, platform::mb::YesNoCancel | platform::mb::DefaultButton2);
    EXPECT_EQ(wizard().page(), c.page);
    dialogs.QueueAnswer(Answer::Yes);
    Click(wizard().nextButton());
  }
  ASSERT_EQ(wizard().page(), 8);
  EXPECT_FALSE(wizard().nextButton()->isEnabled());
  EXPECT_EQ(wizard().cancelButton()->text(), "Finish");
  // Back to page 3: its action skips the question.
  for (int i = 0; i < 5; ++i) Click(wizard().backButton());
  ASSERT_EQ(wizard().page(), 3);
  Click(wizard().button("cmdUnifFlow"));
  dialogs.shown.clear();
  Click(wizard().nextButton());
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  EXPECT_EQ(wizard().page(), 4);
  EXPECT_EQ(calls, std::vector<std::string>{"frmElemFarField modal"});

  // Finish on page 8 keeps the model.
  for (int page = 4; page < 8; ++page) {
    dialogs.QueueAnswer(Answer::Yes);
    Click(wizard().nextButton());
  }
  ASSERT_EQ(wizard().page(), 8);
  Click(wizard().cancelButton());
  EXPECT_FALSE(wizard().isVisible());
  EXPECT_FALSE(st().workspace.CreationWizardRunning);
  ASSERT_EQ(st().workspace.Models.size(), 1u);
  EXPECT_EQ(st().workspace.ActiveModel()->Name, "Dam");
}

TEST_F(WizardTest, TheWizardStaysOnTheScreenInFrontOfTheFrame) {
  Start();
  frm_MainMenu::mnuCreationWizard_Click(st(), 0);
  ASSERT_TRUE(wizard().isVisible());
  QApplication::processEvents();
  // A tool window of the frame: the window system keeps it in front of the frame.
  EXPECT_EQ(wizard().windowType(), Qt::Tool);
  ASSERT_NE(wizard().windowHandle(), nullptr);
  EXPECT_EQ(wizard().windowHandle()->transientParent(), korvane->mainWindow().windowHandle());
  const QRect screen = korvane->mainWindow().screen()->availableGeometry();
  EXPECT_TRUE(screen.contains(wizard().frameGeometry())) << "the wizard is not wholly on the screen";
  const auto captionsFit = [this] {
    const auto misfits = window_test::CaptionsThatDoNotFit(wizard());
    EXPECT_TRUE(misfits.empty()) << "page " << wizard().page() << ":\n" << window_test::Describe(misfits);
  };
  captionsFit();
  FillPageOne("Dam");
  dialogs.QueueAnswer(Answer::Yes);
  Click(wizard().nextButton());
  Click(wizard().nextButton());
  ASSERT_EQ(wizard().page(), 3);
  captionsFit();
  // A page's dialog closes: the wizard is the active window again.
  korvane->mainWindow().activateWindow();
  Click(wizard().button("cmdEditAquiferProp"));
  QApplication::processEvents();
  EXPECT_EQ(QApplication::activeWindow(), &wizard());
  EXPECT_TRUE(screen.contains(wizard().frameGeometry()));
}

TEST_F(WizardTest, PageActionsCallTheirDialogsAndTheRunner) {
  Start();
  st().workspace.TimMLEnabled = false;
  frm_MainMenu::mnuCreationWizard_Click(st(), 0);
  FillPageOne("Dam");
  dialogs.QueueAnswer(Answer::Yes);
  Click(wizard().nextButton());
  Click(wizard().nextButton());
  ASSERT_EQ(wizard().page(), 3);
  Click(wizard().button("cmdEditAquiferProp"));
  EXPECT_EQ(calls, std::vector<std::string>{"frmElemAquifer modal"});
  Click(wizard().nextButton());
  // Page 4: an element button arms the map and hides the wizard; the map's button brings it back.
  ASSERT_EQ(wizard().page(), 4);
  EXPECT_EQ(wizard().elementButton(3)->toolTip(), "Create Well Element");
  Click(wizard().elementButton(3));
  EXPECT_FALSE(wizard().isVisible());
  EXPECT_EQ(st().windows.graphicsWindow->GetDrawType(), 3);
  wizard().Return();
  EXPECT_TRUE(wizard().isVisible());
  EXPECT_EQ(wizard().page(), 4);
  Click(wizard().nextButton());
  ASSERT_EQ(wizard().page(), 5);
  dialogs.QueueAnswer(Answer::Yes);
  Click(wizard().nextButton());
  ASSERT_EQ(wizard().page(), 6);

  // Engines: options 0, 1, 2 are engines 2, 1, 3; TimML is offered only when enabled.
  EXPECT_FALSE(wizard().engine(2)->isVisible());
  Click(wizard().engine(0));
  EXPECT_EQ(st().model.Solution.Engine, 2);
  Click(wizard().engine(1));
  EXPECT_EQ(st().model.Solution.Engine, 1);
  st().workspace.TimMLEnabled = true;
  wizard().Return();
  ASSERT_TRUE(wizard().engine(2)->isVisible());
  Click(wizard().engine(2));
  EXPECT_EQ(st().model.Solution.Engine, 3);
  Click(wizard().engine(1));
  wizard().precision()->setValue(5);
  EXPECT_EQ(st().model.Solution.Precision, 5);
  // Neither counts as solving.
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::No);
  Click(wizard().nextButton());
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Are you sure you don't want to solve the model?"});
  // Solve runs the model's engine (1, Tovel) in the model folder, solving only.
  dialogs.QueueAnswer(Answer::No);  // keep the aquifer's defaults
  Click(wizard().button("cmdSolve"));
  ASSERT_EQ(shell.watched.size(), 1u);
  EXPECT_EQ(shell.watched[0].program, program / "tovel");
  EXPECT_EQ(shell.watched[0].folder, models / "projects" / "Dam");
  EXPECT_TRUE(st().model.Run.Solve);
  EXPECT_FALSE(st().model.Run.Grid);
  EXPECT_FALSE(st().model.Run.Track);
  dialogs.shown.clear();
  Click(wizard().nextButton());
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  ASSERT_EQ(wizard().page(), 7);

  // Contours need a solution.
  Click(wizard().button("cmdGridContours"));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Must Solve the system before contours may be gridded"});
  EXPECT_EQ(shell.watched.size(), 1u);
}

}  // namespace
}  // namespace korvane
