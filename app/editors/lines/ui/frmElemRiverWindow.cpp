/*
 * Builds the river dialog and keeps it in step with the form object, which holds the data. Input
 * flows one way: table clicks, typed text, keys and mouse events on the two pictures are handed to
 * held, followed by AfterEvent. Refresh flows the other way: it sizes and repaints the table,
 * marks the default button, scrolls, and lays the single line edit over the current cell. The
 * table model stores no cells of its own but asks the form whenever the view needs one.
 */
#include "editors/lines/ui/frmElemRiverWindow.h"

#include <QAbstractTableModel>
#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QTabBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

#include "editors/lines/ui/picturewidget.h"
#include "platform/twips.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Red sits in the lowest byte, then green, then blue: 0xC0E0FF becomes red 255, green 224, blue
// 192.
QColor ToQColor(Colour c) {
  return QColor(static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF), static_cast<int>((c >> 16) & 0xFF));
}

const char* const kKindSketches[] = {"head given along the river", "head over a leaky bed",
                                     "extraction given", "drains only", "surface routing only"};

}  // namespace

// The node table as the form holds it: grid row r and column c are model row r - 1 and column
// c - 1; row 0 is the horizontal header and column 0 the vertical one (the node IDs).
class RiverTableModel : public QAbstractTableModel {
 public:
  explicit RiverTableModel(frmElemRiver& form, QObject* parent) : QAbstractTableModel(parent), form_(form) {}
  // A valid parent is a cell, and cells of a table have no children, hence 0. The clamp keeps a
  // form without rows from giving -1.
  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(form_.Rows() - 1, 0);
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : std::max(form_.Cols() - 1, 0);
  }
  // The view asks while it paints: the cells come from the form as a continuous entry point.
  QVariant data(const QModelIndex& index, int role) const override {
    // Stays invalid for roles that are not handled here, which tells the view to use its own
    // default.
    QVariant shown;
    platform::RunEntry(parent(), this, "Paint", platform::EntryKind::Continuous, [&] {
      if (role == Qt::DisplayRole)
        shown = QString::fromStdString(form_.CellText(index.row() + 1, index.column() + 1));
      else if (role == Qt::BackgroundRole && form_.CellShaded(index.row() + 1, index.column() + 1))
        shown = ToQColor(frmElemRiver::kLockShade);
    });
    return shown;
  }
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (role != Qt::DisplayRole) return {};
    QVariant shown;
    platform::RunEntry(parent(), this, "Paint", platform::EntryKind::Continuous, [&] {
      // The first section is form column 1 or form row 1, because index 0 on either axis is the
      // header itself.
      shown = QString::fromStdString(orientation == Qt::Horizontal ? form_.CellText(0, section + 1)
                                                                   : form_.CellText(section + 1, 0));
    });
    return shown;
  }
  // The model holds no data, so there is nothing to do between the two calls. The reset makes the
  // view ask for the row and column counts again, which a dataChanged signal would not do.
  void Rebuild() {
    beginResetModel();
    endResetModel();
  }
  // Covers changed cell contents with the same table shape. An empty table has no valid corner
  // indexes, so nothing is emitted for it.
  void Repaint() {
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }

 private:
  // Borrowed from the window's FormHolder base. That base is destroyed after the widget base that
  // deletes the model, so the reference outlives its user.
  frmElemRiver& form_;
};

