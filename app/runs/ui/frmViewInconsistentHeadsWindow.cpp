/*
 * Shows a head conflict between two elements over the map and passes the user's choices to logic_,
 * which holds the state behind the controls. ShowModal opens the logic with the check lists and
 * the map's placement, fills the window and blocks in exec. The handlers call a logic method and
 * then Refresh, which writes the controls back from the logic, so the screen shows the logic's
 * answer and not the raw click. Refresh also ends the dialog once the logic is no longer open;
 * until then it moves and reshapes the frameless window.
 */
#include "runs/ui/frmViewInconsistentHeadsWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include "model/frm_GraphicsWindowInterface.h"
#include "platform/twips.h"
#include "platform/ui/formregion.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Indexed by option number: caption k goes on radio button k, whose click calls SelectOption(k).
// The list has to keep the order of those numbers and hold at least kOptions entries.
const char* const kOptionCaptions[] = {"Set both to head #1", "Set both to head #2", "Set both to average",
                                       "Set both to other: ", "Ignore inconsistent heads"};

// The marker: a circle near the window's top-left corner with two lines crossing at its centre.
constexpr int kMarkerSize = 14;

}  // namespace

// Only builds and connects; the label texts, heads and marks wait for the first Refresh. The
// layout's left and top margins equal the marker's size, which leaves a strip of 14 pixels free
// for it beside the frame.
frmViewInconsistentHeadsWindow::frmViewInconsistentHeadsWindow(State& st, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), st_(st), logic_(st) {
  setObjectName("frmViewInconsistentHeads");
  setModal(true);
  auto* outer = new QVBoxLayout(this);
  outer->setContentsMargins(kMarkerSize, kMarkerSize, 0, 0);
  frame_ = new QGroupBox(this);
  frame_->setObjectName("fraInconsistent");
  outer->addWidget(frame_);
  auto* layout = new QVBoxLayout(frame_);
  auto* top = new QHBoxLayout;
  top->addStretch();
  auto* x = new QPushButton("X", frame_);
  x->setObjectName("cmdX");
  x->setFixedWidth(24);
  // Does the same as the Ignore button; a frameless window has no title bar with a close button of
  // its own.
  platform::ConnectEntry(x, &QPushButton::clicked, this, [this] {
    logic_.Ignore();
    Refresh();
  });
  top->addWidget(x);
  layout->addLayout(top);
  auto* elements = new QHBoxLayout;
  for (int e = 0; e < 2; ++e) {
    auto* box = new QGroupBox(e == 0 ? "Element #1" : "Element #2", frame_);
    box->setObjectName(e == 0 ? "fraElem1" : "fraElem2");
    auto* v = new QVBoxLayout(box);
    for (int line = 0; line < 3; ++line) {
      auto* label = new QLabel(box);
      // The element counts from 1 here but from 0 in the head boxes: the second element has
      // lblInfo20 to lblInfo22 and txtHeads1.
      label->setObjectName(QString("lblInfo%1%2").arg(e + 1).arg(line));
      v->addWidget(label);
      labels_[static_cast<std::size_t>(e)][static_cast<std::size_t>(line)] = label;
    }
    auto* head = new QLineEdit(box);
    head->setObjectName(QString("txtHeads%1").arg(e));
    v->addWidget(head);
    heads_[static_cast<std::size_t>(e)] = head;
    elements->addWidget(box);
  }
  layout->addLayout(elements);
  auto* options = new QGroupBox("Options", frame_);
  options->setObjectName("Frame1");
  auto* grid = new QGridLayout(options);
  for (int k = 0; k < frmViewInconsistentHeads::kOptions; ++k) {
    auto* option = new QRadioButton(kOptionCaptions[k], options);
    option->setObjectName(QString("optHeadFixType%1").arg(k));
    // With auto-exclusion on, Qt would refuse to uncheck the marked button, and Refresh could not
    // show a state with no option selected. With it off, a click on a marked button unmarks it,
    // and Refresh sets the mark again from SelectedOption.
    option->setAutoExclusive(false);
    platform::ConnectEntry(option, &QRadioButton::clicked, this, [this, k] {
      if (refreshing_) return;
      logic_.SelectOption(k);
      Refresh();
    });
    grid->addWidget(option, k, 0);
    options_[static_cast<std::size_t>(k)] = option;
  }
  otherHead_ = new QLineEdit(options);
  otherHead_->setObjectName("txtOtherHead");
  // textEdited fires for the user's typing but not for setText, so the text Refresh writes does
  // not come back as input.
  platform::ConnectEntry(otherHead_, &QLineEdit::textEdited, this, [this](const QString& text) {
    logic_.SetOtherHeadText(text.toStdString());
    Refresh();
  });
  // Option k sits in grid row k, so using the option's number as the row puts the field beside its
  // own button.
  grid->addWidget(otherHead_, frmViewInconsistentHeads::Other, 1);
  alwaysUseLakes_ = new QCheckBox("default to lake elevations", options);
  alwaysUseLakes_->setObjectName("chkAlwaysUseLakes");
  platform::ConnectEntry(alwaysUseLakes_, &QCheckBox::clicked, this, [this](bool on) {
    logic_.SetAlwaysUseLakes(on);
    Refresh();
  });
  neverChangeLakes_ = new QCheckBox("Never change lakes", options);
  neverChangeLakes_->setObjectName("chkNeverChangeLakes");
  platform::ConnectEntry(neverChangeLakes_, &QCheckBox::clicked, this, [this](bool on) {
    logic_.SetNeverChangeLakes(on);
    Refresh();
  });
  grid->addWidget(alwaysUseLakes_, 5, 0, 1, 2);
  grid->addWidget(neverChangeLakes_, 6, 0, 1, 2);
  layout->addWidget(options);
  auto* buttons = new QHBoxLayout;
  // Makes a button that runs one logic method and then Refresh. The handler copies the method
  // pointer because it outlives this constructor call; the button is returned so that Repair can
  // be made the default for Enter.
  const auto button = [&](const char* name, const char* caption, auto action) {
    auto* b = new QPushButton(caption, frame_);
    b->setObjectName(name);
    platform::ConnectEntry(b, &QPushButton::clicked, this, [this, action] {
      (logic_.*action)();
      Refresh();
    });
    buttons->addWidget(b);
    return b;
  };
  button("cmdIgnore", "Ignore", &frmViewInconsistentHeads::Ignore);
  button("cmdApplyToAll", "Apply To All", &frmViewInconsistentHeads::ApplyToAll);
  button("cmdOK", "Repair", &frmViewInconsistentHeads::Repair)->setDefault(true);
  layout->addLayout(buttons);
  // The marker lies outside the frame, at the corner that points at the conflict.
  const char* names[] = {"Shape1", "Line1", "Line2"};
  for (int i = 0; i < 3; ++i) {
    auto* shape = new platform::ShapeWidget(this);
    shape->setObjectName(names[i]);
    marker_[static_cast<std::size_t>(i)] = shape;
  }
  // The three pieces are in no layout and keep these fixed places: a circle of 14 by 14 pixels,
  // with a horizontal and a vertical line, each one pixel thick, crossing at 7.
  marker_[0]->setShape(platform::kShapeCircle);
  marker_[0]->setTransparent(true);
  marker_[0]->setGeometry(0, 0, kMarkerSize, kMarkerSize);
  marker_[1]->setGeometry(0, kMarkerSize / 2, kMarkerSize, 1);
  marker_[2]->setGeometry(kMarkerSize / 2, 0, 1, kMarkerSize);
}

