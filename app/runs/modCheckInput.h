// The model quality check: before a run, or on demand, it cleans degenerate geometry, finds
// crossings of elements (and inserts nodes at them on request), finds differing specified heads
// at shared nodes, checks the aquifer, far field, submodels, layers, transport, algorithm and
// transient settings, repairs what it can, circles the problem places on the map and tells the
// user about each. Its result says whether a run may go ahead.
#pragma once

#include "common/georecords.h"
#include "model/modelstate.h"
#include "runs/modCheckInputLists.h"

namespace korvane::modCheckInput {

// How the searches find their candidates: through an index of boxes and exact coordinates, or
// by walking every element as the plain loops do (kept as the reference of the index).
enum class SearchMode { Indexed, AllPairs };

// Runs the check on the active model. With reportIfClean a check that showed nothing ends with
// "No obvious flaws were detected. Model appears consistent."; problems are told either way.
// False when a stopping problem was found, when the user cancelled the progress window, or
// when no model is open (then nothing is shown). Repairs stay whatever the result; the engine
// input is written again at the end when a repair changed what it holds.
bool CheckModel(ModelState& st, ModelCheckLists& lists, bool reportIfClean,
                SearchMode mode = SearchMode::Indexed);

// Deletes every node that repeats the one before it in the rivers, lakes, polygonal,
// multi-layer, thin and base inhomogeneities, recharge zones, discharge-specified boundaries,
// zone budgets, constraint polygons, transects and the contour mask, deletes the circular and
// elliptical lakes and inhomogeneities without a positive radius or semi-axis, and marks a
// horizontal well whose ends coincide; every find is circled in green. The finds tell whether
// anything was found, deleted, or left in place (a two-node line, a triangle, a horizontal well).
struct ZeroLengthFinds {
  bool found = false;
  bool deleted = false;
  bool kept = false;
};
ZeroLengthFinds RemoveZeroLengthSegments(ModelState& st);

// Records a crossing unless it, or its mirror image, is already in the list; a new one is
// circled in dark red.
void MarkProblemPoint(const CommonState& st, ModelCheckLists& lists, int firstType, int secondType,
                      int firstIndex, int secondIndex, int firstSegment, int secondSegment, double x,
                      double y);

// Inserts a node at every recorded crossing into both elements (circular inhomogeneities and
// the elements without a node list excepted), highlighting each crossing and redrawing the map
// after every insertion.
void InsertIntersectionNodes(ModelState& st, const ModelCheckLists& lists);

// Records a pair of differing heads unless the list already holds it (or its mirror image), or,
// once the list holds a record, the heads differ by less than 0.1 % of the second; every pair
// offered is circled in blue.
void AddInconsistentHead(const CommonState& st, ModelCheckLists& lists, int firstType, int secondType,
                         int firstIndex, int secondIndex, int firstNode, int secondNode,
                         double firstHead, double secondHead, double x, double y);

// Draws a blue circle at the midpoint of every edge of every polygonal inhomogeneity, sized by
// how little the conductivity changes across the edge (W / 50 for no change, W the model's
// width). The model is not changed.
void SimplifyInhomogeneities(ModelState& st);

// The marker circles of the check, drawn straight onto the map picture (target 1) in world
// units, of the picture's visible height divided by the divisor; the next redraw removes them.
void DrawMarker(const CommonState& st, double x, double y, double heightDivisor, Colour colour);

}  // namespace korvane::modCheckInput
