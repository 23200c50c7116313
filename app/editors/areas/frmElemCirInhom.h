// The dialogs of the inhomogeneities of conductivity outlined by a circle (" Circular
// Inhomogeneity", type 7) and by an ellipse (" Elliptical Inhomogeneity", type 12). Inside the
// outline the aquifer has the element's conductivity; the porosity box shows the aquifer's and
// stores nothing. The centre boxes take coordinates, the radius and semi-axes sizes (at least
// 1e-8, at most the view's width); the ellipse's angle is shown in degrees and stored in
// radians, both rounded to the coordinate format. A conductivity equal to the aquifer's warns
// on closing.
#pragma once

#include "editors/areas/areaform.h"
#include "model/arearecords.h"

namespace korvane {

// The conductivity and porosity boxes with their three picture buttons.
class ShapeInhomForm : public AreaForm {
 public:
  ShapeInhomForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption,
                 const std::string& hintFrame, const std::string& hint);

 protected:
  virtual double& Conductivity() = 0;
  virtual bool HasCalibRange() = 0;
  // The geometry boxes txtInfo0, txtInfo1, ...
  virtual void FillGeometry() = 0;
  virtual void GeometryEdited(const std::string& /*name*/) {}

  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  Closing Checks() override;
};

class frmElemCirInhom : public ShapeInhomForm {
 public:
  explicit frmElemCirInhom(WorkspaceAreaState& st);

 protected:
  CircleElementRecord& Record() { return st_.model.CirInhoms[Index()]; }
  double& Conductivity() override { return Record().Conductivity; }
  bool HasCalibRange() override { return Record().HasCalibRange; }
  void FillGeometry() override;
  void GeometryEdited(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
};

class frmElemEllInhom : public ShapeInhomForm {
 public:
  explicit frmElemEllInhom(WorkspaceAreaState& st);

 protected:
  EllInhomRecord& Record() { return st_.model.EllInhoms[Index()]; }
  double& Conductivity() override { return Record().Conductivity; }
  bool HasCalibRange() override { return Record().HasCalibRange; }
  void FillGeometry() override;
  void GeometryEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
};

}  // namespace korvane
