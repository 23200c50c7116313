/*
 * Draws a vertical column of levels and lets the mouse shift its boundaries or toggle its screen
 * markers. Elevations arrive through SetValues, Redraw turns them into picture coordinates, and
 * HitTest compares a press with those coordinates, so changed elevations need a Redraw before the
 * next press. Press chooses the level and the kind of drag, Move passes the pointer's elevation to
 * Drag and redraws, and Release ends the drag. Without a picture the coordinates and labels are
 * still computed.
 */
#include "xsection/MLSliceLogic.h"

#include <algorithm>
#include <cmath>

#include "platform/picture.h"
#include "platform/vbruntime.h"

namespace korvane {

namespace {

constexpr double kEndTolerance = 20.0;   // 2 % of the picture's height
constexpr double kMinThickness = 0.01;   // what a drag leaves of a level
constexpr double kNameFontSize = 8.0;

}  // namespace

MLSliceLogic::MLSliceLogic() {
  tops_[0] = 100.0;
  tops_[1] = 60.0;
  tops_[2] = 20.0;
  bottoms_[0] = 61.0;
  bottoms_[1] = 25.0;
  bottoms_[2] = 10.0;
  names_[0] = "K=41 m/d";
  names_[1] = "K=0.1 m/d";
  names_[2] = "K=2.3 m/d";
  flags_[1] = 1.0;
  // No picture is set yet, so this only computes coordinates and labels. During construction the
  // call to Shown reaches this class's own version, not a widget's override.
  Redraw();
}

void MLSliceLogic::SetSliceShowType(int showType) {
  showType_ = showType;
  Redraw();
}

void MLSliceLogic::SetSelectedLevel(int level) {
  selected_ = std::clamp(level, 0, n_ - 1);
  Redraw();
}

void MLSliceLogic::SetValues(int n, std::span<const double> tops, std::span<const double> bottoms, double zMin,
                             double zMax, std::span<const std::string> names, std::span<const bool> flags) {
  // A count below 1 leaves the old column in place, and levels beyond kMaxLevels are dropped. The
  // spans need an entry for each level kept.
  if (n < 1) return;
  n_ = std::min(n, kMaxLevels);
  for (int i = 0; i < n_; ++i) {
    const std::size_t k = Slot(i);
    tops_[k] = tops[k];
    bottoms_[k] = bottoms[k];
    names_[k] = names[k];
    // Readers test only for non-zero, so this -1.0 and the constructor's 1.0 mean the same.
    flags_[k] = flags[k] ? -1.0 : 0.0;
  }
  // The plot range is widened to reach the column's ends, in case zMin and zMax are tighter than
  // the levels.
  zLow_ = std::min(zMin, bottoms_[Slot(n_ - 1)]);
  zHigh_ = std::max(zMax, tops_[0]);
  // A selection beyond a shorter column would name a level it no longer has.
  selected_ = std::clamp(selected_, 0, n_ - 1);
  Redraw();
}

void MLSliceLogic::GetValues(std::span<double> tops, std::span<double> bottoms, std::span<bool> flags) const {
  for (int i = 0; i < n_; ++i) {
    const std::size_t k = Slot(i);
    tops[k] = tops_[k];
    bottoms[k] = bottoms_[k];
    flags[k] = flags_[k] != 0.0;
  }
}

// Maps zLow_ to -1000 and zHigh_ to 0. With the range 10 to 100, elevation 61 gives 51 / 90 * 1000
// - 1000 = -433.3; ZOf is the inverse.
double MLSliceLogic::YOf(double z) const { return (z - zLow_) / (zHigh_ - zLow_) * 1000.0 - 1000.0; }

double MLSliceLogic::ZOf(double y) const { return zLow_ + (zHigh_ - zLow_) * (y + 1000.0) / 1000.0; }

void MLSliceLogic::Fill(double y1, double y2, Colour colour) {
  if (picture_ == nullptr) return;
  // Polygons are given in pixels, so the corners are converted here. The scale's height is
  // negative: y = -500 on a picture 400 pixels high gives -500 * 400 / -1000 = 200.
  const platform::PictureScale s = picture_->Scale();
  const auto px = [&](double x) {
    return static_cast<int>(std::lround((x - s.left) * picture_->PixelWidth() / s.width));
  };
  const auto py = [&](double y) {
    return static_cast<int>(std::lround((y - s.top) * picture_->PixelHeight() / s.height));
  };
  platform::FillBrush brush;
  brush.colour = colour;
  // A fill that cannot be made leaves the picture as it was.
  picture_->FillPolygon({{px(0.0), py(y1)}, {px(kPictureWidth), py(y1)}, {px(kPictureWidth), py(y2)}, {px(0.0), py(y2)}},
                        brush);
}

void MLSliceLogic::Redraw() {
  labels_.clear();
  error_.clear();
  platform::Picture* p = picture_;
  if (p != nullptr) {
    p->Clear();
    p->SetScale({0.0, 0.0, kPictureWidth, kPictureHeight});
    p->SetDrawStyle(platform::kSolid);
    p->SetDrawWidth(1);
  }
  // Each way out of the redraw ends here, so the widget is told to repaint after an error as well.
  const auto finish = [&] {
    if (p != nullptr) p->Refresh();
    Shown();
  };
  // On an error the labels stay empty, as they were cleared above, and levels not yet reached keep
  // the coordinates of the previous redraw.
  if (tops_[0] - bottoms_[Slot(n_ - 1)] <= 0.0) {
    error_ = "ERROR: bottom elevation greater than top elevation";
    finish();
    return;
  }
  for (int i = 0; i < n_; ++i) {
    const std::size_t k = Slot(i);
    if (tops_[k] - bottoms_[k] <= 0.0) {
      error_ = "ERROR: layer thickness <=0";
      finish();
      return;
    }
    yTop_[k] = YOf(tops_[k]);
    yBot_[k] = YOf(bottoms_[k]);
  }
  // The order matters because later fills cover earlier ones: aquitards first, the selection over
  // them, then names, end strips and the well.
  if (p != nullptr) {
    for (int i = 0; i + 1 < n_; ++i) {
      if (showType_ != Strata) Fill(yBot_[Slot(i)], yTop_[Slot(i + 1)], kAquitardColour);
      p->Line(0.0, yTop_[Slot(i + 1)], kPictureWidth, yTop_[Slot(i + 1)], kLineColour);
    }
    if (showType_ == DragAquitards || showType_ == SelectLevel || showType_ == Strata) {
      const std::size_t s = Slot(selected_);
      Fill(yTop_[s], yBot_[s], kSelectedColour);
      // The last level has no level below it, so there is no next top to fill down to.
      if (selected_ < n_ - 1) Fill(yBot_[s], yTop_[s + 1], kSelectedAquitardColour);
    }
    if (showType_ != WellScreens) {
      p->SetFontSize(kNameFontSize);
      p->SetForeColour(kBlack);
      for (int i = 0; i < n_; ++i) {
        const std::size_t k = Slot(i);
        const std::string spaced = " " + names_[k];
        const double mid = (yTop_[k] + yBot_[k]) / 2.0;
        p->Print(50.0 - p->TextWidth(spaced) / 2.0, mid - p->TextHeight(spaced) / 2.0, names_[k]);
      }
    }
    p->Line(0.0, yTop_[0], kPictureWidth, yTop_[0], kBlack);
    // This strip has no height when the column's top is at zHigh_; the one at the bottom likewise
    // at zLow_.
    Fill(yTop_[0], 0.0, kLandColour);
    const double last = yBot_[Slot(n_ - 1)];
    p->Line(0.0, last, kPictureWidth, last, kBlack);
    Fill(last, kPictureHeight, kConfiningColour);
    if (showType_ == WellScreens || showType_ == Strata) {
      p->Line(49.0, 0.0, 49.0, kPictureHeight, showType_ == Strata ? kStrataWellColour : kWellColour);
    }
    if (showType_ == WellScreens) {
      for (int i = 0; i < n_; ++i) {
        const std::size_t k = Slot(i);
        const double y1 = yTop_[k], y2 = yBot_[k];
        // Only flagged levels are hatched, but the outline below is drawn for each level.
        if (flags_[k] != 0.0) {
          platform::FillBrush hatch;
          hatch.kind = platform::FillBrush::Kind::Hatch;
          hatch.hatchStyle = platform::kHatchDiagonalCross;
          hatch.colour = kBlack;
          const platform::PictureScale sc = p->Scale();
          const auto px = [&](double x) { return static_cast<int>(std::lround(x * p->PixelWidth() / sc.width)); };
          const auto py = [&](double y) { return static_cast<int>(std::lround(y * p->PixelHeight() / sc.height)); };
          p->FillPolygon({{px(45.0), py(y1)}, {px(55.0), py(y1)}, {px(55.0), py(y2)}, {px(45.0), py(y2)}}, hatch);
        }
        p->Line(45.0, y1, 55.0, y1, kBlack);
        p->Line(55.0, y1, 55.0, y2, kBlack);
        p->Line(55.0, y2, 45.0, y2, kBlack);
        p->Line(45.0, y2, 45.0, y1, kBlack);
      }
    }
  }
  // There is one label for the uppermost top and one for each bottom, n_ + 1 in all: the sample
  // column gives 100.0, 61.0, 25.0 and 10.0.
  labels_.push_back({yTop_[0], showType_ == Strata ? "- ??? " + unitCaption_
                                                   : "- " + vb::Format(tops_[0], "0.0#") + unitCaption_});
  for (int i = 0; i < n_; ++i)
    labels_.push_back({yBot_[Slot(i)], "- " + vb::Format(bottoms_[Slot(i)], "0.0#") + unitCaption_});
  finish();
}

MLSliceLogic::Hit MLSliceLogic::HitTest(double y) const {
  // Counts the levels whose top is above y; the last one counted is hit, or level 0 for a press
  // above the column. In the sample column y = -440 is above level 1's top (-444.4) but below
  // level 0's bottom (-433.3), so it hits level 0 in its aquitard.
  int i = 0;
  while (i < n_ && yTop_[Slot(i)] > y) ++i;
  Hit hit;
  hit.level = std::max(i - 1, 0);
  hit.inAquitard = y < yBot_[Slot(hit.level)];
  hit.nearEnd = std::abs(y - yTop_[0]) < kEndTolerance || std::abs(y - yBot_[Slot(n_ - 1)]) < kEndTolerance;
  return hit;
}

void MLSliceLogic::Press(int button, int shift, double x, double y) {
  const Hit hit = HitTest(y);
  selected_ = hit.level;
  if (showType_ == DragAquitards) {
    const std::size_t s = Slot(selected_);
    if (hit.inAquitard) {
      dragging_ = true;
      aquitardDrag_ = true;
      // The offset keeps the bottom from jumping to the pointer: pressing at elevation 60.4 with
      // the bottom at 61 stores 0.6, which Drag adds back. The thickness is also fixed here for
      // the whole drag.
      grabOffset_ = bottoms_[s] - ZOf(y);
      aquitardThickness_ = selected_ + 1 < n_ ? bottoms_[s] - tops_[s + 1] : 0.0;
    } else if (hit.nearEnd) {
      dragging_ = true;
      aquitardDrag_ = false;
    }
  } else if (showType_ == WellScreens) {
    flags_[Slot(selected_)] = flags_[Slot(selected_)] != 0.0 ? 0.0 : -1.0;
  }
  Redraw();
  // Raised after the redraw, so a handler finds the new selection, flags and coordinates.
  if (events_ != nullptr) events_->MLSlice_MouseDown(button, shift, static_cast<float>(x), static_cast<float>(y));
}

void MLSliceLogic::Drag(double z) {
  const int s = selected_;
  const std::size_t k = Slot(s);
  if (aquitardDrag_) {
    if (s + 1 >= n_) {
      // Below the last level there is no aquitard: the last bottom follows the pointer, no
      // lower limit, never closer than the least thickness to the level's top.
      bottoms_[k] = std::min(z + grabOffset_, tops_[k] - kMinThickness);
      return;
    }
    // The level's bottom and the next level's top move together, keeping the thickness g. With
    // levels 100-61 and 60-25, g = 1 and offset 0.6, the pointer at 50 gives 50.6 and 49.6; at 20
    // the next bottom stops it at 26.01 and 25.01.
    const double b = z + grabOffset_;
    const double g = aquitardThickness_;
    if (b > tops_[k]) {
      bottoms_[k] = tops_[k] - kMinThickness;
      tops_[k + 1] = bottoms_[k] - g;
    } else if (b - g < bottoms_[k + 1]) {
      bottoms_[k] = bottoms_[k + 1] + g + kMinThickness;
      tops_[k + 1] = bottoms_[k + 1] + kMinThickness;
    } else {
      bottoms_[k] = b;
      tops_[k + 1] = b - g;
    }
    return;
  }
  // An end drag has no limit here; if the end passes the level's other bound, Redraw shows its
  // error text instead of the column.
  if (s == 0)
    tops_[0] = z;
  else if (s == n_ - 1)
    bottoms_[k] = z;
}

void MLSliceLogic::Move(int /*button*/, int /*shift*/, double /*x*/, double y) {
  if (showType_ != DragAquitards || !dragging_) return;
  // Dragging leaves zLow_ and zHigh_ alone, so the same y means the same elevation throughout the
  // drag.
  Drag(ZOf(y));
  Redraw();
}

void MLSliceLogic::Release(int button, int shift, double x, double y) {
  dragging_ = false;
  if (events_ != nullptr) events_->MLSlice_MouseUp(button, shift, static_cast<float>(x), static_cast<float>(y));
}

}  // namespace korvane
