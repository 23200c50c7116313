// What the core calls of the text viewers: each request opens a new viewer window on a file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/twips.h"

namespace korvane {

class frm_DocumentInterface {
 public:
  virtual ~frm_DocumentInterface() = default;
  // A new viewer with the caption at the place (twips, in the main window's client area),
  // showing the file's text (which exists).
  virtual void OpenDocument(const std::string& caption, const std::filesystem::path& document,
                            const platform::TwipsRect& place) = 0;
};

}  // namespace korvane
