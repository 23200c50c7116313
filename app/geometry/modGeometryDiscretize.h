// The subdivision of the segments of a node list (a ring's edges or a line's segments) that the
// user asks for: an estimated segment length or a number of partitions per segment.
#pragma once

#include <cstdint>
#include <vector>

#include "model/state.h"

namespace korvane::modGeometry {

// Asks how to subdivide and puts the subdivision points in between the nodes. Every node after
// the first inserted point is rounded again, as an insertion moves it up; the inserted points
// are rounded. A refusal leaves the nodes unchanged and so does any error, which shows the
// discretisation error message. True when the nodes were replaced.
bool DiscretizeNodeList(const State& st, std::vector<double>& x, std::vector<double>& y,
                        std::int32_t& nNodes);

}  // namespace korvane::modGeometry
