// The logic of the simplification dialog: one element (a river or thin inhomogeneity, whose
// node list is thinned, or a polygonal lake or inhomogeneity, whose ring is thinned or replaced
// by a fitted ellipse or circle), the level chosen on the slider or typed as a tolerance, the
// preview on the map with its measures before and after, and the accepted result written into
// the model store. The dialog window only shows this state and forwards its events.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/georecords.h"
#include "model/modelstate.h"

namespace korvane::modSimplify {

// The simplification types, the indices of the dialog's options.
enum : int {
  kPolylineToSimple = 0,
  kPolygonToSimple = 1,
  kPolygonToEllipse = 2,
  kPolygonToCircle = 3,
  kPolygonToPolyline = 4,  // shown, never enabled
  kOptionCount = 5,
};

inline constexpr Colour kPreviewColour = RGB(255, 0, 200);
inline constexpr Colour kConvexHullColour = RGB(0, 0, 255);

// The boxes of the results frame.
enum : int {
  kAreaBefore = 0,
  kAreaAfter = 1,
  kPerimeterBefore = 2,
  kPerimeterAfter = 3,
  kGeometricError = 4,
  kVerticesBefore = 5,
  kVerticesAfter = 6,
  kResultCount = 7,
};

const char* OptionCaption(int option);

class SimplificationSession {
 public:
  explicit SimplificationSession(ModelState& st) : st_(st) {}

  // Takes the element and marks the nodes that must stay: node 0 (and a line's last node) and
  // every node where another flow element but a recharge zone is hit on the map. False, after
  // the message "This type of element may not currently be simplified", for any type but
  // rivers, thin inhomogeneities, polygonal lakes and polygonal inhomogeneities.
  bool SetSimplificationElem(int typeId, int index);
  // The opening: the option of the element's class, results "--", the slider at 0.
  void Load();

  void OptionClicked(int option);
  void ConvexHullClicked(bool checked);
  // A new slider position (0 .. 100): the tolerance (v / 100)^1.5 of a sixteenth of the
  // perimeter or length, written into the tolerance box, which is then disabled.
  void SliderChanged(int value);
  // The tolerance box's text: its leading number, or 0.000001 for anything not above 0.
  void ToleranceTextChanged(const std::string& text);

  void ZoomToElement();
  // Computes and draws the result of the chosen type with its measures.
  void Preview();
  // Asks, and on Yes writes the last preview into the model; true when the dialog closes.
  bool Accept();
  // Redraws the map without the preview; the model is unchanged.
  void Cancel();

  // What the dialog shows.
  std::string ElementText() const;
  std::string AreaLabel() const { return "Area [" + LengthUnit() + "^2]:"; }
  std::string PerimeterLabel() const { return "Perimeter [" + LengthUnit() + "]:"; }
  std::string ErrorLabel() const { return "Geometric Error [" + LengthUnit() + "]:"; }
  const std::array<std::string, kResultCount>& Results() const { return results_; }
  int SimplificationType() const { return type_; }
  bool Previewed() const { return previewed_; }
  bool IsPolygonClass() const;
  bool LevelEnabled() const { return type_ == kPolylineToSimple || type_ == kPolygonToSimple; }
  bool OptionVisible(int option) const;
  bool OptionEnabled(int option) const { return option != kPolygonToPolyline; }
  bool ConvexHullVisible() const { return IsPolygonClass(); }
  bool ConvexHullEnabled() const { return type_ == kPolygonToEllipse || type_ == kPolygonToCircle; }
  bool ConvexHullChecked() const { return hullChecked_; }
  int SliderValue() const { return slider_; }
  const std::string& ToleranceText() const { return toleranceText_; }
  bool ToleranceTextEnabled() const { return toleranceTextEnabled_; }
  double Tolerance() const { return tolerance_; }
  const std::vector<bool>& FixedNodes() const { return fixed_; }
  const PolygonRecord& ConvexHull() const { return hull_; }
  const PolygonRecord& SimplifiedPolygon() const { return simplifiedPolygon_; }
  const PolylineRecord& SimplifiedPolyline() const { return simplifiedPolyline_; }
  const EllipseRecord& FittedEllipse() const { return ellipse_; }
  const CircleRecord& FittedCircle() const { return circle_; }

 private:
  std::string LengthUnit() const { return "L"; }  // the model's length unit; L for none
  void UpdateOptions();
  void MarkFixedNodes(const std::vector<double>& x, const std::vector<double>& y, int count);
  const PolygonRecord& FitSource() const { return hullChecked_ ? hull_ : polygon_; }
  void PlotOutline(const PolygonRecord& ring, Colour colour) const;
  // The results boxes; the measures before are the element's own.
  void ShowResults(const std::string& areaBefore, const std::string& areaAfter,
                   double perimeterAfter, double misfit, const std::string& verticesAfter);
  void PreviewPolygon();
  void PreviewEllipse();
  void PreviewCircle();
  void PreviewPolyline();
  int AcceptedType();  // the resulting element type, 0 when nothing was written

  ModelState& st_;
  int elementType_ = 0;
  int index_ = -1;
  int geometryClass_ = 0;
  int type_ = 0;
  std::vector<bool> fixed_;
  bool previewed_ = false;
  bool hullChecked_ = false;
  PolygonRecord polygon_;
  PolygonRecord hull_;
  PolylineRecord polyline_;
  PolygonRecord simplifiedPolygon_;
  PolylineRecord simplifiedPolyline_;
  EllipseRecord ellipse_;
  CircleRecord circle_;
  double tolerance_ = 0.0;
  int slider_ = 1;
  std::string toleranceText_ = "100.0";
  bool toleranceTextEnabled_ = true;
  std::array<std::string, kResultCount> results_{};
};

}  // namespace korvane::modSimplify
