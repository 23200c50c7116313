// What the program offers with and without an open model, through the program that app/main.cpp
// starts: File > New Model with a model open (the save question, an empty new model, the
// installation's geologic media), the map window and the menus greyed until a model is open
// (no element from a click, no run from F8), and the thumbnail shown and hidden from the View menu.
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "model/modElementRecords.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/ui/frmModelPropertiesWindow.h"
#include "workspace/ui/frm_Main.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using namespace window_tests;

struct ModelControls : program_tests::ProgramFixture {
  ModelControls() {
    // The installation's geologic media: a header line and one medium of sixteen fields.
    testing_support::writeFile(program / "GMDatabase.csv",
                               "Name,Class,Kxy,KxyMin,KxyMax,Kz,KzMin,KzMax,n,nMin,nMax,S,SMin,SMax,Description,"
                               "Source\r\nCoarse sand,sand,50,10,100,5,1,10,0.3,0.25,0.35,0.2,0.1,0.3,\"clean, "
                               "coarse\",handbook\r\n");
  }
  void Start(const std::string& commandLine) { StartProgram(commandLine); }
  // The Dam example, copied beside the new models and opened from the command line.
  void StartOnDam() {
    fs::copy(fs::path(KORVANE_EXAMPLES_DIR) / "Dam", models / "Dam", fs::copy_options::recursive);
    Start("\"" + (models / "Dam" / "Dam.fwl").string() + "\"");
    ASSERT_EQ(st().workspace.ModelDirectory, models / "Dam");
    ASSERT_EQ(st().model.Wells.Count(), 2);
  }
  frm_GraphicsWindow& map() { return *korvane->mapWindow(); }
  // File > New Model; the properties window names the model, in metres and days, and its
  // folder is created. False when the window never showed.
  bool NewModel(const char* name) {
    bool shown = false;
    OnModal("frmModelProperties", [this, name, &shown](QWidget* modal) {
      auto* props = static_cast<frmModelPropertiesWindow*>(modal);
      props->field(0)->selectAll();
      QTest::keyClicks(props->field(0), name);
      QTest::keyClick(props->lengthUnits(), Qt::Key_M);
      QTest::keyClick(props->timeUnits(), Qt::Key_D);
      dialogs.QueueAnswer(Answer::Yes);  // create the folder
      shown = true;
      Click(props->acceptButton());
    });
    Menu("mnuFileControl", 0);
    return shown;
  }
  bool Shown(const std::string& text) const {
    for (const std::string& message : dialogs.Messages())
      if (message == text) return true;
    return false;
  }
};

TEST_F(ModelControls, NewModelWithAModelOpenAsksToSaveItAndStartsEmpty) {
  StartOnDam();
  const std::string damFile = testing_support::readFile(models / "Dam" / "Dam.fwl");
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::No);  // do not save Dam
  ASSERT_TRUE(NewModel("Fresh"));
  EXPECT_TRUE(Shown("Do you wish to save Dam.fwl?"));
  EXPECT_EQ(testing_support::readFile(models / "Dam" / "Dam.fwl"), damFile);

  ASSERT_EQ(st().workspace.ModelDirectory, models / "Fresh");
  EXPECT_EQ(st().model.Wells.Count(), 0);
  EXPECT_EQ(st().model.Rivers.Count(), 0);
  EXPECT_EQ(st().model.FarField.Gradient, 0.0);  // Dam's regional flow is not carried over
  const std::string fresh = testing_support::readFile(models / "Fresh" / "Fresh.fwl");
  for (const char* old : {"North well", "South well", "Creek", "Gradient .002"})
    EXPECT_EQ(fresh.find(old), std::string::npos) << old;
  // The installation's media are there for the new model's layers.
  ASSERT_EQ(st().geologicMedia.MasterMedia.size(), 1u);
  EXPECT_EQ(st().geologicMedia.MasterMedia[0].name, "Coarse sand");

  // The new model opens again as it was written: empty.
  korvane.reset();
  Start("\"" + (models / "Fresh" / "Fresh.fwl").string() + "\"");
  EXPECT_EQ(st().model.Wells.Count(), 0);
  EXPECT_EQ(st().model.Rivers.Count(), 0);
}

TEST_F(ModelControls, CancelOfTheSaveQuestionKeepsTheOpenModel) {
  StartOnDam();
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::Cancel);
  // No properties window follows; one that did is closed and counted.
  int windows = 0;
  QTimer watch;
  watch.setInterval(5);
  QObject::connect(&watch, &QTimer::timeout, [&windows] {
    if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
      ++windows;
      modal->reject();
    }
  });
  watch.start();
  Menu("mnuFileControl", 0);
  watch.stop();
  EXPECT_EQ(windows, 0);
  EXPECT_TRUE(Shown("Do you wish to save Dam.fwl?"));
  ASSERT_EQ(st().workspace.Models.size(), 1u);
  EXPECT_EQ(st().workspace.ModelDirectory, models / "Dam");
  EXPECT_EQ(st().model.Wells.Count(), 2);
  EXPECT_FALSE(fs::exists(models / "Fresh"));
}

