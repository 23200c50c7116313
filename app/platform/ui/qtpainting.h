// What the drawing targets on Qt share in painting: world points to device points in a
// picture's user scale, the pens of the line styles, the fills of device-pixel polygons and
// texts placed by their top-left corner. The map's image (QtPicture) and a page (PagePicture)
// paint through these, so a layout on paper looks as the map does.
#pragma once

#include <string>
#include <vector>

#include <QFont>
#include <QPainter>
#include <QPointF>

#include "platform/picture.h"

namespace korvane::platform::qtpaint {

// The device point of a world point, for a device of width x height pixels.
QPointF WorldToDevice(const PictureScale& scale, int width, int height, double x, double y);
// A world length along x in device pixels.
double WorldLengthToDevice(const PictureScale& scale, int width, double length);

Qt::PenStyle PenStyleOf(int style);
// The pen of lines and outlines: the colour, width pixels wide, in the line style; cosmetic,
// so that its width stays in device pixels whatever the painter's transform.
QPen LinePen(Colour colour, double width, int style);

// Fills the polygon of device pixels with the even-odd rule and no outline; false for fewer
// than three points.
bool FillPixelPolygon(QPainter& painter, const std::vector<PixelPoint>& points, const FillBrush& brush);

// Prints the text in the font and colour with its top-left corner at the device point.
void PrintAt(QPainter& painter, const QFont& font, Colour colour, QPointF topLeft, const std::string& text);
// Prints the text in a font of its own turned counter-clockwise by angle degrees about its
// top-left corner at the device point; the device gives the font its pixel metrics.
void PrintRotatedAt(QPainter& painter, const FontSpec& spec, Colour colour, QPointF topLeft, const std::string& text,
                    double angle);

}  // namespace korvane::platform::qtpaint
