/*
 * Lays out four boundary dialogs, each a window over a form object that it holds itself. Three of
 * them go through one shared builder, which stacks the node list, an optional properties frame,
 * the name, the flags and buttons, and a hint. The headwater window has no node list and builds
 * its own layout. Controls are requested by name from helpers of the base window, so the name
 * strings matter as much as the widgets' places.
 */
#include "editors/lines/ui/boundarywindows.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace korvane {

namespace {

const QString kUnitsGlyph = QStringLiteral("u");
const QString kRangeGlyph = QStringLiteral("\u00b1");
const QString kMediaGlyph = QStringLiteral("DB");

}  // namespace

NodeListWindow::NodeListWindow(ElementForm& form, QWidget* parent) : FormWindow(form, parent) {}

// Call it once, from the derived constructor: it installs the window's top-level layout, and a
// widget can have just one. A caller with its own properties creates and fills that frame first,
// then passes it in.
void NodeListWindow::Build(QGroupBox* properties) {
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(NodeFrame());
  if (properties != nullptr) layout->addWidget(properties);
  QGroupBox* name = Frame("fraName");
  auto* nameLayout = new QHBoxLayout(name);
  nameLayout->addWidget(Box("txtName"));
  layout->addWidget(name);
  auto* flags = new QHBoxLayout;
  flags->addWidget(Check("chkLabel"));
  flags->addWidget(Check("chkDisable"));
  flags->addStretch();
  flags->addWidget(Button("cmdAdvanced"));
  flags->addWidget(CloseButton("cmdOK"));
  layout->addLayout(flags);
  QGroupBox* hint = Frame("FraHint");
  auto* hintLayout = new QVBoxLayout(hint);
  hintLayout->addWidget(Hint("lblHint"));
  layout->addWidget(hint);
  setMinimumWidth(420);
}

// Base classes are constructed in the order the class declares them. FormHolder comes first, so
// held exists before NodeListWindow takes a reference to it; swapping the bases in the header
// would break that.
frmElemNoFlowWindow::frmElemNoFlowWindow(State& st, QWidget* parent)
    : FormHolder(st), NodeListWindow(held, parent) {
  Build(nullptr);
}

frmElemQnormWindow::frmElemQnormWindow(State& st, QWidget* parent)
    : FormHolder(st), NodeListWindow(held, parent) {
  QGroupBox* properties = Frame("fraProp");
  auto* row = new QHBoxLayout(properties);
  row->addWidget(Label("lblQNorm"));
  row->addWidget(Box("txtQnorm"));
  row->addWidget(Picture("picUC", kUnitsGlyph));
  Build(properties);
}

frmElemThinInhomWindow::frmElemThinInhomWindow(State& st, QWidget* parent)
    : FormHolder(st), NodeListWindow(held, parent) {
  QGroupBox* properties = Frame("fraProp");
  auto* grid = new QGridLayout(properties);
  grid->addWidget(Label("lblCond"), 0, 0);
  grid->addWidget(Box("txtCond"), 0, 1);
  grid->addWidget(Picture("picUC0", kUnitsGlyph), 0, 2);
  grid->addWidget(Picture("picGMDB", kMediaGlyph), 0, 3);
  grid->addWidget(Picture("picPelvane", kRangeGlyph), 0, 4);
  grid->addWidget(Label("lblThick"), 1, 0);
  grid->addWidget(Box("txtThick"), 1, 1);
  grid->addWidget(Picture("picUC1", kUnitsGlyph), 1, 2);
  Build(properties);
}

frmElemHeadwaterWindow::frmElemHeadwaterWindow(State& st, QWidget* parent)
    : FormHolder(st), FormWindow(held, parent) {
  auto* layout = new QVBoxLayout(this);
  QGroupBox* frame = Frame("Frame1");
  auto* grid = new QGridLayout(frame);
  for (int i = 0; i < 3; ++i) {
    grid->addWidget(Label("lblInfo" + std::to_string(i)), i, 0);
    grid->addWidget(Box("txtInfo" + std::to_string(i)), i, 1);
  }
  // The unit mark sits in row 2 only, beside txtInfo2; the two rows above it have none.
  grid->addWidget(Picture("picUC", kUnitsGlyph), 2, 2);
  layout->addWidget(frame);
  QGroupBox* hints = Frame("fraHints");
  auto* hintLayout = new QVBoxLayout(hints);
  hintLayout->addWidget(Hint("Label1"));
  layout->addWidget(hints);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(CloseButton("cmdOK"));
  layout->addLayout(buttons);
  setMinimumWidth(360);
}

}  // namespace korvane
