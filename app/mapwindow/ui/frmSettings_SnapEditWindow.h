// The snap and pick settings on Qt (" Snap/Edit Settings"), shown modally: "Snap On", "Snap To
// Disabled Elements", "Can Select Disabled Elements", the snap and pick boxes of the element
// types 1 to 9 and the sensitivity slider. Every click applies at once; OK only closes it.
#pragma once

#include <array>
#include <functional>

#include <QDialog>

#include "state/state.h"

class QCheckBox;
class QPushButton;
class QSlider;

namespace korvane {

class frmSettings_SnapEditWindow : public QDialog {
  Q_OBJECT

 public:
  explicit frmSettings_SnapEditWindow(State& st, QWidget* parent = nullptr);

  // Loads the boxes and the slider from the settings and shows the dialog modally.
  void ShowModal();

  // Called after "Snap On" was clicked, so that the map's snap button shows the new state.
  std::function<void()> snapChanged;

  QCheckBox* chkSnap(int index) const { return snap_[static_cast<std::size_t>(index)]; }
  QCheckBox* chkPickDisabled() const { return pickDisabled_; }
  // Types 1 to 9.
  QCheckBox* chkElemSnap(int type) const { return elemSnap_[static_cast<std::size_t>(type)]; }
  QCheckBox* chkElemPick(int type) const { return elemPick_[static_cast<std::size_t>(type)]; }
  QSlider* sliSnap() const { return slider_; }
  QPushButton* cmdOK() const { return ok_; }

 private:
  void Load();

  State& st_;
  std::array<QCheckBox*, 2> snap_{};
  QCheckBox* pickDisabled_ = nullptr;
  std::array<QCheckBox*, 10> elemSnap_{};
  std::array<QCheckBox*, 10> elemPick_{};
  QSlider* slider_ = nullptr;
  QPushButton* ok_ = nullptr;
};

}  // namespace korvane
