// What the core calls of the colour settings window.
#pragma once

#include "platform/colour.h"
#include "platform/picture.h"

namespace korvane {

class frmSettings_ColorsInterface {
 public:
  virtual ~frmSettings_ColorsInterface() = default;
  // Loads the custom fill pattern of a fill style (6 and up) into the window's pattern picture,
  // repaints its non-white pixels in the colour and returns the picture.
  virtual platform::FillPattern ChangeHatchColor(int style, Colour colour) = 0;
  // The colour of an inhomogeneity of this conductivity: the current inhomogeneity colour, or
  // with the interior fill settings (or graded) its fill colour.
  virtual Colour GetInhomColor(double conductivity, bool graded) = 0;
};

}  // namespace korvane
