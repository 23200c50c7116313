/*
 * Shows a cross-section picture with readouts above and tabbed option frames beside it, as the Qt
 * face of the frmViewXSection logic it inherits. Clicks on the extent and layer options go through
 * ReadChoices into choices and then replot, while texts and enabled states come back from the
 * logic through ShowControls. Open shows the window, loads the logic and rebuilds the tabs and
 * legend; closing unloads it but keeps the object for the next Open. The flag loaded_ keeps
 * resizes from plotting outside that span, and the picture is shared through graphics target 4.
 */
#include "xsection/ui/frmViewXSectionWindow.h"

#include <algorithm>

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTabBar>
#include <QVBoxLayout>

#include "gis/modSurferInterface.h"
#include "workspace/frm_MainMenu.h"
#include "editors/lines/ui/picturewidget.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

QString Q(const std::string& text) { return QString::fromStdString(text); }

// Red is in the low byte, then green, then blue: 0x00C000 gives 0, 192 and 0, so rgb(0,192,0).
QString Swatch(Colour c) {
  return QString("background: rgb(%1,%2,%3);").arg(c & 0xFF).arg((c >> 8) & 0xFF).arg((c >> 16) & 0xFF);
}

}  // namespace

frmViewXSectionWindow::frmViewXSectionWindow(State& st, QWidget* parent)
    : QWidget(parent, Qt::Window), frmViewXSection(st), state_(st) {
  setObjectName("frmViewXSection");
  setWindowTitle(Q(caption));
  resize(900, 250);  // 3750 twips high
  auto* outer = new QHBoxLayout(this);
  auto* left = new QVBoxLayout;
  auto* coords = new QHBoxLayout;
  lblConc_ = new QLabel(Q(lblConc.text), this);
  lblX_ = new QLabel(Q(lblX.text), this);
  lblY_ = new QLabel(Q(lblY.text), this);
  coords->addWidget(lblConc_);
  coords->addStretch();
  coords->addWidget(lblX_);
  coords->addWidget(lblY_);
  left->addLayout(coords);
  picture_ = new PictureWidget(this);
  picture_->setObjectName("picXSect");
  picture_->setMinimumSize(300, 150);
  // Target 4 holds a bare pointer to this window's picture, which the destructor has to withdraw.
  state_.graphics.targets[4] = &picture_->picture();
  // show() in Open can resize the picture before Load has run; loaded_ is still false then, so
  // nothing is plotted too early.
  picture_->onResize = [this] {
    if (loaded_) PlotArbitraryXSection();
  };
  picture_->onMove = [this](double x, double y) {
    ShowReadout(x, y);
    ShowControls();
  };
  left->addWidget(picture_, 1);
  outer->addLayout(left, 1);

  auto* panel = new QVBoxLayout;
  tabs_ = new QTabBar(this);
  tabs_->setObjectName("tabOptions");
  panel->addWidget(tabs_);
  fraExtents_ = new QGroupBox(this);
  fraExtents_->setObjectName("fraExtents");
  auto* el = new QHBoxLayout(fraExtents_);
  auto* top = new QGroupBox("Top", fraExtents_);
  auto* tl = new QVBoxLayout(top);
  const char* tops[] = {"Max. Head", "Max. Topo", "Layer Top", "Other"};
  // The index is the value ReadChoices stores in choices.top, so the captions can't be reordered
  // on their own; optBottom_ works the same way with choices.bottom.
  for (int i = 0; i < 4; ++i) {
    optTop_[i] = new QRadioButton(tops[i], top);
    optTop_[i]->setObjectName(QString("optTop%1").arg(i));
    optTop_[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);  // never narrower than its caption
    tl->addWidget(optTop_[i]);
  }
  optTop_[0]->setChecked(true);
  auto* bottom = new QGroupBox("Bottom", fraExtents_);
  auto* bl = new QVBoxLayout(bottom);
  const char* bottoms[] = {"Base", "Min. Head", "Other"};
  for (int i = 0; i < 3; ++i) {
    optBottom_[i] = new QRadioButton(bottoms[i], bottom);
    optBottom_[i]->setObjectName(QString("optBottom%1").arg(i));
    optBottom_[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    bl->addWidget(optBottom_[i]);
  }
  optBottom_[0]->setChecked(true);
  auto* aspectBox = new QVBoxLayout;
  auto* keep = new QCheckBox("Maintain Aspect Ratio: 1:", fraExtents_);
  keep->setObjectName("Check1");
  keep->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
  aspect_ = new QLabel("10", fraExtents_);
  aspect_->setObjectName("txtAspect");
  aspectBox->addWidget(keep);
  aspectBox->addWidget(aspect_);
  aspectBox->addStretch();
  el->addWidget(top);
  el->addWidget(bottom);
  el->addLayout(aspectBox);
  panel->addWidget(fraExtents_);

  fraLayers_ = new QGroupBox(this);
  fraLayers_->setObjectName("fraLayers");
  auto* ll = new QGridLayout(fraLayers_);
  const char* layers[] = {"Topography",    "Leakage/Recharge",       "Water Table/Modeled Head", "Model Elements",
                          "Surface Water Features", "Inhomogeneities", "Wells"};
  const char* names[] = {"chkTopo",          "chkLeak",         "chkWaterTable", "chkModelElements",
                         "chkSurfaceWater",  "chkInhom",        "chkWells"};
  // Captions, object names and the flags list in ReadChoices share this order, so an entry added
  // or moved in one has to change in all three.
  for (int i = 0; i < 7; ++i) {
    checks_[i] = new QCheckBox(layers[i], fraLayers_);
    checks_[i]->setObjectName(names[i]);
    checks_[i]->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Fixed);
    checks_[i]->setChecked(true);
    // Four boxes to a column: i = 5 goes to row 1, column 1.
    ll->addWidget(checks_[i], i % 4, i / 4);
    // clicked comes from the user and not from setChecked, so setting a box in code starts no
    // plot.
    platform::ConnectEntry(checks_[i], &QCheckBox::clicked, this, [this] {
      ReadChoices();
      PlotArbitraryXSection();
    });
  }
  panel->addWidget(fraLayers_);
  for (QRadioButton* option : optTop_)
    platform::ConnectEntry(option, &QRadioButton::clicked, this, [this] {
      ReadChoices();
      PlotArbitraryXSection();
    });
  for (QRadioButton* option : optBottom_)
    platform::ConnectEntry(option, &QRadioButton::clicked, this, [this] {
      ReadChoices();
      PlotArbitraryXSection();
    });

  fraModel_ = new QGroupBox(this);
  fraModel_->setObjectName("fraModel");
  auto* ml = new QGridLayout(fraModel_);
  optSyncline_[0] = new QRadioButton("Parallel", fraModel_);
  optSyncline_[1] = new QRadioButton("Syncline", fraModel_);
  optSyncline_[0]->setChecked(true);
  for (int i = 0; i < 2; ++i) {
    optSyncline_[i]->setObjectName(QString("optSyncline%1").arg(i));
    ml->addWidget(optSyncline_[i], i, 0);
    platform::ConnectEntry(optSyncline_[i], &QRadioButton::clicked, this,
                           [this] { SynclineModel = optSyncline_[1]->isChecked(); });
  }
  cmdAnalyze_ = new QPushButton("Run X-sect Model", fraModel_);
  cmdAnalyze_->setObjectName("cmdAnalyze");
  cmdImport_ = new QPushButton("View X-Sect Model Output", fraModel_);
  cmdImport_->setObjectName("cmdImportXSectModel");
  cmdExport_ = new QPushButton("Export X-sect Model", fraModel_);
  cmdExport_->setObjectName("cmdExport");
  ml->addWidget(cmdAnalyze_, 0, 1);
  ml->addWidget(cmdImport_, 1, 1);
  ml->addWidget(cmdExport_, 2, 1);
  platform::ConnectEntry(cmdAnalyze_, &QPushButton::clicked, this, [this] { CreateTransectInputFile(); });
  platform::ConnectEntry(cmdImport_, &QPushButton::clicked, this, [this] { ImportXSectModel(); });
  platform::ConnectEntry(cmdExport_, &QPushButton::clicked, this, [this] {
    // As the main window's Surfer layout: a No to the question about Surfer disables that item.
    const auto disableLayout = [this] { frm_MainMenu::MenuItem(state_, "mnuSurferLayout").Enabled = false; };
    modSurferInterface::SurferFlags flags{state_.forms.program.SurferExists, state_.forms.program.SurferAsked,
                                          disableLayout};
    modSurferInterface::ExportXSectionToSurfer(state_, flags);
  });
  panel->addWidget(fraModel_);

  fraLegend_ = new QGroupBox(this);
  fraLegend_->setObjectName("fraLegend");
  auto* lg = new QGridLayout(fraLegend_);
  // Three entries to a column, each taking a line cell and a name cell: i = 4 goes to row 1,
  // columns 2 and 3. Open fills in the colours and names.
  for (int i = 0; i < 6; ++i) {
    legendLines_[i] = new QLabel(fraLegend_);
    legendLines_[i]->setFixedSize(24, 3);
    legendNames_[i] = new QLabel(fraLegend_);
    lg->addWidget(legendLines_[i], i % 3, (i / 3) * 2);
    lg->addWidget(legendNames_[i], i % 3, (i / 3) * 2 + 1);
  }
  const struct {
    const char* text;
    Colour colour;
  } fixed[] = {{" Aquifer Top/Bott.", RGB(0, 128, 128)}, {" Land Surface", RGB(0, 192, 0)},
               {" Modeled Head", RGB(192, 0, 192)},     {" Lakes", RGB(0, 0, 255)},
               {"Rivers", RGB(0, 0, 255)},               {"Inhomogeneities", kBlack}};
  for (int i = 0; i < 6; ++i) {
    auto* line = new QLabel(fraLegend_);
    line->setFixedSize(24, 3);
    line->setStyleSheet(Swatch(fixed[i].colour));
    // The fixed entries follow in rows 3 to 5: i = 4 goes to row 4, columns 2 and 3.
    lg->addWidget(line, 3 + i % 3, (i / 3) * 2);
    lg->addWidget(new QLabel(fixed[i].text, fraLegend_), 3 + i % 3, (i / 3) * 2 + 1);
  }
  panel->addWidget(fraLegend_);
  panel->addStretch();
  auto* ok = new QPushButton("Close Viewer", this);
  ok->setObjectName("cmdOK");
  connect(ok, &QPushButton::clicked, this, &QWidget::close);
  panel->addWidget(ok);
  auto* controls = new QWidget(this);
  controls->setObjectName("fraControls");
  controls->setLayout(panel);
  // 3735 twips in the design, widened to what its captions take in the program's font (the
  // extents and the layers, side by side on their pages).
  controls->setFixedWidth(std::max(330, controls->sizeHint().width()));
  outer->addWidget(controls);
  platform::ConnectEntry(tabs_, &QTabBar::currentChanged, this, [this] { TabChosen(); });
}

