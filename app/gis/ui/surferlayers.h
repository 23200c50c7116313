// The layers of the stand-in's maps, made from their files as Surfer reads them when a map is
// added: a base map from an Atlas BNA file (the program's reader) or any drawing OGR opens, a
// contour map from a Surfer grid with Surfer's own levels until others are generated, a vector
// map from two grids of the same nodes, a classed post map from a table. A file that cannot be
// read is an AutomationError, as Surfer refuses it.
#pragma once

#include <filesystem>
#include <memory>

#include "gis/ui/surferdocument.h"

namespace korvane {
struct ModelState;
}

namespace korvane::standin {

// st is the stand-in's own state: it reads files and shows no message.
std::shared_ptr<SurferLayer> BaseLayer(const ModelState& st, const std::filesystem::path& file);
std::shared_ptr<SurferLayer> ContourLayer(const ModelState& st, const std::filesystem::path& grid);
std::shared_ptr<SurferLayer> VectorLayer(const ModelState& st, const std::filesystem::path& xGrid,
                                         const std::filesystem::path& yGrid);
// zColumn counts from 1 (x and y are columns 1 and 2).
std::shared_ptr<SurferLayer> PostLayer(const ModelState& st, const std::filesystem::path& table, int zColumn);

// The levels from minimum to maximum at the interval (as many as fit, the minimum first), in
// black with the fills of the default ramp; AutomationError for an interval that is not
// positive, a maximum below the minimum or more than kMostLevels levels.
inline constexpr int kMostLevels = 10000;
void GenerateLevels(SurferLayer& layer, double minimum, double maximum, double interval);

}  // namespace korvane::standin
