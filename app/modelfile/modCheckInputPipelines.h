// The pipelines of the engine input: a river that ends in a lake is joined to it by a straight
// pipe from the river's end node to a point of the lake, directed along the fall of the
// river's heads. They are derived from the rivers and lakes before every model-file write.
#pragma once

#include "model/modelstate.h"

namespace korvane::modCheckInput {

// Rebuilds the model's pipelines: for each elliptical lake, then each circular lake, then each
// resistance-specified polygonal lake, and each river of two or more nodes (disabled ones
// too), one pipeline when the river's first node, or else its last, lies in the lake: in the
// ellipse or circle enlarged by 15 %, or on a node of the polygonal lake's outline (then to the
// node of its offset ring). The pipeline runs from the river end to the lake when the head
// falls towards the lake or is level, and from the lake otherwise.
void BuildPipelines(ModelState& st);

}  // namespace korvane::modCheckInput
