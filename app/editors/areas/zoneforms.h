// The dialogs of the recharge and leakage zones, polygonal (" Recharge/Leakage Zone", type 6)
// and circular (" Circular Recharge Zone", type 19), and of the variable conductivity
// inhomogeneity (" Variable Conductivity Inhomogeneity", type 14). A zone keeps its rate as a
// magnitude; its kind, recharge or leakage, gives the sign the engine receives. The polygonal
// zone and the variable inhomogeneity carry values at control points inside their outline,
// digitised on the map while the dialog is hidden.
#pragma once

#include <vector>

#include "editors/areas/polygonforms.h"
#include "model/arearecords.h"

namespace korvane {

// The outline's node editor (cmbNodeIDs, txtInfo0/1; typed coordinates are not rounded) and the
// control-point editor (cmbPointIDs, the boxes stem0..2: x, y and the value).
class ControlPointForm : public PolygonNodeForm {
 public:
  ControlPointForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption,
                   std::string pointBoxes);

  // The members the registry and the map window call: a digitised point appended to the
  // dialog's element, a dragged point moved, a node or point read (a point wins), a point
  // removed.
  void NewPoint(double x, double y);
  void MovePoint(int index, int point, double x, double y);
  void GetNodeCoords(int index, int node, int point, double& x, double& y) const;
  void DeletePoint(int index, int point);

 protected:
  virtual int PointCount() = 0;
  virtual std::vector<PointRecord>& Points() = 0;
  virtual std::vector<double>& Values() = 0;
  // After point k was chosen in the list.
  virtual void PointChosen(int /*k*/) {}
  void MoveNode(int k, int axis, double value) override { StoreNode(k, axis, value); }
  bool RoundsNodes() const override { return false; }
  void OpenExisting() override {}
  // The point list rebuilt from the count; the first point chosen when asked and there is one.
  void FillPoints(bool chooseFirst);
  void FieldSelected(const std::string& name, int item) override;
  bool PointEdited(const std::string& name);
  // Hides the dialog and puts the map into point digitising for the element's type.
  void Digitize();
  // Shown again after digitising: the point list holds the new points.
  void Activated() override { FillPoints(true); }

 private:
  void ShowPoint(int k);
  std::string pointBox_;
};

class frmElemAreaSink : public ControlPointForm {
 public:
  explicit frmElemAreaSink(WorkspaceAreaState& st);

  // Set by the map window's "Create Leakage Zone": the next opening makes a new zone a leakage
  // zone. Every opening consumes it.
  bool NewZoneIsLeakage = false;

 protected:
  AreaSinkRecord& Record() { return st_.model.AreaSinks[Index()]; }
  PolygonRecord& Ring() override { return Record().Polygon; }
  int PointCount() override { return Record().ControlPointCount; }
  std::vector<PointRecord>& Points() override { return Record().ControlPoints; }
  std::vector<double>& Values() override { return Record().ControlValues; }
  void PointChosen(int k) override;
  void SetDefaults() override;
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;

 private:
  void UpdateRechargeCaptions();
  void UpdateUniformControls();
};

class frmElemSmoothInhom : public ControlPointForm {
 public:
  explicit frmElemSmoothInhom(WorkspaceAreaState& st);

 protected:
  SmoothInhomRecord& Record() { return st_.model.SmoothInhoms[Index()]; }
  PolygonRecord& Ring() override { return Record().Polygon; }
  int PointCount() override { return Record().ControlPointCount; }
  std::vector<PointRecord>& Points() override { return Record().ControlPoints; }
  std::vector<double>& Values() override { return Record().ControlValues; }
  // Shown again after digitising: the list holds the new points, the chosen one stays chosen.
  void Activated() override;
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
};

class frmElemCirASink : public AreaForm {
 public:
  explicit frmElemCirASink(WorkspaceAreaState& st);

 protected:
  CircleElementRecord& Record() { return st_.model.CirAreaSinks[Index()]; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;

 private:
  void UpdateRechargeCaptions();
};

}  // namespace korvane
