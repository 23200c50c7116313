// The dialogs of the polygonal lake (" Lake", type 4) and the circular lake (" Circular Lake",
// type 11). A lake is head-specified (its surface elevation given), extraction-specified (a
// reservoir, polygonal lakes only) or resistance-specified (a leaky lake whose bed resists the
// exchange with the aquifer). A leaky polygonal lake keeps its resistance, its leakage factor
// and an offset ring, the shore moved inward by three leakage factors; the bed boxes turn red
// when that ring is unusable. The lake head can be taken from the model's DEM. The closing checks
// only warn.
#pragma once

#include "editors/areas/polygonforms.h"
#include "model/linerecords.h"
#include "model/windowcalls.h"

namespace korvane {

// sqrt(|head - depth - aquifer base| x aquifer K x resistance), with the aquifer's single values.
double LakeLeakageFactor(const ModelState& st, const LakeProperties& lake);

// What the lakes with three kinds share: the kind options opths0..2 with their pictures
// picLake0..2, the head (txtHead), extraction (txtExtraction) and bed boxes (txtResistance0..2:
// bed conductivity, bed thickness, depth) with their units calculators picUC0..4, and the
// resistance and leakage factor derived from them.
template <class Base>
class LakeValuesForm : public Base {
 public:
  using Base::Base;

 protected:
  virtual LakeProperties& Lake() = 0;
  // After a head change of a leaky lake, and after a bed box change of any kind.
  virtual void HeadChanged() {}
  virtual void BedChanged() {}
  // The options show the kind and store it.
  void ShowKind(int kind);
  // The stored kind as opening shows it: a new lake is head-specified, any code but 0 and 1 is
  // the leaky lake.
  int OpeningKind();
  void FillValues();
  // Resistance from the bed values, then the leakage factor.
  void DerivedValues();
  // Enables and shows the controls of the lake's kind; with unitPictures the units calculators
  // of the disabled boxes are hidden.
  void KindControls(bool unitPictures = true);
  // The edits and the units calculators of the value boxes; false for another control.
  bool ValueEdited(const std::string& name);
  bool ValueClicked(const std::string& name);
  bool KindChecked(const std::string& name);
  virtual void UpdateKindControls() = 0;
  // The closing warnings: a head at or below the aquifer base (not for an extraction lake), and
  // the bottom of a leaky lake at or below it.
  void WarnBelowBase(const char* below, const char* bottom);
};

class frmElemLake : public LakeValuesForm<PolygonNodeForm> {
 public:
  explicit frmElemLake(WorkspaceAreaState& st);

  // Removes lake i; an index not below the count does nothing. The spare left at the end has no
  // shore.
  void DeleteElem(int index);
  // The node members of the element registry, each rebuilding the offset ring.
  void NewNode(double x, double y);
  void MoveNode(int lake, int node, double x, double y, bool isOpen);
  void InsertNode(int lake, int node, double x, double y);
  void DeleteNode(int lake, int node);
  void ChangeHead(int lake, double head);
  // The lake head from the DEM: the median of the lowest DEM values about the vertices (the
  // lower of the two middle ones for an even count), rounded to the short format. Vertices off
  // the DEM are left out; with none on it the head stays. The object tree is refreshed.
  void AssignDEMelevs(int lake);

 protected:
  LakeRecord& Record() { return st_.model.Lakes[Index()]; }
  LakeProperties& Lake() override { return Record(); }
  PolygonRecord& Ring() override { return Record().Outline; }
  void MoveNode(int k, int axis, double value) override { StoreNode(k, axis, value); }
  bool RoundsNodes() const override { return false; }
  void OpenExisting() override {}
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;
  Closing Checks() override;
  void HeadChanged() override;
  // The offset ring rebuilt, the bed boxes red when it is unusable, the map redrawn.
  void BedChanged() override;
  void UpdateKindControls() override;

 private:
  void RebuildOffset();
};

class frmElemEllLake : public LakeValuesForm<AreaForm> {
 public:
  explicit frmElemEllLake(WorkspaceAreaState& st);

  // Removes lake i; a negative index does nothing.
  void DeleteElem(int index);
  // The lake head from the lowest DEM value about the centre, rounded to the short format; 0
  // off the DEM.
  void AssignDEMelevs(int lake);

 protected:
  EllLakeRecord& Record() { return st_.model.EllLakes[Index()]; }
  LakeProperties& Lake() override { return Record(); }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
  Closing Checks() override;
  void HeadChanged() override;
  void BedChanged() override;
  void UpdateKindControls() override;
};

class frmElemCirLake : public AreaForm {
 public:
  explicit frmElemCirLake(WorkspaceAreaState& st);

  // The lake head from the lowest DEM value about the centre, rounded to the short format; 0
  // off the DEM.
  void AssignDEMelevs(int lake);

 protected:
  CirLakeRecord& Record() { return st_.model.CirLakes[Index()]; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
  Closing Checks() override;

 private:
  void ShowKind(int option);
  void UpdateKindControls();
};

// The free-form lake (" Blobular Lake", type 31): a smooth shore through control nodes, which
// the dialog edits one at a time.
class frmElemBlobLake : public LakeValuesForm<AreaForm> {
 public:
  explicit frmElemBlobLake(WorkspaceAreaState& st);

  // Removes lake i; an index not below the count does nothing.
  void DeleteElem(int index);
  // Taking the head from the DEM is not available for free-form lakes: says so.
  void AssignDEMelevs(int lake);

 protected:
  BlobLakeRecord& Record() { return st_.model.BlobLakes[Index()]; }
  LakeProperties& Lake() override { return Record(); }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  void FieldSelected(const std::string& name, int item) override;
  void FieldClicked(const std::string& name) override;
  Closing Checks() override;
  void HeadChanged() override { RedrawMap(st_, "misc"); }
  void BedChanged() override { RedrawMap(st_, "misc"); }
  void UpdateKindControls() override;
};

}  // namespace korvane
