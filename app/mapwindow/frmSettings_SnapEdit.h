// The snapping and picking settings of the map and the logic of their dialog (" Snap/Edit
// Settings"): every change applies at once, OK only closes it.
#pragma once

#include "model/modelstate.h"

namespace korvane::frmSettings_SnapEdit {

// Snapping on, node snapping off, the tolerance 120, disabled elements pickable (and drawn),
// and every element type's snap and pick flags at their defaults.
void SetSnapDefaults(ModelState& st);

// What the dialog's controls show: "Snap On", "Snap To Disabled Elements", "Can Select
// Disabled Elements", the snap and pick boxes of types 1 to 9 (index 0 unused) and the slider.
struct SnapEditControls {
  bool snapOn = false;
  bool snapToDisabled = false;
  bool pickDisabled = false;
  std::array<bool, 10> elemSnap{};
  std::array<bool, 10> elemPick{};
  int slider = 120;
};
SnapEditControls LoadControls(const ModelState& st);

// The slider's range; a sensitivity outside it (a settings file written by hand) is taken as
// the nearer end, and one that is not a number as the default 120.
inline constexpr int kSliderMinimum = 50;
inline constexpr int kSliderMaximum = 200;
double SensitivityInRange(double sensitivity);

// The clicks: index 0 "Snap On", 1 "Snap To Disabled Elements"; the per-type boxes of type
// ids 1 to 21 (other indexes are ignored); the slider's new value, which the next redraw uses.
void ClickSnap(ModelState& st, int index, bool checked);
void ClickPickDisabled(ModelState& st, bool checked);
void ClickElemSnap(ModelState& st, int typeId, bool checked);
void ClickElemPick(ModelState& st, int typeId, bool checked);
void ChangeSlider(ModelState& st, int value);

}  // namespace korvane::frmSettings_SnapEdit
