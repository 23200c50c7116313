/*
 * Thins or refits the outline of one element and writes the accepted shape into the model. The
 * session works on its own copy of the geometry: SetSimplificationElem takes the copy and marks
 * the held nodes, and Load, which needs the class found there, resets the dialog state. Preview
 * draws the outcome and leaves it in one of four result records, and Accept passes that record on
 * without computing it again. The chosen type decides which record is filled and which is written,
 * so a change of type calls for a new preview.
 */
#include "mapwindow/modSimplifySession.h"

#include <algorithm>
#include <cmath>

#include "common/messages.h"
#include "common/modGraphicsOutput.h"
#include "geometry/modGeometryCircle.h"
#include "geometry/modGeometryEllipse.h"
#include "geometry/modGeometryExtents.h"
#include "geometry/modGeometryPolygon.h"
#include "geometry/modGeometryPolygonFits.h"
#include "geometry/modGeometryPolygonTransforms.h"
#include "geometry/modGeometryPolyline.h"
#include "mapwindow/modZoom.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElements.h"
#include "model/modEditElementsNames.h"
#include "model/modSimplify.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"

namespace korvane::modSimplify {

namespace {

using namespace ElementType;
using namespace modGeometry;

// Stands in for any tolerance that is not above zero, such as the one at slider position 0.
constexpr double kSmallestTolerance = 0.000001;
constexpr const char* kTooFewVertices =
    "Simplification leads to less than three vertices. Please reduce simplification level.";

std::size_t At(int i) { return static_cast<std::size_t>(i); }

std::string Measure(double value) { return vb::Format(value, "#.##"); }

}  // namespace

const char* OptionCaption(int option) {
  switch (option) {
    case kPolylineToSimple: return "Polyline-->Simple Polyline";
    case kPolygonToSimple: return "Polygon-->Simple Polygon";
    case kPolygonToEllipse: return "Polygon-->Ellipse";
    case kPolygonToCircle: return "Polygon-->Circle";
    case kPolygonToPolyline: return "Polygon-->Polyline";
    default: return "";
  }
}

bool SimplificationSession::IsPolygonClass() const { return geometryClass_ == GeometryClass::Polygon; }

bool SimplificationSession::OptionVisible(int option) const {
  return option == kPolylineToSimple ? !IsPolygonClass() : IsPolygonClass();
}

std::string SimplificationSession::ElementText() const {
  return modEditElements::GetElementName(st_, elementType_, index_) + "( " +
         modEditElements::GetElementName(st_, elementType_, -1) + " element)";
}

// Finds shared nodes by selecting on the map at each node, as a click there would, and looking for
// another flow element among the hits. Without a map window nothing is marked, and just the end
// nodes set by the caller are held.
void SimplificationSession::MarkFixedNodes(const std::vector<double>& x, const std::vector<double>& y,
                                           int count) {
  frm_GraphicsWindowInterface* map = st_.windows.graphicsWindow;
  if (map == nullptr) return;
  map->SetScreenmode(16);
  for (int i = 0; i < count; ++i) {
    map->SelectElement(x[At(i)], y[At(i)]);
    for (const SelectionEntry& e : st_.model.SelectionList) {
      // The element can be hit at its own nodes; counting that hit would hold nodes that nothing
      // else touches.
      const bool self = e.Type == elementType_ && e.Index == index_;
      if (!self && modEditElements::IsFlowElementType(e.Type) && e.Type != AreaSink) {
        fixed_[At(i)] = true;
        break;
      }
    }
    // Emptied after each node, so that a hit here cannot count for the next node and no selection
    // is left at the end.
    modEditElements::ClearSelection(st_);
  }
  // The map ends in mode 0 whatever mode it had before; the earlier mode is not restored.
  map->SetScreenmode(0);
}

// Type, index and class are stored first, because MarkFixedNodes compares hits with them and
// IsPolygonClass reads the class. They are therefore already replaced when an unsupported type
// returns false.
bool SimplificationSession::SetSimplificationElem(int typeId, int index) {
  elementType_ = typeId;
  index_ = index;
  geometryClass_ = modEditElements::ElementGeometryClass(typeId);
  const ModelStore& m = st_.model;
  switch (typeId) {
    case Lake: polygon_ = m.Lakes[index].Outline; break;
    case PolyInhom: polygon_ = m.PolyInhoms[index].Polygon; break;
    case River: polyline_ = m.Rivers[index].Line; break;
    case ThinInhom: polyline_ = m.ThinInhoms[index].Line; break;
    default:
      MsgBox(st_, "This type of element may not currently be simplified");
      return false;
  }
  if (IsPolygonClass()) {
    // The hull depends on the element alone, so it is computed once here and reused by the fits
    // and the plots.
    CalcConvexHull(st_, hull_, polygon_);
    const int n = HeldNodes(polygon_);
    // One flag more than there are nodes, so that index 0 exists even for an empty outline. A
    // square held as 5 nodes gets 6 flags, and nodes 0 to 3 are probed.
    fixed_.assign(At(n + 1), false);
    // The closing node repeats node 0 and is not marked on its own.
    MarkFixedNodes(polygon_.x, polygon_.y, n - 1);
    fixed_[0] = true;
  } else {
    const int n = HeldNodes(polyline_);
    fixed_.assign(At(n + 1), false);
    MarkFixedNodes(polyline_.x, polyline_.y, n);
    fixed_[0] = true;
    // The test keeps the index from becoming -1 on an empty line. With 4 nodes, flags 0 and 3 are
    // set here.
    if (n > 0) fixed_[At(n - 1)] = true;
  }
  return true;
}

// Call it after SetSimplificationElem, whose geometry gives the starting type and the length
// behind the tolerance. The starting type is a thinning, so UpdateOptions also clears a hull check
// left from before.
void SimplificationSession::Load() {
  type_ = IsPolygonClass() ? kPolygonToSimple : kPolylineToSimple;
  previewed_ = false;
  results_.fill("--");
  slider_ = 0;
  SliderChanged(0);
  UpdateOptions();
}

void SimplificationSession::UpdateOptions() {
  // The hull serves the ellipse and circle fits alone; a check left on would make Preview draw it
  // over a thinning.
  if (!ConvexHullEnabled()) hullChecked_ = false;
}

void SimplificationSession::OptionClicked(int option) {
  // Another type has another result record, so the old preview no longer entitles Accept to write.
  // Clicking the current type again keeps the preview.
  if (option != type_) previewed_ = false;
  type_ = option;
  UpdateOptions();
}

void SimplificationSession::PlotOutline(const PolygonRecord& ring, Colour colour) const {
  PlotPolygon(st_, ring, colour, -1, true, true, true, false);
}

void SimplificationSession::ConvexHullClicked(bool checked) {
  hullChecked_ = checked && ConvexHullEnabled();
  if (hullChecked_) PlotOutline(hull_, kConvexHullColour);
}

void SimplificationSession::SliderChanged(int value) {
  slider_ = value;
  const double length =
      IsPolygonClass() ? CalcPolygonPerimeter(polygon_) : CalcPolylineLength(polyline_);
  // The power gives finer steps at the low end. With a length of 1600, position 25 gives 0.125 *
  // 1600 / 16 = 12.5, where a straight scale would give 25; position 100 gives 100.
  tolerance_ = std::pow(value / 100.0, 1.5) * length / 16.0;
  toleranceTextEnabled_ = false;
  // Writing the box raises its change, so the tolerance is the value as the box shows it.
  ToleranceTextChanged(vb::Format(tolerance_, "0.0#"));
}

void SimplificationSession::ToleranceTextChanged(const std::string& text) {
  toleranceText_ = text;
  const double value = vb::Val(text);
  // Also catches small slider values that the box rounds away: 0.004 is shown as 0.0, reads back
  // as 0 and becomes 0.000001.
  tolerance_ = value > 0.0 ? value : kSmallestTolerance;
}

void SimplificationSession::ZoomToElement() {
  ExtentsRecord rect;
  if (IsPolygonClass())
    GetNodeExtents(polygon_, rect);
  else
    GetNodeExtents(polyline_, rect);
  if (IsEmptyExtents(rect)) return;
  const double side = std::max(rect.east - rect.west, rect.north - rect.south);
  // A single node has no side to scale by. A straight horizontal line passes: 100 long and 0 high,
  // it gets a margin of 10 and so a height of 20, which SetViewWindow accepts.
  if (!(side > 0.0)) {
    MsgBox(st_, "Cannot zoom to point features");
    return;
  }
  const double margin = 0.1 * side;
  modZoom::SetViewWindow(st_, rect.north + margin, rect.east + margin, rect.west - margin,
                         rect.south - margin);
  // SetViewWindow only stores the window; the redraw makes it visible.
  RedrawMap(st_, "misc");
}

// The areas and the later vertex count arrive as text because a line shows N/A for its area and a
// fitted curve shows a fixed 1.
void SimplificationSession::ShowResults(const std::string& areaBefore, const std::string& areaAfter,
                                        double perimeterAfter, double misfit,
                                        const std::string& verticesAfter) {
  const bool polygon = IsPolygonClass();
  results_[kAreaBefore] = areaBefore;
  results_[kAreaAfter] = areaAfter;
  results_[kPerimeterBefore] =
      Measure(polygon ? CalcPolygonPerimeter(polygon_) : CalcPolylineLength(polyline_));
  results_[kPerimeterAfter] = Measure(perimeterAfter);
  results_[kGeometricError] = Measure(misfit);
  // A ring's closing node is not counted.
  results_[kVerticesBefore] = std::to_string(polygon ? polygon_.nNodes - 1 : polyline_.nNodes);
  results_[kVerticesAfter] = verticesAfter;
}

void SimplificationSession::PreviewPolygon() {
  double misfit = 0.0;
  SimplifyPolygon(st_, simplifiedPolygon_, polygon_, fixed_, tolerance_, misfit);
  PlotOutline(simplifiedPolygon_, kPreviewColour);
  ShowResults(Measure(CalcPolygonArea(polygon_)), Measure(CalcPolygonArea(simplifiedPolygon_)),
              CalcPolygonPerimeter(simplifiedPolygon_), misfit,
              std::to_string(simplifiedPolygon_.nNodes - 1));
  // The closing node is counted in nNodes, so a triangle has 4 and anything below is no ring. The
  // measures are still shown, and AcceptedType refuses the same case.
  if (simplifiedPolygon_.nNodes < 4) MsgBox(st_, kTooFewVertices);
}

// The fit may run on the hull, but the area and perimeter before are still those of the element
// itself.
void SimplificationSession::PreviewEllipse() {
  double misfit = 0.0;
  FitEllipseToPolygon(st_, ellipse_, FitSource(), misfit);
  PlotEllipse(st_, ellipse_, kPreviewColour, -1, false, true, true, false,
              st_.model.EditingExistingElement);
  ShowResults(Measure(CalcPolygonArea(polygon_)), Measure(CalcEllipseArea(ellipse_)),
              CalcEllipsePerimeter(ellipse_), misfit, "1");
}

// Works like PreviewEllipse, including the choice between hull and outline as the source of the
// fit.
void SimplificationSession::PreviewCircle() {
  double misfit = 0.0;
  FitCircleToPolygon(circle_, FitSource(), misfit);
  PlotCircle(st_, circle_, kPreviewColour, -1, false, true, true, false,
             st_.model.EditingExistingElement);
  ShowResults(Measure(CalcPolygonArea(polygon_)), Measure(CalcCircleArea(circle_)),
              CalcCircleCircumference(circle_), misfit, "1");
}

void SimplificationSession::PreviewPolyline() {
  double misfit = 0.0;
  SimplifyPolyline(simplifiedPolyline_, polyline_, fixed_, tolerance_, misfit);
  PlotPolyline(st_, simplifiedPolyline_, kPreviewColour, kNoDecoration, false, true, false);
  // Circles on the original nodes show which ones the thinning had to keep, and so why a high
  // tolerance may still leave many vertices.
  for (int i = 0; i < HeldNodes(polyline_); ++i) {
    if (fixed_[At(i)])
      modGraphicsOutput::DrawCircle(st_, polyline_.x[At(i)], polyline_.y[At(i)], st_.view.SymbolSize,
                                    kPreviewColour);
  }
  ShowResults("N/A", "N/A", CalcPolylineLength(simplifiedPolyline_), misfit,
              std::to_string(simplifiedPolyline_.nNodes));
}

void SimplificationSession::Preview() {
  previewed_ = true;
  // Clears the drawing of an earlier preview; the hull is drawn afterwards because this redraw
  // would wipe it too.
  RedrawMap(st_, "misc");
  if (hullChecked_) PlotOutline(hull_, kConvexHullColour);
  const bool polygonType = type_ != kPolylineToSimple;
  if (polygonType != IsPolygonClass()) {
    MsgBox(st_, polygonType ? "not a polygon" : "not a polyline");
    return;
  }
  switch (type_) {
    case kPolygonToSimple: PreviewPolygon(); break;
    case kPolygonToEllipse: PreviewEllipse(); break;
    case kPolygonToCircle: PreviewCircle(); break;
    case kPolylineToSimple: PreviewPolyline(); break;
    default: break;
  }
  modGraphicsOutput::RefreshOutputTarget(st_);
}

// Writes the previewed record into the store and returns the type the element has afterwards. A
// return of 0 tells Accept to keep the dialog open. Each class admits just two element types, so a
// plain else is enough for the second one.
int SimplificationSession::AcceptedType() {
  using namespace modEditElements;
  switch (type_) {
    case kPolylineToSimple:
      if (elementType_ == River) SimplifyRiverNodes(st_, index_, simplifiedPolyline_);
      else SimplifyThinInhomNodes(st_, index_, simplifiedPolyline_);
      return elementType_;
    case kPolygonToSimple:
      if (simplifiedPolygon_.nNodes < 4) {
        MsgBox(st_, kTooFewVertices);
        return 0;
      }
      if (elementType_ == Lake) SimplifyLakeNodes(st_, index_, simplifiedPolygon_);
      else SimplifyInhomNodes(st_, index_, simplifiedPolygon_);
      return elementType_;
    case kPolygonToEllipse:
      // Written as a negated test so that an axis that is not a number is refused along with zero
      // and negative ones.
      if (!(ellipse_.a > 0.0 && ellipse_.b > 0.0)) {
        MsgBox(st_, "The fitted ellipse has no area; the element is left as it is.");
        return 0;
      }
      if (elementType_ == Lake) ConvertLakeToEllipse(st_, index_, ellipse_);
      else ConvertInhomToEllipse(st_, index_, ellipse_);
      // The conversion moves the element to another type, which Accept needs to know for the
      // object tree.
      return elementType_ == Lake ? EllLake : EllInhom;
    case kPolygonToCircle:
      if (!(circle_.r > 0.0)) {
        MsgBox(st_, "The fitted circle has no area; the element is left as it is.");
        return 0;
      }
      if (elementType_ == Lake) ConvertLakeToCircle(st_, index_, circle_);
      else ConvertInhomToCircle(st_, index_, circle_);
      return elementType_ == Lake ? CirLake : CirInhom;
    default:
      return 0;
  }
}

bool SimplificationSession::Accept() {
  if (!previewed_) {
    MsgBox(st_, "Please preview the simplification results first by clicking the Preview button");
    return false;
  }
  const platform::Answer answer = MsgBox(
      st_,
      "This will delete the previous geometric information from memory and may introduce new "
      "intersections with other elements. Do you wish to continue?",
      platform::mb::YesNoCancel);
  // No and Cancel both end here, before anything is written.
  if (answer != platform::Answer::Yes) return false;
  const int resulting = AcceptedType();
  if (resulting == 0) return false;
  RedrawMap(st_, "misc");
  UpdateObjectTree(st_, elementType_);
  // After a conversion two branches of the tree change: the old type has lost an element and the
  // new one has gained it. After a thinning both are the same, and one update does.
  if (resulting != elementType_) UpdateObjectTree(st_, resulting);
  MsgBox(st_,
         "It is suggested that you run the Model Quality Checker (F6) to find and process "
         "potential new element intersections");
  return true;
}

// Previews are only drawn on the map and kept in the session, so a redraw is enough to undo them.
void SimplificationSession::Cancel() {
  RedrawMap(st_, "misc");
}

}  // namespace korvane::modSimplify
