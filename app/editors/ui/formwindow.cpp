/*
 * Binds a form's logic to Qt widgets through control names. The factory methods create a widget,
 * file it by name and connect its user signal to the matching logic event; a true answer leads to
 * AfterEvent, which by default calls ShowChanges and so Refresh, where the widgets are written
 * from the logic's values. Showing the window loads the form before that first Refresh. Closing
 * passes through the logic's Close(), from TryClose, done or closeEvent, and closing_ marks a
 * closing that TryClose already had agreed.
 */
#include "editors/ui/formwindow.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>

#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

QColor ToQColor(Colour c) { return QColor(RedOf(c), GreenOf(c), BlueOf(c)); }

// A line dialog's form: loaded at every showing, which fills its controls through their
// events; closed through its unload, which any way of ending the dialog runs.
class LineFormLogic : public FormWindowLogic {
 public:
  explicit LineFormLogic(FormLogic& form) : form_(form) {}

  const Rules& rules() const override {
    static const Rules lineRules;
    return lineRules;
  }
  std::string Caption() const override { return form_.Caption(); }
  // The one value of a FormControl serves two readings: 1 ticks a check box or option, and the
  // same number is the item of a list or the tab of a tab bar.
  ShownControl Control(const std::string& name) const override {
    const FormControl& c = form_.Control(name);
    return {c.text, c.value == 1, c.value, c.items, c.enabled, c.visible, c.back, c.tip};
  }
  int Generation() const override { return form_.Generation(); }

  void Open() override { form_.Load(); }
  bool Activated() override { return false; }
  bool Typed(const std::string& name, const std::string& text) override {
    form_.SetText(name, text);
    return true;
  }
  bool Left(const std::string&) override { return false; }
  // A mouse click into a box is the box's Click event.
  bool BoxPressed(const std::string& name) override {
    form_.Click(name);
    return true;
  }
  bool Ticked(const std::string& name, bool on) override {
    form_.SetValue(name, on ? 1 : 0);
    return true;
  }
  bool Chosen(const std::string& name, int item) override {
    form_.SelectItem(name, item);
    return true;
  }
  bool TabChosen(const std::string& name, int tab) override {
    form_.SetValue(name, tab);
    return true;
  }
  bool Clicked(const std::string& name) override {
    form_.Click(name);
    return true;
  }
  bool Enter(const std::string& focus) override { return form_.KeyPress(focus, keys::Enter); }
  // A form that is not loaded is not asked, so its closing passes at once.
  bool Close() override { return !form_.Loaded() || form_.QueryUnload(); }
  bool TakeHideRequest() override { return false; }
  bool CloseAtOnce() const override { return form_.UnloadRequested(); }

 private:
  FormLogic& form_;
};

}  // namespace

// The form may not be built yet (a window may hold its form as a member): the logic is first
// read when the window shows it.
FormShell::FormShell(std::unique_ptr<FormWindowLogic> logic, QWidget* parent)
    : QDialog(parent), logic_(std::move(logic)) {
  if (rules().modal) setModal(true);
}

// The widgets outlive the logic by the dialog's own destruction, where a box losing its focus
// still signals: they hand nothing on from here.
FormShell::~FormShell() {
  for (const auto& [name, widget] : widgets_) {
    disconnect(widget, nullptr, this, nullptr);
    widget->removeEventFilter(this);
  }
}

// The object name is how eventFilter and keyPressEvent get from a widget back to its control, and
// the map is what Refresh and the destructor walk. Names must be unique in a window: a second
// widget of the same name takes the first one's place in the map, and the first is no longer
// refreshed.
QWidget* FormShell::Track(const std::string& name, QWidget* widget) {
  widget->setObjectName(Q(name));
  widgets_[name] = widget;
  return widget;
}

QLineEdit* FormShell::Box(const std::string& name) {
  auto* box = new QLineEdit(this);
  Track(name, box);
  box->installEventFilter(this);
  // textEdited comes from the user's editing, not from setText, so Refresh does not send its own
  // texts back to the form.
  platform::ConnectEntry(box, &QLineEdit::textEdited, this, [this, name](const QString& text) {
    if (logic_->Typed(name, text.toStdString())) AfterEvent();
  });
  platform::ConnectEntry(box, &QLineEdit::editingFinished, this, [this, name] {
    if (logic_->Left(name)) AfterEvent();
  });
  return box;
}

