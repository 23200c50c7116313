// Records of the point-like and tracking objects of a model: vertical and horizontal wells,
// headwaters, particles, circles and lines of particles, transects, zone budgets, and the
// pumping schedules of transient wells. A record is appended zero-filled; its dialog then sets
// the values of a new element (modElementRecords::SetNewElementValues).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/georecords.h"

namespace korvane {

// Per-species values: species 0 to 5 are used, entry 6 has room but no species.
using SpeciesValues = std::array<double, 7>;
// Per-layer values and flags: layers 0 to 9 (a model has at most ten), entry 10 unused.
using LayerValues = std::array<double, 11>;
using LayerFlags = std::array<bool, 11>;

namespace WellKind {
enum : int { Discharge = 0, Head = 1, Transient = 2 };
}

// A vertical well (type 3). `Discharge` is a magnitude; `Inject` gives the engine's sign.
// The members from Name to Inject come in the order that initialisers give them; the flags and
// the other members after them lie so that no padding falls between them: a model may hold a
// million wells, and every byte of a record is a page touched anew when they are read.
struct WellRecord {
  std::string Name;
  double X = 0.0;
  double Y = 0.0;
  double Discharge = 0.0;
  int Kind = 0;  // WellKind
  double Head = 0.0;
  double Radius = 0.0;
  bool Inject = false;
  bool CaptureZone = false;
  bool Disabled = false;
  bool Label = false;
  int ScheduleIndex = 0;  // pumping schedule of a transient well, -1 none
  int CaptureParticles = 0;
  LayerFlags Screened{};
  SpeciesValues Conc{};

  bool operator==(const WellRecord&) const = default;
};

// A horizontal well (type 9); its screen runs between the two ends of `Ends`.
struct HorWellRecord {
  std::string Name;
  int Layer = 0;  // 0-based; shown and written as Layer + 1
  double Discharge = 0.0;
  double Thickness = 0.0;     // casing thickness; 0 = no entry resistance
  double Conductivity = 0.0;  // casing conductivity
  SegmentRecord Ends;
  SpeciesValues Conc{};
  int Precision = 0;
  bool Disabled = false;
  bool Label = false;

  bool operator==(const HorWellRecord&) const = default;
};

// A headwater (type 300): inflow added to a river's baseflow at one of its nodes.
struct HeadwaterRecord {
  double X = 0.0;
  double Y = 0.0;
  double Inflow = 0.0;

  bool operator==(const HeadwaterRecord&) const = default;
};

// A single particle (type 200): its release point.
struct ParticleRecord {
  double X = 0.0;
  double Y = 0.0;

  bool operator==(const ParticleRecord&) const = default;
};

// A circle of particles (type 201): `Count` particles evenly on the circle (at most 100).
struct PartCirRecord {
  std::string Name;
  CircleRecord Circle;
  int Count = 0;
  bool Disabled = false;

  bool operator==(const PartCirRecord&) const = default;
};

// A line of particles (type 202): `Count` particles from the first end to the second, both
// included (at most 100).
struct PartLineRecord {
  std::string Name;
  SegmentRecord Ends;
  int Count = 0;
  bool Disabled = false;

  bool operator==(const PartLineRecord&) const = default;
};

// An analysis transect (type 450); each segment is one analysis face.
struct TransectRecord {
  PolylineRecord Line;

  bool operator==(const TransectRecord&) const = default;
};

// A zone-budget polygon (type 451).
struct ZoneBudgetRecord {
  PolygonRecord Zone;

  bool operator==(const ZoneBudgetRecord&) const = default;
};

// The pumping schedule of a transient well: period 0 runs from time 0 to EndTimes[0] at
// Rates[0], period j from EndTimes[j - 1] to EndTimes[j] at Rates[j]. Both arrays hold one
// spare entry past the IntervalCount periods in use.
struct TimeSeriesRecord {
  int SeriesKind = 0;  // 0 a well's pumping schedule, whose initial rate is its Discharge
  int IntervalCount = 0;
  std::vector<double> Rates;
  std::vector<double> EndTimes;

  bool operator==(const TimeSeriesRecord&) const = default;
};

}  // namespace korvane
