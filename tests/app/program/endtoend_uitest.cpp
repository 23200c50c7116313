// The program from a new model to its head contours, as a modeller uses it: the main window's
// menus and the map window's picture driven with QTest on the offscreen platform, the modal
// windows answered from a timer, the real engine built here started by the runner. Then the
// bundled example, a model made this way, opens, solves and contours.
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "../workspace/windowdriver.h"
#include "editors/lines/ui/linedialogs.h"
#include "editors/ui/elementdialogregistry.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "runs/ui/frmEngine_SolveWindow.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/modModelFolders.h"
#include "workspace/ui/formregistry.h"
#include "workspace/ui/frmModelPropertiesWindow.h"
#include "workspace/ui/frm_Main.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using platform::Answer;
using namespace window_tests;

const char* EngineProgram() {
  const char* bin = std::getenv("TOVEL_BIN");
  return bin != nullptr ? bin : TOVEL_BUILT_BIN;
}

// The program as app/main.cpp starts it, in a scratch program folder that holds the engine,
// with scripted message boxes.
struct ProgramRun : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path models = scratch.path() / "models";
  doubles::ScriptedDialogs dialogs;
  std::unique_ptr<KorvaneApplication> korvane;

  ProgramRun() {
    fs::create_directories(program);
    fs::create_directories(models);
    fs::create_symlink(fs::absolute(EngineProgram()), program / "tovel");
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs));
  }
  State& st() { return korvane->state(); }
  frm_Main& main() { return korvane->mainWindow(); }
  MapCanvas& map() { return *korvane->mapWindow()->picMain(); }

  void Menu(const char* control, int index = -1) { program_tests::ChooseMenu(main(), control, index); }
  // The device pixel of a world point on the map.
  QPoint Pixel(double x, double y) {
    const platform::QtPicture& p = map().picture();
    const platform::PictureScale s = p.Scale();
    return {static_cast<int>(std::lround((x - s.left) / s.width * p.PixelWidth())),
            static_cast<int>(std::lround((y - s.top) / s.height * p.PixelHeight()))};
  }
  void Press(double x, double y, Qt::MouseButton button = Qt::LeftButton) {
    QTest::mouseClick(&map(), button, {}, Pixel(x, y));
  }
  // Pixels of the head contours' colour on the map picture.
  int ContourPixels() {
    const Colour c = st().grids.HeadGrids[0].ContourColor;
    const QRgb wanted = qRgb(static_cast<int>(c & 0xff), static_cast<int>((c >> 8) & 0xff),
                             static_cast<int>((c >> 16) & 0xff));
    const QImage& image = map().picture().image();
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
      for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff);
    return count;
  }
  // Execute > Solve Grid and Track, with the real engine: the progress window is closed once
  // its run has finished. Returns the end text it showed.
  std::string SolveGridTrack() {
    std::string endText;
    frmEngine_ProgressWindow& progress = korvane->program().engineProgress();
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [&, timer] {
      if (QApplication::activeModalWidget() != &progress || progress.run() == nullptr || !progress.run()->Finished())
        return;
      timer->stop();
      timer->deleteLater();
      endText = progress.lblSimComp1()->text().toStdString();
      Picture(progress, "progress-finished.png");
      progress.cmdClose()->click();
    });
    timer->start();
    Menu("mnuSolveGridTrack");
    return endText;
  }
  static void Picture(QWidget& w, const char* name) {
    if (const char* dir = std::getenv("KORVANE_PICTURES"))
      w.grab().save(QString::fromStdString((fs::path(dir) / name).string()));
  }
};

// The status code, the first word of debug.out.
std::string StatusOf(const fs::path& folder) {
  std::istringstream first(testing_support::readFile(folder / "debug.out"));
  std::string word;
  first >> word;
  return word;
}

// Replaces a box's text by typing.
void Type(QLineEdit* box, const QString& text) {
  ASSERT_NE(box, nullptr);
  box->selectAll();
  QTest::keyClicks(box, text);
}

