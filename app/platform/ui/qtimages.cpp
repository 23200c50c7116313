/*
 * Asks Qt's image reader for a picture's size; when none can be read, it returns false and leaves
 * width and height untouched.
 */
#include "platform/ui/qtimages.h"

#include <QImageReader>
#include <QString>

namespace korvane::platform {

bool QtImages::PixelSize(const std::filesystem::path& image, int& width, int& height) {
  QImageReader reader(QString::fromStdString(image.string()));
  const QSize size = reader.size();
  if (!size.isValid() || size.isEmpty()) return false;
  width = size.width();
  height = size.height();
  return true;
}

}  // namespace korvane::platform
