// Where the program puts a top-level window of its own: on the screen of the window it belongs
// to, whole (its frame inside the screen's free area, cut to that area when it is larger),
// centred over that window.
#pragma once

class QWidget;

namespace korvane::platform {

void PlaceOnScreen(QWidget& window, const QWidget* owner);

}  // namespace korvane::platform
