// What the stand-in's readers need of GDAL itself: its drivers registered once, kept to the
// files of this machine, and its error messages held back from the console while a file is
// opened, so that a failure can name them.
#pragma once

#include <string>

namespace korvane::standin {

// Keeps GDAL to local data, before its drivers are registered (and once, however often it is
// called): the drivers that reach servers (WMS, WFS, WCS and the other web services, the
// databases) or open other datasets named inside a file (VRT, OGR's VRT, the derived and
// mosaic datasets) are left out, a GML file's schema is not fetched, and a request that would
// still go out is sent to a closed port of this machine and given up at once. Every reading
// through GdalErrorCapture or HaveGdalDriver calls it first.
void KeepGdalLocal();

class GdalErrorCapture {
 public:
  // Registers GDAL's local drivers on first use and silences GDAL's messages until destroyed.
  GdalErrorCapture();
  ~GdalErrorCapture();
  GdalErrorCapture(const GdalErrorCapture&) = delete;
  GdalErrorCapture& operator=(const GdalErrorCapture&) = delete;
  // GDAL's last message since the capture began; empty when it gave none.
  std::string Last() const;
};

// Whether GDAL has the driver of that name (its drivers registered first).
bool HaveGdalDriver(const char* name);

}  // namespace korvane::standin
