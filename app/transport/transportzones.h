// The dialogs of the transport map objects: soil zones, polygonal (" Soil Zone", type 606) and
// elliptical (" Elliptical Soil Zone", 608); source zones, polygonal (" Contaminant Source",
// 602) and elliptical (" Elliptical Source Zone", 609); analytic plane (" Analytical Plane
// Source", 610) and point sources (" Analytical Point Source", 611). Each shows one record
// and writes every edit into it at once; closing, by OK, Enter or the close box, runs the
// kind's checks. A soil zone's list of soil types ends with "**Add New Type**", which adds a
// type on closing; every soil zone closing asks for the densities that are not positive.
#pragma once

#include <functional>
#include <string>

#include "editors/areas/polygonforms.h"
#include "model/transportrecords.h"

namespace korvane {

// A polygonal zone keeps its nodes as typed, unrounded.
template <class Zone>
class PolygonalZone : public Zone {
 public:
  using Zone::Zone;

 protected:
  void MoveNode(int k, int axis, double value) override { this->StoreNode(k, axis, value); }
  bool RoundsNodes() const override { return false; }
};

// An elliptical zone has no ring: its nodes are the ellipse's boxes, and opening it again
// leaves the ellipse as it is.
template <class Zone>
class EllipticalZone : public Zone {
 public:
  using Zone::Zone;

 protected:
  PolygonRecord& Ring() override { return unused_; }
  void MoveNode(int, int, double) override {}
  void OpenExisting() override {}

 private:
  PolygonRecord unused_;
};

// The soil zones' shared part: the soil-type list, the new type and the density check.
class SoilZoneForm : public PolygonNodeForm {
 public:
  SoilZoneForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption);

 protected:
  virtual int& SoilType() = 0;
  // The isotherm item a soil type added here gives each species.
  virtual SorptionIsotherm NewTypeIsotherm() const = 0;
  void FillSoilTypes();
  void FieldSelected(const std::string& name, int item) override;
  Closing Checks() override;
};

class frmTranSoilZone : public PolygonalZone<SoilZoneForm> {
 public:
  explicit frmTranSoilZone(WorkspaceAreaState& st);

 protected:
  SoilZoneRecord& Record() { return st_.model.SoilZones[Index()]; }
  PolygonRecord& Ring() override { return Record().Outline; }
  int& SoilType() override { return Record().SoilType; }
  SorptionIsotherm NewTypeIsotherm() const override { return SorptionIsotherm{}; }
  void Fill() override;
  void FieldEdited(const std::string& name) override { NodeEdited(name); }
};

class frmTranEllSoilZone : public EllipticalZone<SoilZoneForm> {
 public:
  explicit frmTranEllSoilZone(WorkspaceAreaState& st);

 protected:
  EllSoilZoneRecord& Record() { return st_.model.EllSoilZones[Index()]; }
  int& SoilType() override { return Record().SoilType; }
  SorptionIsotherm NewTypeIsotherm() const override {
    SorptionIsotherm item;
    item.FreundlichN = 0.0;
    return item;
  }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
};

// The source zones' shared part: the kind of source and the species rows.
class SourceZoneForm : public PolygonNodeForm {
 public:
  SourceZoneForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption, bool elliptical);
  // OK pressed: false when the zero question keeps the dialog open.
  bool OkPressed();

 protected:
  virtual SpeciesValues& Conc() = 0;
  virtual SpeciesValues& Sorbed() = 0;
  virtual int& SourceKind() = 0;
  void FillSource();
  void ShowSpeciesRows();
  bool SourceEdited(const std::string& name);
  void FieldChecked(const std::string& name, bool on) override;
  Closing Checks() override;

 private:
  bool elliptical_;
};

class frmTranSourceZone : public PolygonalZone<SourceZoneForm> {
 public:
  explicit frmTranSourceZone(WorkspaceAreaState& st);

 protected:
  SourceZoneRecord& Record() { return st_.model.SourceZones[Index()]; }
  PolygonRecord& Ring() override { return Record().Outline; }
  SpeciesValues& Conc() override { return Record().Conc; }
  SpeciesValues& Sorbed() override { return Record().Sorbed; }
  int& SourceKind() override { return Record().SourceKind; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
};

class frmTranEllSourceZone : public EllipticalZone<SourceZoneForm> {
 public:
  explicit frmTranEllSourceZone(WorkspaceAreaState& st);

 protected:
  EllSourceZoneRecord& Record() { return st_.model.EllSourceZones[Index()]; }
  SpeciesValues& Conc() override { return Record().Conc; }
  SpeciesValues& Sorbed() override { return Record().Sorbed; }
  int& SourceKind() override { return Record().SourceKind; }
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
};

// The analytic sources' shared part: name, times, species values and the decay solution.
class AnalyticSourceForm : public AreaForm {
 public:
  AnalyticSourceForm(WorkspaceAreaState& st, int typeId, std::string form, std::string caption);
  bool OkPressed();
  // The reactions dialog on its decay page, opened by the decay button.
  std::function<void()> showDecayReactions;

 protected:
  virtual SpeciesValues& Values() = 0;
  virtual int& SourceKind() = 0;
  virtual double& StartTime() = 0;
  virtual double& EndTime() = 0;
  virtual bool& PDDecay() = 0;
  virtual void LayOutTimes() = 0;
  virtual std::string ZeroQuestion() const = 0;
  void FillSource();
  void ShowSpeciesRows();
  bool SourceEdited(const std::string& name);
  void FieldChecked(const std::string& name, bool on) override;
  void FieldClicked(const std::string& name) override;
  std::string TimeUnit() const;
};

// The fields that plane and point sources name alike, in the record the form shows.
template <class SourceRecord>
class AnalyticSourceOf : public AnalyticSourceForm {
 public:
  using AnalyticSourceForm::AnalyticSourceForm;

 protected:
  virtual SourceRecord& Record() = 0;
  int& SourceKind() override { return Record().SourceKind; }
  double& StartTime() override { return Record().StartTime; }
  double& EndTime() override { return Record().EndTime; }
  bool& PDDecay() override { return Record().PDDecay; }
};

class frmTranAnalyticPlaneSource : public AnalyticSourceOf<PlaneSourceRecord> {
 public:
  explicit frmTranAnalyticPlaneSource(WorkspaceAreaState& st);

 protected:
  PlaneSourceRecord& Record() override { return st_.model.PlaneSources[Index()]; }
  SpeciesValues& Values() override { return Record().Conc; }
  void LayOutTimes() override;
  std::string ZeroQuestion() const override;
  void SetDefaults() override;
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldSelected(const std::string& name, int item) override;
  void FieldChecked(const std::string& name, bool on) override;

 private:
  void ShowEnd(int k);
};

class frmTranAnalyticPointSource : public AnalyticSourceOf<PointSourceRecord> {
 public:
  explicit frmTranAnalyticPointSource(WorkspaceAreaState& st);

 protected:
  PointSourceRecord& Record() override { return st_.model.PointSources[Index()]; }
  SpeciesValues& Values() override { return Record().Mass; }
  void LayOutTimes() override;
  std::string ZeroQuestion() const override;
  void SetDefaults() override;
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldChecked(const std::string& name, bool on) override;
  std::string RedrawReason(const std::string& name) const override;
  Closing Checks() override;
};

}  // namespace korvane