frmViewXSectionWindow::~frmViewXSectionWindow() {
  // Target 4 is cleared only while it still points at this picture, so a picture put there later
  // is left alone.
  if (state_.graphics.targets[4] == &picture_->picture()) state_.graphics.targets[4] = nullptr;
}

// Every caption other than Extents, Layers and Model gives the legend frame.
QGroupBox* frmViewXSectionWindow::frame(const char* caption) const {
  const std::string c = caption;
  if (c == "Extents") return fraExtents_;
  if (c == "Layers") return fraLayers_;
  if (c == "Model") return fraModel_;
  return fraLegend_;
}

// Copies the widgets' state into choices for the next plot. If no button of a group is checked,
// its earlier value stays.
void frmViewXSectionWindow::ReadChoices() {
  for (int i = 0; i < 4; ++i)
    if (optTop_[i]->isChecked()) choices.top = i;
  for (int i = 0; i < 3; ++i)
    if (optBottom_[i]->isChecked()) choices.bottom = i;
  bool* flags[] = {&choices.topography,      &choices.leakage,         &choices.waterTable, &choices.modelElements,
                   &choices.surfaceWater,    &choices.inhomogeneities, &choices.wells};
  for (int i = 0; i < 7; ++i) *flags[i] = checks_[i]->isChecked();
}

