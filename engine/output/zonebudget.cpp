// GET_ZONEBUDGET: inflow and outflow of every zone budget polygon.
#include "output/zonebudget.h"

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "base/index.h"
#include "base/runio.h"
#include "elements/nesting.h"
#include "formats/fortio.h"
#include "output/transect.h"

namespace tovel {

namespace {

constexpr const char* kZoneBudgetFile = "ZoneBudget.csv";

// How far the inside probe lies from the middle of the first side, relative to the side's
// length: well inside any zone that is not extremely thin, whatever its size in model units.
constexpr double kProbeDistance = 1e-6;

}  // namespace

bool INSIDEZONE(const ZoneBudgetRecord& zone, complex point) {
  double angles = 0.0;
  for (int k = 1; k <= zone.nsides; ++k) {
    const TransectRecord& side = zone.sides(k);
    const complex z1(side.x1, side.y1), z2(side.x2, side.y2);
    const complex Z = (2.0 * point - (z1 + z2)) / (z2 - z1);
    // A point on a corner sees that side under no defined angle.
    if (Z == complex(-1.0, 0.0)) continue;
    angles += std::arg((Z - 1.0) / (Z + 1.0));
  }
  return angles > kInsideAngle;
}

void ZoneBudget(PhaseEvaluation& evaluation, const AquiferData& aquifer, ZoneBudgetRecord& zone) {
  zone.zbvalues = {};
  if (zone.nsides < 1) return;
  const TransectRecord& first = zone.sides(1);
  const complex middle((first.x1 + first.x2) * 0.5, (first.y1 + first.y2) * 0.5);
  const complex left(-(first.y2 - first.y1), first.x2 - first.x1);
  // Normal flows are positive toward the left of a side: with the inside on the left they
  // enter the zone, so their sign is turned to count outflow as positive.
  const double outward = INSIDEZONE(zone, middle + kProbeDistance * left) ? -1.0 : 1.0;
  double inflow = 0.0, outflow = 0.0;
  for (int k = 1; k <= zone.nsides; ++k) {
    TransectRecord& side = zone.sides(k);
    FIND_TRANSECT(evaluation, aquifer, side);
    for (int m = 1; m <= side.ndiv; ++m) {
      const double f = outward * side.qnormal[At(m)];
      if (f > 0.0)
        outflow += f;
      else
        inflow -= f;
    }
  }
  zone.zbvalues[1] = inflow;
  zone.zbvalues[2] = outflow;
  zone.zbvalues[3] = outflow - inflow;
}

void GET_ZONEBUDGET(Store& store) {
  // The file of an earlier run goes first, so that a failure leaves none rather than a stale one.
  std::error_code ec;
  if (Streams().process == 0) std::filesystem::remove(kZoneBudgetFile, ec);
  PhaseEvaluation evaluation(store);
  std::vector<std::string> lines;
  for (int z = 1; z <= store.nzones; ++z) {
    ZoneBudgetRecord& zone = store.ZONEBUDGETDATA(z);
    ZoneBudget(evaluation, store.AQUIFERDATA, zone);
    lines.push_back(fio::I(z - 1, 4) + "," + fio::E(zone.zbvalues[1], 20, 8) + "," + fio::E(zone.zbvalues[2], 20, 8) +
                    "," + fio::E(zone.zbvalues[3], 20, 8));
  }
  if (Streams().process == 0 && !fio::WriteRecords(kZoneBudgetFile, lines))
    LogRecord(fio::Record() << "Warning: the zone budget file " << kZoneBudgetFile << " could not be written.");
}

}  // namespace tovel