// Describes the map to the logic: where its window lies, in twips, and which model extents it
// shows. Without a graphics window the placement keeps MapSurface's defaults, while the scale is
// still filled in from the view.
MapSurface frmViewInconsistentHeadsWindow::Surface() const {
  MapSurface s;
  if (st_.windows.graphicsWindow != nullptr) {
    const platform::TwipsRect r = st_.windows.graphicsWindow->Placement();
    s.left = r.left;
    s.top = r.top;
    s.width = r.width;
    s.height = r.height;
  }
  const ExtentsRecord& view = st_.view.ViewWindow;
  s.scaleLeft = view.west;
  s.scaleTop = view.north;
  // An empty extent gets a width of 1 here and a height of -1 below, so neither scale is ever
  // zero.
  s.scaleWidth = view.east != view.west ? view.east - view.west : 1.0;
  // The height is negative because model y grows upward and window y downward: north 500 and south
  // 100 give a top of 500 and a height of -400.
  s.scaleHeight = view.north != view.south ? view.south - view.north : -1.0;
  return s;
}

void frmViewInconsistentHeadsWindow::ShowModal(const ModelCheckLists& lists) {
  logic_.Open(lists, Surface());
  // If Open leaves nothing open, the dialog is never shown. Otherwise Refresh has to run before
  // exec, so that the window appears already filled and in place.
  if (!logic_.IsOpen()) return;
  Refresh();
  exec();
}

