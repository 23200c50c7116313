/*
 * Draws a column of levels to a vertical scale and lets a mouse press pick one. SetValues copies
 * the levels in, with index 0 at the top, and fixes the elevation range; RowOf turns elevations
 * into pixel rows for painting, and LevelAt uses the same mapping to find the level under the
 * mouse. A press changes the widget's state first and then notifies the container, if one has been
 * set, which can read the result back through SelectedLevel and GetValues.
 */
#include "editors/lines/ui/levelcolumnwidget.h"

#include <algorithm>

#include <QMouseEvent>
#include <QPainter>

#include "platform/vbruntime.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

constexpr int kLabelWidth = 84;  // the elevation labels on the right
constexpr int kMargin = 14;      // the land strip above and the confining strip below

}  // namespace

LevelColumnWidget::LevelColumnWidget(QWidget* parent) : QWidget(parent) {
  setMinimumSize(120, 200);
  setObjectName("MLSlice1");
}

void LevelColumnWidget::SetSliceShowType(int showType) {
  showType_ = showType;
  Redraw();
}

void LevelColumnWidget::SetSelectedLevel(int level) {
  // With three levels, 7 becomes 2 and -1 becomes 0.
  selected_ = std::clamp(level, 0, n_ - 1);
  Redraw();
}

void LevelColumnWidget::SetValues(int n, std::span<const double> tops, std::span<const double> bottoms, double zMin,
                                  double zMax, std::span<const std::string> names, std::span<const bool> flags) {
  // Keeps the previous levels when there are none to show. n_ thus stays at least 1, which the
  // clamps and the n_ - 1 indexes depend on.
  if (n < 1) return;
  // Levels beyond kMaxLevels are dropped. Each span must hold at least n_ entries, since the loop
  // does not check their sizes.
  n_ = std::min(n, kMaxLevels);
  for (int i = 0; i < n_; ++i) {
    const auto k = static_cast<std::size_t>(i);
    tops_[k] = tops[k];
    bottoms_[k] = bottoms[k];
    names_[k] = names[k];
    flags_[k] = flags[k];
  }
  // The range is widened where the column reaches outside it: zMin 0 with a lowest bottom of -5
  // gives zLow_ -5.
  zLow_ = std::min(zMin, bottoms_[static_cast<std::size_t>(n_ - 1)]);
  zHigh_ = std::max(zMax, tops_[0]);
  selected_ = std::clamp(selected_, 0, n_ - 1);
  Redraw();
}

// The caller's spans need room for LevelCount() entries.
void LevelColumnWidget::GetValues(std::span<double> tops, std::span<double> bottoms, std::span<bool> flags) const {
  for (int i = 0; i < n_; ++i) {
    const auto k = static_cast<std::size_t>(i);
    tops[k] = tops_[k];
    bottoms[k] = bottoms_[k];
    flags[k] = flags_[k];
  }
}

// Rows grow downwards, so zHigh_ lands on kMargin. At height 228 and a range of 0 to 10, 200
// pixels are usable: elevation 10 is row 14, 7.5 is row 64 and 0 is row 214. An empty range puts
// everything at kMargin instead of dividing by zero.
double LevelColumnWidget::RowOf(double z) const {
  const double span = zHigh_ - zLow_;
  const double h = std::max(height() - 2 * kMargin, 1);
  return kMargin + (span > 0.0 ? (zHigh_ - z) / span * h : 0.0);
}

// Counts the tops at or above the row and takes the last of them, which needs tops in descending
// order. With tops at rows 14 and 134, row 100 gives level 0 and row 150 gives level 1. A press in
// an aquitard therefore picks the level above it, and one above the first top gives 0.
int LevelColumnWidget::LevelAt(double row) const {
  int i = 0;
  while (i < n_ && RowOf(tops_[static_cast<std::size_t>(i)]) <= row) ++i;
  return std::max(i - 1, 0);
}

