// The captions of a window that do not fit their controls: every label, button, check box,
// option button, frame title and table column header measured with QFontMetrics in the
// control's own font against the room the style leaves it for its text.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOption>
#include <QTableView>
#include <QToolButton>
#include <QWidget>

#include <algorithm>
#include <string>
#include <vector>

namespace korvane::window_test {

struct CaptionMisfit {
  std::string control;  // the control's object name, or its class
  std::string caption;
  int needed = 0;     // pixels the caption takes
  int available = 0;  // pixels the control gives it
};

namespace captionfit_detail {

inline std::string Name(const QWidget* w) {
  const QString name = w->objectName();
  return (name.isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : name).toStdString();
}

// The caption as drawn: a mnemonic's "&" takes no room.
inline QString Drawn(QString text) {
  text.replace(QLatin1String("&&"), QLatin1String("\x01"));
  text.remove(QLatin1Char('&'));
  text.replace(QLatin1Char('\x01'), QLatin1Char('&'));
  return text;
}

inline int Advance(const QWidget* w, const QString& text) { return w->fontMetrics().horizontalAdvance(Drawn(text)); }

// A control that a layout places has its size only while it is shown; one placed by its
// window keeps its designed size also while hidden.
inline bool InLayout(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  return parent != nullptr && parent->layout() != nullptr && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

inline bool LaidOutSomewhere(const QWidget* w) {
  const QWidget* parent = w->parentWidget();
  if (parent == nullptr || parent->layout() == nullptr) return false;
  // indexOf looks at the direct items only; nested layouts hold the others.
  std::vector<const QLayout*> layouts{parent->layout()};
  while (!layouts.empty()) {
    const QLayout* l = layouts.back();
    layouts.pop_back();
    for (int i = 0; i < l->count(); ++i) {
      QLayoutItem* item = l->itemAt(i);
      if (item->widget() == w) return true;
      if (item->layout() != nullptr) layouts.push_back(item->layout());
    }
  }
  return InLayout(w);
}

inline void Check(std::vector<CaptionMisfit>& out, const QWidget* w, const QString& caption, int needed,
                  int available) {
  if (caption.trimmed().isEmpty() || needed <= available) return;
  out.push_back({Name(w), caption.toStdString(), needed, available});
}

inline void Measure(std::vector<CaptionMisfit>& out, const QWidget* w) {
  QStyle* style = w->style();
  if (const auto* label = qobject_cast<const QLabel*>(w)) {
    if (label->text().isEmpty() || label->textFormat() == Qt::RichText || Qt::mightBeRichText(label->text())) return;
    const QRect room = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(), -label->margin());
    if (label->wordWrap()) {
      const int lines = label->heightForWidth(label->width());
      if (lines > label->height())
        out.push_back({Name(w), label->text().toStdString() + " (lines cut)", lines, label->height()});
      return;
    }
    int needed = 0;
    for (const QString& line : label->text().split(QLatin1Char('\n'))) needed = std::max(needed, Advance(w, line));
    Check(out, w, label->text(), needed, room.width());
    return;
  }
  // A check box or an option button: its text goes right of the mark.
  const auto* box = qobject_cast<const QCheckBox*>(w);
  const auto* option = qobject_cast<const QRadioButton*>(w);
  if (box != nullptr || option != nullptr) {
    const QAbstractButton* button = box != nullptr ? static_cast<const QAbstractButton*>(box) : option;
    QStyleOptionButton o;
    o.initFrom(button);
    o.text = button->text();
    const QRect room = style->subElementRect(
        box != nullptr ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &o, button);
    Check(out, w, button->text(), Advance(w, button->text()), room.width());
    return;
  }
  if (const auto* button = qobject_cast<const QPushButton*>(w)) {
    QStyleOptionButton o;
    o.initFrom(button);
    o.text = button->text();
    o.icon = button->icon();
    o.iconSize = button->iconSize();
    const QRect room = style->subElementRect(QStyle::SE_PushButtonContents, &o, button);
    const int icon = button->icon().isNull() ? 0 : button->iconSize().width() + 4;
    Check(out, w, button->text(), Advance(w, button->text()) + icon, room.width());
    return;
  }
  if (const auto* tool = qobject_cast<const QToolButton*>(w)) {
    if (tool->toolButtonStyle() == Qt::ToolButtonIconOnly && !tool->icon().isNull()) return;
    // The style draws a tool button's text inside its frame.
    const int frame = style->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, tool);
    Check(out, w, tool->text(), Advance(w, tool->text()), tool->width() - 2 * frame);
    return;
  }
  if (const auto* frame = qobject_cast<const QGroupBox*>(w)) {
    if (frame->title().isEmpty()) return;
    QStyleOptionGroupBox o;
    o.initFrom(frame);
    o.text = frame->title();
    o.subControls = QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    if (frame->isCheckable()) o.subControls |= QStyle::SC_GroupBoxCheckBox;
    const QRect label = style->subControlRect(QStyle::CC_GroupBox, &o, QStyle::SC_GroupBoxLabel, frame);
    Check(out, w, frame->title(), label.right() + 1, frame->width());
    return;
  }
  if (const auto* header = qobject_cast<const QHeaderView*>(w)) {
    const QAbstractItemModel* model = header->model();
    if (model == nullptr || header->isHidden()) return;
    const int margin = 2 * style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const int sections = header->orientation() == Qt::Horizontal ? model->columnCount() : model->rowCount();
    for (int i = 0; i < sections; ++i) {
      if (header->isSectionHidden(i)) continue;
      const QString text = model->headerData(i, header->orientation(), Qt::DisplayRole).toString();
      const int room =
          header->orientation() == Qt::Horizontal ? header->sectionSize(i) : header->width();
      Check(out, header, text, header->fontMetrics().horizontalAdvance(text) + margin, room);
    }
    return;
  }
}

}  // namespace captionfit_detail

// The captions of the window and all its controls that do not fit. A control that a layout
// places is measured while it is shown; one that its window places is measured always.
inline std::vector<CaptionMisfit> CaptionsThatDoNotFit(const QWidget& window) {
  std::vector<CaptionMisfit> misfits;
  for (const QWidget* w : window.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&window) && captionfit_detail::LaidOutSomewhere(w)) continue;
    // The status bar's panels show the texts of the moment (the hint, the cursor), no caption.
    if (qobject_cast<const QStatusBar*>(w->parentWidget()) != nullptr) continue;
    captionfit_detail::Measure(misfits, w);
  }
  return misfits;
}

inline std::string Describe(const std::vector<CaptionMisfit>& misfits) {
  std::string text;
  for (const CaptionMisfit& m : misfits)
    text += "  " + m.control + " \"" + m.caption + "\": " + std::to_string(m.needed) + " px in " +
            std::to_string(m.available) + " px\n";
  return text;
}

}  // namespace korvane::window_test
