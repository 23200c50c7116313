#include "platform/ui/qtprinter.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include "platform/ui/qtpicture.h"

namespace korvane::platform {

namespace {

// The image of a picture drawn on Qt; a blank one for any other picture of that size.
QImage ImageOf(const Picture& picture) {
  if (const auto* qt = dynamic_cast<const QtPicture*>(&picture)) return qt->image();
  QImage blank(std::max(1, picture.PixelWidth()), std::max(1, picture.PixelHeight()), QImage::Format_RGB32);
  blank.fill(Qt::white);
  return blank;
}

}  // namespace

QtPrinter::QtPrinter(QWidget* parent) : parent_(parent), printer_(std::make_unique<QPrinter>()) {}
QtPrinter::~QtPrinter() = default;

bool QtPrinter::ShowPrintDialog() {
  QPrintDialog dialog(printer_.get(), parent_);
  dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
  return dialog.exec() == QDialog::Accepted;
}

void QtPrinter::PrintPicture(const Picture& picture, int leftTwips, int topTwips) {
  QPainter painter;
  if (!painter.begin(printer_.get())) return;
  const double dpi = printer_->resolution();
  const QImage image = ImageOf(picture);
  // The picture keeps its size on the screen: its pixels at the screen's 96 per inch.
  const double scale = dpi / 96.0;
  const QRectF target(leftTwips * dpi / 1440.0, topTwips * dpi / 1440.0, image.width() * scale, image.height() * scale);
  painter.drawImage(target, image);
  painter.end();
}

bool QtPrinter::SaveBitmap(const Picture& picture, const std::filesystem::path& path) {
  return ImageOf(picture).save(QString::fromStdString(path.string()), "BMP");
}

}  // namespace korvane::platform
