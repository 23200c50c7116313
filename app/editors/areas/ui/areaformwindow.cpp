#include "editors/areas/ui/areaformwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QToolButton>

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

}  // namespace

AreaFormWindow::AreaFormWindow(AreaForm& form, QWidget* parent) : QDialog(parent), form_(form) {
  setWindowTitle(Q(form.Caption()));
  setObjectName(Q(form.FormName()));
}

QLineEdit* AreaFormWindow::Box(const std::string& name) {
  auto* box = new QLineEdit(this);
  box->setObjectName(Q(name));
  widgets_[name] = box;
  connect(box, &QLineEdit::textEdited, this, [this, name](const QString& text) {
    form_.Edit(name, text.toStdString());
    After();
  });
  connect(box, &QLineEdit::editingFinished, this, [this, name] {
    form_.Leave(name);
    After();
  });
  return box;
}

QLabel* AreaFormWindow::Label(const std::string& name, bool clickable) {
  auto* label = new QLabel(this);
  label->setObjectName(Q(name));
  widgets_[name] = label;
  if (clickable) label->installEventFilter(this);
  return label;
}

QLabel* AreaFormWindow::Drawing(const std::string& name, const QPixmap& picture) {
  QLabel* label = Label(name);
  label->setPixmap(picture);
  return label;
}

QLabel* AreaFormWindow::Hint(const std::string& name, int width) {
  QLabel* label = Label(name);
  label->setWordWrap(true);
  label->setFixedWidth(width);
  return label;
}

QGroupBox* AreaFormWindow::Frame(const std::string& name) {
  auto* frame = new QGroupBox(this);
  frame->setObjectName(Q(name));
  widgets_[name] = frame;
  return frame;
}

QCheckBox* AreaFormWindow::Check(const std::string& name) {
  auto* box = new QCheckBox(this);
  box->setObjectName(Q(name));
  widgets_[name] = box;
  connect(box, &QCheckBox::clicked, this, [this, name](bool on) {
    form_.Check(name, on);
    After();
  });
  return box;
}

QPushButton* AreaFormWindow::Button(const std::string& name) {
  auto* button = new QPushButton(this);
  button->setObjectName(Q(name));
  button->setAutoDefault(false);
  widgets_[name] = button;
  if (name == "cmdOK") {
    connect(button, &QPushButton::clicked, this, [this] { TryClose(); });
  } else {
    connect(button, &QPushButton::clicked, this, [this, name] {
      form_.Click(name);
      After();
    });
  }
  return button;
}

QRadioButton* AreaFormWindow::Option(const std::string& name) {
  auto* option = new QRadioButton(this);
  option->setObjectName(Q(name));
  option->setAutoExclusive(false);  // the form says which option is on
  widgets_[name] = option;
  connect(option, &QRadioButton::clicked, this, [this, name] {
    form_.Check(name, true);
    After();
  });
  return option;
}

QToolButton* AreaFormWindow::Picture(const std::string& name, const QString& glyph) {
  auto* button = new QToolButton(this);
  button->setObjectName(Q(name));
  button->setText(glyph);
  widgets_[name] = button;
  connect(button, &QToolButton::clicked, this, [this, name] {
    form_.Click(name);
    After();
  });
  return button;
}

QComboBox* AreaFormWindow::List(const std::string& name) {
  auto* list = new QComboBox(this);
  list->setObjectName(Q(name));
  widgets_[name] = list;
  connect(list, &QComboBox::activated, this, [this, name](int item) {
    form_.Select(name, item);
    After();
  });
  return list;
}

void AreaFormWindow::AddRow(QGridLayout* grid, int row, const std::string& label,
                            const std::string& box) {
  grid->addWidget(Label(label), row, 0);
  grid->addWidget(Box(box), row, 1);
}

QGroupBox* AreaFormWindow::NameFrame() {
  QGroupBox* frame = Frame("fraName");
  auto* layout = new QHBoxLayout(frame);
  layout->addWidget(Box("txtName"));
  return frame;
}

QGridLayout* AreaFormWindow::NameRow() {
  auto* name = new QGridLayout;
  name->addWidget(Label("lblName"), 0, 0);
  name->addWidget(Box("txtName"), 0, 1);
  return name;
}

