// The level column: a vertical column of up to 21 levels (aquifer layers or borehole strata,
// level 0 the uppermost) between a plot range of elevations, with the aquitards between
// consecutive levels, a selected level, level names, a well line with screen markers and the
// confining strips above and below. This is the whole control without its widget: its state,
// the drawing of the level picture on a drawing target, the elevation labels beside it, the
// hit test and the presses, drags and releases that the widget forwards in the picture's scale
// (0 to 100 across, 0 at the top edge to -1000 at the bottom edge).
#pragma once

#include <array>
#include <string>
#include <vector>

#include "editors/MLSliceInterface.h"
#include "platform/colour.h"

namespace korvane {

namespace platform {
class Picture;
}

class MLSliceLogic : public MLSliceInterface {
 public:
  // The picture scale of the level picture.
  static constexpr double kPictureWidth = 100.0;
  static constexpr double kPictureHeight = -1000.0;
  // Colours of the column.
  static constexpr Colour kAquitardColour = RGB(200, 200, 200);
  static constexpr Colour kSelectedColour = RGB(200, 150, 200);
  static constexpr Colour kSelectedAquitardColour = RGB(200, 0, 200);
  static constexpr Colour kLineColour = RGB(50, 50, 50);
  static constexpr Colour kLandColour = RGB(0, 128, 0);
  static constexpr Colour kConfiningColour = RGB(128, 128, 128);
  static constexpr Colour kWellColour = RGB(255, 0, 255);
  static constexpr Colour kStrataWellColour = RGB(128, 64, 0);

  // The sample column of a new control: tops 100, 60, 20, bottoms 61, 25, 10.
  MLSliceLogic();

  // The level picture the column draws on; null draws nothing (the state still changes).
  void SetPicture(platform::Picture* picture) { picture_ = picture; }

  int SliceShowType() const override { return showType_; }
  void SetSliceShowType(int showType) override;
  void SetViewType(int showType) override { showType_ = showType; }
  void SetUnitLengthCaption(const std::string& caption) override { unitCaption_ = caption; }
  const std::string& UnitLengthCaption() const { return unitCaption_; }
  int SelectedLevel() const override { return selected_; }
  void SetSelectedLevel(int level) override;
  void SetValues(int n, std::span<const double> tops, std::span<const double> bottoms, double zMin, double zMax,
                 std::span<const std::string> names, std::span<const bool> flags) override;
  void GetValues(std::span<double> tops, std::span<double> bottoms, std::span<bool> flags) const override;
  int LevelCount() const override { return n_; }
  void Redraw() override;
  void SetEvents(MLSliceEvents* events) override { events_ = events; }

  // The picture coordinate of an elevation and the elevation of a picture coordinate.
  double YOf(double z) const;
  double ZOf(double y) const;
  double ZLow() const { return zLow_; }
  double ZHigh() const { return zHigh_; }
  double Top(int level) const { return tops_[Slot(level)]; }
  double Bottom(int level) const { return bottoms_[Slot(level)]; }
  bool Flag(int level) const { return flags_[Slot(level)] != 0.0; }

  // The hit test of a press at picture coordinate y.
  struct Hit {
    int level = 0;
    bool inAquitard = false;  // below the hit level's bottom
    bool nearEnd = false;     // within 20 units of the column's top or bottom
  };
  Hit HitTest(double y) const;

  // The mouse on the level picture, in its scale; buttons 1 left, 2 right.
  void Press(int button, int shift, double x, double y);
  void Move(int button, int shift, double x, double y);
  void Release(int button, int shift, double x, double y);
  bool Dragging() const { return dragging_; }

  // What the last redraw showed beside the drawing: the error text (empty when the column was
  // drawn), the picture coordinates of the levels, the elevation labels and whether the
  // confining strips show.
  const std::string& ErrorText() const { return error_; }
  double YTop(int level) const { return yTop_[Slot(level)]; }
  double YBot(int level) const { return yBot_[Slot(level)]; }
  struct ElevationLabel {
    double y = 0.0;  // picture coordinate of the elevation
    std::string text;
  };
  const std::vector<ElevationLabel>& Labels() const { return labels_; }
  bool StripsShown() const { return showType_ != Strata; }

 protected:
  // Called at the end of every redraw, so that a widget showing the column repaints.
  virtual void Shown() {}

 private:
  static std::size_t Slot(int level) { return static_cast<std::size_t>(level); }
  void Fill(double y1, double y2, Colour colour);
  void DrawLevelLines();
  void Drag(double z);

  platform::Picture* picture_ = nullptr;
  MLSliceEvents* events_ = nullptr;
  int n_ = 3;
  std::array<double, kMaxLevels> tops_{};
  std::array<double, kMaxLevels> bottoms_{};
  std::array<std::string, kMaxLevels> names_{};
  std::array<double, kMaxLevels> flags_{};
  double zLow_ = 10.0, zHigh_ = 100.0;
  std::array<double, kMaxLevels> yTop_{};
  std::array<double, kMaxLevels> yBot_{};
  int selected_ = 0;
  int showType_ = DragAquitards;
  std::string unitCaption_ = "[L]";
  bool dragging_ = false;
  bool aquitardDrag_ = false;
  double grabOffset_ = 0.0;
  double aquitardThickness_ = 0.0;
  std::string error_;
  std::vector<ElevationLabel> labels_;
};

}  // namespace korvane
