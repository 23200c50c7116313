// Spatial moments of the particle tracks.
#pragma once

#include <string>

namespace tovel {

void ANALYZE(int& status, const std::string& filename);

}  // namespace tovel
