// The program run as a modeller runs it, for the program's end-to-end window tests: the program
// as app/main.cpp starts it in a scratch program folder that holds the engine built here, its
// menus triggered, its map picture clicked and read, and Execute > Solve Grid and Track run
// with the real engine.
#pragma once

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "program/ui/korvaneapplication.h"
#include "qt/programharness.h"
#include "platform/ui/qtshell.h"
#include "runs/ui/frmEngine_ProgressWindow.h"
#include "scratch.h"
#include "scripteddialogs.h"
#include "workspace/ui/frm_Main.h"

namespace korvane::program_tests {

namespace fs = std::filesystem;

inline const char* EngineProgram() {
  const char* bin = std::getenv("TOVEL_BIN");
  return bin != nullptr ? bin : TOVEL_BUILT_BIN;
}

// The program's shell, starting programs as the program does, with the documents it would show
// in the desktop's viewer recorded instead.
class DocumentRecordingShell : public platform::QtShell {
 public:
  std::vector<fs::path> opened;
  bool OpenDocument(const fs::path& document) override {
    opened.push_back(document);
    return true;
  }
};

// The program as app/main.cpp starts it, in a scratch program folder that holds the engine,
// with scripted message boxes and the documents it opens recorded.
struct ProgramRun : ::testing::Test {
  testing_support::ScratchFolder scratch{false};
  fs::path program = scratch.path() / "program";
  fs::path models = scratch.path() / "models";
  doubles::ScriptedDialogs dialogs;
  DocumentRecordingShell shell;
  std::unique_ptr<KorvaneApplication> korvane;

  ProgramRun() {
    fs::create_directories(program);
    fs::create_directories(models);
    fs::create_symlink(fs::absolute(EngineProgram()), program / "tovel");
    korvane = std::make_unique<KorvaneApplication>(program_tests::TestOptions(program, &dialogs, &shell));
  }
  State& st() { return korvane->state(); }
  frm_Main& main() { return korvane->mainWindow(); }
  MapCanvas& map() { return *korvane->mapWindow()->picMain(); }

  void Menu(const char* control, int index = -1) { ChooseMenu(main(), control, index); }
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
  // its run has finished (after `finished` has looked at it). Returns the end text it showed.
  std::string SolveGridTrack(const std::function<void(frmEngine_ProgressWindow&)>& finished = {}) {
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
      if (finished) finished(progress);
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
inline std::string StatusOf(const fs::path& folder) {
  std::istringstream first(testing_support::readFile(folder / "debug.out"));
  std::string word;
  first >> word;
  return word;
}

}  // namespace korvane::program_tests