QLabel* FormShell::Label(const std::string& name, bool clickable) {
  auto* label = new QLabel(this);
  Track(name, label);
  if (clickable) {
    clickable_.insert(label);
    label->installEventFilter(this);
  }
  return label;
}

QLabel* FormShell::Hint(const std::string& name, int width) {
  if (width <= 0) width = rules().hintWidth;
  QLabel* label = Label(name);
  label->setWordWrap(true);
  if (rules().fixedSize) {
    label->setFixedWidth(width);
    return label;
  }
  label->setMinimumWidth(width);
  // Its height is fixed for its width when the window is first shown, so that the layouts
  // size their rows by minimum and preferred sizes, not by height for width.
  QSizePolicy policy = label->sizePolicy();
  policy.setHeightForWidth(false);
  label->setSizePolicy(policy);
  hints_.push_back(label);
  return label;
}

QLabel* FormShell::Drawing(const std::string& name, const QPixmap& picture) {
  QLabel* label = Label(name);
  label->setPixmap(picture);
  return label;
}

QGroupBox* FormShell::Frame(const std::string& name) {
  auto* frame = new QGroupBox(this);
  Track(name, frame);
  return frame;
}

QCheckBox* FormShell::Check(const std::string& name) {
  auto* box = new QCheckBox(this);
  Track(name, box);
  // clicked, unlike toggled, is not raised by setChecked, so only the user's ticks reach the form.
  platform::ConnectEntry(box, &QCheckBox::clicked, this, [this, name](bool checked) {
    if (logic_->Ticked(name, checked)) AfterEvent();
  });
  return box;
}

QRadioButton* FormShell::Option(const std::string& name) {
  auto* option = new QRadioButton(this);
  Track(name, option);
  // Where the options do not exclude each other in the window, the form says which is on.
  if (!rules().exclusiveOptions) option->setAutoExclusive(false);
  platform::ConnectEntry(option, &QRadioButton::clicked, this, [this, name] {
    if (logic_->Ticked(name, true)) AfterEvent();
  });
  return option;
}

QPushButton* FormShell::Button(const std::string& name) {
  auto* button = new QPushButton(this);
  // An autoDefault button takes Enter itself when it has the focus; without that the key goes up
  // to keyPressEvent and the form decides.
  button->setAutoDefault(false);
  Track(name, button);
  if (rules().okButtonCloses && name == "cmdOK") {
    platform::ConnectEntry(button, &QPushButton::clicked, this, [this] { TryClose(); });
  } else {
    platform::ConnectEntry(button, &QPushButton::clicked, this, [this, name] {
      if (logic_->Clicked(name)) AfterEvent();
    });
  }
  return button;
}

QPushButton* FormShell::CloseButton(const std::string& name) {
  auto* button = new QPushButton(this);
  button->setAutoDefault(false);
  button->setDefault(true);
  Track(name, button);
  // accept() leads to done(), so the form's closing still runs when the rules set closingOnDone;
  // otherwise the window closes unasked.
  connect(button, &QPushButton::clicked, this, &QDialog::accept);
  return button;
}

QToolButton* FormShell::Picture(const std::string& name, const QString& glyph) {
  auto* button = new QToolButton(this);
  button->setText(glyph);
  Track(name, button);
  platform::ConnectEntry(button, &QToolButton::clicked, this, [this, name] {
    if (logic_->Clicked(name)) AfterEvent();
  });
  return button;
}

QComboBox* FormShell::List(const std::string& name) {
  auto* list = new QComboBox(this);
  Track(name, list);
  platform::ConnectEntry(list, &QComboBox::activated, this, [this, name](int item) {
    if (logic_->Chosen(name, item)) AfterEvent();
  });
  return list;
}

QTabBar* FormShell::Tabs(const std::string& name) {
  auto* tabs = new QTabBar(this);
  Track(name, tabs);
  // The items are read while the window is being built, so the logic must hold them by then;
  // Refresh changes only which tab is current. They are added before the connection because the
  // first tab added becomes current and raises currentChanged, which would reach the form as a
  // choice.
  for (const std::string& item : logic_->Control(name).items) tabs->addTab(Q(item));
  platform::ConnectEntry(tabs, &QTabBar::currentChanged, this, [this, name](int tab) {
    if (logic_->TabChosen(name, tab)) AfterEvent();
  });
  return tabs;
}

