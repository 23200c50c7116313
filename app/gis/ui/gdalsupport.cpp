/*
 * Sets GDAL up once for the process and collects its error messages. GdalErrorCapture and
 * HaveGdalDriver both start with KeepGdalLocal, so the driver lists and options are in place
 * before either goes on. A capture keeps GDAL quiet while it lives, and Last gives the message of
 * the latest error.
 */
#include "gis/ui/gdalsupport.h"

#include <mutex>

#include <cpl_conv.h>
#include <cpl_error.h>
#include <gdal.h>

namespace korvane::standin {

void KeepGdalLocal() {
  static std::once_flag kept;
  // Threads that come here together wait until the first has finished, so none goes on with the
  // drivers half registered.
  std::call_once(kept, [] {
    CPLSetConfigOption("GDAL_SKIP",
                       "VRT DERIVED WCS WMS WMTS PLMOSAIC EEDAI DAAS OGCAPI STACTA STACIT PLSCENES NGW HTTP ESRIC "
                       "KMLSUPEROVERLAY PostGISRaster MRF");
    CPLSetConfigOption("OGR_SKIP",
                       "EEDA,OGCAPI,OGR_VRT,WFS,OAPIF,CSW,Elasticsearch,Carto,AmigoCloud,PLSCENES,NGW,HTTP,GMLAS,"
                       "GPSBabel,ODBC,PGeo,MSSQLSpatial,PostgreSQL,MySQL");
    CPLSetConfigOption("GML_DOWNLOAD_WFS_SCHEMA", "NO");
    for (const char* option : {"GDAL_HTTP_PROXY", "GDAL_HTTPS_PROXY"}) CPLSetConfigOption(option, "127.0.0.1:9");
    // A request that gets no answer from the proxy gives up after a second and isn't repeated.
    CPLSetConfigOption("GDAL_HTTP_TIMEOUT", "1");
    CPLSetConfigOption("GDAL_HTTP_MAX_RETRY", "0");
    // Registering applies the lists, and takes out such drivers if they were registered before;
    // the names of drivers that this GDAL lacks are passed over without a word.
    CPLPushErrorHandler(CPLQuietErrorHandler);
    GDALAllRegister();
    CPLPopErrorHandler();
  });
}

GdalErrorCapture::GdalErrorCapture() {
  KeepGdalLocal();
  // GDAL keeps its handlers as a stack for each thread, so a capture must end on the thread that
  // made it, and nested ones in reverse order. The reset keeps Last from giving an older message.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
}

GdalErrorCapture::~GdalErrorCapture() { CPLPopErrorHandler(); }

std::string GdalErrorCapture::Last() const {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr ? std::string(message) : std::string();
}

bool HaveGdalDriver(const char* name) {
  KeepGdalLocal();
  return GDALGetDriverByName(name) != nullptr;
}

}  // namespace korvane::standin
