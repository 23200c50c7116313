// A plain level column for the dialogs that show the aquifer's levels: it draws the levels
// with the aquitards between them, the names or well screens, and the selected level, selects
// (and in the well-screen view toggles) a level on a press and reports presses and releases to
// its container. Drags of aquitards and ends are not offered.
#pragma once

#include <array>
#include <string>

#include <QWidget>

#include "editors/MLSliceInterface.h"

namespace korvane {

class LevelColumnWidget : public QWidget, public MLSliceInterface {
 public:
  explicit LevelColumnWidget(QWidget* parent = nullptr);

  int SliceShowType() const override { return showType_; }
  void SetSliceShowType(int showType) override;
  void SetViewType(int showType) override { showType_ = showType; }
  void SetUnitLengthCaption(const std::string& caption) override { unitCaption_ = caption; }
  int SelectedLevel() const override { return selected_; }
  void SetSelectedLevel(int level) override;
  void SetValues(int n, std::span<const double> tops, std::span<const double> bottoms, double zMin, double zMax,
                 std::span<const std::string> names, std::span<const bool> flags) override;
  void GetValues(std::span<double> tops, std::span<double> bottoms, std::span<bool> flags) const override;
  int LevelCount() const override { return n_; }
  void Redraw() override { update(); }
  void SetEvents(MLSliceEvents* events) override { events_ = events; }

  QSize sizeHint() const override { return {150, 260}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  // The pixel row of an elevation, and the level hit at a pixel row.
  double RowOf(double z) const;
  int LevelAt(double row) const;
  int n_ = 1;
  std::array<double, kMaxLevels> tops_{1.0};
  std::array<double, kMaxLevels> bottoms_{0.0};
  std::array<std::string, kMaxLevels> names_{};
  std::array<bool, kMaxLevels> flags_{};
  double zLow_ = 0.0, zHigh_ = 1.0;
  int showType_ = DragAquitards;
  int selected_ = 0;
  std::string unitCaption_ = "[L]";
  MLSliceEvents* events_ = nullptr;
};

}  // namespace korvane
