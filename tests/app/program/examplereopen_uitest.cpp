// A hand-written engine input of the examples, opened in the program, saved and opened again:
// the model keeps its elements and settings and solves to the same heads.
#include <filesystem>
#include <memory>
#include <string>

#include <QTest>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "program/ui/korvaneapplication.h"
#include "workspace/ui/frmModelPropertiesWindow.h"
#include "programrun.h"
#include "qt/programharness.h"
#include "scratch.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using program_tests::ProgramRun;
using program_tests::StatusOf;
using namespace window_tests;

// What the river example holds, read from its keywords in capitals.
void ExpectTheRiverExample(const ModelStore& m) {
  EXPECT_EQ(m.Rivers.Count(), 1);
  EXPECT_EQ(m.Wells.Count(), 2);
  EXPECT_EQ(m.Particles.Count(), 9);
  EXPECT_EQ(m.Aquifer.BaseElevation, 0.0);
  EXPECT_EQ(m.Aquifer.Thickness, 20.0);
  EXPECT_EQ(m.Aquifer.Conductivity, 10.0);
  EXPECT_EQ(m.Aquifer.Porosity, 0.3);
  EXPECT_EQ(m.FarField.Mode, 1);
  EXPECT_EQ(m.FarField.Discharge, 0.5);
  EXPECT_EQ(m.FarField.RefHead, 14.0);
  EXPECT_EQ(m.Tracking.Duration, 20000.0);
  EXPECT_EQ(m.Tracking.Steps, 100);
  for (const AdditionalCommand& c : m.AdditionalCommands) ADD_FAILURE() << "kept for the engine alone: " << c.Text;
}

TEST_F(ProgramRun, TheRiverExampleOpenedSavedAndReopenedSolvesAsBefore) {
  const fs::path folder = models / "river";
  fs::create_directories(folder);
  // The engine input, given the model file's ending so that the program opens it.
  fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "river" / "tovel.dat", folder / "river.fwl");
  // The example names no units: the program asks for them.
  bool asked = false;
  OnModal("frmModelProperties", [&](QWidget* modal) {
    auto* props = static_cast<frmModelPropertiesWindow*>(modal);
    QTest::keyClick(props->lengthUnits(), Qt::Key_M);
    QTest::keyClick(props->timeUnits(), Qt::Key_D);
    asked = true;
    Click(props->acceptButton());
  });
  korvane->Start("\"" + (folder / "river.fwl").string() + "\"");
  EXPECT_TRUE(asked);
  ASSERT_EQ(st().workspace.ModelDirectory, folder);
  st().model.Solution.Engine = Engine::Tovel;
  ExpectTheRiverExample(st().model);
  main().show();
  ASSERT_EQ(SolveGridTrack(), "Simulation Complete");
  ASSERT_EQ(StatusOf(folder), "1");
  const std::string heads = testing_support::readFile(folder / "head.grd");
  ASSERT_FALSE(heads.empty());

  Menu("mnuFileControl", 2);  // File > Save Model
  const std::string name = st().workspace.ActiveModel()->Name;
  ASSERT_TRUE(fs::exists(folder / (name + ".fwl"))) << name;
  fs::remove(folder / "head.grd");

  korvane.reset();
  korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
  korvane->Start("\"" + (folder / (name + ".fwl")).string() + "\"");
  ExpectTheRiverExample(st().model);
  main().show();
  ASSERT_EQ(SolveGridTrack(), "Simulation Complete");
  EXPECT_EQ(StatusOf(folder), "1");
  EXPECT_EQ(testing_support::readFile(folder / "head.grd"), heads);
}

}  // namespace
}  // namespace korvane
