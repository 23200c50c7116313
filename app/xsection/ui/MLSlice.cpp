/*
 * Shows the level picture inside a widget and passes mouse input to the slice's logic. A resize
 * fits the picture's buffer to the space left by the land strip, margin and labels, and the logic
 * redraws into it; painting then copies that image and adds the surroundings. Mouse positions
 * travel the other way, from widget pixels to the picture's scale. Both directions rest on the
 * same rectangle, so drawing and hit positions stay aligned.
 */
#include "xsection/ui/MLSlice.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Twips of the design at 15 twips to the pixel: the land strip is 800 twips high, the labels
// take 750 twips on the right, and 255 twips stay below the level picture.
constexpr int kLandStrip = 53;
constexpr int kLabelWidth = 50;
constexpr int kBottomMargin = 17;

// A column too narrow for its labels (the map's side column) gives the whole width to the levels.
int LabelWidth(int width) { return width >= 2 * kLabelWidth ? kLabelWidth : 0; }

// The left button gives 1, and so does a button that is neither right nor middle.
int ButtonOf(Qt::MouseButton button) { return button == Qt::RightButton ? 2 : button == Qt::MiddleButton ? 4 : 1; }

// The keys add up as bits: Shift with Alt gives 1 + 4 = 5.
int ShiftOf(Qt::KeyboardModifiers modifiers) {
  return (modifiers & Qt::ShiftModifier ? 1 : 0) + (modifiers & Qt::ControlModifier ? 2 : 0) +
         (modifiers & Qt::AltModifier ? 4 : 0);
}

}  // namespace

MLSlice::MLSlice(QWidget* parent) : QWidget(parent), picture_(1, 1) {
  setObjectName("MLSlice1");
  // The logic needs its picture before the first redraw. The 1 by 1 buffer serves until a resize
  // event brings the real size.
  SetPicture(&picture_);
  Redraw();
}

LevelColumn MLSlice::Make(QWidget* parent) {
  auto* column = new MLSlice(parent);
  // The same object fills both members; a parent widget, when given, owns it.
  return {column, column};
}

QRect MLSlice::StratumRect() const {
  // A widget of 160 by 300 leaves 160 - 50 = 110 by 300 - 53 - 17 = 230 pixels. The lower limits
  // keep the size positive, as PictureCoordinates divides by it.
  return {0, kLandStrip, std::max(width() - LabelWidth(width()), 1),
          std::max(height() - kLandStrip - kBottomMargin, 10)};
}

QPointF MLSlice::PixelOf(double x, double y) const {
  const QRect r = StratumRect();
  return {r.left() + x / kPictureWidth * r.width(), r.top() + y / kPictureHeight * r.height()};
}

void MLSlice::PictureCoordinates(const QPointF& pixel, double& x, double& y) const {
  const QRect r = StratumRect();
  x = (pixel.x() - r.left()) / r.width() * kPictureWidth;
  y = (pixel.y() - r.top()) / r.height() * kPictureHeight;
}

void MLSlice::resizeEvent(QResizeEvent* /*event*/) {
  platform::RunEntry(this, this, "Resize", platform::EntryKind::Continuous, [this] {
    const QRect r = StratumRect();
    // The buffer takes its new size first, so that the redraw fills it at that size.
    picture_.Resize(r.width(), r.height());
    Redraw();
  });
}

