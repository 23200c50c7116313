// Node insertion at the recorded crossings.
#include <cmath>
#include <cstddef>
#include <map>
#include <utility>
#include <vector>

#include "model/elementtypes.h"
#include "model/modEditElementsNodes.h"
#include "model/modElementGeometry.h"
#include "model/windowcalls.h"
#include "platform/picture.h"
#include "runs/modCheckInput.h"

namespace korvane::modCheckInput {

namespace {

// Three dark red rings round the crossing, shown at once.
void Highlight(const CommonState& st, double x, double y) {
  for (double divisor : {100.0, 75.0, 50.0}) DrawMarker(st, x, y, divisor, RGB(125, 0, 0));
  if (st.graphics.targets[1] != nullptr) st.graphics.targets[1]->Refresh();
}

// One node inserted into an element: the segment of the search it lies on, its distance from
// that segment's first node, and its point.
struct Insertion {
  int segment = 0;
  double distance = 0.0;
  double x = 0.0, y = 0.0;
};

// Hands f the node list or ring of an element; false for the other kinds.
template <class F>
bool WithNodes(ModelState& st, int type, int index, F&& f) {
  if (const PolylineRecord* line = modEditElements::ElementLine(st.model, type, index)) return f(*line), true;
  if (const PolygonRecord* ring = modEditElements::ElementRing(st.model, type, index)) return f(*ring), true;
  return false;
}

// Node k of an element with a node list or ring; false for the other kinds and outside it.
bool NodeAt(ModelState& st, int type, int index, int k, double& x, double& y) {
  bool held = false;
  WithNodes(st, type, index, [&](const auto& nodes) {
    held = k >= 0 && k < HeldNodes(nodes);
    if (!held) return;
    x = nodes.x[static_cast<std::size_t>(k)];
    y = nodes.y[static_cast<std::size_t>(k)];
  });
  return held;
}

int NodeCount(ModelState& st, int type, int index) {
  int count = 0;
  WithNodes(st, type, index, [&](const auto& nodes) { count = HeldNodes(nodes); });
  return count;
}

// Inserts the crossing into one element. The nodes of the search's segment s are in place,
// moved up by the insertions on earlier segments; the nodes inserted on s itself follow its
// first node in the order of their distance from it, so that several crossings on one
// segment keep their order along it. A point that the element already holds there is not
// inserted again (it would make a segment of zero length). Only a node the element took is
// logged: a ring turns away a point that lies on none of its edges up to the position (a
// crossing rounded off a very short edge), and counting it would move every later insertion
// into the element one node too far, past the ring's end at last.
void InsertInto(ModelState& st, std::vector<Insertion>& log, int type, int index, int segment, double x, double y) {
  int first = segment;
  for (const Insertion& earlier : log)
    if (earlier.segment < segment) ++first;
  double x0 = x, y0 = y;
  const bool hasNodes = NodeAt(st, type, index, first, x0, y0);
  const double distance = std::hypot(x - x0, y - y0);
  int after = first;
  for (const Insertion& earlier : log)
    if (earlier.segment == segment && earlier.distance < distance) ++after;
  double xa = 0.0, ya = 0.0, xb = 0.0, yb = 0.0;
  if (hasNodes && ((NodeAt(st, type, index, after, xa, ya) && xa == x && ya == y) ||
                   (NodeAt(st, type, index, after + 1, xb, yb) && xb == x && yb == y)))
    return;
  const int before = NodeCount(st, type, index);
  modEditElements::InsertElementNode(st, type, index, after, x, y);
  if (NodeCount(st, type, index) > before) log.push_back({segment, distance, x, y});
}

}  // namespace

void InsertIntersectionNodes(ModelState& st, const ModelCheckLists& lists) {
  // The insertions made so far, per element (type, index).
  std::map<std::pair<int, int>, std::vector<Insertion>> log;
  const bool editing = st.model.EditingExistingElement;
  st.model.EditingExistingElement = true;
  for (const IntersectionRecord& r : lists.Intersections) {
    if (r.FirstType == ElementType::CirInhom || r.SecondType == ElementType::CirInhom) continue;
    Highlight(st, r.X, r.Y);
    InsertInto(st, log[{r.FirstType, r.FirstIndex}], r.FirstType, r.FirstIndex, r.FirstSegment, r.X, r.Y);
    RedrawMap(st, "misc");
    Highlight(st, r.X, r.Y);
    // An element that crosses itself counts the insertion just made.
    InsertInto(st, log[{r.SecondType, r.SecondIndex}], r.SecondType, r.SecondIndex, r.SecondSegment, r.X, r.Y);
    RedrawMap(st, "misc");
  }
  st.model.EditingExistingElement = editing;
  RedrawMap(st, "misc");
}

}  // namespace korvane::modCheckInput
