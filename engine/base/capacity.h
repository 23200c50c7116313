// Capacity presets of the engine. The large and the small build share every source; only
// these constants differ (the small build is compiled with TOVEL_SMALL defined). They are
// limits that the input handlers check, not sizes of preallocated storage: every family of
// records grows with the model.
#pragma once

namespace tovel {

struct Preset {
#ifdef TOVEL_SMALL
  static constexpr const char* name = "small";
  static constexpr int maxlines = 100;
  static constexpr int maxinstring = 100;
  static constexpr int maxstings = 100;
  static constexpr int maxwells = 100;
  static constexpr int maxcircles = 1000;
  static constexpr int maxellipses = 1000;
  static constexpr int maxobserved = 100;
  static constexpr int maxinverse = 10;
  static constexpr int maxdiv = 100;
  static constexpr int maxpart = 100;
  static constexpr int maxtimes = 100;
  static constexpr int maxctrpts = 10;
  static constexpr int maxtransects = 10;
  static constexpr int maxzonebudgets = 5;
#else
  static constexpr const char* name = "large";
  static constexpr int maxlines = 2500;
  static constexpr int maxinstring = 1500;
  static constexpr int maxstings = 1000;
  static constexpr int maxwells = 5000;
  static constexpr int maxcircles = 50000;
  static constexpr int maxellipses = 50000;
  static constexpr int maxobserved = 1000;
  static constexpr int maxinverse = 100;
  static constexpr int maxdiv = 500;
  static constexpr int maxpart = 4000;
  static constexpr int maxtimes = 500;
  static constexpr int maxctrpts = 4;
  static constexpr int maxtransects = 100;
  static constexpr int maxzonebudgets = 50;
#endif
};

// Capacities equal in both builds.
inline constexpr int maxinh = 100;
inline constexpr int maxareas = 10;
inline constexpr int maxareactrlpts = 100;
inline constexpr int maxdivisions = 100;
inline constexpr int maxorder = 30;
inline constexpr int NmaxCircle = 100;
inline constexpr int NmaxEllipse = 100;
inline constexpr int maxpolyorder = 5;
inline constexpr int maxlinecontrol = 93;
inline constexpr int maxcircontrol = 301;
inline constexpr int maxccontrol = 241;
inline constexpr int maxfarterms = 80;
inline constexpr int maxprocessors = 64;
inline constexpr int maxlevel = 4;
inline constexpr int maxblocks = 340;
inline constexpr int maxlookup = 4444;
inline constexpr int maxmembers = 4000;
inline constexpr int maxsupercoeff = 100;
inline constexpr int maxoverspec = 3;
inline constexpr int ctrmaxsuper = 603;
inline constexpr int maxtimeseries = 50;
inline constexpr int maxcells = 10;
inline constexpr int maxspecies = 10;
inline constexpr int maxplots = 999;
inline constexpr int maxpointsources = 100;
inline constexpr int maxbtcpart = 100;
inline constexpr int nsegell = 100;
inline constexpr int maxtries = 100000;
inline constexpr int maxfluxwindow = 50;
inline constexpr int maxtransporttransects = 100;

// Preset capacities under their engine names.
inline constexpr int maxlines = Preset::maxlines;
inline constexpr int maxinstring = Preset::maxinstring;
inline constexpr int maxstings = Preset::maxstings;
inline constexpr int maxwells = Preset::maxwells;
inline constexpr int maxcircles = Preset::maxcircles;
inline constexpr int maxellipses = Preset::maxellipses;
inline constexpr int maxobserved = Preset::maxobserved;
inline constexpr int maxinverse = Preset::maxinverse;
inline constexpr int maxdiv = Preset::maxdiv;
inline constexpr int maxpart = Preset::maxpart;
inline constexpr int maxtimes = Preset::maxtimes;
inline constexpr int maxctrpts = Preset::maxctrpts;
inline constexpr int maxtransects = Preset::maxtransects;
inline constexpr int maxzonebudgets = Preset::maxzonebudgets;

// Capacity of the element list.
inline constexpr int maxelem = maxstings + maxcircles + maxellipses + maxwells + maxareas;

}  // namespace tovel