void MLSlice::paintEvent(QPaintEvent* /*event*/) {
  // The picture and the labels come from the slice's logic.
  platform::RunEntry(this, this, "Paint", platform::EntryKind::Continuous, [this] {
    QPainter p(this);
    p.fillRect(rect(), palette().window());
    const QRect r = StratumRect();
    // The land-surface strip: sky, earth and a tree.
    p.fillRect(QRect(0, 0, r.width(), kLandStrip), QColor(170, 210, 255));
    // The sky covers the whole strip and the earth is laid over it from pixel 35. Taking the
    // height as the remainder, 53 - 35 = 18, leaves no gap from integer division.
    p.fillRect(QRect(0, kLandStrip * 2 / 3, r.width(), kLandStrip - kLandStrip * 2 / 3), QColor(0, 128, 0));
    p.setPen(QColor(96, 64, 0));
    p.drawLine(r.width() / 5, kLandStrip * 2 / 3, r.width() / 5, kLandStrip / 3);
    p.setBrush(QColor(0, 100, 0));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QPointF(r.width() / 5.0, kLandStrip / 3.0), 7, 7);
    // Without this reset, the drawRect calls for the confining strips would fill them with the
    // tree's green instead of only outlining them.
    p.setBrush(Qt::NoBrush);
    p.drawImage(r.topLeft(), picture_.image());
    if (!ErrorText().empty()) {
      p.setPen(Qt::red);
      p.drawText(r.adjusted(4, 4, -4, -4), Qt::AlignTop | Qt::AlignLeft | Qt::TextWordWrap,
                 QString::fromStdString(ErrorText()));
      // With an error text, the strips and labels are left out.
      return;
    }
    if (StripsShown()) {
      const QBrush hatch(platform::ToQColor(kConfiningColour), Qt::BDiagPattern);
      const QColor grey = platform::ToQColor(kConfiningColour);
      const double top = PixelOf(0.0, YTop(0)).y();
      const double bottom = PixelOf(0.0, YBot(LevelCount() - 1)).y();
      // Starts 4 pixels inside the land strip and ends at the first level's top: with top at 70 it
      // runs from 49 to 70. It stays at least 1 pixel high.
      const QRectF over(0, kLandStrip - 4, r.width(), std::max(top - kLandStrip + 4, 1.0));
      const QRectF under(0, bottom, r.width(), height() - bottom);
      for (const QRectF& strip : {over, under}) {
        // The plain grey goes first because the hatch brush leaves the gaps between its lines
        // unpainted.
        p.fillRect(strip, QColor(200, 200, 200));
        p.fillRect(strip, hatch);
        p.setPen(grey);
        p.drawRect(strip);
      }
    }
    QFont font = p.font();
    font.setPointSizeF(6.0);
    p.setFont(font);
    p.setPen(Qt::black);
    if (LabelWidth(width()) == 0) return;
    for (const ElevationLabel& label : Labels())
      p.drawText(QPointF(r.right() + 2, PixelOf(0.0, label.y).y() + 3), QString::fromStdString(label.text));
  });
}

void MLSlice::mousePressEvent(QMouseEvent* event) {
  // A press on the land strip, the labels or the bottom margin never reaches the logic.
  if (!StratumRect().contains(event->position().toPoint())) return;
  double x = 0.0, y = 0.0;
  PictureCoordinates(event->position(), x, y);
  platform::RunEntry(this, this, "MouseDown", platform::EntryKind::Action,
                     [&] { Press(ButtonOf(event->button()), ShiftOf(event->modifiers()), x, y); });
}

void MLSlice::mouseMoveEvent(QMouseEvent* event) {
  double x = 0.0, y = 0.0;
  PictureCoordinates(event->position(), x, y);
  platform::RunEntry(this, this, "MouseMove", platform::EntryKind::Continuous,
                     [&] { Move(event->buttons() & Qt::LeftButton ? 1 : 0, ShiftOf(event->modifiers()), x, y); });
}

void MLSlice::mouseReleaseEvent(QMouseEvent* event) {
  // A release outside the picture still counts during a drag, so that the drag can end. Its
  // coordinates may then lie outside the picture's scale.
  if (!Dragging() && !StratumRect().contains(event->position().toPoint())) return;
  double x = 0.0, y = 0.0;
  PictureCoordinates(event->position(), x, y);
  platform::RunEntry(this, this, "MouseUp", platform::EntryKind::Action,
                     [&] { Release(ButtonOf(event->button()), ShiftOf(event->modifiers()), x, y); });
}

}  // namespace korvane
