// The borderless window of the inconsistent-heads repair (runs/frmViewInconsistentHeads.h):
// shown next to each conflict with a marker pointing at it, cut to its frames and marker.
#pragma once

#include <array>

#include <QDialog>

#include "runs/frmViewInconsistentHeads.h"
#include "runs/frmViewInconsistentHeadsInterface.h"
#include "state/state.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace korvane {

namespace platform {
class ShapeWidget;
}

class frmViewInconsistentHeadsWindow : public QDialog, public frmViewInconsistentHeadsInterface {
  Q_OBJECT

 public:
  explicit frmViewInconsistentHeadsWindow(State& st, QWidget* parent = nullptr);

  void ShowModal(const ModelCheckLists& lists) override;
  frmViewInconsistentHeads& logic() { return logic_; }
  // The map's drawing surface as this window places itself by it.
  MapSurface Surface() const;

  // Shows the logic's state; closes the window once the logic has closed.
  void Refresh();

 private:
  State& st_;
  frmViewInconsistentHeads logic_;
  QGroupBox* frame_ = nullptr;
  std::array<std::array<QLabel*, 3>, 2> labels_{};
  std::array<QLineEdit*, 2> heads_{};
  std::array<QRadioButton*, frmViewInconsistentHeads::kOptions> options_{};
  QLineEdit* otherHead_ = nullptr;
  QCheckBox* alwaysUseLakes_ = nullptr;
  QCheckBox* neverChangeLakes_ = nullptr;
  std::array<platform::ShapeWidget*, 3> marker_{};
  bool refreshing_ = false;
};

}  // namespace korvane
