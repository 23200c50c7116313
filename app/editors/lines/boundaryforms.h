// The property dialogs of the no-flow boundary (type 21), the discharge-specified boundary
// (type 8), the thin inhomogeneity (type 5) and the headwater (type 300), on the element dialog
// frame. The calibration-range and media-database windows are reached through their interfaces
// (editors/frmAssignRangeInterface.h, editors/frmGMDatabaseInterface.h).
#pragma once

#include "editors/lines/elementform.h"

namespace korvane {

// " No-flow Boundary": name, flags and node coordinates only.
class frmElemNoFlow : public ElementForm {
 public:
  explicit frmElemNoFlow(WorkspaceAreaState& st);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override { CloseSteps(); }
  PolylineRecord* Nodes() override;
  bool EmptiesCoordinateWithoutNode() const override { return true; }
};

// " Normal Discharge-Specified": the no-flow dialog with the normal discharge (any sign).
class frmElemQnorm : public ElementForm {
 public:
  explicit frmElemQnorm(WorkspaceAreaState& st);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override { CloseSteps(); }
  PolylineRecord* Nodes() override;
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
};

// " Thin Inhomogeneity": conductivity and thickness (never negative), the conductivity's
// calibration range and the media database; closing warns of a zero thickness, else of a
// conductivity equal to the aquifer's.
class frmElemThinInhom : public ElementForm {
 public:
  explicit frmElemThinInhom(WorkspaceAreaState& st);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  PolylineRecord* Nodes() override;
  bool EmptiesCoordinateWithoutNode() const override { return true; }
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;

 private:
  void ShowRangeColour(bool hasRange);
};

// " Headwaters": the point and its inflow (never negative); every edit redraws the map.
class frmElemHeadwater : public ElementForm {
 public:
  explicit frmElemHeadwater(WorkspaceAreaState& st);

 protected:
  void OnLoad() override;
  void OnQueryUnload() override { CloseSteps(); }
  void FieldChanged(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
};

}  // namespace korvane
