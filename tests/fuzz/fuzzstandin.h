// What the fuzz targets of the stand-in for Surfer share: a display-less Qt for the PDF pages
// of the layouts, and the program with the stand-in installed. GDAL is kept to this machine as
// the program keeps it (standin::KeepGdalLocal), which each target calls before anything else.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QGuiApplication>

#include "fuzzdialogs.h"
#include "fuzzmodel.h"
#include "gis/modSurferInterface.h"
#include "gis/ui/gdalsupport.h"
#include "gis/ui/surferstandin.h"
#include "state/state.h"

namespace fuzzstandin {

// The Qt application that fonts and PDF pages need, made once without a display.
inline void StartQt() {
  static int argc = 1;
  static char name[] = "fuzz";
  static char* argv[] = {name, nullptr};
  static QGuiApplication* app = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    return new QGuiApplication(argc, argv);
  }();
  (void)app;
}

// A program state with one model in the scratch folder, the stand-in installed as Surfer (which
// the user has said is there), and message boxes answering Yes that choose the file given.
struct Program {
  explicit Program(const std::string& chosen = {}) {
    fuzzmodel::NewModel(st);
    dialogs.file = chosen;
    st.platform.dialogs = &dialogs;
    st.platform.automation = &surfer;
  }
  korvane::State st;
  fuzzdialogs::ChooseFile dialogs;
  korvane::SurferStandIn surfer{st};
  bool exists = true, asked = true;
  korvane::modSurferInterface::SurferFlags flags{exists, asked, {}};
};

}  // namespace fuzzstandin
