// Vertical wells, horizontal wells and headwaters.
#include <algorithm>
#include <cmath>

#include "common/modCreateInputNumbers.h"
#include "geometry/modGeometryPoint.h"
#include "model/modSchedules.h"
#include "modelfile/modReadInput.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace {

// The keyword line of a well block: the new well with its name and disabled flag.
WellRecord& NewWell(ModelFileReader& r, int kind) {
  // The first well makes room for the run of well blocks it opens: a model of a million wells
  // would otherwise move its wells some twenty times as the array grows.
  if (r.st.model.Wells.Empty()) r.st.model.Wells.Reserve(r.BlocksAhead(r.Word(0)));
  const int index = NewElement(r, ElementType::Well);
  WellRecord& well = r.st.model.Wells[index];
  well.Kind = kind;
  well.Name = BlockName(r, well.Disabled);
  if (well.Name.empty()) well.Name = "Well # " + modCreateInput::NumToText(r.st.model.Wells.Count());
  return well;
}

// The data line "x y value radius"; false, with the line reported, for another word count.
bool ReadWellData(ModelFileReader& r, WellRecord& well) {
  if (r.n != 4) {
    AddUnrecognizedCommand(r);
    return false;
  }
  // The position rounded to the coordinate format, which a plain decimal word of no more
  // decimals than the format shows already is.
  PointRecord point;
  if (!PlainCoordinates(r.Word(0), r.Word(1), r.CoordinateDecimals(), point.x,
                        point.y)) {
    modGeometry::MovePointNode(r.st, point, Num(r.Word(0)), Num(r.Word(1)));
  }
  well.X = point.x;
  well.Y = point.y;
  well.Inject = false;
  if (well.Kind == WellKind::Head) {
    well.Head = LeadingNumber(r.Word(2));
  } else {
    well.Discharge = std::fabs(LeadingNumber(r.Word(2)));
    well.Inject = Num(r.Word(2)) < 0.0;
  }
  well.Radius = Num(r.Word(3));
  well.Screened.fill(false);
  std::fill_n(well.Screened.begin(), AquiferSettings::kMaxLayers, true);
  return true;
}

// The data line as ReadWellData reads it, when its four words are plain decimals: their values.
void SetWellData(ModelFileReader& r, WellRecord& well, const double (&values)[4], const int (&places)[4]) {
  const int shown = r.CoordinateDecimals();
  PointRecord point;
  double x = values[0], y = values[1];
  if (OwnRounding(x, places[0], shown) && OwnRounding(y, places[1], shown)) {
    point = {x, y};
  } else {
    modGeometry::MovePointNode(r.st, point, values[0], values[1]);
  }
  well.X = point.x;
  well.Y = point.y;
  well.Inject = false;
  if (well.Kind == WellKind::Head) {
    well.Head = values[2];
  } else {
    well.Discharge = std::fabs(values[2]);
    well.Inject = values[2] < 0.0;
  }
  well.Radius = values[3];
  well.Screened.fill(false);
  std::fill_n(well.Screened.begin(), AquiferSettings::kMaxLayers, true);
}

// Well, HSWell: the keyword line, the data line and "&".
void ReadSimpleWell(ModelFileReader& r, int kind) {
  WellRecord& well = NewWell(r, kind);
  double values[4];
  int places[4];
  for (;;) {
    // The usual data line, four plain decimal words, is read as it is taken.
    const bool plain = r.NextPlainLine(4, values, places);
    if (!plain && !r.NextBlockLine()) return;
    if (plain) {
      SetWellData(r, well, values, places);
    } else if (!ReadWellData(r, well)) {
      return;
    }
  }
}
void ReadWell(ModelFileReader& r) { ReadSimpleWell(r, WellKind::Discharge); }
void ReadHeadWell(ModelFileReader& r) { ReadSimpleWell(r, WellKind::Head); }

// TransientWell: the data line, then the stress periods of its schedule, one "time rate" line
// each; the line right after the data line gives period 0 whatever its word count.
void ReadTransientWell(ModelFileReader& r) {
  WellRecord& well = NewWell(r, WellKind::Transient);
  const int schedule = modSchedules::AddNewTimeSeries(r.st, 0);
  well.ScheduleIndex = schedule;
  if (!r.NextBlockLine() || !ReadWellData(r, well)) return;
  const auto isEnd = [&] { return r.n > 0 && r.Word(0).find('&') != std::string::npos; };
  if (!r.NextLine() || isEnd()) return;
  if (r.n > 0) {
    TimeSeriesRecord& series = r.st.model.Schedules[schedule];
    series.EndTimes.at(0) = Num(r.Word(0));
    series.Rates.at(0) = Num(r.Word(1));
  }
  while (r.NextLine() && !isEnd()) {
    if (r.n != 2) continue;
    modSchedules::AddTSInterval(r.st, schedule);
    TimeSeriesRecord& series = r.st.model.Schedules[schedule];
    const auto last = static_cast<std::size_t>(series.IntervalCount - 1);
    series.EndTimes.at(last) = Num(r.Word(0));
    series.Rates.at(last) = Num(r.Word(1));
  }
}

// A head-specified well kept for an engine that has none: its "HSWell" block, each line after
// "* KRVN hswell_:", with one screen word per layer after the data line in a layered aquifer.
void ReadKeptHeadWell(ModelFileReader& r) {
  r.words.erase(r.words.begin(), r.words.begin() + 3);
  r.n -= 3;
  if (r.n == 0 || r.Word(0) != "HSWell") return AddUnrecognizedCommand(r);
  struct Unwrapping {
    ModelFileReader& r;
    ~Unwrapping() { r.unwrapTag = {}; }
  } unwrapping{r};
  r.unwrapTag = "hswell_:";
  WellRecord& well = NewWell(r, WellKind::Head);
  if (!r.NextBlockLine() || !ReadWellData(r, well)) return;
  for (int k = 0; r.NextBlockLine(); ++k) {
    if (r.n != 1 || k >= AquiferSettings::kMaxLayers) return AddUnrecognizedCommand(r);
    well.Screened[static_cast<std::size_t>(k)] = r.Word(0).find("screened") != std::string::npos;
  }
}

