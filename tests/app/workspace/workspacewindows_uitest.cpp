// The workspace's windows on Qt, driven as a user drives them in the program started on real
// model files: the model manager and the properties window, the folder picker, the units
// calculator, the colour settings and the additional-commands dialog. The store, the files
// and the texts shown are checked afterwards. With KORVANE_PICTURES set, pictures of the
// windows.
#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

#include "modelfile/modAdditionalCommands.h"
#include "platform/datetime.h"
#include "workspace/frmFolderSelect.h"
#include "workspace/frmModelProperties.h"
#include "workspace/frm_MainCommands.h"
#include "workspace/frm_MainMenu.h"
#include "scratch.h"
#include "windowdriver.h"
#include "scripteddialogs.h"
#include "workspace/frmUnitsCalculatorWindow.h"
#include "workspace/modModelFolders.h"
#include "workspace/ui/frmAdditionalCommandsWindow.h"
#include "workspace/ui/frmCreationWizardWindow.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/frmFolderSelectWindow.h"
#include "workspace/ui/frmModelManagerWindow.h"
#include "workspace/ui/frmModelPropertiesWindow.h"
#include "workspace/ui/frmSettingsColorsWindow.h"
#include "workspace/ui/frmUnitsCalculatorDialog.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"
#include "workspacefixture.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using namespace window_tests;

// The program started on the example "Dam" with two more models open, "Pond" (two wells) and
// "Creek" (one well), all in metres and days; the message boxes are scripted.
struct WindowsTest : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path models = scratch.path() / "models";
  // Declared before the program, which holds a pointer to it, so that the dialogs are destroyed
  // after the program. The scratch folder outlives it for the same reason.
  doubles::ScriptedDialogs dialogs;
  std::unique_ptr<KorvaneApplication> korvane;

  // The tests work on a copy of the example, so activating, editing or saving a model leaves the
  // examples folder as it was. The copy is not recursive: it takes the files directly in the Dam
  // folder. The program is built here but started by StartOnDam.
  WindowsTest() {
    fs::create_directories(program);
    fs::create_directories(models / "Dam");
    fs::copy(fs::path(KORVANE_EXAMPLES_DIR) / "Dam", models / "Dam");
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs));
  }
  State& st() { return korvane->state(); }
  frmModelManagerWindow& manager() { return korvane->program().modelManager(); }
  void StartOnDam() { korvane->Start("\"" + (models / "Dam" / "Dam.fwl").string() + "\""); }
  // The order of opening fixes the indexes the tests use: Dam 0, Pond 1 and Creek 2, with Creek
  // active as the last one opened. WriteModel builds its files in a state of its own, so the
  // running program learns of them through OpenModel. A failed ASSERT in this helper leaves the
  // helper, not the test that called it.
  void OpenThree() {
    StartOnDam();
    const fs::path pond = workspace_tests::WriteModel(models / "Pond", "Pond", 2);
    const fs::path creek = workspace_tests::WriteModel(models / "Creek", "Creek", 1);
    ASSERT_TRUE(modFileManagement::OpenModel(st(), pond.string(), false));
    ASSERT_TRUE(modFileManagement::OpenModel(st(), creek.string(), false));
    ASSERT_EQ(st().workspace.Models.size(), 3u);
    // Messages from starting and opening are dropped, so that a test can compare the whole list
    // with what its own steps caused.
    dialogs.shown.clear();
  }
  std::vector<std::string> BitmapsInModelFolders() const {
    std::vector<std::string> found;
    for (const auto& entry : fs::recursive_directory_iterator(models))
      if (entry.path().extension() == ".bmp") found.push_back(entry.path().string());
    return found;
  }
};