QGroupBox* FormShell::NodeFrame(const std::array<std::string, 3>& labels, const std::array<std::string, 2>& boxes) {
  QGroupBox* geometry = Frame("fraGeometry");
  auto* nodes = new QGridLayout(geometry);
  for (int k = 0; k < 3; ++k) nodes->addWidget(Label(labels[static_cast<std::size_t>(k)]), 0, k);
  nodes->addWidget(List("cmbNodeIDs"), 1, 0);
  nodes->addWidget(Box(boxes[0]), 1, 1);
  nodes->addWidget(Box(boxes[1]), 1, 2);
  return geometry;
}

// Without a colour of its own the widget goes back to the application's base colour. An unchanged
// colour returns early, since this runs at every refresh and setting a palette makes Qt update the
// widget.
void FormShell::ShowBack(QWidget* widget, const std::optional<Colour>& back) {
  QPalette palette = widget->palette();
  const QColor colour = back ? ToQColor(*back) : QPalette().color(QPalette::Base);
  if (palette.color(QPalette::Base) == colour) return;
  palette.setColor(QPalette::Base, colour);
  widget->setPalette(palette);
}

void FormShell::Refresh() {
  const FormWindowLogic::Rules& rule = rules();
  setWindowTitle(Q(logic_->Caption()));
  for (const auto& [name, widget] : widgets_) {
    const ShownControl c = logic_->Control(name);
    std::optional<QSignalBlocker> quiet;
    // currentChanged fires for changes made in code too, so without the blocker setCurrentIndex on
    // a tab bar could reach the form as a choice. The blocker lasts for this widget's turn of the
    // loop.
    if (rule.quietRefresh) quiet.emplace(widget);
    widget->setEnabled(c.enabled);
    widget->setVisible(c.visible);
    if (!c.tip.empty()) widget->setToolTip(Q(c.tip));
    if (auto* box = qobject_cast<QLineEdit*>(widget)) {
      // setText moves the cursor to the end, so it is skipped when the text already agrees;
      // otherwise typing in the middle of a box could throw the cursor off.
      if (box->text() != Q(c.text)) box->setText(Q(c.text));
      ShowBack(box, c.back);
    } else if (auto* label = qobject_cast<QLabel*>(widget)) {
      if (label->pixmap().isNull()) label->setText(Q(c.text));  // a drawing keeps its picture
      // A wrapped hint of a fixed width keeps the height of all its lines.
      if (rule.fixedSize && label->wordWrap()) label->setMinimumHeight(label->heightForWidth(label->minimumWidth()));
    } else if (auto* frame = qobject_cast<QGroupBox*>(widget)) {
      frame->setTitle(Q(c.text));
    } else if (auto* check = qobject_cast<QCheckBox*>(widget)) {
      check->setText(Q(c.text));
      check->setChecked(c.checked);
    } else if (auto* option = qobject_cast<QRadioButton*>(widget)) {
      option->setText(Q(c.text));
      option->setChecked(c.checked);
    } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
      button->setText(Q(c.text));
    } else if (auto* tool = qobject_cast<QToolButton*>(widget)) {
      if (rule.pictureTipIsText) tool->setToolTip(Q(c.text));
    } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
      QStringList items;
      for (const std::string& item : c.items) items << Q(item);
      QStringList shown;
      for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
      // Refilling only on a difference avoids rebuilding the list at every event. clear() drops
      // the current item, so the index is set after it, with -1 showing none.
      if (items != shown) {
        list->clear();
        list->addItems(items);
      }
      list->setCurrentIndex(c.item);
    } else if (auto* tabs = qobject_cast<QTabBar*>(widget)) {
      tabs->setCurrentIndex(c.item);
    }
  }
  shown_ = logic_->Generation();
}

void FormShell::ShowChanges() {
  if (!rules().refreshOnChangeOnly || logic_->Generation() != shown_) Refresh();
  if (logic_->TakeHideRequest()) hide();
}

bool FormShell::TryClose() {
  if (!logic_->Close()) {
    ShowChanges();
    return false;
  }
  // accept() ends in done(), which would ask the form a second time; the flag marks this closing
  // as agreed.
  closing_ = true;
  accept();
  closing_ = false;
  return true;
}

