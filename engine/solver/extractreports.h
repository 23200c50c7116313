// The extraction reports of a solve: extract.dat, the chains of connected sink lines and
// extract.csv.
#pragma once

#include "base/store.h"
#include "solver/solvework.h"

namespace tovel {

// Extraction of wells, sink strings and elliptical lakes and reservoirs, and the total; fills
// the line-extraction and per-string extraction tables of work.
void WRITEEXTRACTDAT(Store& store, SolveWork& work);

// Cumulative extraction along connected sink lines (work's chain tables), from the line
// extractions of WRITEEXTRACTDAT.
void CHAINWALK(Store& store, SolveWork& work);

// Extraction density and cumulative extraction along the sink lines, after CHAINWALK.
void WRITEEXTRACTCSV(Store& store, const SolveWork& work);

inline constexpr const char* kExtractDatFile = "extract.dat";
inline constexpr const char* kExtractCsvFile = "extract.csv";

}  // namespace tovel
