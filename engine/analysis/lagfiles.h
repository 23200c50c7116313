// The 18 lag files of the field statistics: covariances, cross-covariances and variograms
// along the x and the y axis.
#pragma once

#include "analysis/histgram.h"

namespace tovel {

// The 18 covariance and variogram files of the x and y lags.
void WriteLagFiles(const FieldLattice& lattice, const FieldSummary& summary, int threads);

}  // namespace tovel
