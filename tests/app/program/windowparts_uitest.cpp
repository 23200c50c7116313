// The program's windows as a modeller meets them, through the program that app/main.cpp starts:
// a new model solved with F4 where only Tovel is installed, the far field's regional flow kept
// through a save and a reopen under each engine, the object tree's particle count, and the
// captions of every window measured against their controls.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../modelfile/enginerun.h"
#include "../workspace/windowdriver.h"
#include "editors/lines/ui/linedialogs.h"
#include "model/modElementRecords.h"
#include "program/ui/korvaneapplication.h"
#include "qt/captionfit.h"
#include "qt/programharness.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/ui/frmModelPropertiesWindow.h"
#include "workspace/ui/frm_Main.h"
#include "workspace/ui/frm_ObjectManagerWindow.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using namespace window_tests;

const char* EngineProgram() {
  const char* bin = std::getenv("TOVEL_BIN");
  return bin != nullptr ? bin : TOVEL_BUILT_BIN;
}

// A stand-in for the Ferrow engine, which this platform lacks: it records that it ran and the
// gradient line of its input, and writes the progress of a converged solve.
constexpr const char* kFerrowStandIn = R"(#!/bin/sh
pwd > ferrow-started.txt
grep '^Gradient' tovel.dat > ferrow-gradient.txt
echo '   1 done' > debug.out
printf ' solve\n 1 0.1 0.1 0\n 2 0 0 0\n done\n finished\n' > progress.out
)";

std::string Read(const fs::path& file) { return testing_support::readFile(file); }

struct Program : program_tests::ProgramFixture {
  Program() { fs::create_symlink(fs::absolute(EngineProgram()), program / "tovel"); }
  void Open(const std::string& commandLine) { StartProgram(commandLine); }
  // File > New Model, named and in metres and days; its folder.
  fs::path NewModel(const char* name) {
    OnModal("frmModelProperties", [this, name](QWidget* modal) {
      auto* props = static_cast<frmModelPropertiesWindow*>(modal);
      props->field(0)->selectAll();
      QTest::keyClicks(props->field(0), name);
      QTest::keyClick(props->lengthUnits(), Qt::Key_M);
      QTest::keyClick(props->timeUnits(), Qt::Key_D);
      dialogs.QueueAnswer(Answer::Yes);  // create the folder
      Click(props->acceptButton());
    });
    Menu("mnuFileControl", 0);
    return models / name;
  }
  // The far field's dialog from its menu: a gradient of g towards `degrees`, the reference
  // point at (0, 0) with head 50.
  void TypeRegionalFlow(const char* g, const char* degrees) {
    OnShown(korvane->lineDialogs().farField, [g, degrees](QWidget* modal) {
      Click(modal->findChild<QRadioButton*>("optRefPt0"));
      Click(modal->findChild<QRadioButton*>("optGradient0"));
      auto* far = modal->findChild<QAbstractButton*>("chkPlaceFar");
      if (far != nullptr && far->isChecked()) Click(far);
      const std::pair<const char*, const char*> boxes[] = {
          {"txtRefPt0", "0"}, {"txtRefPt1", "0"}, {"txtRefPt2", "50"}, {"txtUnif0", g}, {"txtUnif1", degrees}};
      for (const auto& [name, text] : boxes) {
        auto* box = modal->findChild<QLineEdit*>(name);
        ASSERT_NE(box, nullptr) << name;
        box->selectAll();
        QTest::keyClicks(box, text);
      }
      Click(modal->findChild<QPushButton*>("cmdOK"));
    });
    Menu("mnuFarField");
  }
  // The angle box of the far field's dialog as it opens.
  std::string ShownAngle() {
    std::string angle;
    OnShown(korvane->lineDialogs().farField, [&angle](QWidget* modal) {
      angle = modal->findChild<QLineEdit*>("txtUnif1")->text().toStdString();
      Click(modal->findChild<QPushButton*>("cmdOK"));
    });
    Menu("mnuFarField");
    return angle;
  }
  // F4, Solve Grid and Track; the progress window is closed once the run has finished.
  std::string PressF4() {
    std::string endText;
    frmEngine_ProgressWindow& progress = korvane->program().engineProgress();
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      if (!progress.isVisible() || progress.run() == nullptr || !progress.run()->Finished()) return;
      timer->stop();
      timer->deleteLater();
      endText = progress.lblSimComp1()->text().toStdString();
      progress.cmdClose()->click();
    });
    timer->start();
    // F4 is the shortcut of Solve Grid and Track; the window system hands it to the item.
    QAction* item = main().menuAction("mnuSolveGridTrack");
    EXPECT_EQ(item->shortcut(), QKeySequence(Qt::Key_F4));
    item->trigger();
    if (endText.empty()) {
      timer->stop();
      timer->deleteLater();
    }
    return endText;
  }
};