QGroupBox* AreaFormWindow::GeometryFrame(const std::string& frame, int boxes) {
  QGroupBox* geometry = Frame(frame);
  auto* rows = new QGridLayout(geometry);
  for (int k = 0; k < boxes; ++k)
    AddRow(rows, k, "lblInfo" + std::to_string(k), "txtInfo" + std::to_string(k));
  return geometry;
}

QGroupBox* AreaFormWindow::PolygonNodeFrame() {
  QGroupBox* geometry = Frame("fraGeometry");
  auto* nodes = new QGridLayout(geometry);
  nodes->addWidget(Label("lblNode"), 0, 0);
  nodes->addWidget(Label("lblX"), 0, 1);
  nodes->addWidget(Label("lblY"), 0, 2);
  nodes->addWidget(List("cmbNodeIDs"), 1, 0);
  nodes->addWidget(Box("txtInhomInfo0"), 1, 1);
  nodes->addWidget(Box("txtInhomInfo1"), 1, 2);
  return geometry;
}

QWidget* AreaFormWindow::FlagsAndButtons(bool advanced) {
  auto* row = new QWidget(this);
  auto* layout = new QHBoxLayout(row);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(Check("chkLabel"));
  layout->addWidget(Check("chkDisable"));
  layout->addStretch();
  if (advanced) layout->addWidget(Button("cmdAdvanced"));
  layout->addWidget(Button("cmdOK"));
  return row;
}

QGroupBox* AreaFormWindow::HintFrame(const std::string& frame, const std::string& label) {
  QGroupBox* box = Frame(frame);
  auto* layout = new QVBoxLayout(box);
  layout->addWidget(Hint(label));
  return box;
}

void AreaFormWindow::Refresh() {
  for (auto& [name, widget] : widgets_) {
    const AreaControl& c = form_.Control(name);
    widget->setEnabled(c.enabled);
    if (widget->isHidden() == c.visible) widget->setVisible(c.visible);
    const QString text = Q(c.text);
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      if (box->text() != text) box->setText(text);
      QPalette palette = box->palette();
      palette.setColor(QPalette::Base, c.back ? QColor(RedOf(*c.back), GreenOf(*c.back), BlueOf(*c.back))
                                              : style()->standardPalette().color(QPalette::Base));
      box->setPalette(palette);
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      check->setText(text);
      check->setChecked(c.checked);
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      option->setText(text);
      option->setChecked(c.checked);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->pixmap().isNull()) label->setText(text);  // a drawing keeps its picture
      // A wrapped hint keeps the height of all its lines, however wide the dialog grows.
      if (label->wordWrap()) label->setMinimumHeight(label->heightForWidth(label->minimumWidth()));
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
      frame->setTitle(text);
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
      tool->setToolTip(text);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->setText(text);
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      QStringList items;
      for (const std::string& item : c.items) items << Q(item);
      QStringList shown;
      for (int k = 0; k < list->count(); ++k) shown << list->itemText(k);
      if (shown != items) {
        list->clear();
        list->addItems(items);
      }
      list->setCurrentIndex(c.selected);
    }
  }
  shown_ = form_.Generation();
}

void AreaFormWindow::After() {
  if (form_.Generation() != shown_) Refresh();
  if (form_.TakeHideRequest()) hide();
}

bool AreaFormWindow::TryClose() {
  if (form_.Close() != AreaForm::Closing::Closed) {
    After();
    return false;
  }
  closing_ = true;
  accept();
  closing_ = false;
  return true;
}

void AreaFormWindow::showEvent(QShowEvent* event) {
  // The dialog keeps the size its controls ask for, so no hint or box is squeezed.
  if (layout() != nullptr) layout()->setSizeConstraint(QLayout::SetFixedSize);
  form_.Shown();
  Refresh();
  QDialog::showEvent(event);
}

void AreaFormWindow::closeEvent(QCloseEvent* event) {
  if (!closing_ && form_.Close() != AreaForm::Closing::Closed) {
    After();
    event->ignore();
    return;
  }
  QDialog::closeEvent(event);
}

void AreaFormWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    TryClose();
    return;
  }
  if (event->key() == Qt::Key_Escape) return;
  QDialog::keyPressEvent(event);
}

bool AreaFormWindow::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    form_.Activate();
    After();
  }
  return QDialog::event(event);
}

bool AreaFormWindow::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const std::string name = watched->objectName().toStdString();
    form_.Click(name);
    After();
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

}  // namespace korvane
