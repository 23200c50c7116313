#include "editors/ui/formwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QColor ToQColor(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

void ShowBack(QWidget* widget, const std::optional<Colour>& back) {
  QPalette palette = widget->palette();
  const QColor colour = back ? ToQColor(*back) : QPalette().color(QPalette::Base);
  if (palette.color(QPalette::Base) == colour) return;
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

}  // namespace

// The form may not be built yet (a window holds its form as a member): it is first read in
// Refresh.
FormWindow::FormWindow(FormLogic& form, QWidget* parent) : QDialog(parent), form_(form) { setModal(true); }

std::string FormWindow::NameOf(const QObject* object) const {
  return object != nullptr ? object->objectName().toStdString() : std::string();
}

QWidget* FormWindow::Track(const std::string& name, QWidget* widget) {
  widget->setObjectName(Q(name));
  widgets_[name] = widget;
  return widget;
}

QLineEdit* FormWindow::Box(const std::string& name) {
  auto* box = new QLineEdit(this);
  Track(name, box);
  box->installEventFilter(this);
  connect(box, &QLineEdit::textEdited, this, [this, name](const QString& text) {
    form_.SetText(name, text.toStdString());
    AfterEvent();
  });
  return box;
}

QLabel* FormWindow::Hint(const std::string& name, int width) {
  QLabel* label = Label(name);
  label->setWordWrap(true);
  label->setMinimumWidth(width);
  // Its height is fixed for its width when the window is first shown, so that the layouts
  // size their rows by minimum and preferred sizes, not by height for width.
  QSizePolicy policy = label->sizePolicy();
  policy.setHeightForWidth(false);
  label->setSizePolicy(policy);
  hints_.push_back(label);
  return label;
}

QLabel* FormWindow::Label(const std::string& name) {
  auto* label = new QLabel(this);
  Track(name, label);
  return label;
}

QGroupBox* FormWindow::Frame(const std::string& name) {
  auto* frame = new QGroupBox(this);
  Track(name, frame);
  return frame;
}

QGroupBox* FormWindow::NodeFrame() {
  QGroupBox* geometry = Frame("fraGeometry");
  auto* nodes = new QGridLayout(geometry);
  nodes->addWidget(Label("lblInfo0"), 0, 0);
  nodes->addWidget(List("cmbNodeIDs"), 1, 0);
  nodes->addWidget(Label("lblInfo1"), 0, 1);
  nodes->addWidget(Box("txtInfo0"), 1, 1);
  nodes->addWidget(Label("lblInfo2"), 0, 2);
  nodes->addWidget(Box("txtInfo1"), 1, 2);
  return geometry;
}

QCheckBox* FormWindow::Check(const std::string& name) {
  auto* box = new QCheckBox(this);
  Track(name, box);
  connect(box, &QCheckBox::clicked, this, [this, name](bool checked) {
    form_.SetValue(name, checked ? 1 : 0);
    AfterEvent();
  });
  return box;
}

QRadioButton* FormWindow::Option(const std::string& name) {
  auto* option = new QRadioButton(this);
  Track(name, option);
  connect(option, &QRadioButton::clicked, this, [this, name] {
    form_.SetValue(name, 1);
    AfterEvent();
  });
  return option;
}

QPushButton* FormWindow::Button(const std::string& name) {
  auto* button = new QPushButton(this);
  button->setAutoDefault(false);
  Track(name, button);
  connect(button, &QPushButton::clicked, this, [this, name] {
    form_.Click(name);
    AfterEvent();
  });
  return button;
}

QPushButton* FormWindow::CloseButton(const std::string& name) {
  auto* button = new QPushButton(this);
  button->setAutoDefault(false);
  button->setDefault(true);
  Track(name, button);
  connect(button, &QPushButton::clicked, this, &QDialog::accept);
  return button;
}

QToolButton* FormWindow::Picture(const std::string& name, const QString& glyph) {
  auto* button = new QToolButton(this);
  button->setText(glyph);
  Track(name, button);
  connect(button, &QToolButton::clicked, this, [this, name] {
    form_.Click(name);
    AfterEvent();
  });
  return button;
}

QComboBox* FormWindow::List(const std::string& name) {
  auto* list = new QComboBox(this);
  Track(name, list);
  connect(list, &QComboBox::activated, this, [this, name](int item) {
    form_.SelectItem(name, item);
    AfterEvent();
  });
  return list;
}

QTabBar* FormWindow::Tabs(const std::string& name) {
  auto* tabs = new QTabBar(this);
  Track(name, tabs);
  for (const std::string& item : form_.Control(name).items) tabs->addTab(Q(item));
  connect(tabs, &QTabBar::currentChanged, this, [this, name](int tab) {
    form_.SetValue(name, tab);
    AfterEvent();
  });
  return tabs;
}

void FormWindow::Refresh() {
  setWindowTitle(Q(form_.Caption()));
  for (const auto& [name, widget] : widgets_) {
    const FormControl& c = form_.Control(name);
    const QSignalBlocker block(widget);
    widget->setEnabled(c.enabled);
    widget->setVisible(c.visible);
    if (!c.tip.empty()) widget->setToolTip(Q(c.tip));
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      if (box->text() != Q(c.text)) box->setText(Q(c.text));
      ShowBack(box, c.back);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      label->setText(Q(c.text));
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
      frame->setTitle(Q(c.text));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      check->setText(Q(c.text));
      check->setChecked(c.value == 1);
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      option->setText(Q(c.text));
      option->setChecked(c.value == 1);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->setText(Q(c.text));
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      QStringList items;
      for (const std::string& item : c.items) items << Q(item);
      QStringList shown;
      for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
      if (items != shown) {
        list->clear();
        list->addItems(items);
      }
      list->setCurrentIndex(c.value);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      tabs->setCurrentIndex(c.value);
    }
  }
}

void FormWindow::showEvent(QShowEvent* event) {
  LoadForm();
  Refresh();
  // The first showing sizes the window for the captions and hints its load set.
  if (!sized_) {
    sized_ = true;
    for (QLabel* hint : hints_) hint->setMinimumHeight(hint->heightForWidth(hint->minimumWidth()));
    if (layout() != nullptr) layout()->setSizeConstraint(QLayout::SetMinimumSize);
    adjustSize();
  }
  QDialog::showEvent(event);
  if (form_.UnloadRequested()) QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

void FormWindow::done(int result) {
  if (form_.Loaded() && !form_.QueryUnload()) {
    Refresh();
    return;
  }
  QDialog::done(result);
}

void FormWindow::closeEvent(QCloseEvent* event) {
  if (form_.Loaded() && !form_.QueryUnload()) {
    event->ignore();
    Refresh();
    return;
  }
  QDialog::closeEvent(event);
}

void FormWindow::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      const bool close = form_.KeyPress(NameOf(focusWidget()), keys::Enter);
      if (close) {
        accept();
      } else {
        AfterEvent();
      }
      event->accept();
      return;
    }
    default:
      QDialog::keyPressEvent(event);
  }
}

bool FormWindow::eventFilter(QObject* watched, QEvent* event) {
  // A mouse click into a box is the box's Click event.
  if (event->type() == QEvent::MouseButtonPress && qobject_cast<QLineEdit*>(watched) != nullptr) {
    form_.Click(NameOf(watched));
    AfterEvent();
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace korvane
