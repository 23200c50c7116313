// The font of the program's windows. Their controls are sized in twips as the windows were
// designed (at 96 dots per inch, 15 twips a pixel) for a small sans-serif face of 8 points;
// Liberation Sans (Debian's fonts-liberation2) at 8 points is of the same widths, so every
// caption fits the control its window gives it. The program and the window tests use it alike.
#pragma once

#include <QFont>

namespace korvane::platform {

inline constexpr const char* kProgramFontFamily = "Liberation Sans";
inline constexpr int kProgramFontPoints = 8;

QFont ProgramFont();
// The faces of the small picture buttons (the map's tool buttons), which stand for pictures:
// the same face a size smaller, so a three- or four-letter face fits a button 22 pixels wide.
inline constexpr int kPictureFacePoints = 7;
QFont PictureFaceFont();
// Makes the program font the application's font (after the QApplication exists).
void UseProgramFont();

}  // namespace korvane::platform
