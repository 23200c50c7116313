// The program's logo, drawn for the splash window and the about box.
#pragma once

#include <QPixmap>

namespace korvane {

// A picture of the given size: a cross-section of an aquifer under a blue sky with a well
// and the program's name.
QPixmap KorvaneLogo(int width, int height);

}  // namespace korvane
