#include "output/gridfiles.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "base/runio.h"
#include "formats/fortio.h"
#include "output/esri.h"
#include "output/gridquantities.h"
#include "output/layout.h"
#include "output/surfer.h"

namespace tovel {

namespace {

// The writers have no status: a file that cannot be written is named in the log.
void ReportUnwritten(const std::string& name) {
  LogRecord(fio::Record() << "Warning: the grid file " << name << " could not be written.");
}

}  // namespace

void ARCOUT(Store& store) {
  const GridData& grid = store.GRIDDATA;
  const bool discharges = store.out(kOutPlotQxQy);
  if (store.out(kOutArcAscii)) {
    for (const GridQuantity& q : kGridQuantities) {
      if (IsDischarge(q) && !discharges) continue;
      const std::string name = std::string(q.stem) + ".asc";
      if (!esri::WriteAsciiGrid(name, grid, q.of(grid))) ReportUnwritten(name);
    }
  }
  if (store.out(kOutArcBinary)) {
    for (const GridQuantity& q : kGridQuantities) {
      if (IsDischarge(q) && !discharges) continue;
      const std::string header = std::string(q.stem) + ".hdr";
      const std::string data = std::string(q.stem) + ".flt";
      if (!esri::WriteFloatGrid(header, data, grid, q.of(grid))) ReportUnwritten(header + "/" + data);
    }
  }
}

void SRFOUT(Store& store) {
  if (store.out(kOutSurferLayout)) LAYOUT(store);
  if (!store.out(kOutSurferGrids)) return;
  const GridData& grid = store.GRIDDATA;
  const bool ascii = store.out(kOutSurferAscii);
  for (const GridQuantity& q : kGridQuantities) {
    const double zmin = q.minimum(grid), zmax = q.maximum(grid);
    const std::string name = std::string(q.stem) + ".grd";
    if (zmin > zmax) {
      // No node has a value: no grid is written, and an earlier run's grid must not pass
      // for this run's. A quantity the model cannot have (leakage without area sinks) is
      // left out without a word.
      std::error_code ec;
      const bool removed = std::filesystem::remove(name, ec);
      if (q.values != &GridData::leakage || store.nareas > 0)
        LogRecord(fio::Record() << "Warning: no grid node has a value of " << q.stem << "; " << name
                                << (removed ? " was not written, and the file of an earlier run was removed."
                                            : " was not written."));
      continue;
    }
    const bool written = ascii ? surfer::WriteAsciiGrid(name, grid, q.of(grid), zmin, zmax)
                               : surfer::WriteBinaryGrid(name, grid, q.of(grid), zmin, zmax);
    if (!written) ReportUnwritten(name);
  }
}

}  // namespace tovel
