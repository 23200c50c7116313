/*
 * Lets the user recolour drawn features and set drawing options, writing into the settings as the
 * controls are used, so OK merely closes the window. Load fills the controls from the state before
 * the dialog opens; afterwards the handlers call the colour logic and repaint what needs it.
 * ShowSwatches, ShowPalette and FillColorLegend draw from the state and keep no colours of their
 * own. A palette click passes only its index, so the chosen feature has to be in the state by
 * then. That click and the screen toggle go through AroundRedraw, which takes the window off the
 * screen while the change runs.
 */
#include "workspace/ui/frmSettingsColorsWindow.h"

#include <QCheckBox>
#include <QColorDialog>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "platform/ui/qtpicture.h"
#include "state/state.h"
#include "workspace/frmSettings_Colors.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

using namespace frmSettings_Colors;

// The palette's places: three rows of eight, the custom colour button over three places of the
// last row.
constexpr int kPaletteRows[3][8] = {{0, 14, 15, 1, 3, 4, 5, 6}, {7, 8, 9, 10, 11, 12, 13, 2}, {16, 17, 18, 19, -1, -1, -1, 20}};

// The legend's nodes: text, key and the feature of the list whose colour it shows.
struct LegendNode {
  const char* text;
  const char* key;
  // Counts like the rows of cmbObjectType_ and is passed to FeatureColour as it is.
  int feature;
};
// The order is that on screen, not that of the feature numbers, and 6, 9 and 13 have no entry. The
// black-screen pair must stay last, because FillColorLegend finds it by position: with 15 entries,
// those at 13 and 14.
constexpr LegendNode kLegend[] = {
    {"Rivers/Lakes", "nRiver", 0},         {"Recharge/Leakage Zones", "nAreaSink", 1},
    {"Inhomogeneities (white screen)", "nInhomWHT", 2}, {"Wells", "nWells", 4},
    {"Normal Discharge Elements", "nQnorm", 5}, {"Particles/Pathlines", "nParticle", 7},
    {"Observation Points", "nObsPt", 8},  {"Highlighted Nodes", "nHighlight", 10},
    {"Reference Point (white screen)", "nrefptWHT", 11}, {"Topographic Contours", "nTopo", 14},
    {"Head Contours", "nHead", 15},       {"Stream Function Contours", "nStream", 16},
    {"Leakage Contours", "nLeakage", 17}, {"Reference Point (black screen)", "nrefptBLK", 12},
    {"Inhomogeneities (black screen)", "nInhomBLK", 3}};

// Gives the style sheet shared by the palette buttons and the two swatches. Pure red, for
// instance, becomes background-color: #ff0000 with a gray border.
QString StyleOf(Colour colour) {
  // The button face shows as the window's own colour.
  if (colour == kButtonFace) return "background-color: palette(button); border: 1px solid gray;";
  return QString("background-color: %1; border: 1px solid gray;").arg(platform::ToQColor(colour).name());
}

}  // namespace

