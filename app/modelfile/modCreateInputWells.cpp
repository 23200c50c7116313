// Vertical wells, headwaters and horizontal wells.
#include "common/messages.h"
#include "modelfile/modCreateInput.h"

namespace korvane::modCreateInput {

namespace {

const char* WellKeyword(const ModelState& st, const WellRecord& well) {
  if (st.model.Aquifer.LayerCount != 1) return "ML_Well";
  switch (well.Kind) {
    case WellKind::Head: return "HSWell";
    case WellKind::Transient: return "TransientWell";
    default: return "Well";
  }
}

// A layered well reaches the engine with its discharge alone. A head-specified or transient one
// keeps what makes it so in the tag line after its block, a comment to the engine:
// "* KRVN mlwkind:", the kind, the head, then the end time and rate of each stress period.
void WriteLayeredWellKind(ModelFileWriter& w, const WellRecord& well) {
  std::string line = "* KRVN mlwkind: " + NumToText(well.Kind) + " " + NumToText(well.Head);
  if (well.Kind == WellKind::Transient) {
    const TimeSeriesRecord& schedule = w.st.model.Schedules[well.ScheduleIndex];
    for (int k = 0; k < schedule.IntervalCount; ++k) {
      const auto i = static_cast<std::size_t>(k);
      line += " " + NumToText(schedule.EndTimes.at(i)) + " " + NumToText(schedule.Rates.at(i));
    }
  }
  w.Line(line);
}

void WriteWell(ModelFileWriter& w, const WellRecord& well) {
  const ModelState& st = w.st;
  const std::string keyword = WellKeyword(st, well);
  const double value = keyword == "HSWell" ? well.Head : well.Inject ? -well.Discharge : well.Discharge;
  w.Line(BlockHeader(keyword, well.Name, well.Disabled));
  w.Line(NodeLine(well.X, well.Y) + "  " + NumToText(value) + " " + NumToText(well.Radius));
  if (keyword == "TransientWell") {
    const TimeSeriesRecord& schedule = st.model.Schedules[well.ScheduleIndex];
    for (int k = 0; k < schedule.IntervalCount; ++k) {
      const auto i = static_cast<std::size_t>(k);
      w.Line("  " + NumToText(schedule.EndTimes.at(i)) + " " + NumToText(schedule.Rates.at(i)));
    }
  } else if (keyword == "ML_Well") {
    for (int k = 0; k < st.model.Aquifer.LayerCount; ++k) {
      w.Line(well.Screened.at(static_cast<std::size_t>(k)) ? " screened" : " -no_screen-");
    }
  }
  w.Line("&");
  if (keyword == "ML_Well" && well.Kind != WellKind::Discharge) WriteLayeredWellKind(w, well);
}

// A head-specified well for an engine that has none: its block as "HSWell", with the screen
// lines of a layered aquifer, each line after "* KRVN hswell_:", so that the well is kept with
// the model while the engine takes the lines for comments.
void WriteKeptHeadWell(ModelFileWriter& w, const WellRecord& well) {
  const AquiferSettings& aquifer = w.st.model.Aquifer;
  w.linePrefix = "* KRVN hswell_: ";
  w.Line(BlockHeader("HSWell", well.Name, well.Disabled));
  w.Line(NodeLine(well.X, well.Y) + "  " + NumToText(well.Head) + " " + NumToText(well.Radius));
  if (aquifer.LayerCount != 1) {
    for (int k = 0; k < aquifer.LayerCount; ++k) {
      w.Line(well.Screened.at(static_cast<std::size_t>(k)) ? " screened" : " -no_screen-");
    }
  }
  w.Line("&");
  w.linePrefix.clear();
}

}  // namespace

bool WellReachesEngine(const ModelState& st, const WellRecord& well) {
  return well.Kind != WellKind::Head || st.model.Solution.Engine != Engine::Tovel;
}

void WriteWells(ModelFileWriter& w) {
  for (const WellRecord& well : w.st.model.Wells) {
    if (!WellReachesEngine(w.st, well)) {
      MsgBox(w.st, "Head-Specified Wells Not Allowed In Tovel. Will not be written");
      WriteKeptHeadWell(w, well);
      continue;
    }
    WriteWell(w, well);
  }
}

// "HDwater", which the engine takes for its HDWATER keyword and the reader for a headwater.
void WriteHeadwaters(ModelFileWriter& w) {
  for (const HeadwaterRecord& headwater : w.st.model.Headwaters) {
    w.Line("HDwater " + NumToText(headwater.X) + " " + NumToText(headwater.Y) + " " + NumToText(headwater.Inflow));
  }
}

void WriteHorWells(ModelFileWriter& w) {
  const bool layered = w.st.model.Aquifer.LayerCount != 1;
  for (const HorWellRecord& well : w.st.model.HorWells) {
    w.Line(BlockHeader("HWell", well.Name, well.Disabled));
    std::string data = " " + NumToText(well.Discharge);
    if (well.Thickness != 0.0) data += " " + NumToText(well.Conductivity) + " " + NumToText(well.Thickness);
    if (layered) data += " " + NumToText(well.Layer + 1);
    w.Line(data);
    w.Line(NodeLine(well.Ends.x[0], well.Ends.y[0]));
    w.Line(NodeLine(well.Ends.x[1], well.Ends.y[1]));
    w.Line(BlockEnd(well.Precision));
  }
}

}  // namespace korvane::modCreateInput
