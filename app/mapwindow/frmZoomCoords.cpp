/*
 * Keeps a square working window in step with three typed texts and passes it to the map's zoom
 * when the dialog closes. Load comes first, because Change edits the window that Load copied.
 * Close tests the size text alone and then zooms to the window as the changes left it.
 */
#include "mapwindow/frmZoomCoords.h"

#include <cmath>
#include <optional>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "mapwindow/modZoom.h"
#include "model/frmUnitsCalculator.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

std::optional<double> Number(const std::string& text) {
  try {
    return vb::CDbl(text);
  } catch (const vb::VbError&) {
    return std::nullopt;
  }
}

}  // namespace

void frmZoomCoords::Load(const ModelState& st) {
  working_ = st.view.ViewWindow;
  texts_[0] = modCreateInput::NumToText(working_.west);
  texts_[1] = modCreateInput::NumToText(working_.south);
  texts_[2] = modCreateInput::NumToText(working_.north - working_.south);
  units_ = frmUnitsCalculator::UnitsCaption(st, 0, true);
}

void frmZoomCoords::Change(int box, const std::string& text) {
  if (box < 0 || box > 2) return;
  texts_[static_cast<std::size_t>(box)] = text;
  double size = working_.north - working_.south;
  const std::optional<double> value = Number(text);
  if (box == 0 && value) {
    working_.west = *value;
  } else if (box == 1 && value) {
    working_.south = *value;
  } else if (box == 2 && value) {
    size = std::abs(*value);
  }
  // West and south stay fixed while north and east follow: west 10, south 20 and a typed size of
  // -50 give east 60 and north 70.
  working_.north = working_.south + size;
  working_.east = working_.west + size;
}

bool frmZoomCoords::Close(ModelState& st) {
  const std::optional<double> size = Number(texts_[2]);
  if (!size || !(*size > 0.0)) {
    MsgBox(st, kSizeMessage);
    return false;
  }
  modZoom::ZoomToRectangle(st, working_, true);
  return true;
}

}  // namespace korvane