frmElemRiverWindow::frmElemRiverWindow(State& st, QWidget* parent) : FormHolder(st), FormWindow(held, parent) {
  // Falls back to 96 dpi if the reported value is not positive, so that the twip conversions still
  // give usable sizes.
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  const auto px = [dpi](int twips) { return platform::TwipsToPixels(twips, dpi); };
  auto* layout = new QVBoxLayout(this);

  QGroupBox* hints = Frame("fraHints");
  (new QVBoxLayout(hints))->addWidget(Hint("lblHint", 760));
  layout->addWidget(hints);
  QGroupBox* name = Frame("fraName");
  (new QHBoxLayout(name))->addWidget(Box("txtName"));
  layout->addWidget(name);

  auto* middle = new QHBoxLayout;
  QGroupBox* properties = Frame("fraProp");
  auto* props = new QGridLayout(properties);
  for (int i = 0; i < 5; ++i) {
    props->addWidget(Option("optRivHS" + std::to_string(i)), i, 0);
    auto* sketch = new QWidget(this);
    auto* sketchLayout = new QVBoxLayout(sketch);
    sketchLayout->setContentsMargins(0, 0, 0, 0);
    auto* text = new QLabel(QString::fromUtf8(kKindSketches[i]), sketch);
    text->setFrameShape(QFrame::Box);
    text->setAlignment(Qt::AlignCenter);
    text->setFixedHeight(36);
    sketchLayout->addWidget(text);
    Track("picRiver" + std::to_string(i), sketch);
    // All five sketches go into the same grid cell, below the options, and so lie on top of each
    // other. The layout relies on no more than one of picRiver0 to picRiver4 being visible at a
    // time.
    props->addWidget(sketch, 5, 0, 1, 4);
  }
  QGroupBox* resist = Frame("frameResist");
  auto* bed = new QGridLayout(resist);
  const char* boxes[] = {"txtRivWidth", "txtRivThick", "txtRivCond"};
  const char* labels[] = {"lblRivWidth", "lblRivThick", "lblRivCond"};
  for (int i = 0; i < 3; ++i) {
    bed->addWidget(Label(labels[i]), i, 0);
    bed->addWidget(Box(boxes[i]), i, 1);
    bed->addWidget(Picture("picUC" + std::to_string(i), QStringLiteral("u")), i, 2);
  }
  bed->addWidget(Picture("picPelvane", QStringLiteral("\u00b1")), 2, 3);
  props->addWidget(resist, 0, 1, 5, 3);
  // Row 6 is empty and takes up the spare height, which keeps the options and the sketch together
  // at the top.
  props->setRowStretch(6, 1);
  middle->addWidget(properties, 1);

  QGroupBox* geometry = Frame("fraRiverElevs");
  auto* geo = new QVBoxLayout(geometry);
  table_ = new QTableView(this);
  Track("grdRiver", table_);
  model_ = new RiverTableModel(held, this);
  table_->setModel(model_);
  // The current cell is kept by the form and editing goes through the floating line edit, so the
  // view's own selection and editors are switched off.
  table_->setSelectionMode(QAbstractItemView::NoSelection);
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->setFixedWidth(px(frmElemRiver::kIdColumnTwips));
  table_->verticalHeader()->setDefaultSectionSize(px(frmElemRiver::kEditorHeightTwips));
  table_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
  table_->horizontalHeader()->setDefaultSectionSize(px(frmElemRiver::kColumnTwips));
  table_->horizontalHeader()->setFixedHeight(px(frmElemRiver::kEditorHeightTwips));
  // Twelve rows of nodes below the header.
  table_->setMinimumHeight(px(frmElemRiver::kEditorHeightTwips) * (frmElemRiver::kVisibleRows + 1) + 2 * table_->frameWidth());
  table_->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Minimum);
  geo->addWidget(table_);
  // Being a child of the viewport, the editor uses the same coordinates as visualRect and is
  // clipped to the cell area instead of covering the headers.
  editor_ = new QLineEdit(table_->viewport());
  Track("txtGrid", editor_);
  editor_->setAlignment(Qt::AlignLeft);
  editor_->installEventFilter(this);
  // textEdited fires for the user's typing but not for setText, so text put in by the program is
  // not sent back to the form as typing.
  platform::ConnectEntry(editor_, &QLineEdit::textEdited, this, [this](const QString& text) {
    held.EditorTyped(text.toStdString());
    AfterEvent();
  });
  // Model indexes count from 0 and the form's cells from 1, so a click on index (2, 0) selects
  // form cell (3, 1). The focus then goes to the editor, so that typing lands in it.
  platform::ConnectEntry(table_, &QTableView::clicked, this, [this](const QModelIndex& index) {
    held.SelectCell(index.row() + 1, index.column() + 1);
    AfterEvent();
    editor_->setFocus();
  });
  platform::ConnectEntry(table_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
    held.GridDoubleClick(index.row() + 1, index.column() + 1);
    AfterEvent();
  });
  auto* apply = new QGridLayout;
  // Maps each visual row to the numbers in the control names, which do not follow the screen
  // order; -1 means no box. Row 1, for example, gets txtConstValue2, txtConstValue3 and
  // cmdConstVal2, while row 2 gets txtConstValue1 and cmdConstVal1.
  const int boxesOfRow[4][2] = {{0, -1}, {2, 3}, {1, -1}, {4, 5}};
  const int buttonOfRow[4] = {0, 2, 1, 3};
  const int labelOfRow[4] = {0, 1, 2, 3};
  for (int row = 0; row < 4; ++row) {
    apply->addWidget(Label("lblSpecify" + std::to_string(labelOfRow[row])), row, 0);
    for (int j = 0; j < 2; ++j)
      if (boxesOfRow[row][j] >= 0) apply->addWidget(Box("txtConstValue" + std::to_string(boxesOfRow[row][j])), row, 1 + j);
    apply->addWidget(Button("cmdConstVal" + std::to_string(buttonOfRow[row])), row, 3);
  }
  geo->addLayout(apply);
  auto* dem = new QHBoxLayout;
  dem->addWidget(Button("cmdElevFromDEM"));
  dem->addWidget(Button("cmdCleanRiver"));
  auto* demMark = new QWidget(this);
  auto* demMarkLayout = new QHBoxLayout(demMark);
  demMarkLayout->setContentsMargins(0, 0, 0, 0);
  demMarkLayout->addWidget(new QLabel(QStringLiteral("DEM"), demMark));
  dem->addWidget(Track("picDEM", demMark));
  geo->addLayout(dem);
  middle->addWidget(geometry);
  layout->addLayout(middle);

  layout->addWidget(Tabs("tabRiver"));
  QGroupBox* section = Frame("fraXSect");
  auto* sectionLayout = new QVBoxLayout(section);
  auto* profile = new PictureWidget(this);
  sectionLayout->addWidget(Track("picXSect", profile));
  sectionLayout->addWidget(Label("lblXSectCoords"));
  auto* chart = new PictureWidget(this);
  sectionLayout->addWidget(Track("picExtraction", chart));
  // The form receives the addresses of pictures that live inside the two widgets, before the
  // callbacks that make it draw are attached.
  held.SetPictures(&profile->picture(), &chart->picture());
  profile->onPress = [this](int button, double x, double y) {
    held.ProfileMouseDown(button, x, y);
    AfterEvent();
  };
  profile->onMove = [this](double x, double y) {
    held.ProfileMouseMove(x, y);
    AfterEvent();
  };
  // A resize only redraws; AfterEvent is left to the callbacks for mouse input.
  profile->onResize = [this] { held.DrawProfile(); };
  profile->onDoubleClick = [this] {
    held.ProfileDoubleClick();
    AfterEvent();
  };
  chart->onPress = [this](int button, double x, double y) {
    held.ChartMouseDown(button, x, y);
    held.DrawPictures();
    AfterEvent();
  };
  // On tab 0 a resize of the chart draws nothing.
  chart->onResize = [this] {
    if (held.Value("tabRiver") != 0) held.DrawPictures();
  };
  chart->onMove = [this](double x, double y) {
    held.ChartMouseMove(x, y);
    AfterEvent();
  };
  layout->addWidget(section);

  auto* bottom = new QHBoxLayout;
  bottom->addWidget(Picture("cmdAssignConc", QStringLiteral("C")));
  bottom->addWidget(Check("chkLabel"));
  bottom->addWidget(Check("chkDisable"));
  bottom->addStretch();
  bottom->addWidget(Button("cmdAdvanced"));
  bottom->addWidget(CloseButton("cmdRivOK"));
  layout->addLayout(bottom);
  // With 1440 twips to the inch, this is 600 by 551 pixels at 96 dpi.
  resize(px(9000), px(8265));
}


