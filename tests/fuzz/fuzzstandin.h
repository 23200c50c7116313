// What the fuzz targets of the stand-in for Surfer share: GDAL kept to this machine (the
// drivers that reach servers or open other datasets by name left out, and any connection that
// would still be made sent to a closed port of this machine), and a display-less Qt for the
// PDF pages of the layouts; and the program with the stand-in installed.
#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include <QGuiApplication>
#include <cpl_conv.h>

#include "fuzzdialogs.h"
#include "fuzzmodel.h"
#include "gis/modSurferInterface.h"
#include "gis/ui/surferstandin.h"
#include "state/state.h"

namespace fuzzstandin {

inline void KeepGdalLocal() {
  static const bool done = [] {
    CPLSetConfigOption("GDAL_SKIP",
                       "VRT DERIVED WCS WMS WMTS PLMOSAIC EEDAI DAAS OGCAPI STACTA STACIT PLSCENES NGW HTTP ESRIC "
                       "KMLSUPEROVERLAY PostGISRaster MRF");
    CPLSetConfigOption("OGR_SKIP",
                       "EEDA,OGCAPI,OGR_VRT,WFS,OAPIF,CSW,Elasticsearch,Carto,AmigoCloud,PLSCENES,NGW,HTTP,GMLAS,"
                       "GPSBabel,ODBC,PGeo,MSSQLSpatial,PostgreSQL,MySQL");
    for (const char* option : {"GDAL_HTTP_PROXY", "GDAL_HTTPS_PROXY"}) CPLSetConfigOption(option, "127.0.0.1:9");
    CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
    CPLSetConfigOption("GDAL_HTTP_MAX_RETRY", "0");
    return true;
  }();
  (void)done;
}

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
