/*
 * Grows one box over wells, circles, optional ellipses and string lines; a model with none of
 * these returns the empty box, min above max.
 */
#include "elements/elementbox.h"

#include <algorithm>

namespace tovel {

void ElementBox::widen(double x, double y, double r) {
  xmin = std::min(xmin, x - r);
  xmax = std::max(xmax, x + r);
  ymin = std::min(ymin, y - r);
  ymax = std::max(ymax, y + r);
}

ElementBox ELEMENTBOX(const Store& store, bool withEllipses) {
  ElementBox box;
  for (int i = 1; i <= store.nwells; ++i) {
    const WellRecord& w = store.WELLDATA(i);
    box.widen(w.xw, w.yw, w.rw);
  }
  for (int i = 1; i <= store.ncircles; ++i) {
    const CircleRecord& c = store.CIRCLEDATA(i);
    box.widen(c.xc, c.yc, c.rc);
  }
  for (int i = 1; withEllipses && i <= store.nellipses; ++i) {
    const EllipseRecord& e = store.ELLIPSEDATA(i);
    // The semi-major axis is used both ways, so the box covers the ellipse at whatever angle it is
    // turned.
    box.widen(e.xe, e.ye, e.ae);
  }
  int inStrings = 0;
  for (int s = 1; s <= store.nstrings; ++s) inStrings += store.STRINGDATA(s).nlines;
  // Elements are taken by number, not through the strings: strings of 3 and 4 elements read 1 to
  // 7, capped at nlines.
  for (int l = 1; l <= std::min(inStrings, store.nlines); ++l) {
    const LineRecord& line = store.LINEDATA(l);
    box.widen(line.x1, line.y1, 0.0);
    box.widen(line.x2, line.y2, 0.0);
  }
  return box;
}

}  // namespace tovel