TEST_F(WindowsTest, ManagerShowsOneTabPerModelAndItsFacts) {
  OpenThree();
  manager().ShowWindow();
  QTabBar* tabs = manager().tabs();
  ASSERT_EQ(tabs->count(), 3);
  EXPECT_EQ(tabs->tabText(0), "Dam");
  EXPECT_EQ(tabs->tabText(1), "Pond");
  EXPECT_EQ(tabs->tabText(2), "Creek");
  // The active model (the last opened) carries image 1, the others image 2.
  const QImage active = ModelTabMark(1).toImage();
  const QImage other = ModelTabMark(2).toImage();
  // The marks are compared as images because QImage compares by content, while QPixmap has no such
  // comparison. Both sides need the same size, 11 by 11.
  EXPECT_EQ(tabs->tabIcon(2).pixmap(11, 11).toImage(), active);
  EXPECT_EQ(tabs->tabIcon(0).pixmap(11, 11).toImage(), other);
  EXPECT_EQ(tabs->tabIcon(1).pixmap(11, 11).toImage(), other);

  // A click on a tab selects the model whose facts are shown without activating it, which is why
  // the load button still offers "Activate" below.
  ClickTab(tabs, 1);
  const ModelRecord& pond = st().workspace.Models[1];
  // A file name longer than its line shows its start and end; the tool tip holds all of it.
  const std::string file = (models / "Pond" / "Pond.fwl").string();
  EXPECT_EQ(manager().info(0)->toolTip().toStdString(), file);
  const QString shown = manager().info(0)->text();
  // The label's text is shortened to its own width, so the test measures it with the label's font
  // instead of expecting a fixed text.
  EXPECT_LE(manager().info(0)->fontMetrics().horizontalAdvance(shown), manager().info(0)->contentsRect().width());
  EXPECT_TRUE(shown == QString::fromStdString(file) || shown.endsWith("/Pond.fwl")) << shown.toStdString();
  EXPECT_EQ(manager().info(1)->text().toStdString(), platform::DateText(pond.Edited));
  EXPECT_EQ(manager().info(2)->text(), "Test");
  EXPECT_EQ(manager().info(3)->text(), "units: [m/d]");
  EXPECT_FALSE(manager().screenshotBox()->pixmap().isNull());
  EXPECT_EQ(manager().loadButton()->text(), "Activate");
  EXPECT_TRUE(manager().loadButton()->isEnabled());
  EXPECT_EQ(manager().removeButton()->text(), "Remove Model");
  // Every model has its screenshot in memory; nothing is written beside the models.
  for (int i = 0; i < 3; ++i) EXPECT_FALSE(manager().screenshot(i).isNull()) << i;
  EXPECT_EQ(BitmapsInModelFolders(), std::vector<std::string>{});

  // The close box only hides the manager.
  manager().close();
  EXPECT_FALSE(manager().isVisible());
  EXPECT_EQ(tabs->count(), 3);
  manager().ShowWindow();
  EXPECT_TRUE(manager().isVisible());
}

TEST_F(WindowsTest, ManagerActivatesAndRemovesWithItsQuestions) {
  OpenThree();
  // Passing false activates Dam without a question: no answer is queued for it, and the message
  // list further down holds the removal question alone.
  frmModelManager::ActivateModel(st(), 0, false);  // Dam active
  manager().ShowWindow();
  QTabBar* tabs = manager().tabs();

  // Remove on another model asks, and No keeps it.
  ClickTab(tabs, 1);
  // Answers are queued before the click, because the click handler asks its question and finishes
  // before Click returns.
  dialogs.QueueAnswer(Answer::No);
  Click(manager().removeButton());
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Are you sure you want to remove Pond?"});
  EXPECT_EQ(st().workspace.Models.size(), 3u);

  // On the active model the buttons read "ACTIVE" and "Close Model"; Cancel keeps it.
  ClickTab(tabs, 0);
  EXPECT_EQ(manager().loadButton()->text(), "ACTIVE");
  EXPECT_FALSE(manager().loadButton()->isEnabled());
  EXPECT_EQ(manager().removeButton()->text(), "Close Model");
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::Cancel);
  Click(manager().removeButton());
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Do you wish to save Dam before closing?"});
  EXPECT_EQ(st().workspace.Models.size(), 3u);

  // Activate on Pond asks to save Dam; No reads Pond from its file.
  ClickTab(tabs, 1);
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::No);
  Click(manager().loadButton());
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Do you wish to save Dam.fwl?"});
  EXPECT_EQ(st().workspace.CurrentModelIndex, 1);
  // Dam has two wells as well, so this count alone would not prove that Pond was read; the model
  // directory checked below tells the two apart.
  EXPECT_EQ(st().model.Wells.Count(), 2);
  EXPECT_EQ(st().model.Rivers.Count(), 0);
  EXPECT_EQ(st().workspace.ModelDirectory, models / "Pond");
  EXPECT_EQ(tabs->tabIcon(1).pixmap(11, 11).toImage(), ModelTabMark(1).toImage());
  EXPECT_EQ(manager().loadButton()->text(), "ACTIVE");

  // Removing Dam (before the active one) keeps Pond active, its tab moving to the front.
  ClickTab(tabs, 0);
  // Taking out index 0 shifts the later records down by one: Pond goes from 1 to 0, and the
  // current index has to follow or it would point at Creek. The screenshots shift along with the
  // records, which leaves index 2 empty.
  dialogs.QueueAnswer(Answer::Yes);
  Click(manager().removeButton());
  ASSERT_EQ(tabs->count(), 2);
  EXPECT_EQ(tabs->tabText(0), "Pond");
  EXPECT_EQ(st().workspace.CurrentModelIndex, 0);
  EXPECT_FALSE(manager().screenshot(0).isNull());
  EXPECT_TRUE(manager().screenshot(2).isNull());  // Dam's screenshot went with its record
}

