// Potential and discharge at a point: the one entry point through which the engine asks for
// the complex potential Omega and the complex discharge W = Qx - iQy of the whole model (or of
// the families an evaluation mask lets take part), with the local conductivity and the
// elements that contain the point.
//
// Before the first evaluation the line kinds, the nesting orders and the FG tables must
// exist (a solve prepares them, otherwise INIT_OMEGAW), and the superblocks when they are on.
#pragma once

#include <vector>

#include "base/store.h"
#include "elements/complexmath.h"

namespace tovel {

// Which families take part in an evaluation. Logicals are 32-bit with true = -1; the
// switches are tested on the low bit, the list and single-line modes for zero. Each caller
// keeps its own mask. A mask is constructed in the ALLACTIVE state.
struct EVALMASK {
  int wantOmega = -1;
  int wantW = -1;
  int linesOn = -1;     // line elements (strings) and area sinks
  int circlesOn = -1;
  int ellipsesOn = -1;
  int wellsOn = -1;     // wells, uniform flow and the constant; only with linesOn
  int stringMode = 0;   // 0: every string except the listed ones; nonzero: only the listed ones
  int circleMode = 0;   // the same for circles
  int ellipseMode = 0;  // the same for ellipses
  int singleLine = 0;   // 0: every line element except E; nonzero: only E
  int spare = -1;       // set by ALLACTIVE, read by no evaluation
  int E = 0;            // a line element number
  // Listed elements, 1-based (index 0 unused); the first nListed... entries count.
  std::vector<int> listedStrings = std::vector<int>(1);
  std::vector<int> listedCircles = std::vector<int>(1);
  std::vector<int> listedEllipses = std::vector<int>(1);
  int nListedStrings = 0;
  int nListedCircles = 0;
  int nListedEllipses = 0;
  int forceNear = 0;    // 1: every line element uses its near-field series

  // Append an element to a list (the list modes are left as they are). An element beyond the
  // family's capacity is an internal error (std::out_of_range).
  void listString(int s);
  void listCircle(int c);
  void listEllipse(int e);
};

// Everything on: both wanted, every family and the spare switch true; the list modes, the
// single-line mode, E, the list counts and the force flag 0.
void ALLACTIVE(EVALMASK& mask);

// Results of one evaluation. Indices are 1-based, 0 for none.
struct PointEval {
  complex omega{};
  complex W{};
  double rate = 0.0;       // areal extraction rate of the area sinks
  double K = 0.0;          // local conductivity
  int inwell = 0;          // 1 within a well's radius
  int circle = 0;          // containing circle
  int ellipse = 0;         // containing elliptical inhomogeneity
  int area = 0;            // containing area sink
  int inhomogeneity = 0;   // containing inhomogeneity string
  // Straddling line elements of far superblocks that the superblock path summed one by one;
  // 0 on the direct path. A caller that counts superblock use adds these up.
  unsigned straddling = 0;
};

// Omega and W at z (as the mask wants them) and the other results, with the caller's nesting
// orders and FG tables. Potential-only requests with every family on go through the
// superblocks when SOLVERSETTINGS turns them on (EVALSUPERBLOCKS); all others sum directly:
// OMWLINE, then OMWCIRCLE, then OMWELLIPS, each family as the mask lets it take part. The
// local conductivity is the aquifer's, else that of the innermost containing inhomogeneity
// string, circle or elliptical inhomogeneity in this order, and 0 inside an elliptical lake
// or reservoir.
void OMEGAW(const Store& store, const NestingData& nesting, const FGTables& fg, complex z, const EVALMASK& mask,
            PointEval& out);


// The same with the store's own NESTINGDATA and FGTABLES.
void OMEGAW(const Store& store, complex z, const EVALMASK& mask, PointEval& out);

// Wells, line elements and circles that an evaluation leaves out because its caller takes
// them otherwise (as a whole group, far from the point): element x is left out when its group
// (wellGroup[x], lineGroup[x], circleGroup[x], 0 for none; indexed by element number) is
// flagged in taken (indexed by group, nonzero for a group taken as a whole).
struct LeftOut {
  const std::vector<int>* wellGroup = nullptr;
  const std::vector<int>* lineGroup = nullptr;
  const std::vector<int>* circleGroup = nullptr;
  const std::vector<int>* taken = nullptr;

  bool well(int i) const { return skips(wellGroup, i); }
  bool line(int l) const { return skips(lineGroup, l); }
  bool circle(int c) const { return skips(circleGroup, c); }

 private:
  bool skips(const std::vector<int>* group, int x) const {
    if (group == nullptr) return false;
    const int g = (*group)[static_cast<std::size_t>(x)];
    return g != 0 && (*taken)[static_cast<std::size_t>(g)] != 0;
  }
};

// The direct path of OMEGAW, whatever the superblocks: out is cleared and set as OMEGAW sets it.
// The wells, line elements and circles that `leftOut` names (when given) are skipped in the sums;
// containment and the local conductivity are found as without it.
void SumDirectly(const Store& store, const NestingData& nesting, const FGTables& fg, complex z, const EVALMASK& mask,
                 PointEval& out, const LeftOut* leftOut = nullptr);

// Constant, uniform flow and wells (when wells are on), the line elements of the strings and
// the area sinks. Inhomogeneity strings are visited in nesting order, the others in number
// order. For a string of type 1 or 11 that takes part, the angle sum over all its elements
// (also an element that the mask leaves out) decides containment: the last containing
// inhomogeneity string in nesting order gives stringIndex; inside a type-11 string the area
// sink it bounds gives areaIndex and, unless in single-line mode, its MQUADRIC potential and
// rate. Outputs are set. Wells and line elements that `leftOut` names (when given) are skipped
// as the mask skips its own, also for containment: they belong to open strings only.
void OMWLINE(const Store& store, const NestingData& nesting, const FGTables& fg, complex z, const EVALMASK& mask,
             complex& omega, complex& W, int& areaIndex, double& areaRate, int& inWell, int& stringIndex,
             const LeftOut* leftOut = nullptr);

// Circles in the circle order, filtered by the circle list: the outside series for
// |zeta| >= 1, the inside series otherwise (W by CI_W); circleIndex is the last containing
// circle in the order. Outputs are set. Circles that `leftOut` names are skipped: they must not
// contain z.
void OMWCIRCLE(const Store& store, const std::vector<int>& circleOrder, complex z, const EVALMASK& mask,
               complex& omega, complex& W, int& circleIndex, const LeftOut* leftOut = nullptr);

// Ellipses in the ellipse order, filtered by the ellipse list: the outside series at
// eta >= eta0, the inside series inside an elliptical inhomogeneity (ellipseIndex), nothing
// inside a lake or reservoir (lakeIndex). W is turned back to the global frame. Outputs are
// set.
void OMWELLIPS(const Store& store, const std::vector<int>& ellipseOrder, complex z, const EVALMASK& mask,
               complex& omega, complex& W, int& ellipseIndex, int& lakeIndex);

// True when element x takes part by a list mode and list (its first count entries).
bool TAKESPART(int mode, const std::vector<int>& list, int count, int x);

}  // namespace tovel
