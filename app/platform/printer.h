// The printer and picture files: the printer dialog, a picture printed on a page, a picture
// saved as a Windows bitmap. The Qt version prints through Qt Print Support.
#pragma once

#include <filesystem>

namespace korvane::platform {

class Picture;

class Printer {
 public:
  virtual ~Printer() = default;
  // Shows the printer dialog; true when the user accepted it.
  virtual bool ShowPrintDialog() = 0;
  // Prints the picture at its own size with its top-left corner at (left, top) twips from the
  // page's edges, and sends the page.
  virtual void PrintPicture(const Picture& picture, int leftTwips, int topTwips) = 0;
  // Writes the picture's image as a Windows bitmap file, replacing it; false when it cannot.
  virtual bool SaveBitmap(const Picture& picture, const std::filesystem::path& path) = 0;
};

}  // namespace korvane::platform