TEST_F(WindowsTest, LabelClickShowsThePropertiesOfTheSelectedModel) {
  OpenThree();
  manager().ShowWindow();
  ClickTab(manager().tabs(), 0);  // Dam, not the active model
  // The checks run in a timer callback inside the modal loop. The flag proves that they ran at
  // all, since a window that was not shown in modal form would otherwise skip them silently.
  bool checked = false;
  OnModal("frmModelProperties", [&](QWidget* modal) {
    auto* props = static_cast<frmModelPropertiesWindow*>(modal);
    EXPECT_EQ(props->field(0)->text(), "Dam");
    EXPECT_FALSE(props->field(0)->isEnabled());
    EXPECT_EQ(props->folderLabel()->text(), "Folder:");
    EXPECT_FALSE(props->cancelButton()->isVisible());
    EXPECT_FALSE(props->folderButton()->isVisible());
    // A typed author reaches the manager's label at once.
    props->field(1)->clear();
    QTest::keyClicks(props->field(1), "Hydro Team");
    EXPECT_EQ(manager().info(2)->text(), "Hydro Team");
    EXPECT_EQ(st().workspace.Models[0].Author, "Hydro Team");
    // The units of a model that is not active cannot change.
    props->timeUnits()->setFocus();
    // H would select hours. Both the record and the list must stay at days, so that the window
    // does not show a unit the model does not have.
    QTest::keyClick(props->timeUnits(), Qt::Key_H);
    EXPECT_EQ(st().workspace.Models[0].TimeUnit, 2);
    EXPECT_EQ(props->timeUnits()->currentText(), "days");
    checked = true;
    // This has to be the last step: it ends the window's exec(), and the label click that opened
    // the window returns only then.
    Click(props->acceptButton());
  });
  QTest::mouseClick(manager().info(0), Qt::LeftButton);
  EXPECT_TRUE(checked);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

TEST_F(WindowsTest, PropertiesUnitKeysAndTheActiveModelsWarning) {
  OpenThree();  // Creek active
  frmModelPropertiesWindow& props = manager().properties();
  // The window is opened here without the manager, so the test sets what it reads: not adding, and
  // model 2 (Creek) in view. Activate fills the fields from that state and must come before the
  // keys. Shown with show() instead of exec(), the window lets the loop below run directly.
  st().forms.modelProperties.Adding = false;
  st().forms.modelManager.ModelView = 2;
  props.Activate();
  props.show();
  const std::string warning =
      "Warning: Korvane does not automatically change the units of model parameters if the system units are "
      "changed. Do you wish to proceed?";
  // One key press, the answer to its warning, and the units expected afterwards. The rows build on
  // each other: F with No keeps length 3, F with Yes stores 5, and M brings back 3 for the next
  // rows. M means meters in the length list but minutes in the time list.
  struct Case {
    QComboBox* list;
    Qt::Key key;
    Answer answer;
    int length, time;
    const char* shown;
  };
  const Case cases[] = {
      {props.lengthUnits(), Qt::Key_F, Answer::No, 3, 2, "meters"},
      {props.lengthUnits(), Qt::Key_F, Answer::Yes, 5, 2, "feet"},
      {props.lengthUnits(), Qt::Key_M, Answer::Yes, 3, 2, "meters"},
      {props.timeUnits(), Qt::Key_Y, Answer::Cancel, 3, 2, "days"},
      {props.timeUnits(), Qt::Key_S, Answer::Yes, 3, 5, "seconds"},
      {props.timeUnits(), Qt::Key_M, Answer::Yes, 3, 4, "minutes"},
      {props.timeUnits(), Qt::Key_H, Answer::Yes, 3, 3, "hours"},
      {props.timeUnits(), Qt::Key_D, Answer::Yes, 3, 2, "days"},
  };
  for (const Case& c : cases) {
    dialogs.shown.clear();
    dialogs.QueueAnswer(c.answer);
    QTest::keyClick(c.list, c.key);
    EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{warning}) << c.shown;
    const ModelRecord& creek = st().workspace.Models[2];
    EXPECT_EQ(creek.LengthUnit, c.length) << c.shown;
    EXPECT_EQ(creek.TimeUnit, c.time) << c.shown;
    // After a refusal the list has to return to the stored unit, as it would otherwise show "feet"
    // over a model still in meters.
    EXPECT_EQ(c.list->currentText(), c.shown);
  }
  // As Creek is the active model, its units are also those of the workspace; the last rows leave
  // meters and days.
  EXPECT_EQ(st().workspace.LengthUnit, 3);
  EXPECT_EQ(st().workspace.TimeUnit, 2);
  props.hide();
}

