// The dialogs of the inhomogeneities outlined by a closed ring: the polygonal inhomogeneity of
// conductivity and porosity (" Inhomogeneity", type 2, form frmElemInhom) and the base/thickness
// inhomogeneity (" Base/Thickness Inhomogeneity", type 10, form frmElemBaseInhom). Both edit the
// ring node by node: the list shows the nodes 1 to n (the closing node included, which repeats
// node 1 and whose boxes are disabled), and a coordinate typed for node 1 moves the closing node
// too; the ring's area is recomputed on opening an existing element and after every move.
#pragma once

#include "editors/areas/areaform.h"
#include "model/arearecords.h"

namespace korvane {

// The names of the node editor's controls: the three labels over the list and the two boxes,
// and the stem of the two boxes (stem + "0" the x, stem + "1" the y).
struct NodeEditorNames {
  std::string node = "lblNode", x = "lblX", y = "lblY";
  std::string boxes = "txtInhomInfo";
};

class PolygonNodeForm : public AreaForm {
 public:
  PolygonNodeForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption,
                  NodeEditorNames names = {});

 protected:
  virtual PolygonRecord& Ring() = 0;
  // Stores the typed coordinate (axis 1 x, 0 y) of node k; by default the node moves as on the
  // map (modGeometry::MovePolygonNode).
  virtual void MoveNode(int k, int axis, double value);
  void OpenExisting() override;
  void FillNodes();
  void FieldSelected(const std::string& name, int item) override;
  // True when the box was one of the node boxes.
  bool NodeEdited(const std::string& name);
  // Stores the coordinate of node k as it stands, node 0 moving the closing node too.
  void StoreNode(int k, int axis, double value);
  // Whether a typed coordinate is rounded to the coordinate format.
  virtual bool RoundsNodes() const { return true; }

 private:
  void ShowNode(int k);
  std::string xBox_, yBox_;
};

class PolyInhomForm : public PolygonNodeForm {
 public:
  explicit PolyInhomForm(WorkspaceAreaState& st);

 protected:
  PolyInhomRecord& Record() { return st_.model.PolyInhoms[Index()]; }
  PolygonRecord& Ring() override { return Record().Polygon; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  Closing Checks() override;
};

class BaseInhomForm : public PolygonNodeForm {
 public:
  explicit BaseInhomForm(WorkspaceAreaState& st);

 protected:
  BaseInhomRecord& Record() { return st_.model.BaseInhoms[Index()]; }
  PolygonRecord& Ring() override { return Record().Polygon; }
  void MoveNode(int k, int axis, double value) override;
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  Closing Checks() override;
};

}  // namespace korvane
