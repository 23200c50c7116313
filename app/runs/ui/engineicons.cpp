/*
 * Draws an engine's tile at the requested size, a white letter on a rounded coloured square with
 * clear corners.
 */
#include "runs/ui/engineicons.h"

#include <algorithm>

#include <QColor>
#include <QFont>
#include <QPainter>

#include "model/modelsettings.h"

namespace korvane {

QPixmap EngineIcon(int engine, int size) {
  QColor colour;
  QString letter;
  switch (engine) {
    case Engine::Tovel:
      colour = QColor(30, 90, 200);
      letter = "T";
      break;
    case Engine::Ferrow:
      colour = QColor(20, 140, 60);
      letter = "F";
      break;
    case Engine::TimML:
      colour = QColor(210, 110, 20);
      letter = "M";
      break;
    // Leaves before a pixmap or painter exists; callers can test the result with isNull.
    default: return {};
  }
  QPixmap picture(size, size);
  picture.fill(Qt::transparent);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(colour);
  p.drawRoundedRect(QRectF(0.5, 0.5, size - 1.0, size - 1.0), size / 5.0, size / 5.0);
  QFont font = p.font();
  font.setBold(true);
  // Three quarters of the tile, so 12 pixels at size 16, with a floor of 6.
  font.setPixelSize(std::max(6, size * 3 / 4));
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRect(0, 0, size, size), Qt::AlignCenter, letter);
  return picture;
}

}  // namespace korvane
