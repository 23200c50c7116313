// Section statistics of the field: K, Vx and Vy along straight sections normal to each axis.
#pragma once

#include "analysis/histgram.h"

namespace tovel {

// The 12 section files: statistics along S+1 sections normal to each axis.
void WriteSectionFiles(const FieldSampler& sampler, const HistogramSettings& settings, double L, int threads);

}  // namespace tovel