TEST_F(WindowsTest, PropertiesAddingModeAndItsCloseBoxActsAsCancel) {
  StartOnDam();
  // The adding mode offers this folder as the folder above the new model.
  st().workspace.DefaultModelDirectory = models;
  bool checked = false;
  OnModal("frmModelProperties", [&](QWidget* modal) {
    auto* props = static_cast<frmModelPropertiesWindow*>(modal);
    EXPECT_EQ(props->folderLabel()->text(), "Folder Above:");
    EXPECT_TRUE(props->cancelButton()->isVisible());
    EXPECT_TRUE(props->field(0)->isEnabled());
    EXPECT_EQ(props->field(3)->text().toStdString(), models.string());
    // Adding, the units are stored without a question.
    QTest::keyClick(props->lengthUnits(), Qt::Key_F);
    // While the window is open the new model is already the active record, so the key changes that
    // record and not Dam. Cancelling has to take it out again, as the checks after the call show.
    EXPECT_EQ(st().workspace.ActiveModel()->LengthUnit, 5);
    checked = true;
    props->close();
  });
  dialogs.QueueAnswer(Answer::No);  // do not save Dam first
  // The call returns once the action has closed the window, so the lines below see the state after
  // the cancel.
  frmModelProperties::NewModel(st());
  EXPECT_TRUE(checked);
  ASSERT_EQ(st().workspace.Models.size(), 1u);
  EXPECT_EQ(st().workspace.ActiveModel()->Name, "Dam");
  EXPECT_EQ(manager().tabs()->count(), 1);
  EXPECT_EQ(st().model.Wells.Count(), 2);  // Dam's data stay
}

TEST_F(WindowsTest, FolderPickerForTheDefaultFolderAndForAModel) {
  StartOnDam();
  st().workspace.DefaultModelDirectory = models;
  frmFolderSelectWindow& picker = korvane->program().folderPicker();
  // Type 1: the default model directory.
  OnModal("frmFolderSelect", [&](QWidget*) {
    EXPECT_EQ(picker.windowTitle(), "Select Default Model Directory");
    EXPECT_EQ(picker.label()->text(), "New Default Model Directory:");
    EXPECT_EQ(picker.path()->text().toStdString(), models.string());
    const QList<QListWidgetItem*> dam = picker.folders()->findItems("Dam", Qt::MatchExactly);
    ASSERT_EQ(dam.size(), 1);
    // OpenFolder enters a folder by its name in the list, and ".." goes one level up, as in the
    // second half of this test.
    picker.OpenFolder("Dam");
    EXPECT_EQ(picker.path()->text().toStdString(), (models / "Dam").string());
    Click(picker.okButton());
  });
  frmFolderSelect::Show(st(), 1);
  EXPECT_EQ(st().workspace.DefaultModelDirectory, models / "Dam");
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{"Default model directory has been changed."});

  // Type 0 starts in the default folder again and stores the folder above the model's.
  st().workspace.DefaultModelDirectory = models;
  st().forms.modelProperties.Fields[3].clear();
  OnModal("frmFolderSelect", [&](QWidget*) {
    EXPECT_EQ(picker.windowTitle(), "Select Model Folder");
    EXPECT_EQ(picker.label()->text(), "The following model folder will be created");
    // Joining an empty part adds the closing separator. The picker shows the folder to be created,
    // which is the chosen folder followed by the model's name and that separator.
    EXPECT_EQ(picker.path()->text().toStdString(), (models / "Dam" / "").string());
    picker.OpenFolder("..");
    // Going up changes the part above the model and keeps its name: from models/Dam/ the path
    // becomes Dam/ directly in the scratch folder.
    EXPECT_EQ(picker.path()->text().toStdString(), (scratch.path() / "Dam" / "").string());
    Click(picker.okButton());
  });
  frmFolderSelect::Show(st(), 0);
  // Location takes the folder above, without the model's name, and the properties field shows the
  // same text.
  EXPECT_EQ(st().workspace.ActiveModel()->Location, scratch.path().string());
  EXPECT_EQ(st().forms.modelProperties.Fields[3], scratch.path().string());
}

