// The aquifer dialogs (type 100): the single-layer dialog with the estimate of the average
// saturated thickness that the model-file writer uses, and the layered dialog that edits the
// stack of layers and aquitards and switches the TimML engine on or off. The aquifer is not an
// element record: both edit AquiferSettings in place.
#pragma once

#include <string>

#include "editors/MLSliceInterface.h"
#include "editors/formlogic.h"
#include "modelfile/frmElemAquiferInterface.h"
#include "workspace/workspaceforms.h"

namespace korvane {

namespace modAquifer {

// The number of rivers and of polygonal, circular and elliptical lakes.
int SurfaceWaterCount(const ModelStore& m);

// The average saturated thickness: the stored value when the user specifies it; the top
// layer's thickness in a layered aquifer; else the surface-water head above the base (when
// rivers or lakes give one above it), or half the reference head above the base plus half the
// thickness, never more than the thickness. Nothing is stored.
double CalculateAvgSaturatedThickness(const ModelState& st);

// Of the layered aquifer (level k is layer k with the aquitard below it, 0 at the top): the
// resistance of the aquitard below layer k (1e30 outside the stack, 1e9 for a zero vertical
// conductivity).
double CalcResistance(const AquiferSettings& a, int k);
// The top and bottom elevation of layer k.
double LayerTop(const AquiferSettings& a, int k);
double LayerBottom(const AquiferSettings& a, int k);
// Recomputes the aquifer-wide thickness, porosity and conductivity from the layers: the total
// thickness of layers and inner aquitards, their thickness-weighted porosity, and the
// thickness-weighted mean of the layers' conductivities. One layer gives its own values.
void UpdateAggregates(const CommonState& st, AquiferSettings& a);

}  // namespace modAquifer

// " Edit Aquifer Parameters".
class frmElemAquifer : public FormLogic, public frmElemAquiferInterface {
 public:
  explicit frmElemAquifer(WorkspaceAreaState& st);
  double CalculateAvgSaturatedThickness() override { return modAquifer::CalculateAvgSaturatedThickness(st_); }

  bool KeyPress(const std::string& control, int key) override;
  // OK: refuses a negative conductivity or thickness and a porosity outside (0, 1); then the
  // close checks. True when the dialog closes.
  bool OK();

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  // The first failing check of OK, empty when all pass.
  std::string OKFailure() const;
  void ShowRangeColour(bool hasRange);
  void ShowCoastal();
  WorkspaceAreaState& st_;
};

// " Aquifer Properties": the layered aquifer, one level shown at a time.
class frmElemMLAquifer : public FormLogic, public MLSliceEvents {
 public:
  explicit frmElemMLAquifer(WorkspaceAreaState& st);

  // The level column of the window (none: nothing is drawn).
  void SetLevelColumn(MLSliceInterface* slice);
  int CurrentLevel() const { return current_; }

  double CalcResistance(int k) const { return modAquifer::CalcResistance(st_.model.Aquifer, k); }
  void UpdateAggregateAqProperties();
  // Offers (or hides) the TimML engine: the menus, the solution options' engine and the map's
  // buttons.
  void EnableTimML(bool on);
  // One line per layer: its thickness and the thickness of the aquitard below it.
  std::string WriteThicknesses() const;

  void MLSlice_MouseDown(int button, int shift, float x, float y) override;
  void MLSlice_MouseUp(int button, int shift, float x, float y) override;

 protected:
  void OnLoad() override;
  void OnQueryUnload() override;
  void Changed(const std::string& name) override;
  void Clicked(const std::string& name) override;

 private:
  void ShowLevel();
  void UpdateLevelColumn();
  void ShowResistance(const char* pattern);
  void AddLayer();
  void RemoveLayer();
  WorkspaceAreaState& st_;
  MLSliceInterface* slice_ = nullptr;
  int current_ = 0;
  bool showing_ = false;  // the level's boxes are being filled: rounded displays store nothing
};

}  // namespace korvane
