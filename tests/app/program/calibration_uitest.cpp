// Calibration through the program as app/main.cpp starts it: a lake's calibration range button
// beside the value it calibrates, and Calibrate on the default new model in a folder whose path
// holds a blank, up to the start of a stand-in calibration program that records how it was
// started and what plvIn.txt led it to.
#include <filesystem>
#include <string>
#include <vector>

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "calibration/PlvSettings.h"
#include "calibration/modEditElementsCalibration.h"
#include "calibration/ui/calibrationwindows.h"
#include "calibration/ui/pelvanewindows.h"
#include "editors/areas/ui/areadialogs.h"
#include "editors/areas/ui/areaformwindow.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsCreate.h"
#include "rings.h"
#include "model/modElementRecords.h"
#include "programrun.h"
#include "workspace/ui/frmModelPropertiesWindow.h"

namespace korvane {
namespace {

using namespace program_tests;
using namespace window_tests;

template <class W>
W* Child(QWidget* parent, const char* name) {
  W* w = parent->findChild<W*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

void Type(QLineEdit* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  box->selectAll();
  QTest::keyClicks(box, text);
}

// Whether the two widgets stand in one row of their window.
bool SameRow(QWidget* a, QWidget* b) {
  const int ya = a->mapTo(a->window(), a->rect().center()).y();
  const int yb = b->mapTo(b->window(), b->rect().center()).y();
  return std::abs(ya - yb) < std::max(a->height(), b->height()) / 2;
}

// The program on a copy of the Valley example (a well beside a river).
struct Calibration : ProgramRun {
  fs::path folder = models / "Valley";
  void OpenValley() {
    fs::create_directories(folder);
    for (const char* file : {"Valley.fwl", "Valley.brl"})
      fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / file, folder / file);
    korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
    main().show();
  }
  // Opens the element's dialog as the tree's "Properties..." does, with the action run on it.
  void OpenDialog(int type, int index, const char* dialog, std::function<void(QWidget*)> action) {
    AreaFormWindow* window = korvane->areaDialogs().Window(dialog);
    ASSERT_NE(window, nullptr) << dialog;
    OnShown(*window, [action, window](QWidget* shown) {
      action(shown);
      window->reject();
    });
    st().model.EditingExistingElement = true;
    modEditElements::SetDialogElement(st(), type, index);
    modEditElements::ShowElementDialog(st(), type);
  }
};

// A polygonal lake with bed conductivity 2: the engine input carries a reservoir's extraction
// and no bed value, so "R" stands by the extraction of a reservoir, whose range dialog takes
// the extraction as the specified value and stores 1 to 5; a leaky lake and every kind of
// elliptical lake have no "R".
TEST_F(Calibration, ALakesRangeButtonSitsByTheValueItCalibrates) {
  OpenValley();
  const int lake = modElementRecords::CreateElem(st(), ElementType::Lake);
  LakeRecord& r = st().model.Lakes[lake];
  r.Outline = doubles::SquareRing(1000, 1000, 200);
  r.Kind = LakeKind::ExtractionSpecified;
  r.Extraction = 2;
  r.BedConductivity = 2;
  r.BedThickness = 1;
  frmAssignRangeWindow& range = korvane->calibrationWindows().range;
  bool rangeShown = false, leakyChecked = false;
  OpenDialog(ElementType::Lake, lake, "frmElemLake", [&](QWidget* dialog) {
    QAbstractButton* button = Child<QAbstractButton>(dialog, "picPelvane");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->isVisible());
    EXPECT_TRUE(SameRow(button, Child<QWidget>(dialog, "txtExtraction")));
    EXPECT_FALSE(SameRow(button, Child<QWidget>(dialog, "txtResistance0")));
    OnShown(range, [&](QWidget*) {
      rangeShown = true;
      EXPECT_EQ(Child<QLineEdit>(&range, "txtMid")->text(), "2");
      Type(Child<QLineEdit>(&range, "txtLower"), "1");
      Type(Child<QLineEdit>(&range, "txtUpper"), "5");
      Child<QPushButton>(&range, "cmdOK")->click();
      if (range.isVisible()) range.reject();
    });
    button->click();
    EXPECT_FALSE(range.isVisible());
    // The leaky kind calibrates nothing: its "R" is gone.
    Click(Child<QRadioButton>(dialog, "opths2"));
    leakyChecked = true;
    EXPECT_FALSE(button->isVisible());
  });
  EXPECT_TRUE(rangeShown);
  EXPECT_TRUE(leakyChecked);
  EXPECT_TRUE(r.HasCalibRange);
  EXPECT_DOUBLE_EQ(r.RangeLow, 1);
  EXPECT_DOUBLE_EQ(r.RangeHigh, 5);
  EXPECT_EQ(r.Kind, LakeKind::ResistanceSpecified);