// A picker whose drive list holds, besides the real roots, a drive that is not there.
class PickerWithMissingDrive : public frmFolderSelectWindow {
 public:
  using frmFolderSelectWindow::frmFolderSelectWindow;
  std::string missing;

 protected:
  // The extra entry is read from the member at each call, so the member must be set before Load
  // fills the list. A call from the base constructor would not reach this override.
  std::vector<std::string> Drives() const override {
    std::vector<std::string> drives = frmFolderSelectWindow::Drives();
    drives.push_back(missing);
    return drives;
  }
};

TEST_F(WindowsTest, FolderPickerDriveErrorsAskRetryAndCancelReturnsToTheFirstDrive) {
  StartOnDam();
  st().workspace.DefaultModelDirectory = models;
  PickerWithMissingDrive picker(st());
  picker.missing = (scratch.path() / "no-medium").string();
  picker.Load();
  const QString first = picker.drives()->currentText();
  const int missing = picker.drives()->findText(QString::fromStdString(picker.missing));
  ASSERT_GE(missing, 0);
  // The first failure is answered with Retry, which tries the same drive and fails again; Cancel
  // then ends the loop. That is why the same message is expected twice.
  dialogs.QueueAnswer(Answer::Retry);
  dialogs.QueueAnswer(Answer::Cancel);
  // Setting the index in code does not emit activated, the signal of a user's choice, so
  // ChooseDrive is called by hand afterwards.
  picker.drives()->setCurrentIndex(missing);
  picker.ChooseDrive(missing);
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Path not found: " + picker.missing,
                                                          "Path not found: " + picker.missing}));
  // Giving up restores the list entry as well as the folder, so that the two do not disagree.
  EXPECT_EQ(picker.drives()->currentText(), first);
  EXPECT_EQ(picker.path()->text().toStdString(), (models / "Dam" / "").string());
  // The medium inserted, Retry opens it.
  fs::create_directories(fs::path(picker.missing) / "Maps");
  dialogs.shown.clear();
  // No answer is queued this time, as the folder now exists and the drive must open without a
  // question.
  picker.ChooseDrive(missing);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  EXPECT_EQ(picker.folders()->findItems("Maps", Qt::MatchExactly).size(), 1);
}

TEST_F(WindowsTest, CalculatorConvertsADialogsValueInTheReducedLayout) {
  StartOnDam();  // metres and days
  frmUnitsCalculatorDialog& calculator = korvane->program().unitsCalculator();
  // The action is set up before ConvertValue, which blocks in the modal window until the action
  // closes it.
  OnModal("frmUnitsCalculator", [&](QWidget*) {
    EXPECT_FALSE(calculator.convertTo()->isVisible());
    EXPECT_FALSE(calculator.units()->isVisible());
    EXPECT_EQ(calculator.unitsLittle()->text(), "[m/d]");
    EXPECT_EQ(calculator.convertToLittle()->text(), "[m/d]");
    EXPECT_EQ(calculator.value()->text(), "100");
    Click(calculator.fromLength(4));  // feet
    // The number typed is taken as feet per day: 100 times 0.3048 is 30.48 m/d.
    EXPECT_EQ(calculator.result()->text(), "30.48");
    Click(calculator.applyButton());
  });
  // Kind 2 is a length per time, as the caption [m/d] shows. Apply makes the converted number the
  // result, while Cancel further down returns the 100 passed in although feet were chosen.
  EXPECT_DOUBLE_EQ(frmUnitsCalculator::ConvertValue(st(), "100", 2), 30.48);
  OnModal("frmUnitsCalculator", [&](QWidget*) {
    Click(calculator.fromLength(4));
    Click(calculator.cancelButton());
  });
  EXPECT_DOUBLE_EQ(frmUnitsCalculator::ConvertValue(st(), "100", 2), 100.0);

  // The menu entry reopens the calculator with the kind asked for last.
  OnModal("frmUnitsCalculator", [&](QWidget*) {
    EXPECT_FALSE(calculator.units()->isVisible());
    EXPECT_EQ(calculator.unitsLittle()->text(), "[m/d]");
    calculator.close();
  });
  // The last argument shows the form modally, which OnModal relies on, since it looks for the
  // active modal window.
  frm_MainMenu::ShowForm(st(), "frmUnitsCalculator", true);
}

