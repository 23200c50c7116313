/*
 * Shows the flows computed for one zone budget polygon, and creates or deletes such polygons.
 * Loading either reads the zone's row from the result file in the model folder or writes "unknown"
 * into the flow boxes, then sets the title and the units. The zone index has to be set before
 * loading, since it picks both the row and the title. The two static members work on the model's
 * element records and use no dialog state.
 */
#include "calibration/frmObsZoneBudget.h"

#include <fstream>

#include "calibration/modCalibrationGroups.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "model/frmUnitsCalculator.h"
#include "model/modElementRecords.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

constexpr const char* kUnknown = "unknown";

// The box of each flow: Boundary Influx, Surface Influx, Boundary Outflux.
constexpr const char* kInflux = "txtInflux0";
constexpr const char* kSurface = "txtInflux1";
constexpr const char* kOutflux = "txtInflux2";

}  // namespace

frmObsZoneBudget::frmObsZoneBudget(ModelState& st) : FormLogic(" Zone Budget"), st_(st) {
  Design("lblID").text = "Zone Budget #1";
  const char* frames[] = {"Boundary Influx", "Boundary Outflux", "Surface Influx"};
  const char* notes[] = {"Total flux in through the sides of the zone budget polygon",
                         "Total flux out through the sides of the zone budget polygon",
                         "Total flux contributed (or removed) from wells, recharge, and surface water within the zone "
                         "budget polygon"};
  for (int i = 0; i < 3; ++i) {
    const std::string n = std::to_string(i);
    Design("fraInflux" + n).text = frames[i];
    Design("lblExplain" + n).text = notes[i];
    Design("txtInflux" + n).text = kUnknown;
    Design("lblUnits" + n).text = "[L3/T]";
  }
  Design("lblnote").text =
      "NOTE: The accuracy of the zone budget (usually within 2%) does not reflect the accuracy of the model, but "
      "often reflects the accuracy of the integration procedure";
  Design("cmdOK").text = "OK";
}

// Reads to the end of the file without stopping at a match, so if an index occurs twice the later
// row stays in the boxes.
void frmObsZoneBudget::ReadBudgetFile() {
  const std::filesystem::path file = st_.workspace.ModelDirectory / kFile;
  std::ifstream in(modFileManagement::ResolveFileName(file), std::ios::binary);
  // A mark left in place would become part of the first line's first field and spoil its number.
  tovel::SkipByteOrderMark(in);
  std::string line;
  std::vector<std::string> fields;
  while (std::getline(in, line)) {
    if (modFileManagement::TokenizeLine(line, ',', fields) != 4) continue;
    // Rows count zones from 0, as index_ does, while the title counts from 1: the row that starts
    // with 2 belongs to "ZoneBudget #3".
    if (vb::RoundHalfEven(vb::Val(fields[0])) != static_cast<double>(index_)) continue;
    SetText(kOutflux, modCalibrationGroups::GeneralText(vb::Val(fields[2])));
    SetText(kInflux, modCalibrationGroups::GeneralText(vb::Val(fields[1])));
    // A net flow that is not a number leaves its box unknown.
    SetText(kSurface, modCreateInput::IsNumeric(fields[3])
                          ? modCalibrationGroups::GeneralText(modCreateInput::TextToNum(fields[3]))
                          : kUnknown);
  }
}

void frmObsZoneBudget::OnLoad() {
  const RunHistory& h = st_.model.History;
  // The file's presence alone is not enough: after a deletion its indices may point at other zones
  // than the model's.
  if (h.Solved && !h.ZoneBudgetDeleted && st_.model.EditingExistingElement &&
      modFileManagement::FileExists(st_.workspace.ModelDirectory / kFile)) {
    ReadBudgetFile();
  } else {
    for (const char* box : {kInflux, kSurface, kOutflux}) SetText(box, kUnknown);
  }
  SetCaption("lblID", "ZoneBudget #" + std::to_string(index_ + 1));
  const std::string units = frmUnitsCalculator::UnitsCaption(st_, 4, true);
  for (int i = 0; i < 3; ++i) SetCaption("lblUnits" + std::to_string(i), units);
}

int frmObsZoneBudget::CreateZoneBudget(ModelState& st) { return modElementRecords::CreateElem(st, ElementType::ZoneBudget); }

void frmObsZoneBudget::DeleteZoneBudget(ModelState& st, int index) {
  // An index such as -1 or Count() deletes nothing.
  if (index < 0 || index >= st.model.ZoneBudgets.Count()) return;
  modElementRecords::DeleteElem(st, ElementType::ZoneBudget, index);
}

}  // namespace korvane