// Brings every control in line with the logic, then closes or places the window. It has to follow
// each change to the logic, since nothing else updates the controls or ends exec.
void frmViewInconsistentHeadsWindow::Refresh() {
  refreshing_ = true;
  frame_->setTitle(QString::fromStdString(logic_.Caption()));
  for (int e = 0; e < 2; ++e) {
    for (int line = 0; line < 3; ++line)
      labels_[static_cast<std::size_t>(e)][static_cast<std::size_t>(line)]->setText(
          QString::fromStdString(logic_.Label(e, line)));
    heads_[static_cast<std::size_t>(e)]->setText(QString::fromStdString(logic_.ProposedText(e)));
  }
  for (int k = 0; k < frmViewInconsistentHeads::kOptions; ++k) {
    options_[static_cast<std::size_t>(k)]->setEnabled(logic_.OptionEnabled(k));
    options_[static_cast<std::size_t>(k)]->setChecked(logic_.SelectedOption() == k);
  }
  // Rewriting the same text would still move the cursor to the end, which would disturb typing in
  // the middle of the number, as each keystroke leads here.
  if (otherHead_->text().toStdString() != logic_.OtherHeadText())
    otherHead_->setText(QString::fromStdString(logic_.OtherHeadText()));
  alwaysUseLakes_->setChecked(logic_.AlwaysUseLakes());
  neverChangeLakes_->setChecked(logic_.NeverChangeLakes());
  for (platform::ShapeWidget* piece : marker_) piece->setVisible(logic_.MarkerVisible());
  refreshing_ = false;
  if (!logic_.IsOpen()) {
    // The result is Accepted however the logic came to close, so it does not tell an Ignore from a
    // Repair.
    if (isVisible()) done(QDialog::Accepted);
    return;
  }
  // Placed in twips by the map, then cut to the frame and the marker.
  const int dpi = screen() != nullptr ? static_cast<int>(screen()->logicalDotsPerInchX()) : 96;
  // A twip is 1/1440 inch, so at 96 dpi a left of 1440 twips comes to 96 pixels. The horizontal
  // dpi serves both axes.
  move(platform::TwipsToPixels(static_cast<int>(logic_.WindowLeft()), dpi),
       platform::TwipsToPixels(static_cast<int>(logic_.WindowTop()), dpi));
  // The order matters: the old region is dropped, the dialog takes the size its new texts need,
  // and only then is the new region cut from the controls where they now lie.
  modCommonFunctions::ResetFormRegion(*this);
  adjustSize();
  modCommonFunctions::SetFormRegionFromControls(st_.platform.dialogs, *this);
  update();
}

}  // namespace korvane