TEST_F(Program, ANewModelSolvedWithF4RunsTovelWithoutAQuestion) {
  Open("");
  const fs::path folder = NewModel("Plain");
  EXPECT_EQ(st().model.Solution.Engine, Engine::Tovel);
  EXPECT_TRUE(main().menuAction("mnuTovel")->isChecked());
  dialogs.shown.clear();
  dialogs.QueueAnswer(Answer::No);  // keep the aquifer's defaults
  EXPECT_EQ(PressF4(), "Simulation Complete");
  EXPECT_TRUE(fs::exists(folder / "head.grd"));
  // The aquifer's question of every first run and the model check's notice of an empty model
  // come; no search for another engine, no file dialog to find one.
  const std::vector<std::string> messages = dialogs.Messages();
  ASSERT_FALSE(messages.empty());
  EXPECT_EQ(messages.front(), "You have not yet edited the aquifer properties (which are presently set to defaults. "
                              "Do you wish to change these default values?");
  for (const std::string& message : messages) {
    EXPECT_EQ(message.find("Ferrow"), std::string::npos) << message;
    EXPECT_EQ(message.find("Cannot find"), std::string::npos) << message;
  }
  for (const doubles::ShownDialog& shown : dialogs.shown) EXPECT_NE(shown.kind, doubles::ShownDialog::Kind::OpenFile);
}

// The direction of the heads' steepest fall at the middle of the grid, in degrees counter-
// clockwise from x: the direction of the regional flow in a model without elements.
double FallDirection(const fs::path& grid) {
  const modelfile_test::SurferGrid g = modelfile_test::ReadSurferBinary(grid);
  if (g.nx < 3 || g.ny < 3) return NAN;
  const int i = g.nx / 2, j = g.ny / 2;
  const double gx = (g.at(i + 1, j) - g.at(i - 1, j)) / (g.x(i + 1) - g.x(i - 1));
  const double gy = (g.at(i, j + 1) - g.at(i, j - 1)) / (g.y(j + 1) - g.y(j - 1));
  return std::atan2(-gy, -gx) * 180.0 / 3.141592653589793;
}

