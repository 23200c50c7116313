// A level column that behaves as the real one towards its container, without drawing: it
// keeps the levels, the selection and the flags, counts its redraws, and lets a test press,
// drag and release on a level as the user would.
#pragma once

#include <algorithm>
#include <array>
#include <span>
#include <string>
#include <vector>

#include "editors/MLSliceInterface.h"

namespace korvane::doubles {

class RecordingMLSlice : public MLSliceInterface {
 public:
  int n = 3;
  std::array<double, kMaxLevels> tops{100.0, 60.0, 20.0};
  std::array<double, kMaxLevels> bottoms{61.0, 25.0, 10.0};
  std::array<std::string, kMaxLevels> names{"K=41 m/d", "K=0.1 m/d", "K=2.3 m/d"};
  std::array<bool, kMaxLevels> flags{false, true, false};
  double zLow = 10.0, zHigh = 100.0;
  int showType = DragAquitards;
  int selected = 0;
  std::string unitCaption = "[L]";
  int redraws = 0;
  int setValuesCalls = 0;
  MLSliceEvents* events = nullptr;

  int SliceShowType() const override { return showType; }
  void SetSliceShowType(int type) override {
    showType = type;
    Redraw();
  }
  void SetViewType(int type) override { showType = type; }
  void SetUnitLengthCaption(const std::string& caption) override { unitCaption = caption; }
  int SelectedLevel() const override { return selected; }
  void SetSelectedLevel(int level) override {
    selected = std::clamp(level, 0, n - 1);
    Redraw();
  }
  void SetValues(int count, std::span<const double> t, std::span<const double> b, double zMin, double zMax,
                 std::span<const std::string> nm, std::span<const bool> f) override {
    if (count < 1) return;
    ++setValuesCalls;
    n = std::min(count, kMaxLevels);
    for (int i = 0; i < n; ++i) {
      tops[i] = t[i];
      bottoms[i] = b[i];
      names[i] = nm[i];
      flags[i] = f[i];
    }
    zLow = std::min(zMin, bottoms[n - 1]);
    zHigh = std::max(zMax, tops[0]);
    Redraw();
  }
  void GetValues(std::span<double> t, std::span<double> b, std::span<bool> f) const override {
    for (int i = 0; i < n; ++i) {
      t[i] = tops[i];
      b[i] = bottoms[i];
      f[i] = flags[i];
    }
  }
  int LevelCount() const override { return n; }
  void Redraw() override { ++redraws; }
  void SetEvents(MLSliceEvents* e) override { events = e; }

  // A press on a level (clamped to the column as the hit test does): selects it, toggles its
  // flag in the well-screen view, redraws, then raises MouseDown.
  void PressLevel(int level, int button = 1) {
    selected = std::clamp(level, 0, n - 1);
    if (showType == WellScreens) flags[selected] = !flags[selected];
    Redraw();
    if (events != nullptr) events->MLSlice_MouseDown(button, 0, 50.0F, 0.0F);
  }
  // The release that ends a press or a drag.
  void Release(int button = 1) {
    if (events != nullptr) events->MLSlice_MouseUp(button, 0, 50.0F, 0.0F);
  }
  // A click: press then release on the level.
  void ClickLevel(int level) {
    PressLevel(level);
    Release();
  }
  // What a drag leaves: the level's new top and bottom, then the release.
  void DragLevel(int level, double top, double bottom) {
    tops[level] = top;
    bottoms[level] = bottom;
    Redraw();
    Release();
  }
};

}  // namespace korvane::doubles
