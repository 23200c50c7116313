#include "output/layout.h"

#include <array>
#include <cmath>
#include <string>

#include "base/constants.h"
#include "base/runio.h"
#include "elements/ellipsecoords.h"
#include "formats/bna.h"
#include "formats/fortio.h"

namespace tovel {

namespace {

enum LayoutFile { kBound, kLines, kWells, kHeter, kCircle, kAreas, kEllipse, kLayoutFiles };

constexpr std::array<const char*, kLayoutFiles> kLayoutNames{
    "bound.bna", "lines.bna", "wells.bna", "heter.bna", "circle.bna", "areas.bna", "ellipse.bna"};

// The file of a string type, or -1 for none (reservoir boundaries and unknown types).
int FileOfString(int type) {
  switch (type) {
    case kInhomogeneity: return kHeter;
    case kAreaOuter: return kAreas;
    case kAreaInner: return -1;
    default: return (type >= kHead && type <= kNormalDischarge) || type == kHWell ? kLines : -1;
  }
}

// A circle of centre (x, y) and radius r whose bounding square reaches into the window.
bool ReachesWindow(const GridData& grid, double x, double y, double r) {
  return y - r < grid.ymax && y + r > grid.ymin && x + r > grid.xmin && x - r < grid.xmax;
}

void WriteString(fio::TextWriter& file, const Store& store, const StringRecord& s, bool open) {
  const int points = s.nlines + 1;
  file.write(bna::ElementHeader(s.label, open ? -points : points));
  for (int k = 1; k <= s.nlines; ++k) {
    const LineRecord& line = store.LINEDATA(s.line(k));
    file.write(bna::Point(line.x1, line.y1));
  }
  const LineRecord& last = store.LINEDATA(s.line(s.nlines));
  file.write(bna::Point(last.x2, last.y2));
}

// The outline of an ellipse: 100 points at equal steps of the elliptic angle from the end of
// the long axis, and the first point again.
void WriteEllipse(fio::TextWriter& file, const EllipseRecord& e) {
  constexpr int kSteps = 100;
  const double a = e.ae, b = e.be;
  const double theta = e.angle / 180.0 * pi;
  const double cost = std::cos(theta), sint = std::sin(theta);
  // Without two distinct foci (a = b, a circle) the elliptic coordinates are undefined; the
  // outline is then the parametric one, which is the same curve.
  const bool foci = a * a - b * b > 0.0;
  const double c = foci ? std::sqrt(a * a - b * b) : 0.0;
  double psi0 = 0.0, eta0 = 0.0;
  if (foci) GETPSIANDETA(c, psi0, eta0, a, 0.0);
  file.write(bna::ElementHeader(e.label, kSteps + 1));
  for (int k = 0; k <= kSteps; ++k) {
    const double psi = (k % kSteps) * (2.0 * pi / kSteps);
    double xl, yl;
    if (foci) {
      GETXANDY(c, psi, eta0, xl, yl);
    } else {
      xl = a * std::cos(psi);
      yl = b * std::sin(psi);
    }
    file.write(bna::Point(e.xe + xl * cost - yl * sint, e.ye + xl * sint + yl * cost));
  }
}

}  // namespace

void LAYOUT(const Store& store) {
  const GridData& grid = store.GRIDDATA;
  std::array<fio::TextWriter, kLayoutFiles> files;
  for (int f = 0; f < kLayoutFiles; ++f) {
    if (!files[f].open(kLayoutNames[f], fio::Status::Replace))
      LogRecord(fio::Record() << "Warning: the layout file " << kLayoutNames[f] << " could not be written.");
  }

  files[kBound].write(bna::Header(fio::Chars(" \"Grid boundary\" ", 100), 5));
  for (const auto& [x, y] : std::array<std::array<double, 2>, 5>{{{grid.xmin, grid.ymin},
                                                                 {grid.xmax, grid.ymin},
                                                                 {grid.xmax, grid.ymax},
                                                                 {grid.xmin, grid.ymax},
                                                                 {grid.xmin, grid.ymin}}})
    files[kBound].write(bna::Point(x, y));

  for (int i = 1; i <= store.nstrings; ++i) {
    const StringRecord& s = store.STRINGDATA(i);
    const int f = FileOfString(s.type);
    // A string without line elements has no point to draw.
    if (f < 0 || s.nlines < 1) continue;
    WriteString(files[f], store, s, f == kLines);
  }

  for (int i = 1; i <= store.nwells; ++i) {
    const WellRecord& w = store.WELLDATA(i);
    files[kWells].write(bna::ElementHeader(w.label, 2));
    files[kWells].write(bna::Point(w.xw, w.yw));
    files[kWells].write(bna::Point(w.rw, 0.0));
  }

  for (int i = 1; i <= store.ncircles; ++i) {
    const CircleRecord& c = store.CIRCLEDATA(i);
    if (!ReachesWindow(grid, c.xc, c.yc, c.rc)) continue;
    files[kCircle].write(bna::ElementHeader(c.label, 2));
    files[kCircle].write(bna::Point(c.xc, c.yc));
    files[kCircle].write(bna::Point(c.rc, 0.0));
  }

  for (int i = 1; i <= store.nellipses; ++i) {
    const EllipseRecord& e = store.ELLIPSEDATA(i);
    if (ReachesWindow(grid, e.xe, e.ye, e.ae)) WriteEllipse(files[kEllipse], e);
  }

  for (fio::TextWriter& file : files) file.close();
}

}  // namespace tovel
