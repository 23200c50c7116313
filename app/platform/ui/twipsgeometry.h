// A widget's place and size in twips, at the widget's screen resolution.
#pragma once

#include "platform/twips.h"

class QWidget;

namespace korvane::platform {

void SetGeometryTwips(QWidget* widget, const TwipsRect& rect);
TwipsRect GeometryTwips(const QWidget* widget);

}  // namespace korvane::platform
