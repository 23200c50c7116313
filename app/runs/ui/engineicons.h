// The pictures of the three engines (the status bar's engine panel, the solution options and
// the progress window's icon): a small tile in the engine's colour with its initial.
#pragma once

#include <QPixmap>

namespace korvane {

// Engine 1 Tovel, 2 Ferrow, 3 TimML; a null picture for another number.
QPixmap EngineIcon(int engine, int size = 16);

}  // namespace korvane