template <class T>
T* Child(QWidget* w, const char* name) {
  return w->findChild<T*>(QString::fromUtf8(name));
}

TEST_F(ProgramRun, NewModelWellAndRiverSolvedAndContoured) {
  korvane->Start("");
  st().workspace.DefaultModelDirectory = models;
  main().show();

  // File > New Model: the properties window names it and its units.
  bool named = false;
  OnModal("frmModelProperties", [&](QWidget* modal) {
    auto* props = static_cast<frmModelPropertiesWindow*>(modal);
    Type(props->field(0), "Valley");
    Type(props->field(1), "Korvane examples");
    Type(props->field(2), "A supply well beside a river, made through the program's windows");
    QTest::keyClick(props->lengthUnits(), Qt::Key_M);
    QTest::keyClick(props->timeUnits(), Qt::Key_D);
    dialogs.QueueAnswer(Answer::Yes);  // create the folder
    named = true;
    Click(props->acceptButton());
  });
  Menu("mnuFileControl", 0);
  ASSERT_TRUE(named);
  const fs::path folder = models / "Valley";
  ASSERT_EQ(st().workspace.ModelDirectory, folder);
  ASSERT_TRUE(fs::exists(folder / "Valley.fwl"));

  // Execute > Flow Model Solution Options: the engine built here, Tovel.
  bool optionsShown = false;
  OnModal("frmEngine_Solve", [&](QWidget* modal) {
    auto* options = static_cast<frmEngine_SolveWindow*>(modal);
    Picture(*options, "solve-options-new-model.png");
    QRadioButton* tovel = options->optEngine(1);
    QTest::mouseClick(tovel, Qt::LeftButton, {}, QPoint(6, tovel->height() / 2));
    optionsShown = true;
    QTest::keyClick(options, Qt::Key_Escape);
  });
  Menu("mnuSolveForm2");
  ASSERT_TRUE(optionsShown);
  ASSERT_EQ(st().model.Solution.Engine, Engine::Tovel);
  EXPECT_TRUE(main().menuAction("mnuTovel")->isChecked());
  EXPECT_FALSE(main().menuAction("mnuFerrow")->isChecked());
  EXPECT_FALSE(main().statusPanel(3)->pixmap().isNull());  // the engine's picture
  EXPECT_FALSE(main().menuAction("mnuTransport")->isEnabled());  // transport is Ferrow's
  // A click on the engine panel shows the options again, modeless.
  QTest::mouseClick(main().statusPanel(3), Qt::LeftButton);
  frmEngine_SolveWindow& options = korvane->program().solveOptions();
  EXPECT_TRUE(options.isVisible());
  EXPECT_FALSE(options.isModal());
  EXPECT_TRUE(options.optEngine(1)->isChecked());
  options.close();

  // Elements > Well > Vertical Well, one press on the map, its dialog: 100 units extracted.
  const platform::PictureScale view = map().picture().Scale();
  const double left = view.left, top = view.top, w = view.width, h = view.height;
  const auto at = [&](double fx, double fy) { return std::pair{left + fx * w, top + fy * h}; };
  bool wellShown = false;
  OnShown(korvane->lineDialogs().well, [&](QWidget* modal) {
    Type(Child<QLineEdit>(modal, "txtWellDis"), "100");
    wellShown = true;
    Click(Child<QPushButton>(modal, "cmdWlOK"));
  });
  Menu("mnuWell");
  const auto [wx, wy] = at(0.6, 0.5);
  Press(wx, wy);
  ASSERT_TRUE(wellShown);
  ASSERT_EQ(st().model.Wells.Count(), 1);
  EXPECT_EQ(st().model.Wells[0].Discharge, 100.0);

  // Elements > River: three presses and the right button, its dialog: heads 30 to 28.
  bool riverShown = false;
  OnShown(korvane->lineDialogs().river, [&](QWidget* modal) {
    Type(Child<QLineEdit>(modal, "txtConstValue2"), "30");
    Type(Child<QLineEdit>(modal, "txtConstValue3"), "28");
    Click(Child<QPushButton>(modal, "cmdConstVal2"));  // Apply: heads from the first to the last
    riverShown = true;
    Click(Child<QPushButton>(modal, "cmdRivOK"));
  });
  Menu("mnuRiver");
  // Each press fixes the node that follows the cursor; the right button drops the last one.
  for (double fy : {0.1, 0.5, 0.9}) {
    const auto [rx, ry] = at(0.2, fy);
    QTest::mouseMove(&map(), Pixel(rx, ry));
    Press(rx, ry);
  }
  Press(at(0.2, 0.9).first, at(0.2, 0.9).second, Qt::RightButton);
  ASSERT_TRUE(riverShown);
  ASSERT_EQ(st().model.Rivers.Count(), 1);
  const RiverRecord& river = st().model.Rivers[0];
  ASSERT_EQ(river.Heads.size(), 3u);
  ASSERT_EQ(river.Line.nNodes, 3);
  EXPECT_NEAR(river.Line.y[1], at(0.2, 0.5).second, 0.01 * std::abs(h));
  EXPECT_EQ(river.Heads.front(), 30.0);
  EXPECT_EQ(river.Heads.back(), 28.0);

  // No contours before a plot.
  const int before = ContourPixels();
  // Execute > Solve Grid and Track: the aquifer keeps its defaults.
  dialogs.QueueAnswer(Answer::No);
  const std::string endText = SolveGridTrack();
  EXPECT_EQ(endText, "Simulation Complete");
  EXPECT_EQ(StatusOf(folder), "1");
  EXPECT_TRUE(fs::exists(folder / "head.grd"));

  // Output > Plot Contours > Head.
  Menu("mnuPlotHead");
  const int after = ContourPixels();
  EXPECT_EQ(before, 0);
  EXPECT_GT(after, 100);
  Picture(*korvane->mapWindow(), "map-head-contours.png");
  Picture(main(), "main-head-contours.png");
  // The two questions answered on the way, and nothing else: the model check found nothing.
  EXPECT_EQ(dialogs.Messages(),
            (std::vector<std::string>{"Do you want to create the new folder " + (folder / "").string() + "?",
                                      "You have not yet edited the aquifer properties (which are presently set to "
                                      "defaults. Do you wish to change these default values?"}));

  // File > Save Model keeps what was made: the model file and its transport input. With
  // KORVANE_EXAMPLE_OUT set both are copied there (the bundled example is made so).
  Menu("mnuFileControl", 2);
  for (const char* file : {"Valley.fwl", "Valley.brl"}) {
    EXPECT_TRUE(fs::exists(folder / file)) << file;
    if (const char* out = std::getenv("KORVANE_EXAMPLE_OUT"))
      fs::copy_file(folder / file, fs::path(out) / file, fs::copy_options::overwrite_existing);
  }
}

// The bundled example, a model file written by a session like the one above, opened from the
// command line in a folder of its own, solved with the real engine and contoured.
TEST_F(ProgramRun, TheBundledExampleOpensSolvesAndContours) {
  const fs::path folder = models / "Valley";
  fs::create_directories(folder);
  for (const char* file : {"Valley.fwl", "Valley.brl"})
    fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / file, folder / file);
  korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
  ASSERT_EQ(st().workspace.ModelDirectory, folder);
  EXPECT_EQ(st().model.Solution.Engine, Engine::Tovel);
  ASSERT_EQ(st().model.Wells.Count(), 1);
  ASSERT_EQ(st().model.Rivers.Count(), 1);
  EXPECT_EQ(st().model.Wells[0].Discharge, 100.0);
  main().show();
  EXPECT_EQ(ContourPixels(), 0);
  EXPECT_EQ(SolveGridTrack(), "Simulation Complete");
  EXPECT_EQ(StatusOf(folder), "1");
  Menu("mnuPlotHead");
  EXPECT_GT(ContourPixels(), 100);
  EXPECT_EQ(dialogs.Messages(), std::vector<std::string>{});
}

}  // namespace
}  // namespace korvane
