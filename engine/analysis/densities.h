// One-point statistics of the lattice: the field summary, the head variance in rings and
// the densities of K, Vx and Vy.
#pragma once

#include "analysis/histgram.h"

namespace tovel {

// The summary over all nodes of K, ln K, Vx, Vy and h'.
FieldSummary SummariseField(const FieldLattice& lattice);

// headvar.dat: the variance of h' in 100 rings about the centre of the field window.
void WriteHeadVariance(const FieldLattice& lattice);

// pdfhc.dat, pdfvx.dat, pdfvy.dat: densities of K, Vx and Vy in M classes.
void WriteDensityFiles(const FieldLattice& lattice, const FieldSummary& summary, int M);

}  // namespace tovel
