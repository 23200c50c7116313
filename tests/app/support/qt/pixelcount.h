// The pixels of a colour on a picture, for window tests that check what a drawing put there.
#pragma once

#include <QImage>

#include "platform/colour.h"

namespace korvane::window_test {

inline int PixelsOf(const QImage& image, Colour colour) {
  const QRgb wanted = qRgb(static_cast<int>(colour & 0xff), static_cast<int>((colour >> 8) & 0xff),
                           static_cast<int>((colour >> 16) & 0xff));
  int count = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) count += (image.pixel(x, y) & 0xffffff) == (wanted & 0xffffff);
  return count;
}

}  // namespace korvane::window_test
