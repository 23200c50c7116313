#include "gis/ui/gdalsupport.h"

#include <mutex>

#include <cpl_error.h>
#include <gdal.h>

namespace korvane::standin {

namespace {

void RegisterDrivers() {
  static std::once_flag registered;
  std::call_once(registered, [] { GDALAllRegister(); });
}

}  // namespace

GdalErrorCapture::GdalErrorCapture() {
  RegisterDrivers();
  CPLPushErrorHandler(CPLQuietErrorHandler);
  CPLErrorReset();
}

GdalErrorCapture::~GdalErrorCapture() { CPLPopErrorHandler(); }

std::string GdalErrorCapture::Last() const {
  const char* message = CPLGetLastErrorMsg();
  return message != nullptr ? std::string(message) : std::string();
}

bool HaveGdalDriver(const char* name) {
  RegisterDrivers();
  return GDALGetDriverByName(name) != nullptr;
}

}  // namespace korvane::standin