// ML_Well: the data line, then one screen word per layer from the top.
void ReadLayeredWell(ModelFileReader& r) {
  WellRecord& well = NewWell(r, WellKind::Discharge);
  if (!r.NextBlockLine() || !ReadWellData(r, well)) return;
  for (int k = 0; r.NextBlockLine(); ++k) {
    if (r.n != 1 || k >= AquiferSettings::kMaxLayers) return AddUnrecognizedCommand(r);
    well.Screened[static_cast<std::size_t>(k)] = r.Word(0).find("screened") != std::string::npos;
  }
}

// "mlwkind:" after a layered well's block: the kind and head of the well just read, and for a
// transient well its stress periods, one end time and rate each.
void ReadLayeredWellKind(ModelFileReader& r) {
  ElementArray<WellRecord>& wells = r.st.model.Wells;
  const int periods = (r.n - 5) / 2;
  if (wells.Count() == 0 || r.n < 5 || (r.n - 5) % 2 != 0) return AddUnrecognizedCommand(r);
  const int kind = Round16(Num(r.Word(3)));
  if (kind != WellKind::Head && !(kind == WellKind::Transient && periods > 0)) return AddUnrecognizedCommand(r);
  WellRecord& well = wells[wells.Count() - 1];
  well.Kind = kind;
  well.Head = Num(r.Word(4));
  if (kind != WellKind::Transient) return;
  const int schedule = modSchedules::AddNewTimeSeries(r.st, 0);
  wells[wells.Count() - 1].ScheduleIndex = schedule;
  for (int k = 0; k < periods; ++k) {
    if (k > 0) modSchedules::AddTSInterval(r.st, schedule);
    TimeSeriesRecord& series = r.st.model.Schedules[schedule];
    series.EndTimes.at(static_cast<std::size_t>(k)) = Num(r.Word(5 + 2 * k));
    series.Rates.at(static_cast<std::size_t>(k)) = Num(r.Word(6 + 2 * k));
  }
}

// HWell: the discharge line (with the casing and the layer as its word count says), the two
// end points and "& precision".
void ReadHorWell(ModelFileReader& r) {
  const int index = NewElement(r, ElementType::HorWell);
  HorWellRecord& well = r.st.model.HorWells[index];
  well.Name = BlockName(r, well.Disabled);
  if (well.Name.empty()) well.Name = "HorWell #" + modCreateInput::NumToText(r.st.model.HorWells.Count());
  if (!r.NextLine()) return ClearPendingRange(r);
  if (r.n > 0 && r.Word(0).find('&') != std::string::npos) return ClearPendingRange(r);
  const auto layerOf = [&](std::string_view word) {
    const int last = std::max(r.st.model.Aquifer.LayerCount - 1, 0);
    return std::clamp(Round16(LeadingNumber(word)) - 1, 0, last);
  };
  switch (r.n) {
    case 4:
      well.Layer = layerOf(r.Word(3));
      [[fallthrough]];
    case 3:
      well.Discharge = Num(r.Word(0));
      well.Conductivity = Num(r.Word(1));
      well.Thickness = Num(r.Word(2));
      break;
    case 2:
      well.Layer = layerOf(r.Word(1));
      [[fallthrough]];
    case 1:
      well.Discharge = Num(r.Word(0));
      break;
    default:
      AddUnrecognizedCommand(r);
  }
  int ends = 0;
  while (r.NextBlockLine()) {
    if (r.n != 2) return AddUnrecognizedCommand(r);
    if (ends < 2) {
      well.Ends.x[static_cast<std::size_t>(ends)] = Num(r.Word(0));
      well.Ends.y[static_cast<std::size_t>(ends)] = Num(r.Word(1));
      if (++ends == 2) well.Ends.nDefined = 2.0;
    }
  }
  well.Precision = EndPrecision(r);
  ClearPendingRange(r);
}

void ReadHeadwater(ModelFileReader& r) {
  if (r.n != 4) return;
  ElementArray<HeadwaterRecord>& headwaters = r.st.model.Headwaters;
  HeadwaterRecord& headwater = headwaters[headwaters.Append()];
  headwater.X = Num(r.Word(1));
  headwater.Y = Num(r.Word(2));
  headwater.Inflow = Num(r.Word(3));
}

constexpr KeywordHandler kWells[] = {
    {"Well", ReadWell},
    {"WELL", ReadWell},
    {"well", ReadWell},
    {"HSWell", ReadHeadWell},
    {"TransientWell", ReadTransientWell},
    {"ML_Well", ReadLayeredWell},
    {"HWell", ReadHorWell},
    {"HWELL", ReadHorWell},
    {"hwell", ReadHorWell},
    {"HDwater", ReadHeadwater},
    {"HdWater", ReadHeadwater},
    {"Headwater", ReadHeadwater},
};

constexpr KeywordHandler kWellTags[] = {
    {"hswell_:", ReadKeptHeadWell},
    {"mlwkind:", ReadLayeredWellKind},
};

}  // namespace

std::span<const KeywordHandler> WellKeywords() { return kWells; }
std::span<const KeywordHandler> WellTags() { return kWellTags; }

}  // namespace korvane::modReadInput
