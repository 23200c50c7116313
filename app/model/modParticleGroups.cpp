/*
 * Dissolves a circle or line of particles into single ones: a position function gives the place of
 * particle k, frmParticle::NewParticle receives each place in turn, and Finish then removes the
 * group and refreshes the display.
 */
#include "model/modParticleGroups.h"

#include <algorithm>
#include <cmath>

#include "common/modCommonFunctions.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/frmParticle.h"
#include "model/modElementRecords.h"
#include "model/windowcalls.h"

namespace korvane::modParticleGroups {

namespace {

void Finish(ModelState& st, int typeId, int index) {
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetPickInd(-1);
  modElementRecords::DeleteElem(st, typeId, index);
  UpdateObjectTree(st, typeId);
  RedrawMap(st, "misc");
}

}  // namespace

PointRecord CircleParticle(const PartCirRecord& group, int k) {
  // The division is done in double, so with Count 4 particle 1 lands at pi / 2, a quarter turn
  // from the first. Count must not be 0; the loop in DissolveCircle makes no call for an empty
  // group.
  const double angle = static_cast<double>(k) / group.Count * kTwoPi;
  return {group.Circle.x + group.Circle.r * std::cos(angle), group.Circle.y + group.Circle.r * std::sin(angle)};
}

PointRecord LineParticle(const PartLineRecord& group, int k) {
  const SegmentRecord& e = group.Ends;
  // One particle sits on the first end point rather than at 0 / 0.
  const double t = k / static_cast<double>(std::max(group.Count - 1, 1));
  return {e.x[0] + (e.x[1] - e.x[0]) * t, e.y[0] + (e.y[1] - e.y[0]) * t};
}

void DissolveCircle(ModelState& st, int index) {
  // Works on a copy, so the positions do not depend on the stored record while particles are being
  // added.
  const PartCirRecord group = st.model.PartCircles[index];
  for (int k = 0; k < group.Count; ++k) {
    const PointRecord p = CircleParticle(group, k);
    frmParticle::NewParticle(st, p.x, p.y);
  }
  Finish(st, ElementType::PartCircle, index);
}

void DissolveLine(ModelState& st, int index) {
  const PartLineRecord group = st.model.PartLines[index];
  for (int k = 0; k < group.Count; ++k) {
    const PointRecord p = LineParticle(group, k);
    frmParticle::NewParticle(st, p.x, p.y);
  }
  Finish(st, ElementType::PartLine, index);
}

}  // namespace korvane::modParticleGroups