// The table, the model and the editor have Qt parents, which delete them.
frmElemRiverWindow::~frmElemRiverWindow() = default;

void frmElemRiverWindow::Refresh() {
  FormWindow::Refresh();
  const int dpi = logicalDpiX() > 0 ? logicalDpiX() : 96;
  table_->setFixedWidth(platform::TwipsToPixels(held.GridWidthTwips(), dpi));
  // A new table version may mean other rows or columns and needs a full reset; with the same
  // version a repaint is enough. shownVersion_ starts at -1, so a first version of 0 or more
  // triggers the reset.
  if (shownVersion_ != held.TableVersion()) {
    shownVersion_ = held.TableVersion();
    model_->Rebuild();
  } else {
    model_->Repaint();
  }
  // Sets the flag on the button the form names and clears it on the others. If the form names none
  // of these five, all of them lose it.
  for (const char* button : {"cmdRivOK", "cmdConstVal0", "cmdConstVal1", "cmdConstVal2", "cmdConstVal3"}) {
    auto* b = findChild<QPushButton*>(QString::fromUtf8(button));
    if (b != nullptr) b->setDefault(held.DefaultButton() == button);
  }
  // TopRow counts the header as row 0, so with scrolling by whole rows TopRow 1 is scroll value 0.
  // Scroll before PlaceEditor, because the cell's rectangle depends on the scroll position.
  if (held.CurrentRow() >= 1) table_->verticalScrollBar()->setValue(held.TopRow() - 1);
  PlaceEditor();
}

// Moves the editor over the form's current cell: form cell (3, 2) is model index (2, 1). With row
// or column 0 there is no such cell, and the editor stays where it was, as it does when the
// rectangle is not valid.
void frmElemRiverWindow::PlaceEditor() {
  if (held.CurrentRow() < 1 || held.CurrentCol() < 1) return;
  const QRect cell = table_->visualRect(model_->index(held.CurrentRow() - 1, held.CurrentCol() - 1));
  if (cell.isValid()) editor_->setGeometry(cell);
}

// Takes Up, Down, Tab and Enter from the cell editor and passes them to the form. Returning true
// stops them there; otherwise Tab would move the focus and Enter could press the default button.
// Other keys leave code at 0 and go on to the base class, as does Shift+Tab, which Qt reports as
// Key_Backtab.
bool frmElemRiverWindow::eventFilter(QObject* watched, QEvent* event) {
  if (watched == editor_ && event->type() == QEvent::KeyPress) {
    const int key = static_cast<QKeyEvent*>(event)->key();
    int code = 0;
    switch (key) {
      case Qt::Key_Up: code = keys::Up; break;
      case Qt::Key_Down: code = keys::Down; break;
      case Qt::Key_Tab: code = keys::Tab; break;
      case Qt::Key_Return:
      case Qt::Key_Enter: code = keys::Enter; break;
      default: break;
    }
    if (code != 0) {
      platform::RunEntry(this, watched, "KeyDown", platform::EntryKind::Action, [&] {
        held.EditorKeyDown(code);
        AfterEvent();
      });
      return true;
    }
  }
  return FormWindow::eventFilter(watched, event);
}

}  // namespace korvane
