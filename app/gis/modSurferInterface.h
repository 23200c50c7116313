// Golden Software Surfer, reached by automation ("Surfer.Application"): whether it is there,
// as the user said, and the conversions that the basemap import hands to it.
#pragma once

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

// Asks "Do you have Golden Software Surfer 7.0 or higher installed on your computer? ..." and
// keeps the answer.
void AskSurferInstalled(ModelState& st, SurferFlags& flags);
// Asks the question first when it has not come in this run; whether Surfer is there.
bool SurferAvailable(ModelState& st, SurferFlags& flags);
// The warning before a conversion; true when the user answers Yes.
bool ConfirmSurferConversion(ModelState& st);
// "An Error (Error <number>) occured during communication with Surfer".
std::string CommunicationErrorText(int number);

// The application object; AutomationError 429 where it cannot be made.
platform::AutomationObjectPtr CreateSurfer(ModelState& st);

// Converts a DXF or DLG drawing into the BNA file target through a new plot document; the
// extents of the drawing's layer come back in extents. False when Surfer's export says it did
// not write the file; AutomationError on any failure of the automation.
bool ExportDrawingToBNA(ModelState& st, const std::filesystem::path& source, const std::filesystem::path& target,
                        ExtentsRecord& extents);

}  // namespace korvane::modSurferInterface
