#include "platform/ui/windowplacement.h"

#include <algorithm>

#include <QScreen>
#include <QWidget>

namespace korvane::platform {

namespace {

// The frame a window manager adds around a window that has not been shown yet: a title bar
// and thin borders, as most desktops draw them.
constexpr int kAssumedTitleBar = 32;
constexpr int kAssumedBorder = 4;

}  // namespace

void PlaceOnScreen(QWidget& window, const QWidget* owner) {
  const QScreen* screen = owner != nullptr ? owner->screen() : window.screen();
  if (screen == nullptr) return;
  const QRect area = screen->availableGeometry();
  // The frame's margins around the client area: known once the window was shown.
  const QRect frame = window.frameGeometry();
  const QRect client = window.geometry();
  int left = client.left() - frame.left(), top = client.top() - frame.top();
  int right = frame.right() - client.right(), bottom = frame.bottom() - client.bottom();
  if (!window.isVisible() || frame == client) {
    left = right = bottom = kAssumedBorder;
    top = kAssumedTitleBar;
  }
  const int width = std::min(window.width(), area.width() - left - right);
  const int height = std::min(window.height(), area.height() - top - bottom);
  if (width != window.width() || height != window.height()) window.resize(std::max(width, 1), std::max(height, 1));
  const QRect over = owner != nullptr ? owner->frameGeometry() : area;
  int x = over.center().x() - (width + left + right) / 2;
  int y = over.center().y() - (height + top + bottom) / 2;
  x = std::clamp(x, area.left(), std::max(area.left(), area.right() + 1 - (width + left + right)));
  y = std::clamp(y, area.top(), std::max(area.top(), area.bottom() + 1 - (height + top + bottom)));
  // move() places the frame's top left corner.
  window.move(x, y);
}

}  // namespace korvane::platform
