#include "gis/ui/gdalsupport.h"

#include <mutex>

#include <cpl_error.h>
#include <gdal.h>

namespace korvane::standin {

GdalErrorCapture::GdalErrorCapture() {
  static std::once_flag registered;
  std::call_once(registered, [] { GDALAllRegister(); });
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
}

GdalErrorCapture::~GdalErrorCapture() { CPLPopErrorHandler(); }

std::string GdalErrorCapture::Last() const {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr ? std::string(message) : std::string();
}

}  // namespace korvane::standin
