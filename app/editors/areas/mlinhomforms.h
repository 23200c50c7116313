// The dialogs of the inhomogeneities of a layered aquifer: the polygonal one (" Polygonal
// Multilayer Inhomogeneity", type 16), inside whose outline every layer and aquitard has its own
// properties and the stack its own base, and the cylindrical one (" Cylindrical
// Inhomogeneity", type 15), a circle with its own conductivities on the aquifer's geometry. The
// values are edited level by level (the current level L, 0 the top layer; aquitard L lies below
// layer L). Beside the boxes the dialogs show the aquifer's stack and the element's stack in
// level columns: a level picked in either column becomes the current one, and after a release on
// the element's column its layer boundaries are read back (they can be dragged in the
// polygonal one's). The model has as many levels as the aquifer has layers.
#pragma once

#include <functional>
#include <span>

#include "editors/MLSliceInterface.h"
#include "editors/areas/polygonforms.h"
#include "model/arearecords.h"

namespace korvane {

// The resistance to vertical flow between layer k and layer k + 1 of n layers: T/Kv through an
// aquitard of thickness T, (1/Kv(k) + 1/Kv(k+1)) (H(k) + H(k+1)) where the layers touch; 1e9
// where a needed vertical conductivity is 0, 1e30 when no layer lies below layer k.
double LevelResistance(int k, int n, std::span<const double> layerThickness, std::span<const double> aquitardK,
                       std::span<const double> aquitardThickness);

// What both dialogs share: the level boxes, the stepper, the columns and their events.
template <class Base>
class LayeredInhomForm : public Base {
 public:
  using Base::Base;

  // The columns the window shows: the aquifer's (with a second copy without events in the
  // polygonal dialog) and the element's. Any may be left out.
  void SetLevelColumns(MLSliceInterface* aquifer, MLSliceInterface* aquiferCopy, MLSliceInterface* element);
  // The level whose values the boxes show.
  int CurrentLevel() const { return level_; }
  // Called after the form handled an event of a column, so that a window shows the boxes anew.
  std::function<void()> columnEventHandled;
  // The resistance below level k of the element shown.
  double CalcResistance(int k);

 protected:
  struct Levels {
    LayerValues& K;
    LayerValues& H;
    LayerValues& Kv;
    LayerValues& T;
  };
  virtual Levels Stack() = 0;
  // The bottom of the element's top layer.
  virtual double StackBase() = 0;
  // The display mode of the element's column.
  virtual int ElementColumnMode() const = 0;
  // The aquifer column's level names.
  virtual std::string AquiferLevelName(int k) const = 0;
  // After the element's column was read back; the thicknesses are stored.
  virtual void ColumnReadBack(std::span<const double> tops, std::span<const double> bottoms) = 0;
  // The controls hidden on the lowest layer.
  virtual std::span<const char* const> AquitardControls() const = 0;

  int LevelCount() const;
  // The level boxes for L; filling them stores nothing.
  virtual void ShowLevel();
  void UpdateLevelColumns();
  void ShowResistance();
  // The level name "K=12.5[m/d]".
  std::string ConductivityName(double k) const;
  // The stepper buttons; false for another control.
  bool StepClicked(const std::string& name);
  // Opening: L := 0, the columns and the level boxes.
  void FillLevels();

 private:
  // The events of one column, handed to the form with the column they came from.
  class ColumnEvents : public MLSliceEvents {
   public:
    ColumnEvents(LayeredInhomForm& form, bool element) : form_(form), element_(element) {}
    void MLSlice_MouseDown(int, int, float, float) override { form_.LevelPicked(element_); }
    void MLSlice_MouseUp(int, int, float, float) override {
      if (element_) form_.ElementColumnReleased();
    }

   private:
    LayeredInhomForm& form_;
    bool element_;
  };
  void LevelPicked(bool inElement);
  void ElementColumnReleased();

  MLSliceInterface* aquifer_ = nullptr;
  MLSliceInterface* aquiferCopy_ = nullptr;
  MLSliceInterface* element_ = nullptr;
  ColumnEvents aquiferEvents_{*this, false};
  ColumnEvents elementEvents_{*this, true};
  int level_ = 0;
};

class frmElemMLInhom : public LayeredInhomForm<PolygonNodeForm> {
 public:
  explicit frmElemMLInhom(WorkspaceAreaState& st);

 protected:
  MLInhomRecord& Record() { return st_.model.MLInhoms[Index()]; }
  PolygonRecord& Ring() override { return Record().Polygon; }
  Levels Stack() override;
  double StackBase() override { return Record().BaseElevation; }
  int ElementColumnMode() const override { return MLSliceInterface::DragAquitards; }
  std::string AquiferLevelName(int) const override { return {}; }
  void ColumnReadBack(std::span<const double> tops, std::span<const double> bottoms) override;
  std::span<const char* const> AquitardControls() const override;
  void ShowLevel() override;
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  Closing Checks() override;
};

class frmElemMLCirInhom : public LayeredInhomForm<AreaForm> {
 public:
  explicit frmElemMLCirInhom(WorkspaceAreaState& st);

 protected:
  MLCirInhomRecord& Record() { return st_.model.MLCirInhoms[Index()]; }
  // The thicknesses follow the aquifer's.
  void OpenExisting() override;
  Levels Stack() override;
  double StackBase() override { return st_.model.Aquifer.BaseElevation; }
  int ElementColumnMode() const override { return MLSliceInterface::SelectLevel; }
  std::string AquiferLevelName(int k) const override;
  void ColumnReadBack(std::span<const double> tops, std::span<const double> bottoms) override;
  std::span<const char* const> AquitardControls() const override;
  void Fill() override;
  void FieldEdited(const std::string& name) override;
  void FieldClicked(const std::string& name) override;
  std::optional<double> SizeOf(const std::string& name) const override;
};

}  // namespace korvane
