/*
 * Settles whether Surfer may be used for a job and drives it through automation. A job served in
 * process needs no question; otherwise the user's answer, kept in the caller's flags, decides. The
 * conversion to BNA creates its own application object and walks from document to plot to layer,
 * each object coming from the one before. It catches nothing, so an AutomationError at any step
 * reaches the caller, who can word it with CommunicationErrorText.
 */
#include "gis/modSurferInterface.h"

#include "common/messages.h"
#include "model/modelstate.h"
#include "platform/vbruntime.h"

namespace korvane::modSurferInterface {

using platform::AutomationValue;
using platform::ObjectOf;

namespace {

constexpr const char* kSurferId = "Surfer.Application";

}  // namespace

bool SurferServedInProcess(const ModelState& st, const std::string& job) {
  return st.platform.automation != nullptr && st.platform.automation->ServesInProcess(kSurferId, job);
}

// The flags are references, so both assignments change the caller's own variables and the question
// is not repeated by SurferAvailable while SurferAsked stays true.
void AskSurferInstalled(ModelState& st, SurferFlags& flags) {
  flags.SurferAsked = true;
  const platform::Answer answer =
      MsgBox(st,
             "Do you have Golden Software Surfer 7.0 or higher installed on your computer? Without it, fatal flaws "
             "may occur.",
             platform::mb::YesNo);
  flags.SurferExists = answer == platform::Answer::Yes;
  // The test is on the layout job, whatever job led to the question, because onNo concerns the
  // layouts alone.
  if (!flags.SurferExists && flags.onNo && !SurferServedInProcess(st, kLayoutJob)) flags.onNo();
}

bool SurferAvailable(ModelState& st, SurferFlags& flags, const std::string& job) {
  if (SurferServedInProcess(st, job)) return true;
  // A stored SurferExists is not relied on until the question has been asked; the answer then
  // overwrites it.
  if (!flags.SurferAsked) AskSurferInstalled(st, flags);
  return flags.SurferExists;
}

bool ConfirmSurferConversion(ModelState& st, const std::string& job) {
  if (SurferServedInProcess(st, job)) return true;
  // Cancel and No both come back as false; only Yes lets the conversion start.
  return MsgBox(st,
                "Opening a file of this type requires interaction with Surfer(r). If the file format is invalid, "
                "then this may cause Korvane to shut down without saving. To insure valid file format, attempt to "
                "open the file in Surfer(r) first. Do you wish to continue?",
                platform::mb::YesNoCancel) == platform::Answer::Yes;
}

std::string CommunicationErrorText(const platform::AutomationError& error) {
  std::string text = "An Error (Error " + std::to_string(error.Number()) + ") occured during communication with Surfer";
  // An empty description adds no second line, so the text never ends in a bare line break.
  if (const std::string why = error.what(); !why.empty()) text += "\r\n" + why;
  return text;
}

platform::AutomationObjectPtr CreateSurfer(ModelState& st) {
  // Without an automation service the request goes to NoAutomation, so callers meet an
  // AutomationError rather than a null pointer.
  if (st.platform.automation == nullptr) return platform::NoAutomation().CreateObject(kSurferId);
  return st.platform.automation->CreateObject(kSurferId);
}

namespace {

// The automation run time's general text of a number.
std::string General(double value) {
  // Str puts a space in front of numbers that are not negative: 12.5 comes as " 12.5" and leaves
  // as "12.5", while "-3" stays as it is. The option string below is built without blanks.
  std::string text = vb::Str(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

}  // namespace

bool ExportDrawingToBNA(ModelState& st, const std::filesystem::path& source, const std::filesystem::path& target,
                        ExtentsRecord& extents) {
  const auto surfer = CreateSurfer(st);
  const auto documents = ObjectOf(surfer->Get("Documents"));
  const auto plot = ObjectOf(documents->Call("add", {1.0}));
  const auto shapes = ObjectOf(plot->Get("Shapes"));
  const auto frame = ObjectOf(shapes->Call("AddBaseMap", {source.string()}));
  const auto layer = ObjectOf(frame->Call("Overlays", {1.0}));
  const auto axes = ObjectOf(frame->Get("Axes"));
  const int count = static_cast<int>(platform::NumberOf(axes->Get("Count")));
  // Item counts from 1, so the loop includes count itself.
  for (int k = 1; k <= count; ++k) ObjectOf(axes->Call("Item", {static_cast<double>(k)}))->Set("Visible", false);
  // The extents are filled before the export, so they are set even when the function returns
  // false.
  extents.east = platform::NumberOf(layer->Get("xMax"));
  extents.north = platform::NumberOf(layer->Get("yMax"));
  extents.south = platform::NumberOf(layer->Get("yMin"));
  extents.west = platform::NumberOf(layer->Get("xMin"));
  // Each value is read again from the layer, in this order.
  const std::string lowerLeftX = General(platform::NumberOf(layer->Get("xMin")));
  const std::string lowerLeftY = General(platform::NumberOf(layer->Get("yMin")));
  const std::string upperRightX = General(platform::NumberOf(layer->Get("xMax")));
  const std::string upperRightY = General(platform::NumberOf(layer->Get("yMax")));
  // The box is the layer's own extent. A layer from 0 to 100 in x and 0 to 50 in y gives
  // "BNALowerLeftX=0,BNALowerLeftY=0,BNAUpperRightX=100,BNAUpperRightY=50".
  const std::string options = "BNALowerLeftX=" + lowerLeftX + ",BNALowerLeftY=" + lowerLeftY +
                              ",BNAUpperRightX=" + upperRightX + ",BNAUpperRightY=" + upperRightY;
  return platform::BoolOf(plot->Call("Export", {}, {{"filename", target.string()}, {"Options", options}}));
}

}  // namespace korvane::modSurferInterface
