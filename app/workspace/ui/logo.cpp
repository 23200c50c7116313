/*
 * Paints the logo from back to front: sky, ground, aquifer, well, cone and name. Positions are
 * fractions of the given size, so the same code serves the splash's 420 by 180 and the menu's 16
 * by 16, while pen widths stay fixed.
 */
#include "workspace/ui/logo.h"

#include <QFont>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace korvane {

QPixmap KorvaneLogo(int width, int height) {
  QPixmap picture(width, height);
  QPainter p(&picture);
  p.setRenderHint(QPainter::Antialiasing);
  QLinearGradient sky(0, 0, 0, height);
  sky.setColorAt(0.0, QColor(40, 90, 160));
  sky.setColorAt(0.45, QColor(150, 200, 235));
  // Fills the whole picture, because a new QPixmap starts with undefined content; the ground then
  // covers the part below 0.45.
  p.fillRect(picture.rect(), sky);

  // The ground and the aquifer, with the water table as a gentle curve.
  const double ground = height * 0.45;
  p.fillRect(QRectF(0, ground, width, height - ground), QColor(150, 120, 80));
  QPainterPath aquifer;
  aquifer.moveTo(0, height * 0.6);
  aquifer.cubicTo(width * 0.35, height * 0.55, width * 0.55, height * 0.72, width, height * 0.62);
  aquifer.lineTo(width, height);
  aquifer.lineTo(0, height);
  aquifer.closeSubpath();
  p.fillPath(aquifer, QColor(70, 140, 190));

  // A well with its cone of depression.
  const double wellX = width * 0.62;
  p.setPen(QPen(QColor(30, 30, 30), 3));
  p.drawLine(QPointF(wellX, ground - height * 0.08), QPointF(wellX, height * 0.85));
  p.setPen(QPen(QColor(230, 240, 250), 2, Qt::DashLine));
  QPainterPath cone;
  cone.moveTo(width * 0.4, height * 0.62);
  // The curve only bends towards its control point: set at 0.8 of the height, it takes the cone
  // down to about 0.715.
  cone.quadTo(wellX, height * 0.8, width * 0.84, height * 0.64);
  p.drawPath(cone);

  QFont font("Arial");
  // Whole-number division: 180 gives 36 and 16 gives 3. Qt needs a pixel size above zero, hence a
  // height of at least 5.
  font.setPixelSize(height / 5);
  font.setBold(true);
  p.setFont(font);
  p.setPen(Qt::white);
  p.drawText(QRectF(0, height * 0.05, width, height * 0.3), Qt::AlignCenter, "Korvane");
  return picture;
}

}  // namespace korvane
