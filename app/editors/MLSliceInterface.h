// What a window calls of the level column: the vertical column of aquifer levels (layers or
// strata, level 0 the uppermost) shown beside the well, aquifer and inhomogeneity dialogs.
// The column keeps its own copy of the levels; a container fills it with SetValues and reads
// the edited values back with GetValues, normally when the column reports a release.
#pragma once

#include <span>
#include <string>

namespace korvane {

// The container's handlers of the column's events. X and Y are in the level picture's scale
// (0 to 100 across, 0 at the top edge to -1000 at the bottom edge).
class MLSliceEvents {
 public:
  virtual ~MLSliceEvents() = default;
  // A press on the column, raised after the column's own action (selection, flag toggle, drag
  // start) and its redraw.
  virtual void MLSlice_MouseDown(int button, int shift, float x, float y) = 0;
  // A release on the column, raised once a drag has ended.
  virtual void MLSlice_MouseUp(int button, int shift, float x, float y) = 0;
};

class MLSliceInterface {
 public:
  static constexpr int kMaxLevels = 21;
  // Display modes: 0 drag aquitards and the column's ends; 1 well screens (a press toggles the
  // level's flag); 2 select, names shown, selected level filled; 3 select, names shown, no
  // selection fill; 4 borehole strata (lines only).
  enum ShowType : int { DragAquitards = 0, WellScreens = 1, SelectLevel = 2, LevelNames = 3, Strata = 4 };

  virtual ~MLSliceInterface() = default;

  virtual int SliceShowType() const = 0;
  // Stores the display mode and redraws.
  virtual void SetSliceShowType(int showType) = 0;
  // Stores the display mode without redrawing.
  virtual void SetViewType(int showType) = 0;
  // The caption appended to every elevation label ("[m]"); shown from the next redraw.
  virtual void SetUnitLengthCaption(const std::string& caption) = 0;

  virtual int SelectedLevel() const = 0;
  // Clamps the level to 0 .. n - 1, stores it and redraws.
  virtual void SetSelectedLevel(int level) = 0;

  // Copies levels 0 to n - 1 of the arrays (each holds at least n entries; n at most
  // kMaxLevels), sets the drawn range to min(zMin, bottom of level n - 1) ..
  // max(zMax, top of level 0) and redraws. n below 1 changes nothing.
  virtual void SetValues(int n, std::span<const double> tops, std::span<const double> bottoms, double zMin,
                         double zMax, std::span<const std::string> names, std::span<const bool> flags) = 0;
  // Writes the shown levels' tops, bottoms (after any drags) and flags into entries 0 to n - 1
  // of the arrays (each holds at least n entries); later entries are left as they are.
  virtual void GetValues(std::span<double> tops, std::span<double> bottoms, std::span<bool> flags) const = 0;
  // The number of levels shown.
  virtual int LevelCount() const = 0;

  virtual void Redraw() = 0;
  // The container that receives the events; none: they go nowhere.
  virtual void SetEvents(MLSliceEvents* events) = 0;
};

}  // namespace korvane