TEST_F(WindowsTest, CalculatorKindsAndAModelWithoutUnits) {
  StartOnDam();
  frmUnitsCalculatorDialog& calculator = korvane->program().unitsCalculator();
  // This value stands for no single kind, so the list of kinds stays visible. Activate reads it,
  // so it has to be set first.
  st().forms.unitsCalculator.RequestedKind = 100;  // the full calculator
  calculator.Activate();
  calculator.show();
  EXPECT_TRUE(calculator.units()->isVisible());
  for (int kind = 0; kind < 5; ++kind) {
    Click(calculator.kind(kind));
    // Gallons and liters measure volumes and have no length of their own, so these two buttons
    // appear for kind 4 and must vanish again for the others.
    const bool volume = kind == 4;
    EXPECT_EQ(calculator.fromLength(8)->isVisible(), volume) << kind;
    EXPECT_EQ(calculator.fromLength(9)->isVisible(), volume) << kind;
  }
  EXPECT_EQ(calculator.fromLength(8)->text(), "Gallons");
  EXPECT_EQ(calculator.fromLength(9)->text(), "Liters");
  calculator.reject();

  // A model without units: only the kinds are hidden, and the caption has the letters.
  st().workspace.ActiveModel()->LengthUnit = 0;
  st().workspace.ActiveModel()->TimeUnit = 0;
  st().forms.unitsCalculator.RequestedKind = 2;
  calculator.Activate();
  calculator.show();
  EXPECT_TRUE(calculator.convertTo()->isVisible());
  EXPECT_FALSE(calculator.units()->isVisible());
  EXPECT_EQ(calculator.unitsLittle()->text(), "[L/T]");
  calculator.reject();
}

// The colour window with its colour dialog answered by the test.
class ScriptedColours : public frmSettingsColorsWindow {
 public:
  using frmSettingsColorsWindow::frmSettingsColorsWindow;
  bool cancel = true;
  Colour answer = 0;

 protected:
  // The answer is written even when the dialog counts as cancelled, so a caller that ignored the
  // returned false would be caught by the test.
  bool ChooseColour(Colour, Colour& chosen) override {
    chosen = answer;
    return !cancel;
  }
};

TEST_F(WindowsTest, ColourSettingsPaletteScreenAndDefaults) {
  StartOnDam();
  ScriptedColours colours(st());
  // Load fills the lists and picks the first feature, so it comes before any click on the palette.
  colours.Load();
  colours.show();
  ColourSettings& c = st().colours;
  EXPECT_EQ(colours.features()->count(), 20);
  EXPECT_EQ(colours.legend()->topLevelItemCount(), 15);
  // "Rivers/Lakes" is chosen at loading; a palette click sets the river colour.
  Click(colours.palette(13));
  EXPECT_EQ(c.RiverColor, RGB(255, 0, 0));
  // A separator takes no colour.
  const ColourSettings before = c;
  colours.features()->setCurrentIndex(6);
  // The window reacts to a user's choice, and setCurrentIndex alone does not emit that signal;
  // without this line the palette would still act on the feature chosen before.
  emit colours.features()->activated(6);
  Click(colours.palette(8));
  EXPECT_EQ(c.RiverColor, before.RiverColor);
  EXPECT_EQ(c.WellColor, before.WellColor);
  // The topography colour.
  colours.features()->setCurrentIndex(14);
  emit colours.features()->activated(14);
  Click(colours.palette(8));
  // This colour is kept with the topography grid and not in the colour settings, so the reset to
  // defaults has to reach it there too.
  EXPECT_EQ(st().grids.TopographyGrid.ContourColor, RGB(0, 255, 0));
  EXPECT_TRUE(colours.isVisible());

  // A cancelled custom colour changes nothing; a chosen one goes onto button 20.
  const Colour custom = st().forms.colourWindow.CustomColour;
  Click(colours.customColour());
  EXPECT_EQ(st().forms.colourWindow.CustomColour, custom);
  colours.cancel = false;
  colours.answer = RGB(1, 2, 3);
  // Accepting the dialog puts the colour on button 20 without giving it to a feature; the click on
  // that button after choosing entry 4 does that.
  Click(colours.customColour());
  colours.features()->setCurrentIndex(4);
  emit colours.features()->activated(4);
  Click(colours.palette(20));
  EXPECT_EQ(c.WellColor, RGB(1, 2, 3));

  // Black/White Screen swaps the screen colour and the colours that follow it.
  Click(colours.blackWhiteButton());
  // The label colour is the opposite of the screen colour, so that labels stay readable: white on
  // black, then black on white after the second click.
  EXPECT_EQ(c.ScreenColor, 0);
  EXPECT_EQ(c.InhomColor, c.InhomColorBlack);
  EXPECT_EQ(c.LabelColor, RGB(255, 255, 255));
  Click(colours.blackWhiteButton());
  EXPECT_EQ(c.ScreenColor, RGB(255, 255, 255));
  EXPECT_EQ(c.LabelColor, 0);

  // Set All Colors To Default.
  colours.fillInhoms()->setChecked(true);
  EXPECT_TRUE(c.FillInhoms);
  Click(colours.defaultsButton());
  EXPECT_EQ(c.RiverColor, RGB(0, 0, 255));
  EXPECT_EQ(c.WellColor, RGB(255, 0, 255));
  EXPECT_EQ(st().grids.TopographyGrid.ContourColor, RGB(49, 163, 84));
  // The reset has to clear both the setting and the check box, or the window would show a fill
  // that is switched off.
  EXPECT_FALSE(c.FillInhoms);
  EXPECT_FALSE(colours.fillInhoms()->isChecked());
  colours.close();
}

