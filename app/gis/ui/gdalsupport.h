// What the stand-in's readers need of GDAL itself: its drivers registered once, and its error
// messages held back from the console while a file is opened, so that a failure can name them.
#pragma once

#include <string>

namespace korvane::standin {

class GdalErrorCapture {
 public:
  // Registers GDAL's drivers on first use and silences GDAL's messages until destroyed.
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