// Frames are picked by the tab's caption and not its index, because Load decides which tabs exist.
// The captions in tabs have to match these words exactly for their frames to appear.
void frmViewXSectionWindow::TabChosen() {
  const std::string chosen = tabs_->currentIndex() >= 0 ? tabs_->tabText(tabs_->currentIndex()).toStdString() : "";
  fraLayers_->setVisible(chosen == "Layers");
  fraExtents_->setVisible(chosen == "Extents");
  fraModel_->setVisible(chosen == "Model");
  fraLegend_->setVisible(chosen == "Legend");
}

void frmViewXSectionWindow::Open() {
  if (isVisible()) {
    BringToFront();
    return;
  }
  // The start-up: the tabs are rebuilt from what Load decides.
  loaded_ = false;
  show();
  // The widgets keep their settings from the last opening, so choices is brought in line with them
  // before Load runs.
  ReadChoices();
  Load();
  {
    // Removing and adding tabs changes the current index, and each change would run TabChosen on a
    // half-built bar. The block ends with this scope, and TabChosen is called once by hand below.
    const QSignalBlocker block(tabs_);
    while (tabs_->count() > 0) tabs_->removeTab(0);
    for (const std::string& tab : tabs) tabs_->addTab(Q(tab));
    tabs_->setCurrentIndex(0);
  }
  // The loop reads six rows by index without a check, so LegendRows has to return at least six.
  const std::vector<LegendRow> rows = LegendRows();
  for (int i = 0; i < 6; ++i) {
    legendLines_[i]->setStyleSheet(Swatch(rows[static_cast<std::size_t>(i)].colour));
    legendLines_[i]->setVisible(rows[static_cast<std::size_t>(i)].visible);
    legendNames_[i]->setText(Q(rows[static_cast<std::size_t>(i)].name));
    legendNames_[i]->setVisible(rows[static_cast<std::size_t>(i)].visible);
  }
  optSyncline_[0]->setChecked(true);
  TabChosen();
  loaded_ = true;
  ShowControls();
}

