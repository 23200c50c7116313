// The georeferencing window's logic: a picture without a world file is laid into a rectangle
// drawn on the map (type 802), its corners typed or dragged, and Finish writes the world file
// beside the picture.
#pragma once

#include <array>
#include <filesystem>
#include <string>

#include "model/modelstate.h"
#include "platform/controls.h"

namespace korvane::frmGeoreference {

// The picture's height over its width, in pixels; 1 when it cannot be read.
double CalculatePicAspectRatio(const CommonState& st, const std::string& imagePath);

// The pixel corners (x1, y1, x2, y2) that the two map corners are, for a picture of w by h
// pixels (origin at the top-left corner, y upward) and the corners' offsets dx, dy.
std::array<int, 4> PixelCorners(double dx, double dy, int w, int h);

// The world file that Finish writes: the one the import reads first, the picture's path
// without trailing blanks and with its extension replaced by "tfw".
std::filesystem::path GeorefFileOf(const std::string& imagePath);

class GeoreferenceWindow {
 public:
  explicit GeoreferenceWindow(ModelState& st) : st_(st) {}

  // The activation: the picture's size and the pixel captions (left as they were when the
  // picture is missing), the map coordinates' texts and the aspect box.
  void Activate();
  bool HasImage() const { return hasImage_; }
  int ImageWidth() const { return width_; }
  int ImageHeight() const { return height_; }
  const std::array<std::string, 4>& PixelCaptions() const { return pixelCaptions_; }
  const std::array<std::string, 4>& MapTexts() const { return mapTexts_; }
  bool MaintainAspect() const { return st_.model.GeorefMaintainAspect; }

  // A map coordinate box changed (0 x(0), 1 y(0), 2 x(1), 3 y(1)): the corner takes it, clamped
  // as coordinates are, and the map redraws.
  void MapCoordChanged(int index, platform::TextBox& box);
  void AspectClicked(bool checked);
  // Finish: writes the world file (asking before one is overwritten) and removes the rectangle.
  // True when the window is to close; false leaves it open with nothing changed.
  bool Finish();
  void Cancel();
  // Hands the rectangle to the map for dragging its corners; the window hides.
  void EditPointsManually();

 private:
  ModelState& st_;
  bool hasImage_ = false;
  int width_ = 0;
  int height_ = 0;
  std::array<std::string, 4> pixelCaptions_{};
  std::array<std::string, 4> mapTexts_{};
};

}  // namespace korvane::frmGeoreference
