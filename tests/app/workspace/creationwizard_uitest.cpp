// The model creation wizard on Qt, driven page by page in the program: page 1 creates the
// model on disk, the pages ask before being left without their action, and closing on page 1
// leaves no trace. The dialogs of other areas and the engine runner are recorded.
#include <filesystem>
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
#include "workspace/ui/formregistry.h"
#include "workspace/ui/frmCreationWizardWindow.h"
#include "workspace/ui/frmFolderSelectWindow.h"
#include "workspace/ui/frmModelManagerWindow.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/korvaneprogram.h"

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
  std::unique_ptr<KorvaneProgram> korvane;
  std::vector<std::string> calls;  // the dialogs shown and the engine runs, in order

  WizardTest() {
    fs::create_directories(program);
    fs::create_directories(models / "projects");
    ProgramOptions options;
    options.programFolder = program;
    options.splashMilliseconds = 0;
    korvane = std::make_unique<KorvaneProgram>(options);
    st().platform.dialogs = &dialogs;
  }
  State& st() { return korvane->state(); }
  frmCreationWizardWindow& wizard() { return korvane->creationWizard(); }
  void Start(const std::string& commandLine = "") {
    korvane->Start(commandLine);
    st().workspace.DefaultModelDirectory = models;
    for (const char* form : {"frmElemAquifer", "frmElemMLAquifer", "frmElemFarField"}) {
      korvane->forms().Register(form, [this, form](bool modal) {
        calls.push_back(std::string(form) + (modal ? " modal" : ""));
      });
    }
    st().forms.mainWindow.Operations.ExecuteEngine = [this](WorkspaceAreaState&, bool solve, bool grid, bool track,
                                                            bool transport, bool moment) {
      calls.push_back(std::string("run") + (solve ? " solve" : "") + (grid ? " grid" : "") + (track ? " track" : "") +
                      (transport ? " transport" : "") + (moment ? " moment" : ""));
    };
  }
  // Page 1 filled in: the name, the folder "projects" from the picker, metres and days.
  void FillPageOne(const std::string& name) {
    wizard().modelName()->selectAll();
    QTest::keyClicks(wizard().modelName(), QString::fromStdString(name));
    OnModal("frmFolderSelect", [this](QWidget*) {
      korvane->folderPicker().OpenFolder("projects");
      Click(korvane->folderPicker().okButton());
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
  EXPECT_EQ(korvane->modelManager().tabs()->count(), 0);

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
  ASSERT_EQ(korvane->modelManager().tabs()->count(), 1);
  EXPECT_EQ(korvane->modelManager().tabs()->tabText(0), "Dam");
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
  EXPECT_EQ(korvane->modelManager().tabs()->count(), 1);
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
  calls.clear();
  Click(wizard().button("cmdSolve"));
  EXPECT_EQ(calls, std::vector<std::string>{"run solve"});
  dialogs.shown.clear();
  Click(wizard().nextButton());
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  ASSERT_EQ(wizard().page(), 7);

  // Contours need a solution.
  calls.clear();
  Click(wizard().button("cmdGridContours"));
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Must Solve the system before contours may be gridded"});
  EXPECT_EQ(calls, std::vector<std::string>{});
}

}  // namespace
}  // namespace korvane