TEST_F(Program, TheRegionalFlowKeepsItsAngleThroughASaveUnderEachEngine) {
  // Tovel, the engine of a new model here: the dialog's 30 degrees after a reopen, and the
  // engine's heads fall towards 30 degrees.
  Open("");
  const fs::path tovel = NewModel("Tovel");
  TypeRegionalFlow("0.001", "30");
  Menu("mnuFileControl", 2);
  Open("\"" + (tovel / "Tovel.fwl").string() + "\"");
  EXPECT_EQ(st().model.Solution.Engine, Engine::Tovel);
  EXPECT_EQ(ShownAngle(), "30");
  dialogs.QueueAnswer(Answer::No);  // keep the aquifer's defaults
  EXPECT_EQ(PressF4(), "Simulation Complete");
  ASSERT_TRUE(fs::exists(tovel / "head.grd"));
  EXPECT_NEAR(FallDirection(tovel / "head.grd"), 30.0, 0.5);

  // With the Ferrow engine installed a new model takes it; its file keeps the angle counter-
  // clockwise from x, and the engine is started on it without a question about Tovel.
  std::ofstream(program / "FerrowBrantle.exe") << kFerrowStandIn;
  fs::permissions(program / "FerrowBrantle.exe", fs::perms::owner_all);
  Open("");
  const fs::path ferrow = NewModel("Ferrow");
  EXPECT_EQ(st().model.Solution.Engine, Engine::Ferrow);
  TypeRegionalFlow("0.001", "-45");
  Menu("mnuFileControl", 2);
  Open("\"" + (ferrow / "Ferrow.fwl").string() + "\"");
  EXPECT_EQ(st().model.Solution.Engine, Engine::Ferrow);
  EXPECT_EQ(ShownAngle(), "-45");
  dialogs.QueueAnswer(Answer::No);
  PressF4();
  ASSERT_TRUE(fs::exists(ferrow / "ferrow-gradient.txt"));
  std::istringstream line(Read(ferrow / "ferrow-gradient.txt"));
  std::string keyword;
  double gradient = 0, degrees = 0;
  line >> keyword >> gradient >> degrees;
  EXPECT_EQ(keyword, "Gradient");
  EXPECT_DOUBLE_EQ(gradient, 0.001);
  EXPECT_DOUBLE_EQ(degrees, -45.0);
}

TEST_F(Program, TheParticlesGroupKeepsItsCountThroughASaveAndAReopen) {
  Open("");
  const fs::path folder = NewModel("Lines");
  State& s = st();
  PartLineRecord& line = s.model.PartLines[modElementRecords::CreateElem(s, ElementType::PartLine)];
  line.Ends = {{0.0, 0.0}, {100.0, 0.0}, 0.0};
  line.Count = 12;
  const int well = modElementRecords::CreateElem(s, ElementType::Well);
  modElementRecords::SetNewElementValues(s, ElementType::Well, well);
  s.model.Wells[well].X = s.model.Wells[well].Y = 50.0;
  korvane->objectTree().UpdateTree(0);
  const auto caption = [this] {
    const frm_ObjectManager::TreeNode* node = frm_ObjectManager::FindNode(korvane->objectTree().Nodes(), "nParticle");
    return node != nullptr ? node->caption : std::string("(no particle group)");
  };
  EXPECT_EQ(caption(), "Particles (12)");
  Menu("mnuFileControl", 2);
  Open("\"" + (folder / "Lines.fwl").string() + "\"");
  EXPECT_EQ(caption(), "Particles (12)");
}

// Every window the program holds, shown as it is designed on a model: no caption may be wider
// than the room its control gives it in the program's font.
TEST_F(Program, EveryWindowsCaptionsFitTheirControls) {
  const fs::path folder = models / "Dam";
  fs::create_directories(folder);
  fs::copy(fs::path(KORVANE_EXAMPLES_DIR) / "Dam", folder);
  Open("\"" + (folder / "Dam.fwl").string() + "\"");
  QApplication::processEvents();
  std::string report;
  int windows = 0;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowType() == Qt::Popup || window->windowType() == Qt::ToolTip || window->inherits("QMenu")) continue;
    const bool hidden = !window->isVisible();
    if (hidden) window->show();
    QApplication::processEvents();
    const auto misfits = window_test::CaptionsThatDoNotFit(*window);
    if (!misfits.empty())
      report += window->objectName().toStdString() + " (" + window->metaObject()->className() + "):\n" +
                window_test::Describe(misfits);
    if (hidden) window->hide();
    ++windows;
  }
  EXPECT_GT(windows, 40);
  EXPECT_EQ(report, "");
}

}  // namespace
}  // namespace korvane
