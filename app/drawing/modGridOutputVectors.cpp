// Arrow fields of a vector quantity given as two grids of its components.
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "common/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputArrows.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "platform/vbruntime.h"
#include "common/frm_ProgressBarInterface.h"

namespace korvane::modGridOutput {

namespace {

// 15 degrees in radians.
constexpr double kArrowHeadAngle = 3.14159265359 / 12.0;
// Nodes where a component reaches this are left out.
constexpr double kVectorBlank = 1e37;

// The comparison is exact because both components are later read with the same i and j, and
// positions are computed from the x grid alone.
bool SameExtents(const GridRecord& a, const GridRecord& b) {
  return a.NX() == b.NX() && a.NY() == b.NY() && a.XMin() == b.XMin() && a.XMax() == b.XMax() &&
         a.YMin() == b.YMin() && a.YMax() == b.YMax();
}

// The step between arrows along one direction: about density arrows across the view.
int ArrowStep(int nodes, int density, double viewExtent, double gridExtent) {
  // With 101 nodes and a density of 20 the step is 5 when the whole grid is in view. Zoomed in to
  // half the width it is 2.5, which rounds half to even, to 2. The lower bound of 1 keeps the
  // loops over the nodes advancing.
  return vb::CLng(std::max(1.0, vb::RoundHalfEven((nodes - 1) / static_cast<double>(density) * viewExtent / gridExtent)));
}

}  // namespace

// Works in two passes over the same arrow nodes: the first finds the largest magnitude of each
// column, the second draws the arrows scaled by a reference taken from those maxima. The caller's
// density and the contour colour of xGrid are changed on the way.
void VectorPlot(const ModelState& st, GridRecord& xGrid, const GridRecord& yGrid, int& density) {
  if (xGrid.NX() == 0 || xGrid.NY() == 0) return;
  if (!SameExtents(xGrid, yGrid)) {
    MsgBox(st, "Cannot produce vector plot. Grids have incompatible extents");
    return;
  }
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  const std::string failure = "An undefined error occured in module VectorPlot. Send Input file to " + st.SupportContact;
  const bool plotted = RunGuarded(st, failure, [&] {
    const NodeRange range = GetVisibleNodeRange(st, xGrid);
    // A density of 0 or less would break the division in ArrowStep; the corrected value goes back
    // to the caller.
    density = std::max(density, 1);
    if (xGrid.NX() < 2 || xGrid.NY() < 2 || !xGrid.HasValues() || !yGrid.HasValues()) return;
    const ExtentsRecord& view = st.view.ViewWindow;
    const int si = ArrowStep(xGrid.NX(), density, view.east - view.west, xGrid.XMax() - xGrid.XMin());
    const int sj = ArrowStep(xGrid.NY(), density, view.north - view.south, xGrid.YMax() - xGrid.YMin());
    const double dx = (xGrid.XMax() - xGrid.XMin()) / (xGrid.NX() - 1);
    const double dy = (xGrid.YMax() - xGrid.YMin()) / (xGrid.NY() - 1);
    // An arrow component is at most 0.9 of the smaller step times the smaller cell side, so it
    // stays shorter than the spacing both ways. With steps 3 and 2 and cells of 10 by 20 that is
    // 18, against spacings of 30 and 40.
    const double length = std::min(si, sj) * 0.9 * std::min(dx, dy);
    // At least two visible nodes are needed each way, which also keeps the progress divisor below
    // from being zero.
    if (range.iLast <= range.iFirst || range.jLast <= range.jFirst) return;
    const double columns = range.iLast - range.iFirst;
    if (progress != nullptr)
      progress->SetupAndShow("Plotting " + xGrid.Name + "-" + yGrid.Name + " vectors", 0.0, 200.0, 0.0);
    const auto at = [&](int i, int j, double& qx, double& qy) {
      qx = xGrid.Z(i, j);
      qy = yGrid.Z(i, j);
      return qx < kVectorBlank && qy < kVectorBlank;
    };

    // The largest magnitude of each column of arrows.
    std::vector<double> maxima;
    for (int i = range.iFirst; i <= range.iLast; i += si) {
      double m = 0.0;
      for (int j = range.jFirst; j <= range.jLast; j += sj) {
        double qx = 0.0, qy = 0.0;
        if (!at(i, j, qx, qy)) continue;
        m = std::max(m, std::sqrt(qx * qx + qy * qy));
        if (progress != nullptr && !progress->UpdateValue((i - range.iFirst) / columns * 100.0, "x"))
          return;
      }
      // A column with only blank nodes still adds a 0, so it counts in the position of the
      // reference.
      maxima.push_back(m);
    }
    const int k = static_cast<int>(maxima.size());
    if (k == 0) return;
    modCommonFunctions::Heapsort(st, maxima, k);
    // Takes the entry eight tenths of the way through the sorted maxima, so that a few extreme
    // columns do not shrink the other arrows. For k = 10 that is index 7; for k = 1, 0.8 rounds to
    // 1 and gives index 0.
    const double reference = maxima[static_cast<std::size_t>(vb::CLng(k * 8 / 10.0) - 1)];

    const Colour colour = st.colours.ScreenColor == kWhite ? kBlack : kWhite;
    xGrid.ContourColor = colour;
    // A field without magnitude has no arrows to scale.
    if (reference > 0.0) {
      for (int i = range.iFirst; i <= range.iLast; i += si) {
        const double x = xGrid.XMin() + (xGrid.XMax() - xGrid.XMin()) * i / (xGrid.NX() - 1);
        for (int j = range.jFirst; j <= range.jLast; j += sj) {
          double qx = 0.0, qy = 0.0;
          if (!at(i, j, qx, qy)) continue;
          // Each component is cut separately: with a reference of 2, the vector (6, 1) becomes (1,
          // 0.5).
          const double u = std::clamp(qx / reference, -1.0, 1.0), v = std::clamp(qy / reference, -1.0, 1.0);
          const double y = xGrid.YMin() + (xGrid.YMax() - xGrid.YMin()) * j / (xGrid.NY() - 1);
          modGraphicsOutput::DrawArrow(st, x, y, x + length * u, y + length * v, kArrowHeadAngle, colour,
                                       modGraphicsOutput::kArrowNotchedAndTail);
        }
        modGraphicsOutput::RefreshOutputTarget(st);
        // The second pass fills the upper half of the 0 to 200 progress scale; the first one used
        // 0 to 100.
        if (progress != nullptr &&
            !progress->UpdateValue(100.0 + (i - range.iFirst) / columns * 100.0, "x"))
          return;
      }
    }
    if (progress != nullptr) progress->done();
  });
  // When the guarded body did not finish normally, its own call to done may not have been reached,
  // so the progress window is closed here.
  if (!plotted && progress != nullptr) progress->done();
}

}  // namespace korvane::modGridOutput
