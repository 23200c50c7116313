// The stand-in for Golden Software Surfer on this platform: the automation server
// "Surfer.Application" with the members that the program calls, reached by name (ignoring case,
// as late binding does) with their arguments. Drawings (DXF, SDTS DLG) are read through OGR and
// exported as Atlas BNA; elevation models (USGS DEM, SDTS DEM) are read through GDAL and written
// as Surfer grids. A plot document's maps (contour, base, vector and classed post maps, overlaid
// or not) are drawn on a page when the application is made visible: the page is written as a
// PDF in the model folder and opened with the desktop's viewer.
#pragma once

#include <memory>
#include <string>

#include "platform/automation.h"

namespace korvane {

struct ModelState;
struct State;

class SurferStandIn : public platform::Automation {
 public:
  // The program's state: its model folder receives the layouts, its shell opens them and its
  // message boxes tell when a layout cannot be written or shown.
  explicit SurferStandIn(const ModelState& st);
  ~SurferStandIn() override;

  // "Surfer.Application" (ignoring case) is a new application; any other identifier fails with
  // error 429.
  platform::AutomationObjectPtr CreateObject(const std::string& programId) override;
  // The layouts, and the conversions of the kinds that GDAL's drivers here read: DXF drawings,
  // USGS DEMs ("DEM") and SDTS DEMs ("DDF"). Line graphs in DLG's optional format, which GDAL does
  // not read, still need Surfer.
  bool ServesInProcess(const std::string& programId, const std::string& job) const override;

 private:
  const ModelState& st_;
  // What the stand-in reads and draws with: a state of its own, without windows or messages.
  std::shared_ptr<State> own_;
};

}  // namespace korvane
