/*
 * Edits, fits, draws and hit-tests a closed outline whose radius is a trigonometric series of the
 * angle about a centre. Adding, moving, inserting or deleting a node ends in BuildBlobShape, which
 * takes the centre from the nodes' enclosing circle and solves for the coefficients; drawing and
 * hit tests then read the curve through BlobRadius. Nodes, centre, radii and series share one
 * BlobRecord, so nodes must not be changed without a rebuild. The last node counts for the circle
 * and the radii but not for the fit.
 */
#include "geometry/modGeometryBlob.h"

#include <cmath>

#include "common/modCommonFunctions.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryDrawing.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryHitTest.h"
#include "geometry/modGeometryPoint.h"
#include "geometry/modGeometryPolygon.h"
#include "platform/vbruntime.h"

namespace korvane::modGeometry {

namespace {

using modCommonFunctions::RoundToCoordFormat;

constexpr int kOutlineSteps = 100;

std::size_t At(int i) { return static_cast<std::size_t>(i); }

void CheckNode(const BlobRecord& blob, int index) {
  vb::CheckIndex(index, static_cast<std::size_t>(HeldNodes(blob)));
}

// The angle of a point about the centre, counter-clockwise from the x axis.
double AngleAboutCentre(const BlobRecord& blob, double x, double y) {
  return modCommonFunctions::ArcTan2(x - blob.xc, y - blob.yc);
}

// Term k of a series of nTerms terms at angle t; psi is the phase of a lone last term.
double SeriesTerm(int k, int nTerms, double psi, double t) {
  if (k == 0) return 1.0;
  // The terms run 1, cos t, sin t, cos 2t, sin 2t and so on: k = 3 has order (3 + 1) / 2 = 2 and
  // is a cosine. With an even count the last order has no partner, so with nTerms = 4 term 3
  // becomes sin(2t - psi).
  const int order = (k + 1) / 2;
  if (nTerms % 2 == 0 && k == nTerms - 1) return std::sin(order * t - psi);
  return k % 2 == 1 ? std::cos(order * t) : std::sin(order * t);
}

// The coefficients a record holds of its series (fewer than nTerms only in a record that was
// never built).
int HeldTerms(const BlobRecord& blob) {
  const int held = static_cast<int>(blob.coefficients.size());
  return blob.nTerms < held ? blob.nTerms : held;
}

double Phase(const BlobRecord& blob) {
  return blob.nTerms >= 0 && At(blob.nTerms) < blob.coefficients.size()
             ? blob.coefficients[At(blob.nTerms)]
             : 0.0;
}

// Fits the series through control nodes 0 .. nTerms-1; a singular system leaves it 0.
void FitRadiusSeries(BlobRecord& blob) {
  const int n = blob.nTerms;
  std::vector<double> angle(At(n)), radius(At(n));
  double psi = 0.0;
  for (int i = 0; i < n; ++i) {
    angle[At(i)] = AngleAboutCentre(blob, blob.x[At(i)], blob.y[At(i)]);
    radius[At(i)] = PointDistance(blob.xc, blob.yc, blob.x[At(i)], blob.y[At(i)]);
    psi += angle[At(i)];
  }
  // With an even count, a phase of half the angle sum keeps the last column from vanishing. Angles
  // of 0, 90, 180 and 270 degrees give 270, and sin(2t - 270) is 1, -1, 1, -1 at the nodes; a
  // phase of 0 would give zero at all four and a singular system.
  psi = n % 2 == 0 ? psi / 2.0 : 0.0;
  Matrix2D A(n, n);
  for (int i = 0; i < n; ++i)
    for (int k = 0; k < n; ++k) A(i, k) = SeriesTerm(k, n, psi, angle[At(i)]);
  std::vector<double> solution(At(n), 0.0);
  if (!modCommonFunctions::GaussElimination(A, radius, solution, n)) return;
  for (int k = 0; k < n; ++k) blob.coefficients[At(k)] = solution[At(k)];
  blob.coefficients[At(n)] = psi;
}

}  // namespace

void AddBlobNode(const GeometryState& st, BlobRecord& blob, double x, double y, bool editing) {
  const int n = HeldNodes(blob);
  ResizeNodes(blob, n + 1);
  blob.x[At(n)] = x;
  blob.y[At(n)] = y;
  BuildBlobShape(st, blob, editing);
}

void MoveBlobNode(const GeometryState& st, BlobRecord& blob, int index, double x, double y,
                  bool editing) {
  CheckNode(blob, index);
  blob.x[At(index)] = RoundToCoordFormat(st, x);
  blob.y[At(index)] = RoundToCoordFormat(st, y);
  BuildBlobShape(st, blob, editing);
}

void InsertBlobNode(const GeometryState& st, BlobRecord& blob, int afterIndex, double x, double y,
                    bool editing) {
  const int n = HeldNodes(blob);
  // Inserting after the last node puts the new one before it, so the last stays last and the new
  // node has a neighbour on both sides. With five nodes, index 4 becomes 3 and the new node lands
  // at 4.
  if (afterIndex == n - 1) afterIndex = n - 2;
  CheckNode(blob, afterIndex);
  ResizeNodes(blob, n + 1);
  for (int i = n; i > afterIndex; --i) {
    blob.x[At(i)] = RoundToCoordFormat(st, blob.x[At(i - 1)]);
    blob.y[At(i)] = RoundToCoordFormat(st, blob.y[At(i - 1)]);
  }
  const int j = afterIndex + 1;
  // A position of exactly (0, 0) stands for none given: the node goes halfway between its
  // neighbours, so (10, 0) and (20, 10) give (15, 5) before rounding.
  if (x == 0.0 && y == 0.0) {
    x = (blob.x[At(j - 1)] + blob.x[At(j + 1)]) / 2.0;
    y = (blob.y[At(j - 1)] + blob.y[At(j + 1)]) / 2.0;
  }
  blob.x[At(j)] = RoundToCoordFormat(st, x);
  blob.y[At(j)] = RoundToCoordFormat(st, y);
  BuildBlobShape(st, blob, editing);
}

void DeleteBlobNode(const GeometryState& st, BlobRecord& blob, int index, bool editing) {
  const int n = HeldNodes(blob);
  // Two nodes are the least that still give a series, of one constant term.
  if (n <= 2) return;
  CheckNode(blob, index);
  for (int i = index; i < n - 1; ++i) {
    blob.x[At(i)] = RoundToCoordFormat(st, blob.x[At(i + 1)]);
    blob.y[At(i)] = RoundToCoordFormat(st, blob.y[At(i + 1)]);
  }
  ResizeNodes(blob, n - 1);
  BuildBlobShape(st, blob, editing);
}

void BuildBlobShape(const GeometryState& st, BlobRecord& blob, bool editing) {
  const int n = HeldNodes(blob);
  if (n <= 1) {
    blob.innerRadius = blob.outerRadius = blob.reserved = 0.0;
    return;
  }
  std::vector<PointRecord> pts(At(n));
  for (int i = 0; i < n; ++i) pts[At(i)] = {blob.x[At(i)], blob.y[At(i)]};
  CircleRecord enclosing;
  GetEnclosingCircle(pts, n, enclosing);
  blob.xc = enclosing.x;
  blob.yc = enclosing.y;
  blob.outerRadius = enclosing.r;

  // A rebuild also draws: the enclosing circle is plotted and the output refreshed before the
  // series is fitted.
  PlotCircle(st, enclosing, kRed, -1, false, false, false, false, editing);
  modGraphicsOutput::RefreshOutputTarget(st);

  blob.innerRadius = 1e20;
  for (int i = 0; i < n; ++i) {
    const double d = PointDistance(blob.xc, blob.yc, blob.x[At(i)], blob.y[At(i)]);
    if (d < blob.innerRadius) blob.innerRadius = d;
  }
  // A control node at the centre has no angle: the series is not rebuilt.
  if (blob.innerRadius == 0.0) return;

  // One node fewer than held enters the fit, and the extra place keeps the phase: five nodes make
  // four terms and five stored values. The zeros stand if the system proves singular.
  blob.nTerms = n - 1;
  blob.coefficients.assign(At(blob.nTerms) + 1, 0.0);
  FitRadiusSeries(blob);
}

double BlobRadius(const BlobRecord& blob, double t) {
  const int terms = HeldTerms(blob);
  const double psi = Phase(blob);
  double r = 0.0;
  for (int k = 0; k < terms; ++k) r += blob.coefficients[At(k)] * SeriesTerm(k, blob.nTerms, psi, t);
  return r;
}

void PlotBlob(const GeometryState& st, const BlobRecord& blob, Colour colour, bool fill,
              bool disabled, bool thick, bool otherLayer) {
  using modGraphicsOutput::DrawCircle;
  if (otherLayer && !st.colours.OtherLayerVisible) return;
  const PolygonRecord ring = SampledRing(kOutlineSteps, [&](double t, double& x, double& y) {
    const double r = BlobRadius(blob, t);
    x = blob.xc + std::cos(t) * r;
    y = blob.yc + std::sin(t) * r;
  });
  PlotPolygon(st, ring, colour, -1, fill, disabled, thick, otherLayer);
  DrawCircle(st, blob.xc, blob.yc, blob.innerRadius, kNodeMarkColour);
  DrawCircle(st, blob.xc, blob.yc, blob.outerRadius, kNodeMarkColour);
  DrawCircle(st, blob.xc, blob.yc, 0.6 * st.view.SymbolSize, kNodeMarkColour);
  for (int i = 0; i < HeldNodes(blob); ++i)
    PlotPointSymbol(st, {blob.x[At(i)], blob.y[At(i)]}, kNodeMarkColour, 1, st.view.SymbolSize,
                    false, false);
}

void PlotBlobNodes(const GeometryState& st, const BlobRecord& blob, double markerSize,
                   int selectedNode, bool disabled) {
  PlotBlob(st, blob, kEditColour, false, disabled, true, false);
  const int n = HeldNodes(blob);
  for (int i = 0; i < n; ++i) PlotNodeMark(st, blob.x[At(i)], blob.y[At(i)], markerSize);
  if (selectedNode >= 0 && selectedNode < n)
    PlotSelectedNodeRings(st, blob.x[At(selectedNode)], blob.y[At(selectedNode)], markerSize);
}

void PlotBlobLabel(const GeometryState& st, const BlobRecord& blob, const std::string& text) {
  modGraphicsOutput::DrawText(st, static_cast<float>(blob.xc), static_cast<float>(blob.yc), text,
                              8, st.colours.LabelColor, modGraphicsOutput::kEndsAtPoint);
}

// Measures along the ray from the centre: a point 30 away where the radius is 20 has ratio 1.5,
// and a ratio below 1 means inside. A zero radius, as after a singular fit, gives 1e20 and so
// reads as far outside.
void CalcBlobDistance(const BlobRecord& blob, double x, double y, double& ratio, double& angle) {
  angle = AngleAboutCentre(blob, x, y);
  const double r = BlobRadius(blob, angle);
  ratio = r == 0.0 ? 1e20 : PointDistance(blob.xc, blob.yc, x, y) / r;
}

bool HitTestBlob(const GeometryState& st, PickReceiver* picks, int typeId, int index,
                 const BlobRecord& blob, bool snapSearch, bool disabled, double x, double y,
                 double tol) {
  if (!IsSnappable(st, typeId, disabled)) return false;
  double ratio = 0.0, angle = 0.0;
  CalcBlobDistance(blob, x, y, ratio, angle);
  // Nodes come before the body, so a node within reach is reported as that node even when the
  // point lies inside the outline.
  for (int i = 0; i < HeldNodes(blob); ++i) {
    if (PointDistance(blob.x[At(i)], blob.y[At(i)], x, y) < tol) {
      ReportPick(picks, typeId, index, i, -1, snapSearch);
      return true;
    }
  }
  // Turns the ratio into an approximate distance beyond the outline: 1.1 with an outer radius of
  // 50 gives 5. Inside, the value is negative and passes for any tolerance not below zero. A snap
  // search accepts nodes only.
  if (!snapSearch && (ratio - 1.0) * blob.outerRadius < tol) {
    ReportPick(picks, typeId, index, -1, -1, snapSearch);
    return true;
  }
  return false;
}

// Takes the box round the enclosing circle rather than round the drawn outline.
void GetBlobExtents(const BlobRecord& blob, ExtentsRecord& rect) {
  ResetExtents(rect);
  ExtendExtentsByPoint(rect, blob.xc - blob.outerRadius, blob.yc - blob.outerRadius);
  ExtendExtentsByPoint(rect, blob.xc + blob.outerRadius, blob.yc + blob.outerRadius);
}

bool BlobInExtents(const BlobRecord& blob, const ExtentsRecord& rect) {
  return IsInsideGrownExtents(rect, blob.xc, blob.yc, blob.outerRadius);
}

bool BlobInSelectionWindow(const GeometryState& st, const BlobRecord& blob,
                           const ExtentsRecord& rect, int typeId, bool disabled) {
  if (!IsPickable(st, typeId, disabled)) return false;
  return BlobInExtents(blob, rect);
}

}  // namespace korvane::modGeometry
