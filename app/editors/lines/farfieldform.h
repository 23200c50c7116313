// The far field (type 101): the regional condition of the model, a reference point with its
// head or zero net extraction, and a regional flow trend as a gradient or a uniform flow with
// its direction. The dialog edits FarFieldSettings in place; the same object draws, moves and
// picks the reference point on the map, and places it far away before the model is written.
#pragma once

#include <string>

#include "editors/formlogic.h"
#include "model/frmElemFarFieldInterface.h"
#include "workspace/workspaceforms.h"

namespace korvane {

namespace modFarField {

// A regional flow is given: a non-zero gradient, or a non-zero uniform-flow discharge.
bool FlowPresent(const FarFieldSettings& f);
// The end of the flow-direction handle, 9 symbol sizes from the reference point.
void FlowHandle(const ModelState& st, double& x, double& y);
// Places the reference point six model widths away (downstream of the flow when there is one)
// with the mean specified head of the rivers and lakes; without any the head is kept.
void SetFFFar(ModelState& st);
// Node 0 moves the reference point; node 1 turns the flow direction towards (x, y).
void FFMoveNode(ModelState& st, int node, double x, double y);
void FFDraw(const ModelState& st);
void FFHighlight(const ModelState& st, double size, int node);
// The map's hit test: picks the point (node 0) or the flow handle (node 1) within the
// tolerance while the reference point is used.
bool FFSelect(const ModelState& st, bool snapOnly, double x, double y, double tolerance);
// Replaces a uniform flow by the gradient that gives the same discharge with the conductivity
// and saturated thickness at the reference point (kept when those give no flow).
void ConvertUniformToGradient(ModelState& st);

}  // namespace modFarField

// " Far Field Conditions".
class frmElemFarField : public FormLogic, public frmElemFarFieldInterface {
 public:
  static constexpr int kCompactHeight = 4545;
  static constexpr int kExpandedHeight = 5985;

  explicit frmElemFarField(WorkspaceAreaState& st);

  void SetFFFar() override { modFarField::SetFFFar(st_); }
  void FFDraw() override { modFarField::FFDraw(st_); }
  void FFHighlight(double size, int node) override { modFarField::FFHighlight(st_, size, node); }
  void FFMoveNode(int node, double x, double y) override { modFarField::FFMoveNode(st_, node, x, y); }

  bool KeyPress(const std::string& control, int key) override;
  // OK: warns of a reference head below the aquifer base; the dialog then closes.
  void OK();
  // The dialog's height in twips (Advanced toggles it).
  int Height() const { return height_; }
  // "Digitize Point" was pressed: the window hides while the point is digitised.
  bool TakeDigitizeRequest();

 protected:
  void OnLoad() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  void UpdateReferencePointControls();
  void UpdateFlowTrendControls();
  void DrawAngleIndicator();
  WorkspaceAreaState& st_;
  int height_ = kCompactHeight;
  bool digitize_ = false;
  bool filling_ = false;  // the reference boxes show "far" and "average": nothing is read
};

}  // namespace korvane
