// Golden Software Surfer, reached by automation ("Surfer.Application"): whether it is there,
// as the user said, the conversions that the basemap and DEM imports hand to it, and the
// layouts of the map's results in a Surfer plot.
#pragma once

#include <array>
#include <filesystem>
#include <functional>
#include <string>

#include "common/georecords.h"
#include "platform/automation.h"

namespace korvane {
struct ModelState;
}

namespace korvane::modSurferInterface {

// The user's word on Surfer: SurferExists is the setting kept in Korvane.ini, SurferAsked
// whether the question came in this run. onNo is called when the user answers No (the main
// menu then disables "Layout in Surfer...").
struct SurferFlags {
  bool& SurferExists;
  bool& SurferAsked;
  std::function<void()> onNo;
};

// The job of the layouts, beside the kinds of file that the conversions take ("DXF", "DEM").
inline constexpr const char* kLayoutJob = "LAYOUT";

// Whether the program's own stand-in for Surfer does the job (a kind of file to convert, or the
// layouts): then the job is done without an installed Surfer and without the user's
// word on it, and the work cannot take the program down.
bool SurferServedInProcess(const ModelState& st, const std::string& job);
// Asks "Do you have Golden Software Surfer 7.0 or higher installed on your computer? ..." and
// keeps the answer. A No disables "Layout in Surfer..." only where an installed Surfer makes
// the layouts.
void AskSurferInstalled(ModelState& st, SurferFlags& flags);
// Whether Surfer can do the job: at once where the stand-in does it; otherwise the question
// comes first when it has not come in this run, and the user's word decides.
bool SurferAvailable(ModelState& st, SurferFlags& flags, const std::string& job);
// The warning before a conversion that an installed Surfer makes; true when the user answers
// Yes, and without a question where the stand-in converts the kind of file.
bool ConfirmSurferConversion(ModelState& st, const std::string& job);
// "An Error (Error <number>) occured during communication with Surfer", and on the next line
// the error's own description, which says why (the file and what is wrong with it).
std::string CommunicationErrorText(const platform::AutomationError& error);

// The application object; AutomationError 429 where it cannot be made.
platform::AutomationObjectPtr CreateSurfer(ModelState& st);

// Converts a DXF or DLG drawing into the BNA file target through a new plot document; the
// extents of the drawing's layer come back in extents. False when Surfer's export says it did
// not write the file; AutomationError on any failure of the automation.
bool ExportDrawingToBNA(ModelState& st, const std::filesystem::path& source, const std::filesystem::path& target,
                        ExtentsRecord& extents);

// The DEM import: a Surfer grid is copied, an SDTS (".ddf") or USGS (".dem") file converted by
// Surfer, into the model's topography grid "topo.grd". The new grid is made and read beside
// the old one and checked first (its extents against the basemaps and the elements, with
// warnings for geographic coordinates and for elevations spanning more than the grid's
// height); only an accepted DEM replaces "topo.grd", the grid record and the model's DEM.
void ImportDEM(ModelState& st, SurferFlags& flags);

// What the map shows, as the layouts follow it: the topography and basemap check boxes, the
// ticked entries of the result list (0 head, 1 leakage, 2 flow vectors, 3 particles, 4 head
// errors, 5 extraction, 6 cumulative extraction, 7 stream function, 8 transient errors), the
// layer and output time on view (0-based) and whether the topography is a colour flood.
struct MapShown {
  bool topography = false;
  bool basemaps = false;
  std::array<bool, 9> results{};
  int layer = 0;
  int time = 0;
  bool topographyFlood = false;
};

// The most maps one layout holds; a map beyond them is not added.
inline constexpr int kLayoutMaps = 20;

// Builds in a new Surfer plot what the map shows: the topography, the visible basemaps, the
// engine's element layout files, the contours of head, stream function and leakage (at the
// program's levels and colours, or Surfer's own with a message for a grid never contoured
// here), the discharge vectors, the pathlines and the posted tables; overlays them into one
// map "Korvane Model Results" and shows Surfer. A step that fails is skipped.
void ExportToSurfer(ModelState& st, SurferFlags& flags, const MapShown& shown);
// The same for the results of the cross-sectional run: its basemap and its head and
// stream-function contours.
void ExportXSectionToSurfer(ModelState& st, SurferFlags& flags);

}  // namespace korvane::modSurferInterface