TEST_F(WindowsTest, ColourSettingsHiddenKeys) {
  StartOnDam();
  ScriptedColours colours(st());
  colours.Load();
  colours.show();
  // The starting values are remembered, because the test expects each pair of key presses to
  // return to them whatever they were.
  const bool timml = st().workspace.TimMLEnabled;
  const bool beta = st().forms.program.BetaMenusHidden;
  // Lower-case letters do nothing.
  for (const char* key : {"t", "b", "x", "p", "m"}) QTest::keyClicks(&colours, key);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
  EXPECT_EQ(st().workspace.TimMLEnabled, timml);
  QTest::keyClicks(&colours, "T");
  QTest::keyClicks(&colours, "T");
  // Each T flips the switch, and the text names the new state, so the expected order depends on
  // where the program started.
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{timml ? "TimML Disabled" : "TimML Enabled",
                                                          timml ? "TimML Enabled" : "TimML Disabled"}));
  EXPECT_EQ(st().workspace.TimMLEnabled, timml);
  dialogs.shown.clear();
  // The menu is read afresh at each call, which lets the test compare the visible entries before,
  // between and after the two presses of B.
  const auto visible = [this] {
    std::vector<bool> shown;
    for (const MenuItemState& item : st().forms.mainWindow.Menu) shown.push_back(item.Visible);
    return shown;
  };
  const std::vector<bool> menus = visible();
  QTest::keyClicks(&colours, "B");
  EXPECT_NE(visible(), menus);
  QTest::keyClicks(&colours, "B");
  EXPECT_EQ(dialogs.Messages(), (std::vector<std::string>{"Beta Enabled", "Beta Disabled"}));
  EXPECT_EQ(st().forms.program.BetaMenusHidden, beta);
  EXPECT_EQ(visible(), menus);
  colours.close();
}

