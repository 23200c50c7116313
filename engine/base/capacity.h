// Capacities of the engine. The large and the small build share every source and every
// object file but one: the capacities of the preset are defined in capacity.cpp, compiled
// once per preset (the small one with TOVEL_SMALL defined), so everything else is compiled
// once. They are limits that the input handlers check, not sizes of preallocated storage:
// every family of records grows with the model.
#pragma once

namespace tovel {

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

// The capacities of the preset the program is linked with.
extern const int maxlines;
extern const int maxinstring;
extern const int maxstings;
extern const int maxwells;
extern const int maxcircles;
extern const int maxellipses;
extern const int maxobserved;
extern const int maxinverse;
extern const int maxdiv;
extern const int maxpart;
extern const int maxtimes;
extern const int maxctrpts;
extern const int maxtransects;
extern const int maxzonebudgets;

// Capacity of the element list.
extern const int maxelem;

}  // namespace tovel