TEST_F(ModelControls, AnElementLeftInTheStoreWithoutAModelIsNotPartOfTheNextNewModel) {
  Start("");
  // A river in the store while no model is open, as drawing before a model was possible.
  modElementRecords::CreateElem(st(), ElementType::River);
  ASSERT_EQ(st().model.Rivers.Count(), 1);
  dialogs.shown.clear();
  ASSERT_TRUE(NewModel("Fresh"));
  EXPECT_FALSE(Shown("Do you wish to save Dam.fwl?"));
  EXPECT_EQ(st().model.Rivers.Count(), 0);
  EXPECT_EQ(testing_support::readFile(models / "Fresh" / "Fresh.fwl").find("StartElements\nRiver"), std::string::npos);
}

TEST_F(ModelControls, WithoutAModelTheMapAndTheModelMenusTakeNoInput) {
  Start("");
  QWidget* riv = map().controlWidget("cmdElems(1)");
  ASSERT_NE(riv, nullptr);
  EXPECT_FALSE(map().isEnabled());
  EXPECT_FALSE(riv->isEnabled());
  // "Riv" and three presses on the map: no river, the map in the mode it was.
  const int mode = map().ScreenMode;
  QTest::mouseClick(riv, Qt::LeftButton);
  for (const QPoint& at : {QPoint(100, 100), QPoint(200, 150), QPoint(250, 250)})
    QTest::mouseClick(map().picMain(), Qt::LeftButton, {}, at);
  QTest::mouseClick(map().picMain(), Qt::RightButton, {}, QPoint(250, 250));
  EXPECT_EQ(st().model.Rivers.Count(), 0);
  EXPECT_EQ(map().ScreenMode, mode);
  EXPECT_NE(map().DrawType, ElementType::River);
  for (const char* button : {"cmdSolve2", "cmdZoomIn", "cmdAddParticle", "cmdTrack"}) {
    ASSERT_NE(map().controlWidget(button), nullptr) << button;
    EXPECT_FALSE(map().controlWidget(button)->isEnabled()) << button;
  }
  // The layer box greyed, its text in the same grey.
  auto* level = qobject_cast<QLineEdit*>(map().controlWidget("txtViewLevel"));
  ASSERT_NE(level, nullptr);
  EXPECT_EQ(level->palette().color(QPalette::Base), QColor(225, 225, 225));
  EXPECT_EQ(level->palette().color(QPalette::Text), QColor(225, 225, 225));

  // The transport and calibration menus are greyed from the start; F8 starts no run.
  EXPECT_FALSE(main().menuAction("mnuTransport")->isEnabled());
  EXPECT_FALSE(main().menuAction("mnuInverse")->isEnabled());
  EXPECT_FALSE(main().menuAction("mnuEngine")->isEnabled());
  main().activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(&main()));
  QTest::keyClick(&main(), Qt::Key_F8);
  QApplication::processEvents();
  EXPECT_FALSE(korvane->program().engineProgress().isVisible());
  EXPECT_EQ(korvane->program().engineProgress().run(), nullptr);
  EXPECT_FALSE(fs::exists(st().workspace.ModelDirectory / "tovel.dat"));
  EXPECT_FALSE(fs::exists(program / "tovel.dat"));
  EXPECT_TRUE(dialogs.shown.empty());
}

TEST_F(ModelControls, AnOpenModelEnablesTheMapAndItsMenus) {
  StartOnDam();
  EXPECT_TRUE(map().isEnabled());
  EXPECT_TRUE(map().controlWidget("cmdElems(1)")->isEnabled());
  EXPECT_TRUE(main().menuAction("mnuInverse")->isEnabled());
  EXPECT_TRUE(main().menuAction("mnuEngine")->isEnabled());
  auto* level = qobject_cast<QLineEdit*>(map().controlWidget("txtViewLevel"));
  EXPECT_EQ(level->palette().color(QPalette::Base), QColor(192, 192, 255));
  EXPECT_EQ(level->palette().color(QPalette::Text), QColor(0, 0, 0));
  // "Riv" arms the map to draw a river.
  QTest::mouseClick(map().controlWidget("cmdElems(1)"), Qt::LeftButton);
  EXPECT_EQ(map().ScreenMode, 1);
  EXPECT_EQ(map().DrawType, ElementType::River);

  // Closing the last model greys everything again.
  dialogs.QueueAnswer(Answer::No);
  Menu("mnuFileControl", 4);
  EXPECT_TRUE(st().workspace.Models.empty());
  EXPECT_FALSE(map().isEnabled());
  EXPECT_FALSE(main().menuAction("mnuInverse")->isEnabled());
}

TEST_F(ModelControls, TheThumbnailViewItemHidesAndShowsTheOverviewMap) {
  StartOnDam();
  QWidget* thumbnail = map().picThumbnail();
  ASSERT_TRUE(thumbnail->isVisible());
  const QPoint corner = thumbnail->geometry().center();
  EXPECT_EQ(map().childAt(corner), thumbnail);

  Menu("mnuThumbnail");
  EXPECT_FALSE(thumbnail->isVisible());
  EXPECT_FALSE(main().menuAction("mnuThumbnail")->isChecked());
  // The map's top-right corner is the map's own again: a press there reaches the map.
  EXPECT_EQ(map().childAt(corner), map().picMain());
  QTest::mouseClick(map().picMain(), Qt::LeftButton, {}, map().picMain()->mapFrom(&map(), corner));
  EXPECT_NE(map().ScreenMode, 19);  // no pan of the overview

  Menu("mnuThumbnail");
  EXPECT_TRUE(thumbnail->isVisible());
  EXPECT_TRUE(main().menuAction("mnuThumbnail")->isChecked());
  EXPECT_EQ(map().childAt(corner), thumbnail);
}

}  // namespace
}  // namespace korvane