void FormShell::showEvent(QShowEvent* event) {
  const FormWindowLogic::Rules& rule = rules();
  // The dialog keeps the size its controls ask for, so no hint or box is squeezed.
  if (rule.fixedSize && layout() != nullptr) layout()->setSizeConstraint(QLayout::SetFixedSize);
  // The form loads and fills the widgets before the sizes below are taken, since these depend on
  // the captions and hints. Every showing loads again, also one after a hide.
  platform::RunEntry(this, "Form_Load", [this] {
    LoadForm();
    Refresh();
  });
  // Otherwise the first showing sizes the window for the captions and hints its load set.
  if (!rule.fixedSize && !sized_) {
    sized_ = true;
    for (QLabel* hint : hints_) hint->setMinimumHeight(hint->heightForWidth(hint->minimumWidth()));
    if (layout() != nullptr) layout()->setSizeConstraint(QLayout::SetMinimumSize);
    adjustSize();
  }
  QDialog::showEvent(event);
  // Closing waits for the event loop, as the dialog is still inside its show event here; done()
  // then runs as for any other closing.
  if (logic_->CloseAtOnce()) QTimer::singleShot(0, this, [this] { done(QDialog::Rejected); });
}

// A closing that fails keeps the window open, as a form's checks do.
bool FormShell::ClosingAllowed() {
  // Starts false, so an entry that ends without an answer from the form counts as refused.
  bool allowed = false;
  platform::RunEntry(this, "Form_QueryUnload", [this, &allowed] {
    allowed = logic_->Close();
    if (!allowed) ShowChanges();
  });
  return allowed;
}

// QDialog's accept() and reject() both come through here, which is how closingOnDone covers them.
// A refusal returns before the base class, so the dialog stays open.
void FormShell::done(int result) {
  if (!closing_ && rules().closingOnDone && !ClosingAllowed()) return;
  QDialog::done(result);
}

void FormShell::closeEvent(QCloseEvent* event) {
  if (!closing_ && !ClosingAllowed()) {
    event->ignore();
    return;
  }
  // For a visible dialog the base class calls reject(), which reaches done() and, with
  // closingOnDone, asks the form again; Close() must therefore stand a second call.
  QDialog::closeEvent(event);
}

void FormShell::keyPressEvent(QKeyEvent* event) {
  switch (event->key()) {
    case Qt::Key_Escape:
      event->accept();
      return;
    case Qt::Key_Return:
    case Qt::Key_Enter: {
      // A box raises editingFinished on Enter before the key climbs to the dialog, so the form
      // gets Left() first and then Enter() with the name of the focused control, empty when there
      // is none.
      const QWidget* focus = focusWidget();
      platform::RunEntry(this, "Form_KeyPress", [&] {
        if (logic_->Enter(focus != nullptr ? focus->objectName().toStdString() : std::string())) {
          TryClose();
        } else {
          AfterEvent();
        }
      });
      event->accept();
      return;
    }
    default:
      QDialog::keyPressEvent(event);
  }
}

bool FormShell::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate)
    platform::RunEntry(this, "Form_Activate", [this] {
      if (logic_->Activated()) AfterEvent();
    });
  return QDialog::event(event);
}

bool FormShell::eventFilter(QObject* watched, QEvent* event) {
  // A press is only noted: the event goes on to the box, which places its cursor. For a clickable
  // label the release is used up here, so the label itself does not see it.
  if (event->type() == QEvent::MouseButtonPress && qobject_cast<QLineEdit*>(watched) != nullptr) {
    platform::RunEntry(this, watched, "MouseDown", platform::EntryKind::Action, [&] {
      if (logic_->BoxPressed(watched->objectName().toStdString())) AfterEvent();
    });
  } else if (event->type() == QEvent::MouseButtonRelease && clickable_.count(watched) != 0) {
    platform::RunEntry(this, watched, "Click", platform::EntryKind::Action, [&] {
      if (logic_->Clicked(watched->objectName().toStdString())) AfterEvent();
    });
    return true;
  }
  return QDialog::eventFilter(watched, event);
}

FormWindow::FormWindow(FormLogic& form, QWidget* parent)
    : FormShell(std::make_unique<LineFormLogic>(form), parent), form_(form) {}

}  // namespace korvane