void LevelColumnWidget::paintEvent(QPaintEvent* /*event*/) {
  QPainter p(this);
  const int w = std::max(width() - kLabelWidth, 10);
  p.fillRect(rect(), palette().window());
  // Compares only the column's outer ends; a total thickness of zero also ends in the message.
  if (tops_[0] - bottoms_[static_cast<std::size_t>(n_ - 1)] <= 0.0) {
    p.setPen(Qt::red);
    p.drawText(4, 20, "ERROR: bottom elevation greater than top elevation");
    return;
  }
  const double top0 = RowOf(tops_[0]);
  const double bottomN = RowOf(bottoms_[static_cast<std::size_t>(n_ - 1)]);
  p.fillRect(QRectF(0, 0, w, top0), QColor(0, 128, 0));
  p.fillRect(QRectF(0, bottomN, w, height() - bottomN), QColor(128, 128, 128));
  for (int i = 0; i < n_; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const QRectF level(0, RowOf(tops_[k]), w, RowOf(bottoms_[k]) - RowOf(tops_[k]));
    const bool fill = i == selected_ && (showType_ == DragAquitards || showType_ == SelectLevel);
    p.fillRect(level, fill ? QColor(200, 150, 200) : QColor(255, 255, 255));
    if (i + 1 < n_) {
      const QRectF aquitard(0, RowOf(bottoms_[k]), w, RowOf(tops_[k + 1]) - RowOf(bottoms_[k]));
      p.fillRect(aquitard, fill ? QColor(200, 0, 200) : QColor(200, 200, 200));
    }
    p.setPen(QColor(50, 50, 50));
    p.drawLine(QPointF(0, level.top()), QPointF(w, level.top()));
    p.drawLine(QPointF(0, level.bottom()), QPointF(w, level.bottom()));
    if (showType_ == WellScreens) {
      const QRectF screen(w * 0.45, level.top(), w * 0.1, level.height());
      p.setPen(Qt::black);
      p.setBrush(flags_[k] ? QBrush(Qt::black, Qt::DiagCrossPattern) : QBrush(Qt::NoBrush));
      p.drawRect(screen);
    } else {
      p.setPen(Qt::black);
      p.drawText(level, Qt::AlignCenter, QString::fromStdString(names_[k]));
    }
    p.setPen(Qt::black);
    const auto label = [&](double z) {
      return QString::fromStdString("- " + vb::Format(z, "0.0#") + unitCaption_);
    };
    // Only the first level labels its top; below it, the bottoms alone are labelled.
    if (i == 0) p.drawText(QPointF(w + 2, level.top() + 4), label(tops_[k]));
    p.drawText(QPointF(w + 2, level.bottom() + 4), label(bottoms_[k]));
  }
  if (showType_ == WellScreens) {
    p.setPen(QPen(QColor(255, 0, 255), 2));
    p.drawLine(QPointF(w * 0.49, 0), QPointF(w * 0.49, height()));
  }
}

void LevelColumnWidget::mousePressEvent(QMouseEvent* event) {
  platform::RunEntry(this, this, "MouseDown", platform::EntryKind::Action, [&] {
    // Selection and flag change before the container is told, so its handler already sees the new
    // state. The left button is reported as 1, any other as 2.
    selected_ = LevelAt(event->position().y());
    if (showType_ == WellScreens)
      flags_[static_cast<std::size_t>(selected_)] = !flags_[static_cast<std::size_t>(selected_)];
    Redraw();
    if (events_ != nullptr)
      events_->MLSlice_MouseDown(event->button() == Qt::LeftButton ? 1 : 2, 0,
                                 static_cast<float>(event->position().x()), static_cast<float>(event->position().y()));
  });
}

void LevelColumnWidget::mouseReleaseEvent(QMouseEvent* event) {
  platform::RunEntry(this, this, "MouseUp", platform::EntryKind::Action, [&] {
    if (events_ != nullptr)
      events_->MLSlice_MouseUp(event->button() == Qt::LeftButton ? 1 : 2, 0, static_cast<float>(event->position().x()),
                               static_cast<float>(event->position().y()));
  });
}

}  // namespace korvane
