// Transport set-ups written straight into the store as the transport keywords would leave
// them, over the flows of trackfixture.h.
#pragma once

#include <complex>

#include "base/store.h"
#include "trackfixture.h"

namespace transportfixture {

using tovel::complex;
using tovel::Store;

// With its defaults a source is a single release, to which start and end do not matter; they bound
// the releases of a continuous one. One release adds conc in all, shared among its multiplier
// particles: 2.5 with 4 particles gives a cell holding all four 2.5.
struct Source {
  int species = 1;
  complex z;
  double conc = 1.0;
  int multiplier = 1;
  bool continuous = false;
  double start = 0.0, end = 0.0;
};

// Works on the caller's store through a reference, so the store must outlive it. Calling grid or
// time again overwrites, while species, source, plot and transect append another record.
struct TransportSetup {
  Store& s;

  TransportSetup& grid(complex origin, double Lx, double Ly, int nx, int ny) {
    tovel::TransportSettings& t = s.TRANSPORTDATA.settings;
    t.tx0 = origin.real();
    t.ty0 = origin.imag();
    t.tlx = Lx;
    t.tly = Ly;
    t.tnx = nx;
    t.tny = ny;
    // Only grid sets the run flag; the other calls leave it alone.
    s.RUNFLAGS[tovel::kRunTransport] = true;
    return *this;
  }
  TransportSetup& time(double duration, double step) {
    s.TRANSPORTDATA.settings.tduration = duration;
    s.TRANSPORTDATA.settings.tstep = step;
    return *this;
  }
  TransportSetup& species(double diffusivity) {
    tovel::TransportData& t = s.TRANSPORTDATA;
    t.species(++t.nspecies).spdiff = diffusivity;
    return *this;
  }
  TransportSetup& source(const Source& src) {
    tovel::TransportData& t = s.TRANSPORTDATA;
    tovel::PointSource& p = t.sources(++t.nsources);
    p.srcspecies = src.species;
    p.srcx = src.z.real();
    p.srcy = src.z.imag();
    p.srcconc = src.conc;
    p.srcmult = src.multiplier;
    p.srccont = src.continuous ? -1 : 0;
    p.srcstart = src.start;
    p.srcend = src.end;
    return *this;
  }
  TransportSetup& plot(complex z) {
    tovel::TransportSettings& t = s.TRANSPORTDATA.settings;
    t.plot = true;
    const auto k = static_cast<std::size_t>(++t.nplots);
    // Plot k sits at index k, counted from 1, so the first plot needs two elements and element 0
    // stays unused.
    t.plotx.resize(k + 1);
    t.ploty.resize(k + 1);
    t.plotx[k] = z.real();
    t.ploty[k] = z.imag();
    return *this;
  }
  TransportSetup& transect(complex a, complex b, int n) {
    tovel::TransportSettings& t = s.TRANSPORTDATA.settings;
    t.transect = true;
    tovel::TransportTransect& r = t.tt(++t.ntt);
    r.ttx1 = a.real();
    r.tty1 = a.imag();
    r.ttx2 = b.real();
    r.tty2 = b.imag();
    r.ttn = n;
    return *this;
  }
};

// The sum over the cells of a species' current concentrations.
inline double InCells(const Store& s, int species) {
  double sum = 0.0;
  // Index 0 is left out because TransportCell gives 0 to points outside the grid. The sum runs to
  // the capacity, not to the grid's own cell count, so cells beyond the grid must hold zero.
  for (int c = 1; c <= tovel::maxcells; ++c)
    sum += s.TRANSPORTDATA.settings.conc[static_cast<std::size_t>(c)][static_cast<std::size_t>(species)];
  return sum;
}

}  // namespace transportfixture
