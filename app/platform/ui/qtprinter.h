// The printer on Qt Print Support: the print dialog of the last printer set-up, the picture
// painted on the page; bitmaps through QImage.
#pragma once

#include <memory>

#include "platform/printer.h"

class QPrinter;
class QWidget;

namespace korvane::platform {

class QtPrinter : public Printer {
 public:
  explicit QtPrinter(QWidget* parent = nullptr);
  ~QtPrinter() override;
  bool ShowPrintDialog() override;
  void PrintPicture(const Picture& picture, int leftTwips, int topTwips) override;
  bool SaveBitmap(const Picture& picture, const std::filesystem::path& path) override;

 private:
  QWidget* parent_;
  std::unique_ptr<QPrinter> printer_;
};

}  // namespace korvane::platform
