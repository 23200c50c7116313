#include "elements/areacentres.h"

#include <algorithm>

namespace tovel {

namespace {

// x rounded to single precision. The volatile keeps the rounding: GCC 12 at -O2 vectorizes a
// pair of such round trips into a plain copy (its SLP vectorizer drops the conversions).
double Narrow(double x) {
  volatile float f = static_cast<float>(x);
  return static_cast<double>(f);
}

}  // namespace

void AREACENTRES(Store& store) {
  for (int a = 1; a <= store.nareas; ++a) {
    AreaSinkRecord& area = store.AREASINKDATA(a);
    double xlo = 1e300, xhi = -1e300, ylo = 1e300, yhi = -1e300;
    const int s = area.outerstring;
    if (s >= 1 && s <= store.nstrings) {
      const StringRecord& boundary = store.STRINGDATA(s);
      for (int k = 1; k <= boundary.nlines; ++k) {
        const LineRecord& line = store.LINEDATA(boundary.line(k));
        xlo = std::min({xlo, line.x1, line.x2});
        xhi = std::max({xhi, line.x1, line.x2});
        ylo = std::min({ylo, line.y1, line.y2});
        yhi = std::max({yhi, line.y1, line.y2});
      }
    }
    // The empty box (1e300, -1e300) has the midpoint 0.
    area.x0 = Narrow((xlo + xhi) * 0.5);
    area.y0 = Narrow((ylo + yhi) * 0.5);
  }
}

}  // namespace tovel
