/*
 * Builds the program's fonts from the header's constants; the style hint steers Qt to another
 * sans-serif face where the named family is not installed.
 */
#include "platform/ui/programfont.h"

#include <QApplication>

namespace korvane::platform {

QFont ProgramFont() {
  QFont font(QString::fromLatin1(kProgramFontFamily), kProgramFontPoints);
  font.setStyleHint(QFont::SansSerif);
  return font;
}

QFont PictureFaceFont() {
  QFont font = ProgramFont();
  font.setPointSize(kPictureFacePoints);
  return font;
}

void UseProgramFont() { QApplication::setFont(ProgramFont()); }

}  // namespace korvane::platform