// Builds and wires the controls without their settings. Ticks, swatch colours and legend come with
// Load, so a window shown without it would have an empty legend and uncoloured palette buttons.
frmSettingsColorsWindow::frmSettingsColorsWindow(State& st, QWidget* parent) : QDialog(parent), state_(st) {
  setObjectName("frmSettings_Colors");
  setWindowTitle(" Color Settings");
  auto* top = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;

  auto* Frame1 = new QGroupBox(this);
  Frame1->setObjectName("Frame1");
  auto* f1 = new QVBoxLayout(Frame1);
  auto* featureRow = new QHBoxLayout;
  cmbObjectType_ = new QComboBox(Frame1);
  cmbObjectType_->setObjectName("cmbObjectType");
  cmbObjectType_->setPlaceholderText("Select Graphical Feature");
  shpCurColor_ = new QLabel(Frame1);
  shpCurColor_->setObjectName("shpCurColor");
  shpCurColor_->setFixedSize(40, 22);
  featureRow->addWidget(cmbObjectType_, 1);
  featureRow->addWidget(shpCurColor_);
  f1->addLayout(featureRow);
  auto* grid = new QGridLayout;
  grid->setSpacing(2);
  for (int r = 0; r < 3; ++r) {
    for (int c = 0; c < 8; ++c) {
      const int index = kPaletteRows[r][c];
      // -1 marks columns 4 to 6 of the last row, the gap that cmdAdvColors_ spans below. The table
      // holds 0 to 20 once each, and it must, because ShowPalette uses all 21 pointers of Colors_.
      if (index < 0) continue;
      auto* button = new QToolButton(Frame1);
      button->setObjectName(QString("Colors%1").arg(index));
      button->setFixedSize(22, 22);
      Colors_[index] = button;
      grid->addWidget(button, r, c);
      platform::ConnectEntry(button, &QToolButton::clicked, this,
                             [this, index] { AroundRedraw([this, index] { ApplyPaletteColour(state_, index); }); });
    }
  }
  cmdAdvColors_ = new QPushButton("Custom Color", Frame1);
  cmdAdvColors_->setObjectName("cmdAdvColors");
  grid->addWidget(cmdAdvColors_, 2, 4, 1, 3);
  f1->addLayout(grid);
  left->addWidget(Frame1);

  auto* Frame2 = new QGroupBox("Inhomogeneities in Conductivity", this);
  Frame2->setObjectName("Frame2");
  auto* f2 = new QVBoxLayout(Frame2);
  chkFillInhoms_ = new QCheckBox("Color inhomogeneity interiors", Frame2);
  chkFillInhoms_->setObjectName("chkFillInhoms");
  chkFillInhomCond_ = new QCheckBox("Based upon conductivity value", Frame2);
  chkFillInhomCond_->setObjectName("chkFillInhomCond");
  f2->addWidget(chkFillInhoms_);
  f2->addWidget(chkFillInhomCond_);
  left->addWidget(Frame2);

  auto* Frame3 = new QGroupBox("Features Not in Current Viewing Layer", this);
  Frame3->setObjectName("Frame3");
  auto* f3 = new QHBoxLayout(Frame3);
  const char* layerCaptions[] = {"Visible", "Invisible", "Gray"};
  for (int i = 0; i < 3; ++i) {
    optOtherLayer_[i] = new QRadioButton(layerCaptions[i], Frame3);
    optOtherLayer_[i]->setObjectName(QString("optOtherLayer%1").arg(i));
    f3->addWidget(optOtherLayer_[i]);
    // The index itself is the option handed to the logic: 0 visible, 1 invisible, 2 gray, so the
    // captions' order matters.
    platform::ConnectEntry(optOtherLayer_[i], &QRadioButton::clicked, this,
                           [this, i] { SetOtherLayerOption(state_, i); });
  }
  left->addWidget(Frame3);
  chkCaptureZones_ = new QCheckBox("Different colors for unique capture zones", this);
  chkCaptureZones_->setObjectName("chkCaptureZones");
  chkDisableVisible_ = new QCheckBox("Disabled elements are visible ", this);
  chkDisableVisible_->setObjectName("chkDisableVisible");
  left->addWidget(chkCaptureZones_);
  left->addWidget(chkDisableVisible_);
  top->addLayout(left);

  auto* right = new QVBoxLayout;
  tvwColors_ = new QTreeWidget(this);
  tvwColors_->setObjectName("tvwColors");
  tvwColors_->setHeaderHidden(true);
  tvwColors_->setRootIsDecorated(false);
  right->addWidget(tvwColors_, 1);
  auto* screenRow = new QHBoxLayout;
  Command2_ = new QPushButton("Black/White Screen", this);
  Command2_->setObjectName("Command2");
  Shape1_ = new QLabel(this);
  Shape1_->setObjectName("Shape1");
  Shape1_->setFixedSize(40, 22);
  screenRow->addWidget(Command2_, 1);
  screenRow->addWidget(Shape1_);
  right->addLayout(screenRow);
  Command1_ = new QPushButton("Set All Colors To Default", this);
  Command1_->setObjectName("Command1");
  Command3_ = new QPushButton("OK", this);
  Command3_->setObjectName("Command3");
  Command3_->setDefault(true);
  right->addWidget(Command1_);
  right->addWidget(Command3_);
  top->addLayout(right);

  // Rows are added in feature order, so a row's number is the feature's number and the handler
  // below can pass it on unchanged.
  for (int i = 0; i < kFeatureCount; ++i) cmbObjectType_->addItem(QString::fromStdString(FeatureName(i)));

  platform::ConnectEntry(cmbObjectType_, &QComboBox::activated, this, [this](int feature) {
    SelectFeature(state_, feature);
    ShowSwatches();
  });
  // A cancelled dialog changes nothing. An accepted colour goes to CustomColour and onto the
  // palette; no feature is recoloured until a palette button is clicked.
  platform::ConnectEntry(cmdAdvColors_, &QPushButton::clicked, this, [this] {
    Colour chosen = 0;
    if (!ChooseColour(PaletteColour(state_, 20), chosen)) return;
    state_.forms.colourWindow.CustomColour = chosen;
    ShowPalette();
  });
  // toggled, unlike the clicked signal of the other check boxes, also fires when code changes the
  // tick. The defaults button relies on that, and Load has to block it.
  platform::ConnectEntry(chkFillInhoms_, &QCheckBox::toggled, this, [this](bool on) {
    SetFillInhoms(state_, on);
    chkFillInhomCond_->setEnabled(on);
  });
  platform::ConnectEntry(chkFillInhomCond_, &QCheckBox::clicked, this,
                         [this](bool on) { SetFillInhomsByCond(state_, on); });
  platform::ConnectEntry(chkCaptureZones_, &QCheckBox::clicked, this,
                         [this](bool on) { SetCaptureZoneColors(state_, on); });
  platform::ConnectEntry(chkDisableVisible_, &QCheckBox::clicked, this,
                         [this](bool on) { SetDisabledVisible(state_, on); });
  platform::ConnectEntry(Command1_, &QPushButton::clicked, this, [this] {
    // The reset goes first, because the repaints at the end read their colours from the state.
    SetAllColorsToDefault(state_);
    // Unticking the fill box runs its handler, as a click would.
    chkFillInhoms_->setChecked(false);
    ShowSwatches();
    ShowPalette();
  });
  platform::ConnectEntry(Command2_, &QPushButton::clicked, this,
                         [this] { AroundRedraw([this] { ToggleBlackWhiteScreen(state_); }); });
  platform::ConnectEntry(Command3_, &QPushButton::clicked, this, [this] { accept(); });
}

