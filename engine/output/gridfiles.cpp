#include "output/gridfiles.h"

#include <string>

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
    if (zmin > zmax) continue;  // no node has a value: no grid, an older file stays
    const std::string name = std::string(q.stem) + ".grd";
    const bool written = ascii ? surfer::WriteAsciiGrid(name, grid, q.of(grid), zmin, zmax)
                               : surfer::WriteBinaryGrid(name, grid, q.of(grid), zmin, zmax);
    if (!written) ReportUnwritten(name);
  }
}

}  // namespace tovel