  const int oval = modElementRecords::CreateElem(st(), ElementType::EllLake);
  st().model.EllLakes[oval].Ellipse = {2000, 2000, 0, 100, 50};
  for (int kind = 0; kind < 3; ++kind) {
    st().model.EllLakes[oval].Kind = kind;
    bool shown = false;
    OpenDialog(ElementType::EllLake, oval, "frmElemEllLake", [&](QWidget* dialog) {
      shown = true;
      EXPECT_FALSE(Child<QAbstractButton>(dialog, "picPelvane")->isVisible()) << kind;
    });
    EXPECT_TRUE(shown) << kind;
  }
  for (const std::string& m : dialogs.Messages()) ADD_FAILURE() << m;
}

// Stands in for the calibration program: records where and how it was started, reads
// plvIn.txt as lines whose file pair is split at " ; " and whose model program is the rest of
// its line, says which of the files it names it found, and ends as a calibration does.
constexpr const char* kStandIn = R"(#!/bin/sh
pwd > pelvane_call.txt
echo "$0" "$@" >> pelvane_call.txt
tr -d '\r' < plvIn.txt > plv_lf.txt
pair=$(awk '/^BeginFilePairs/ { getline; print; exit }' plv_lf.txt)
template=${pair%% ; *}
input=${pair#* ; }
program=$(awk '/^ModelExecutable / { sub(/^ModelExecutable /, ""); print; exit }' plv_lf.txt)
{
  [ -f "$template" ] && echo "template $template"
  [ -f "$input" ] && echo "input $input"
  [ -x "$program" ] && echo "program $program"
} > pelvane_found.txt
echo "Optimal Parameter Set" > PlvOutput0.txt
)";

// File > New Model with the name it offers, "Model 1", in the folder "My Models"; a head
// observation and a range on the aquifer's conductivity; Calibrate starts the calibration
// program in the model folder, and the files that plvIn.txt names are there.
TEST_F(Calibration, TheDefaultNewModelInAFolderWithABlankCalibrates) {
  testing_support::writeFile(program / "Pelvane.exe", kStandIn);
  fs::permissions(program / "Pelvane.exe", fs::perms::owner_all, fs::perm_options::add);
  korvane->Start("");
  const fs::path myModels = models / "My Models";
  fs::create_directories(myModels);
  st().workspace.DefaultModelDirectory = myModels;
  main().show();
  std::string offered;
  OnModal("frmModelProperties", [&](QWidget* modal) {
    auto* props = static_cast<frmModelPropertiesWindow*>(modal);
    offered = props->field(0)->text().toStdString();
    QTest::keyClick(props->lengthUnits(), Qt::Key_M);
    QTest::keyClick(props->timeUnits(), Qt::Key_D);
    dialogs.QueueAnswer(platform::Answer::Yes);  // create the folder
    Click(props->acceptButton());
  });
  Menu("mnuFileControl", 0);
  ASSERT_EQ(offered, "Model 1");
  const fs::path folder = myModels / "Model 1";
  ASSERT_EQ(st().workspace.ModelDirectory, folder);
  ASSERT_EQ(st().model.Solution.Engine, Engine::Tovel);

  const int obs = st().model.HeadObservations.Append();
  st().model.HeadObservations[obs] = {100.0, 50.0, 51.0, 0.0, "Well 1"};
  modEditElements::ChangeElementCalibRange(st(), ElementType::Aquifer, 0, st().model.Aquifer.Conductivity / 2,
                                           st().model.Aquifer.Conductivity * 2);
  dialogs.shown.clear();
  frmPelvaneProgressWindow& progress = korvane->calibrationWindows().progress;
  bool progressSeen = false;
  auto* watch = new QTimer(&progress);
  QObject::connect(watch, &QTimer::timeout, &progress, [&, watch] {
    if (!progress.isVisible() || !progress.logic().WatchEnded()) return;
    progressSeen = true;
    watch->stop();
    progress.close();
  });
  watch->start(20);
  Menu("mnuPlvCalibrate");
  EXPECT_TRUE(progressSeen);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{frmPelvaneProgress::kCompleteMessage});

  // Started in the model folder, without arguments.
  const std::vector<std::string> call = testing_support::readLines(folder / "pelvane_call.txt");
  ASSERT_EQ(call.size(), 2u);
  EXPECT_EQ(fs::path(call[0]), folder);
  EXPECT_EQ(testing_support::rtrim(call[1]), (program / "Pelvane.exe").string());
  // plvIn.txt names the template and the input so that the program finds both, and the engine.
  const CalibrationSettings& s = st().calibration.Settings;
  ASSERT_EQ(s.FilePairs.size(), 1u);
  EXPECT_EQ(s.FilePairs[0].Template, "tovel.tpl");
  EXPECT_EQ(s.FilePairs[0].Input, "tovel.dat");
  EXPECT_EQ(testing_support::readLines(folder / "pelvane_found.txt"),
            (std::vector<std::string>{"template tovel.tpl", "input tovel.dat", "program " + s.ModelExecutable}));
  EXPECT_NE(testing_support::readFile(folder / "tovel.tpl").find("Conductivity PLV_AQCOND"), std::string::npos);
}

}  // namespace
}  // namespace korvane
