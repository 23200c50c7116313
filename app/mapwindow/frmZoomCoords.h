// The zoom-to-coordinates dialog: the western and southern boundaries and the height/width of
// a square window, typed into three boxes; closing zooms to it.
#pragma once

#include <array>
#include <string>

#include "common/georecords.h"
#include "model/modelstate.h"

namespace korvane {

class frmZoomCoords {
 public:
  static constexpr const char* kCaption = " Viewing Extents";
  static constexpr const char* kSizeMessage = "Must have height/width greater than zero";

  // The working window := the view window; the boxes show its west, south and height, the
  // unit labels the model's length unit in brackets.
  void Load(const ModelState& st);
  // Box 0 (west), 1 (south) or 2 (height/width, its absolute value) changed to the text; a box
  // that holds no number changes nothing but the window is squared again from west and south.
  void Change(int box, const std::string& text);
  // Closing: refused with the message while the height/width box holds no number above zero;
  // otherwise the map zooms to the working window. True when the dialog may close.
  bool Close(ModelState& st);

  const ExtentsRecord& working() const { return working_; }
  const std::string& text(int box) const { return texts_[static_cast<std::size_t>(box)]; }
  const std::string& units() const { return units_; }

 private:
  ExtentsRecord working_;
  std::array<std::string, 3> texts_;
  std::string units_ = "[L]";
};

}  // namespace korvane