void frmSettingsColorsWindow::ShowModal() {
  Load();
  exec();
}

void frmSettingsColorsWindow::Load() {
  const ColourSettings& c = state_.colours;
  // Row, SelectedFeature and Swatch are set together by hand: setCurrentIndex raises no activated
  // signal, so SelectFeature doesn't run here.
  cmbObjectType_->setCurrentIndex(0);
  state_.forms.colourWindow.SelectedFeature = 0;
  state_.forms.colourWindow.Swatch = PaletteColour(state_, 0);
  // Without the block, a changed tick would run the toggled handler and write the setting back
  // during loading. The handler's other job, enabling the second box, is therefore done here. The
  // block lasts to the end of the function.
  const QSignalBlocker block(chkFillInhoms_);
  chkFillInhoms_->setChecked(c.FillInhoms);
  chkFillInhomCond_->setEnabled(c.FillInhoms);
  // The box says the opposite of the flag: HideDisabled false shows a tick.
  chkDisableVisible_->setChecked(!c.HideDisabled);
  chkCaptureZones_->setChecked(c.CaptureZoneColors);
  chkFillInhomCond_->setChecked(c.FillInhomsByCond);
  ShowPalette();
  ShowSwatches();
  FillColorLegend();
}

void frmSettingsColorsWindow::ShowPalette() {
  // Index 20 is the custom colour, which is why the handler of cmdAdvColors_ repaints through
  // here.
  for (int i = 0; i <= 20; ++i) Colors_[i]->setStyleSheet(StyleOf(PaletteColour(state_, i)));
}

void frmSettingsColorsWindow::ShowSwatches() {
  shpCurColor_->setStyleSheet(StyleOf(state_.forms.colourWindow.Swatch));
  Shape1_->setStyleSheet(StyleOf(state_.colours.ScreenColor));
}

void frmSettingsColorsWindow::FillColorLegend() {
  // Load runs at each opening, so without the clearing the 15 entries would be added again every
  // time.
  tvwColors_->clear();
  const int count = static_cast<int>(std::size(kLegend));
  for (int i = 0; i < count; ++i) {
    auto* item = new QTreeWidgetItem(tvwColors_, {kLegend[i].text});
    item->setData(0, Qt::UserRole, kLegend[i].key);
    item->setForeground(0, platform::ToQColor(FeatureColour(state_, kLegend[i].feature)));
    // The two black-screen entries stand on black.
    if (i >= count - 2) item->setBackground(0, Qt::black);
  }
}

template <class F>
void frmSettingsColorsWindow::AroundRedraw(F change) {
  // Hiding a dialog ends its exec() loop, so after such a click ShowModal returns although the
  // window is on screen again. Code that follows ShowModal can't take the window to be closed.
  hide();
  change();
  show();
  ShowSwatches();
}

bool frmSettingsColorsWindow::ChooseColour(Colour initial, Colour& chosen) {
  const QColor colour = QColorDialog::getColor(platform::ToQColor(initial), this, "Color");
  if (!colour.isValid()) return false;
  // chosen is written only after a valid choice, so a cancel leaves the caller's value as it was.
  chosen = RGB(colour.red(), colour.green(), colour.blue());
  return true;
}

// Enter and Return are taken before the hidden keys and before QDialog, so they close the window
// without a look at the default button.
void frmSettingsColorsWindow::keyPressEvent(QKeyEvent* event) {
  if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
    accept();
    return;
  }
  const QString text = event->text();
  bool hidden = false;
  // hidden starts false, so a key without exactly one character of text passes on to QDialog, as
  // does one that HiddenKey doesn't claim. A character outside Latin-1 arrives there as 0.
  platform::RunEntry(this, "Form_KeyPress",
                     [&] { hidden = text.size() == 1 && HiddenKey(state_, text[0].toLatin1()); });
  if (hidden) return;
  QDialog::keyPressEvent(event);
}

}  // namespace korvane