// Does nothing for a closed viewer; showing it is left to Open.
void frmViewXSectionWindow::BringToFront() {
  if (!isVisible()) return;
  raise();
  activateWindow();
}

// Carries state one way, from the logic to the widgets, and starts no plot, so it can run on every
// mouse move over the picture.
void frmViewXSectionWindow::ShowControls() {
  setWindowTitle(Q(caption));
  lblX_->setText(Q(lblX.text));
  lblX_->setVisible(lblX.visible);
  lblY_->setText(Q(lblY.text));
  lblY_->setVisible(lblY.visible);
  lblConc_->setText(Q(lblConc.text));
  lblConc_->setVisible(lblConc.visible);
  aspect_->setText(Q(aspectText));
  const bool enabled = ModelControlsEnabled();
  // cmdExport_ isn't in the list but is a child of fraModel_, and Qt disables children along with
  // their parent.
  for (QWidget* w : {static_cast<QWidget*>(fraModel_), static_cast<QWidget*>(optSyncline_[0]),
                     static_cast<QWidget*>(optSyncline_[1]), static_cast<QWidget*>(cmdAnalyze_),
                     static_cast<QWidget*>(cmdImport_)})
    w->setEnabled(enabled);
}

void frmViewXSectionWindow::PictureDrawn() {
  picture_->update();
  ShowControls();
}

void frmViewXSectionWindow::changeEvent(QEvent* event) {
  // ActivationChange comes both when the window gains activation and when it loses it; only the
  // gain refreshes the controls.
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    platform::RunEntry(this, "Form_Activate", [this] { ShowControls(); });
  QWidget::changeEvent(event);
}

void frmViewXSectionWindow::closeEvent(QCloseEvent* event) {
  platform::RunEntry(this, "Form_Unload", [this] { Unload(); });
  // The logic is unloaded now, so a late resize must not plot.
  loaded_ = false;
  QWidget::closeEvent(event);
}

}  // namespace korvane