TEST_F(WindowsTest, CommandsDialogEditsGoStraightIntoTheList) {
  StartOnDam();
  auto& list = st().model.AdditionalCommands;
  list.clear();
  // The line is added before the dialog is built, as the constructor fills its rows from the list.
  modAdditionalCommands::AddCommand(st(), "Keep this line", 1);
  frmAdditionalCommandsWindow commands(st());
  ASSERT_EQ(commands.rows(), 10);
  EXPECT_EQ(commands.text(0)->text(), "Keep this line");
  EXPECT_EQ(commands.placement(0)->currentText(), "Flow Input Body");
  // The dialog keeps ten rows even for one command. Rows beyond the list show "---" and are
  // disabled, so nothing can be typed where no command exists.
  for (int row = 1; row < 10; ++row) {
    EXPECT_EQ(commands.text(row)->text(), "---") << row;
    EXPECT_FALSE(commands.text(row)->isEnabled()) << row;
    EXPECT_FALSE(commands.check(row)->isEnabled()) << row;
    EXPECT_FALSE(commands.placement(row)->isEnabled()) << row;
  }
  commands.show();
  Click(commands.addButton());
  ASSERT_EQ(list.size(), 2u);
  // A new command starts as "*", enabled and with placement 0, and is in the list at once, without
  // a confirming button.
  EXPECT_EQ(list[1], (AdditionalCommand{"*", true, 0}));
  EXPECT_EQ(commands.text(1)->text(), "*");
  EXPECT_TRUE(commands.check(1)->isChecked());
  // The placeholder is selected first so that typing replaces it; otherwise the "*" would stay in
  // the command.
  commands.text(1)->selectAll();
  QTest::keyClicks(commands.text(1), "PRINT heads");
  EXPECT_EQ(list[1].Text, "PRINT heads");
  Click(commands.check(0));
  EXPECT_FALSE(list[0].Enabled);
  commands.placement(1)->setCurrentIndex(3);
  emit commands.placement(1)->activated(3);
  EXPECT_EQ(list[1].Placement, 3);

  // Remove empties the last row in use.
  Click(commands.removeButton());
  ASSERT_EQ(list.size(), 1u);
  EXPECT_EQ(commands.text(1)->text(), "---");
  EXPECT_FALSE(commands.text(1)->isEnabled());
  // The freed row also drops the placement 3 chosen above, so a later command does not inherit it.
  EXPECT_EQ(commands.placement(1)->currentText(), "Flow Input Body");
  // Add stops at ten rows.
  for (int i = 0; i < 12; ++i) Click(commands.addButton());
  EXPECT_EQ(list.size(), 10u);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

TEST_F(WindowsTest, CommandsDialogShowsEveryLineOfAModelWithTwelveUnknownLines) {
  StartOnDam();
  // Twelve unknown lines added to the Dam's model file, read back.
  const fs::path file = models / "Dam" / "Dam.fwl";
  std::string text = testing_support::readFile(file);
  std::string lines;
  for (int i = 1; i <= 12; ++i) lines += "UnknownKeyword" + std::to_string(i) + " 1\n";
  const std::size_t at = text.find("StartElements");
  ASSERT_NE(at, std::string::npos);
  // The lines go in right after the end of the "StartElements" line, so the reader meets them
  // among the elements.
  text.insert(text.find('\n', at) + 1, lines);
  testing_support::writeFile(file, text);
  // Activating the model that is already active reads its file again, which brings the changed
  // text into the store. Lines with an unknown keyword are kept as additional commands.
  frmModelManager::ActivateModel(st(), 0, false);
  ASSERT_EQ(st().model.AdditionalCommands.size(), 12u);
  frmAdditionalCommandsWindow commands(st());
  // Ten is the least number of rows, not a limit on what is shown: a longer list gets one row per
  // command, so none is hidden.
  ASSERT_EQ(commands.rows(), 12);
  for (int row = 0; row < 12; ++row) {
    EXPECT_EQ(commands.text(row)->text().toStdString(), "UnknownKeyword" + std::to_string(row + 1) + " 1") << row;
    EXPECT_TRUE(commands.text(row)->isEnabled()) << row;
  }
  commands.show();
  // The list is already past the ten rows that Add fills, so the click must neither add a command
  // nor cut the list.
  Click(commands.addButton());
  EXPECT_EQ(st().model.AdditionalCommands.size(), 12u);
}

// With KORVANE_PICTURES set: the frame with the manager of three models, wizard page 1, the
// colour settings and the calculator in its reduced layout.
TEST_F(WindowsTest, Pictures) {
  const char* folder = std::getenv("KORVANE_PICTURES");
  // The skip leaves the test before any model is opened, so an ordinary run spends no time on
  // pictures.
  if (folder == nullptr) GTEST_SKIP() << "KORVANE_PICTURES not set";
  const QString out(folder);
  OpenThree();
  korvane->mainWindow().resize(1280, 860);
  manager().ShowWindow();
  ClickTab(manager().tabs(), 1);
  // Waiting runs the event loop, which lets pending layout and painting finish before the window
  // is grabbed.
  QTest::qWait(200);
  korvane->mainWindow().grab().save(out + "/frame-with-manager.png");
  manager().grab().save(out + "/manager.png");

  // Queued for the question that the wizard's menu entry asks.
  dialogs.QueueAnswer(Answer::Yes);  // a new model beside the open ones
  frm_MainMenu::mnuCreationWizard_Click(st(), 0);
  QTest::qWait(200);
  korvane->program().creationWizard().grab().save(out + "/wizard-page1.png");
  korvane->program().creationWizard().close();

  frmSettingsColorsWindow& colours = korvane->program().colourWindow();
  colours.Load();
  colours.show();
  QTest::qWait(200);
  colours.grab().save(out + "/colours.png");
  colours.close();

  frmUnitsCalculatorDialog& calculator = korvane->program().unitsCalculator();
  OnModal("frmUnitsCalculator", [&](QWidget*) {
    Click(calculator.fromLength(4));
    QTest::qWait(200);
    // The picture is taken inside the action, while the modal window is still open; Cancel then
    // ends the call below, whose result is not needed.
    calculator.grab().save(out + "/calculator-reduced.png");
    Click(calculator.cancelButton());
  });
  frmUnitsCalculator::ConvertValue(st(), "100", 2);
}

}  // namespace
}  // namespace korvane
