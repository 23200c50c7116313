// The capacities of one preset: this source is compiled once per preset, the small one with
// TOVEL_SMALL defined.
#include "base/capacity.h"

namespace tovel {

#ifdef TOVEL_SMALL
const int maxlines = 100;
const int maxinstring = 100;
const int maxstings = 100;
const int maxwells = 100;
const int maxcircles = 1000;
const int maxellipses = 1000;
const int maxobserved = 100;
const int maxinverse = 10;
const int maxdiv = 100;
const int maxpart = 100;
const int maxtimes = 100;
const int maxctrpts = 10;
const int maxtransects = 10;
const int maxzonebudgets = 5;
#else
const int maxlines = 2500;
const int maxinstring = 1500;
const int maxstings = 1000;
const int maxwells = 5000;
const int maxcircles = 50000;
const int maxellipses = 50000;
const int maxobserved = 1000;
const int maxinverse = 100;
const int maxdiv = 500;
const int maxpart = 4000;
const int maxtimes = 500;
const int maxctrpts = 4;
const int maxtransects = 100;
const int maxzonebudgets = 50;
#endif

const int maxelem = maxstings + maxcircles + maxellipses + maxwells + maxareas;

}  // namespace tovel
