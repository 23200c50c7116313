// The map window's panels on Qt: the controls beyond the frames' buttons (the pop-out frames,
// the transport grid frames, the concentration and animation frames over the map, the time
// chooser) and the connection of every panel control to its handler in the core.
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QSlider>
#include <QToolButton>

#include "mapwindow/frmGW_ContourInfo.h"
#include "mapwindow/ui/frmGW_ContourInfoWindow.h"
#include "mapwindow/ui/frmViewPointValuesWindow.h"
#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

// Twips are 1440 to the inch, so at 96 pixels per inch one pixel is 15 twips. The mouse and list
// handlers multiply by this on the way into the core, and ShowLists divides by it on the way back;
// widget geometry in this code is in plain pixels.
constexpr int kTwipsPerPixel = 15;

QString Q(const char* s) { return QString::fromUtf8(s); }

// Forwards the mouse of the results list: moves (with the pointer's height in twips), right
// presses and double clicks.
class ResultsListFilter : public QObject {
 public:
  // The filter is a child of the list, so Qt deletes it together with the list and list_ cannot
  // dangle. ConnectPanels installs it on the list's viewport, hence event positions are in
  // viewport coordinates, which is what itemAt expects.
  ResultsListFilter(frm_GraphicsWindow& map, QListWidget& list) : QObject(&list), map_(map), list_(list) {}

 protected:
  // Returning true ends the event here, and returning false lets the list handle it as usual. Only
  // right presses and double clicks are kept from the list; moves and other presses still reach
  // it, so selecting and ticking rows go on working.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    // One text line and the whole list, both in twips, are measured afresh at each event and so
    // follow a font or size change. With a 16 pixel font in a 200 pixel list they are 240 and
    // 3000; a pointer at 40 pixels is then 600, two and a half lines down.
    const double line = list_.fontMetrics().height() * kTwipsPerPixel;
    const int height = list_.height() * kTwipsPerPixel;
    switch (event->type()) {
      case QEvent::MouseMove: {
        const double y = static_cast<QMouseEvent*>(event)->position().y() * kTwipsPerPixel;
        // The callback holds y, line and height by reference, so it must run before this case
        // ends. Code that defers it has to capture them by value.
        platform::RunEntry(&map_, &list_, "MouseMove", platform::EntryKind::Continuous,
                           [&] { map_.lstResults_MouseMove(y, line, height); });
        break;
      }
      case QEvent::MouseButtonPress:
        if (static_cast<QMouseEvent*>(event)->button() == Qt::RightButton) {
          // ShowRowContourSettings takes no row, so the row under the pointer is made current
          // first. If that changes the row, currentRowChanged fires and its handler in
          // ConnectPanels records the new one. A press below the last row finds no item: the
          // current row stays and the settings are opened for it.
          if (QListWidgetItem* item = list_.itemAt(static_cast<QMouseEvent*>(event)->position().toPoint()))
            list_.setCurrentItem(item);
          platform::RunEntry(&map_, &list_, "MouseDown", platform::EntryKind::Action,
                             [this] { map_.ShowRowContourSettings(); });
          // The list does not see the right press, so its own press handling cannot change the
          // selection again.
          return true;
        }
        break;
      // The first press of the double click has already gone through the list and picked the row,
      // so no item lookup is needed here.
      case QEvent::MouseButtonDblClick:
        platform::RunEntry(&map_, &list_, "DblClick", platform::EntryKind::Action,
                           [this] { map_.ShowRowContourSettings(); });
        return true;
      default:
        break;
    }
    return false;
  }

 private:
  frm_GraphicsWindow& map_;
  QListWidget& list_;
};

}  // namespace

// Needs the side panel and overlay frames to exist already: it finds them by name with
// controlWidget and uses the results without a null check. Each control made here is registered
// through Add under the name ConnectPanels later looks up, so this has to run before
// ConnectPanels, and a name must be changed in both places.
void frm_GraphicsWindow::BuildPanelControls() {
  // Makes a push button, places it in pixels relative to its parent and registers it. The index in
  // a name such as "cmdExtraParticles(1)" is part of the plain string key; no array stands behind
  // it.
  const auto button = [&](QWidget* parent, const std::string& name, const char* face, const char* tip,
                          const QRect& place) {
    auto* b = new QPushButton(Q(face), parent);
    b->setToolTip(Q(tip));
    b->setGeometry(place);
    Add(b, name);
    return b;
  };
  const auto check = [&](QWidget* parent, const std::string& name, const char* caption, const char* tip,
                         const QRect& place) {
    auto* box = new QCheckBox(Q(caption), parent);
    box->setToolTip(Q(tip));
    box->setGeometry(place);
    Add(box, name);
    return box;
  };

  // The pop-out frames, over the map at the side panel's right edge.
  auto* extra = new QGroupBox("More Elements", this);
  Add(extra, "fraExtraElements")->setGeometry(100, 60, 100, 122);
  const char* faces[] = {"CLk", "ELk", "Lkg", "EIn", "MLI", "Cyl", "B/T", "CRc"};
  const char* tips[] = {"Create Circular Lake Element",
                        "Create Elliptical Lake Element",
                        "Create Leakage Zone",
                        "Create Elliptical Inhomogeneity Element",
                        "Create Multilayer Inhomogeneity Element",
                        "Create Cylindrical Inhomogeneity Element",
                        "Create Base/Thickness Inhomogeneity Element",
                        "Create Circular Recharge/Leakage Zone Element"};
  // Fills rows of three, 31 pixels apart across and 22 down. Button 7 falls in column 1 (7 % 3)
  // and row 2 (7 / 3), so at x 35 and y 60. Faces, tips and the index given to cmdExtraElems_Click
  // share one order, so a new entry in the middle shifts the meaning of the later ones.
  for (int i = 0; i < 8; ++i)
    button(extra, "cmdExtraElems(" + std::to_string(i) + ")", faces[i], tips[i],
           QRect(4 + (i % 3) * 31, 16 + (i / 3) * 22, 30, 21));
  auto* particles = new QGroupBox("More Particles", this);
  Add(particles, "fraExtraParticles")->setGeometry(100, 380, 100, 44);
  button(particles, "cmdExtraParticles(0)", "Line", "Create Line of Particles", QRect(4, 16, 45, 21));
  button(particles, "cmdExtraParticles(1)", "Circ", "Create Circle of Particles", QRect(50, 16, 45, 21));
  // Explicitly hidden children stay hidden when the window itself is shown. The control states
  // below are set to match, so that showing the states again does not bring the frames up.
  extra->hide();
  particles->hide();
  control("fraExtraElements").visible = false;
  control("fraExtraParticles").visible = false;

  // The transport grid frames and the parameter buttons.
  QWidget* grid0 = controlWidget("fraTransGrid(0)");
  QWidget* grid1 = controlWidget("fraTransGrid(1)");
  QWidget* grid2 = controlWidget("fraTransGrid(2)");
  QWidget* grid3 = controlWidget("fraTransGrid(3)");
  // The four grid frames are variants of one panel: 0 for the finite difference grid, 1 for the
  // finite element mesh, 2 for choosing the type and 3 for the plotting extents of analytical
  // solutions.
  button(grid0, "cmdSelectConcWindow", "Win", "Define New Transport Finite Difference Grid Extents", QRect(66, 18, 28, 20));
  check(grid0, "chkTransGridShow(0)", "Show", "Display Contouring Grid", QRect(4, 40, 60, 16));
  button(grid1, "cmdSelectMeshBounds(0)", "Bnd", "Define New Transport Finite Element Mesh Extents",
         QRect(66, 18, 28, 20));
  check(grid1, "chkTransGridShow(1)", "Show", "", QRect(4, 40, 60, 16));
  auto* choose = new QLabel("Choose Type:", grid2);
  choose->setGeometry(4, 14, 88, 14);
  button(grid2, "cmdGridSelect", "FD", "Define Transport Finite Difference Grid Extents", QRect(4, 30, 29, 20));
  // Index 1 is the button in the chooser frame, index 0 the one in the mesh frame. Both lead to
  // cmdSelectMeshBounds_Click, which gets the index.
  button(grid2, "cmdSelectMeshBounds(1)", "FE", "Define Transport Finite Element Mesh Extents", QRect(34, 30, 29, 20));
  button(grid2, "cmdLatticeSelect", "An", "Define Plotting Extents for Analytical Solutions", QRect(64, 30, 29, 20));
  button(grid3, "cmdLatticeSelect2", "Win", "Define Plotting Extents for Analytical Solutions", QRect(66, 18, 28, 20));
  // The check box index is not the frame index: the chooser frame 2 has no check box, so frame 3
  // holds chkTransGridShow(2).
  check(grid3, "chkTransGridShow(2)", "Show", "", QRect(4, 40, 60, 16));
  Add(new QLabel("Resolution:", grid3), "lblTransResolution")->setGeometry(4, 56, 56, 14);
  // This field was made earlier with its frame; only its tip and its place beside the resolution
  // label are set here.
  controlWidget("txtLatticeRes")->setToolTip("Edit Contour Plot Resolution");
  controlWidget("txtLatticeRes")->setGeometry(60, 54, 34, 16);
  QWidget* species = controlWidget("fraSpecies");
  const char* speciesButtons[][3] = {{"cmdSpeciesEdit", "Spc", "Edit Contaminant Species Information"},
                                     {"cmdAdvDispParams", "A/D", "Specify Advection/Dispersion Parameters"},
                                     {"cmdSorptTable", "Srp", "Edit Species/Soil Interaction Properties "},
                                     {"cmdReaction", "Rxn", "Edit Reaction Information"},
                                     {"cmdOutputTimes", "Tms", "Specify Transport Output Times"},
                                     {"cmdConcObsPt", "Obs", "Create Concentration Observation Point"}};
  // Again rows of three, 30 pixels apart: button 4, the output times, is in column 1 of row 1, at
  // x 34 and y 38.
  for (int i = 0; i < 6; ++i)
    button(species, speciesButtons[i][0], speciesButtons[i][1], speciesButtons[i][2],
           QRect(4 + (i % 3) * 30, 16 + (i / 3) * 22, 29, 21));
  // The position in this table is the button's index, the same number cmdTransObj_Click receives.
  // The table must keep nine entries, because the loop below reads 0 to 8.
  const char* objectTips[] = {"",
                              "Create Initial Contaminant Concentration Zone",
                              "Create Constant Contaminant Source Zone",
                              "",
                              "Create QuickTrack Particle",
                              "Create Contaminant Point Source (Analytical models only)",
                              "Create Soil Heterogeneity Zone",
                              "Create Contaminant Line Source (Analytical models only)",
                              "Create Contaminanted Recharge Zone"};
  for (int i = 0; i < 9; ++i)
    controlWidget("cmdTransObj(" + std::to_string(i) + ")")->setToolTip(Q(objectTips[i]));

  // The flow output time chooser.
  QWidget* times = controlWidget("fraTransientTime");
  // Starts empty. ShowLists fills it from ViewTimes, as it fills cmbSpecies and cmbOutputTime
  // below from their own rows.
  auto* viewTime = new QComboBox(times);
  viewTime->setToolTip("Current Time in View");
  viewTime->setGeometry(0, 4, 110, 24);
  Add(viewTime, "cmbViewTime");
  button(times, "cmdViewTimeDown", "<", "Display selected results from previous time", QRect(112, 4, 20, 24));
  button(times, "cmdViewTimeUp", ">", "Display selected results from next time", QRect(132, 4, 20, 24));
  button(times, "cmdTransientTimes", "...", "Specify Transient Output Times", QRect(152, 4, 16, 24));

  // The concentration frame and the animation frame above it.
  QWidget* conc = controlWidget("fraConcPlot");
  // The frame lies over the map, which would show through between the controls without a filled
  // background. The cast is unchecked, so the widget registered as fraConcPlot must be a QFrame;
  // the same holds for fraAnimate.
  static_cast<QFrame*>(conc)->setAutoFillBackground(true);
  auto* speciesList = new QComboBox(conc);
  speciesList->setToolTip("Species to plot");
  speciesList->setGeometry(2, 2, 100, 22);
  Add(speciesList, "cmbSpecies");
  // The indices run against the screen order: 1 is the left button "<" and 0 the right button ">".
  // The output time buttons follow the same rule, and the handlers get these indices.
  button(conc, "cmdSpeciesUpDown(1)", "<", "", QRect(102, 2, 16, 22));
  button(conc, "cmdSpeciesUpDown(0)", ">", "", QRect(118, 2, 16, 22));
  auto* timeList = new QComboBox(conc);
  timeList->setToolTip("Output time to plot");
  timeList->setGeometry(2, 28, 100, 22);
  Add(timeList, "cmbOutputTime");
  button(conc, "cmdOutputTime(1)", "<", "", QRect(102, 28, 16, 22));
  button(conc, "cmdOutputTime(0)", ">", "", QRect(118, 28, 16, 22));
  button(conc, "cmdConcPlot(0)", "Aqueous", "Plot Aqueous", QRect(138, 2, 60, 22));
  button(conc, "cmdConcPlot(1)", "Sorbed", "Plot Sorbed", QRect(138, 28, 60, 22));
  button(conc, "cmdConcContours(0)", "...", "", QRect(198, 2, 16, 22));
  button(conc, "cmdConcContours(1)", "...", "", QRect(198, 28, 16, 22));
  button(conc, "cmdAdvancedBrantle", "^", "", QRect(218, 2, 16, 48));
  colorStrip_ = new platform::PictureWidget(conc);
  colorStrip_->setGeometry(250, 4, 260, 20);
  Add(colorStrip_, "picColorStrip");
  // Five labels mark the ends and quarter points of the 260 pixel strip that starts at x 250, so
  // their centres are 65 pixels apart. Label 2 starts at 250 + 130 - 32 = 348 and, being 64 wide,
  // is centred at 380, the middle of the strip. Moving or resizing the strip means changing these
  // numbers too.
  for (int i = 0; i < 5; ++i) {
    auto* label = new QLabel(conc);
    label->setGeometry(250 + i * 65 - 32, 26, 64, 14);
    label->setAlignment(Qt::AlignCenter);
    Add(label, "lblColorStrip(" + std::to_string(i) + ")");
  }
  Add(new QLabel("mg/L", conc), "lblTransportUnits")->setGeometry(514, 6, 40, 14);
  // The core reaches the legend through this pointer into the widget's own picture, so it is valid
  // only as long as colorStrip_ lives.
  ColorStrip = &colorStrip_->picture();

  QWidget* animate = controlWidget("fraAnimate");
  static_cast<QFrame*>(animate)->setAutoFillBackground(true);
  check(animate, "chkConsistentColors", "Use Consistent Color Scale", "", QRect(4, 4, 180, 16));
  check(animate, "chkFillContours", "Fill Contours", "", QRect(4, 22, 180, 16));
  check(animate, "chkLogScale", "Plot Log Concentration", "", QRect(4, 40, 180, 16));
  Add(new QLabel("Resolution:   Low", animate), "lblConcResolution")->setGeometry(4, 60, 96, 16);
  auto* resolution = new QSlider(Qt::Horizontal, animate);
  // Five steps, 0 to 4. A change is stored in the control's state by ConnectPanels, and ShowLists
  // sets the slider from that state.
  resolution->setRange(0, 4);
  resolution->setGeometry(100, 60, 120, 16);
  Add(resolution, "sliConcPlotRes");
  Add(new QLabel("High", animate), "lblConcRes2")->setGeometry(222, 60, 40, 16);
  button(animate, "cmdMBReview", "Show Mass Balance...", "", QRect(4, 80, 140, 20));
  auto* movie = new QGroupBox("Plume Animation", animate);
  movie->setGeometry(4, 102, 260, 24 + 4);
  Add(movie, "fraMovie")->setGeometry(4, 102, 262, 26);
  button(movie, "cmdAnimate", "Rec", "Create/Record Animation", QRect(2, 2, 30, 20));
  button(movie, "cmdAnimatePlume", "Play", "Play Animation", QRect(34, 2, 30, 20));
  button(movie, "cmdStopAnimation", "Stop", "Stop Animation", QRect(66, 2, 30, 20));
  auto* slider = new QSlider(Qt::Horizontal, movie);
  // ShowLists puts the control's value here, and the slider clamps it to 0 to 100.
  slider->setRange(0, 100);
  slider->setGeometry(100, 4, 150, 16);
  Add(slider, "sliAnimation");

  Add(new QPushButton("Wizard", controlWidget("frameGrphCtrls")), "cmdCreationWizard")
      ->setToolTip("Return To Model Creation Wizard");
  controlWidget("cmdCreationWizard")->setGeometry(8, 660, 90, 20);

  // The transport frames take the places of the flow frames and cover them.
  for (const char* name : {"fraTransCreate", "fraTransMethod", "fraTransGrid(0)", "fraTransGrid(1)", "fraTransGrid(2)",
                           "fraTransGrid(3)", "fraSpecies", "cmdEditGrid", "cmdTransport", "cmdSolveGridTransport"}) {
    QWidget* w = controlWidget(name);
    // Raising only changes the order among widgets of the same parent, so the flow frames must
    // exist by now, and a sibling made later would lie on top again. The filled background is
    // needed as well, or the covered frame would show through. Every name in the list must be
    // registered, since the pointer is used unchecked.
    w->setAutoFillBackground(true);
    w->raise();
  }

  // The dialogs of the map.
  auto contour = std::make_unique<frmGW_ContourInfoWindow>(st_, *this, this);
  // The plain pointer has to be taken before the move, which leaves the unique_ptr empty.
  // Ownership goes to SetContourInfoDialog; contourInfo_ only serves the accessor.
  contourInfo_ = contour.get();
  SetContourInfoDialog(std::move(contour));
  pointValues_ = new frmViewPointValuesWindow(st_, *this, this);
  // The map tools and the pointValues() accessor share this one viewer.
  tools.pointValues = pointValues_;
}

// Connects by name: a name with no widget, or one of another class, is passed over silently, so a
// misspelt name shows up only as a control that does nothing. The results list and the main
// picture are used directly and must exist before this runs.
void frm_GraphicsWindow::ConnectPanels() {
  // The action is taken by value and handed to the connection, so it outlives this method. For
  // that reason the loops below capture their index by value too; a reference to it would dangle
  // at the first click.
  const auto onClick = [&](const std::string& name, auto action) {
    if (auto* b = qobject_cast<QAbstractButton*>(controlWidget(name)))
      platform::ConnectEntry(b, &QAbstractButton::clicked, this, action);
  };
  // Listens to clicked, not toggled: clicked comes from the user and not from setChecked, so
  // showing a state of the core in the box does not call the core's handler again.
  const auto onTick = [&](const std::string& name, auto action) {
    if (auto* b = qobject_cast<QCheckBox*>(controlWidget(name)))
      platform::ConnectEntry(b, &QCheckBox::clicked, this, action);
  };
  // textEdited is likewise sent for typing only and not for setText, so text put in by the program
  // is not reported as an edit.
  const auto onEdit = [&](const std::string& name, auto action) {
    if (auto* e = qobject_cast<QLineEdit*>(controlWidget(name)))
      platform::ConnectEntry(e, &QLineEdit::textEdited, this, [action](const QString& t) { action(t.toStdString()); });
  };
  // activated is sent when the user picks a row, even the one already shown, and not when
  // setCurrentIndex moves the list.
  const auto onRow = [&](const std::string& name, auto action) {
    if (auto* c = qobject_cast<QComboBox*>(controlWidget(name)))
      platform::ConnectEntry(c, &QComboBox::activated, this, action);
  };

  // Maps.
  onTick("chkBaseMaps", [this] { chkBaseMaps_Click(); });
  onTick("chkTopo", [this] { chkTopo_Click(); });
  onTick("chkRasterMap", [this] { chkRasterMap_Click(); });
  onClick("cmdTopoCont", [this] { cmdTopoCont_Click(); });
  // Elements, particles and editing.
  for (int i = 1; i <= 9; ++i) onClick("cmdElems(" + std::to_string(i) + ")", [this, i] { cmdElems_Click(i); });
  // The frame closes after the handler has run, so one pick from it is enough to put it away; the
  // extra particles do the same.
  for (int i = 0; i <= 8; ++i)
    onClick("cmdExtraElems(" + std::to_string(i) + ")", [this, i] {
      cmdExtraElems_Click(i);
      HidePopOutFrames();
    });
  onClick("cmdElementExpand", [this] { cmdElementExpand_Click(); });
  onClick("cmdAddParticle", [this] { cmdAddParticle_Click(); });
  onClick("cmdParticleExpand", [this] { cmdParticleExpand_Click(); });
  for (int i = 0; i <= 1; ++i)
    onClick("cmdExtraParticles(" + std::to_string(i) + ")", [this, i] {
      cmdExtraParticles_Click(i);
      HidePopOutFrames();
    });
  // The redraw follows the handler, so the map shows the state the edit leaves behind. Group
  // editing works the same way.
  onClick("cmdEdit", [this] {
    cmdEdit_Click();
    Redraw("misc", 0);
  });
  onClick("cmdGroupEdit", [this] {
    cmdGroupEdit_Click();
    Redraw("misc", 0);
  });
  onClick("cmdDeleteElem", [this] { cmdDeleteElem_Click(); });
  onClick("cmdInsertNode", [this] { cmdInsertNode_Click(); });
  onClick("cmdDeleteNode", [this] { cmdDeleteNode_Click(); });
  onClick("cmdSnapOnOff", [this] { cmdSnapOnOff_Click(); });
  // Solve/Calibrate, contouring grid and particles.
  onClick("cmdPelvane", [this] { cmdPelvane_Click(); });
  onClick("cmdObservations", [this] { cmdObservations_Click(); });
  onClick("cmdSolve", [this] { cmdSolve_Click(); });
  onClick("cmdSolve2", [this] { cmdSolve2_Click(); });
  onClick("cmdGrid", [this] { cmdGrid_Click(); });
  onClick("cmdTrack", [this] { cmdTrack_Click(); });
  onClick("cmdSolveGridTrack", [this] { cmdSolveGridTrack_Click(); });
  onClick("cmdGridWindow", [this] { cmdGridWindow_Click(); });
  onEdit("txtGridPrec", [this](const std::string& t) { txtGridPrec_Change(t); });
  onTick("chkGridShow", [this](bool on) { chkGridShow_Click(on); });
  onClick("cmdQuickTrack", [this] { cmdQuickTrack_Click(); });
  onClick("cmdCaptZone", [this] { cmdCaptZone_Click(); });
  onClick("cmdDuration", [this] { cmdDuration_Click(); });
  onTick("chkCaptAllEnable", [this](bool on) { chkCaptAllEnable_Click(on); });

  // Results, times and layers.
  platform::ConnectEntry(lstResults_, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
    // itemChanged comes for changes made by the program as well as by the user. The row is checked
    // against ResultTicked because the vector is not grown here; a row beyond its end is left out
    // of it.
    const int row = lstResults_->row(item);
    if (row >= 0 && row < static_cast<int>(ResultTicked.size()))
      ResultTicked[static_cast<std::size_t>(row)] = item->checkState() == Qt::Checked;
    // The ticks also as controls, for what reads the results shown (the Surfer layout).
    control("lstResults(" + std::to_string(row) + ")").value = item->checkState() == Qt::Checked ? 1 : 0;
  });
  // Sent for mouse, keyboard and program changes of the row, with -1 when no row is current. The
  // state is written first because lstResults_Click is given only the line and list heights, not
  // the row. "lstResults" holds the current row, while "lstResults(3)" holds the tick of row 3.
  platform::ConnectEntry(lstResults_, &QListWidget::currentRowChanged, this, [this](int row) {
    control("lstResults").value = row;
    lstResults_Click(lstResults_->fontMetrics().height() * kTwipsPerPixel, lstResults_->height() * kTwipsPerPixel);
  });
  // Without tracking, Qt sends moves only while a button is held, and the filter would miss plain
  // hovering. The setting on the list is passed on to its viewport.
  lstResults_->setMouseTracking(true);
  // Mouse events of a list arrive at its viewport, so a filter on the list itself would not see
  // them. The list owns the filter.
  lstResults_->viewport()->installEventFilter(new ResultsListFilter(*this, *lstResults_));
  onClick("cmdPlot", [this] { cmdPlot_Click(); });
  onClick("cmdRedraw", [this] { cmdRedraw_Click(); });
  // Both buttons open the same settings as a right press or double click in the list, for the row
  // that is current.
  onClick("cmdOptions", [this] { ShowRowContourSettings(); });
  onClick("cmdResults", [this] { ShowRowContourSettings(); });
  onRow("cmbViewTime", [this](int row) { cmbViewTime_Click(row); });
  onClick("cmdViewTimeUp", [this] { cmdViewTimeUp_Click(); });
  onClick("cmdViewTimeDown", [this] { cmdViewTimeDown_Click(); });
  onClick("cmdTransientTimes", [this] { cmdTransientTimes_Click(); });
  onClick("cmdViewLevelUp", [this] { cmdViewLevelUp_Click(); });
  onClick("cmdViewLevelDown", [this] { cmdViewLevelDown_Click(); });

  // The transport panels.
  for (int i = 0; i <= 8; ++i) onClick("cmdTransObj(" + std::to_string(i) + ")", [this, i] { cmdTransObj_Click(i); });
  onRow("cmbTransMethod", [this](int row) { cmbTransMethod_Click(row); });
  onEdit("txtTimeStep", [this](const std::string& t) { txtTimeStep_Change(t); });
  onClick("cmdSelectConcWindow", [this] { cmdSelectConcWindow_Click(); });
  onClick("cmdGridSelect", [this] { cmdGridSelect_Click(); });
  onClick("cmdSelectMeshBounds(0)", [this] { cmdSelectMeshBounds_Click(0); });
  onClick("cmdSelectMeshBounds(1)", [this] { cmdSelectMeshBounds_Click(1); });
  onClick("cmdLatticeSelect", [this] { cmdLatticeSelect_Click(); });
  onClick("cmdLatticeSelect2", [this] { cmdLatticeSelect2_Click(); });
  onEdit("txtLatticeRes", [this](const std::string& t) { txtLatticeRes_Change(t); });
  for (int i = 0; i <= 2; ++i)
    onTick("chkTransGridShow(" + std::to_string(i) + ")", [this, i](bool on) { chkTransGridShow_Click(i, on); });
  onClick("cmdEditGrid", [this] { cmdEditGrid_Click(); });
  onClick("cmdSpeciesEdit", [this] { cmdSpeciesEdit_Click(); });
  onClick("cmdAdvDispParams", [this] { cmdAdvDispParams_Click(); });
  onClick("cmdSorptTable", [this] { cmdSorptTable_Click(); });
  onClick("cmdReaction", [this] { cmdReaction_Click(); });
  onClick("cmdOutputTimes", [this] { cmdOutputTimes_Click(); });
  onClick("cmdConcObsPt", [this] { cmdConcObsPt_Click(); });
  onClick("cmdTransport", [this] { cmdTransport_Click(); });
  onClick("cmdSolveGridTransport", [this] { cmdSolveGridTransport_Click(); });
  onRow("cmbSpecies", [this](int row) { cmbSpecies_Click(row); });
  onRow("cmbOutputTime", [this](int row) { cmbOutputTime_Click(row); });
  // Each of these controls comes as a pair, and the number in the name is the one its handler
  // receives.
  for (int i = 0; i <= 1; ++i) {
    const std::string n = std::to_string(i);
    onClick("cmdSpeciesUpDown(" + n + ")", [this, i] { cmdSpeciesUpDown_Click(i); });
    onClick("cmdOutputTime(" + n + ")", [this, i] { cmdOutputTime_Click(i); });
    onClick("cmdConcPlot(" + n + ")", [this, i] { cmdConcPlot_Click(i); });
    onClick("cmdConcContours(" + n + ")", [this, i] { cmdConcContours_Click(i); });
    onClick("cmdSwitchMode(" + n + ")", [this, i] { cmdSwitchMode_Click(i); });
  }
  onClick("cmdAdvancedBrantle", [this] { cmdAdvancedBrantle_Click(); });
  // These ticks call no handler; they only store 1 or 0 in the control's state. Capturing the bare
  // pointer is sound because it points to a string literal, which outlives the loop.
  for (const char* name : {"chkConsistentColors", "chkFillContours", "chkLogScale"})
    onTick(name, [this, name](bool on) { control(name).value = on ? 1 : 0; });
  // valueChanged is also sent when the program moves the slider, unlike the signals used above, so
  // ShowLists blocks signals while it sets the value.
  if (auto* s = qobject_cast<QSlider*>(controlWidget("sliConcPlotRes")))
    platform::ConnectEntry(s, &QSlider::valueChanged, this, [this](int v) { control("sliConcPlotRes").value = v; });
  onClick("cmdMBReview", [this] { cmdMBReview_Click(); });
  onClick("cmdAnimate", [this] { cmdAnimate_Click(); });
  onClick("cmdAnimatePlume", [this] { cmdAnimatePlume_Click(); });
  onClick("cmdStopAnimation", [this] { cmdStopAnimation_Click(); });

  // The mouse over the map closes the pop-out frames.
  platform::ConnectEntry(picMain_, &MapCanvas::moved, this, [this](int, int, double, double) { HidePopOutFrames(); });
}

// The lists whose rows the core fills, the sliders, the legend labels and the options button.
void frm_GraphicsWindow::ShowLists() {
  // Brings one list in line with the core: the row texts are compared with those shown and rebuilt
  // only when they differ, while the current row is set each time. A name without a combo box is
  // skipped.
  const auto fill = [&](const char* name, const std::vector<std::string>& rows) {
    auto* list = qobject_cast<QComboBox*>(controlWidget(name));
    if (list == nullptr) return;
    // Clearing, filling and setting the row would each send index changes; the blocker holds them
    // back until fill returns.
    const QSignalBlocker block(list);
    QStringList texts;
    for (const std::string& r : rows) texts << QString::fromStdString(r);
    QStringList shown;
    for (int i = 0; i < list->count(); ++i) shown << list->itemText(i);
    if (shown != texts) {
      list->clear();
      list->addItems(texts);
    }
    // Has to come after the rebuild, because clearing drops the current row and filling an empty
    // list selects row 0. A value of -1 or past the end leaves no row selected.
    list->setCurrentIndex(control(name).value);
  };
  fill("cmbViewTime", ViewTimes);
  fill("cmbSpecies", SpeciesRows);
  fill("cmbOutputTime", OutputTimeRows);
  for (const char* name : {"sliAnimation", "sliConcPlotRes"}) {
    if (auto* slider = qobject_cast<QSlider*>(controlWidget(name))) {
      // Without the blocker the value would come back through valueChanged. A stored 7 for
      // sliConcPlotRes, clamped by the slider to 4, would then overwrite the state with 4.
      const QSignalBlocker block(slider);
      slider->setValue(control(name).value);
    }
  }
  for (int i = 0; i < 5; ++i) {
    // ColorStripLabels is read without a size check and must hold at least five texts, one for
    // each label under the strip.
    if (auto* label = qobject_cast<QLabel*>(controlWidget("lblColorStrip(" + std::to_string(i) + ")")))
      label->setText(QString::fromStdString(ColorStripLabels[static_cast<std::size_t>(i)]));
  }
  if (auto* units = qobject_cast<QLabel*>(controlWidget("lblTransportUnits")))
    units->setText(QString::fromStdString(TransportUnits));
  // The core gives the button's place in twips: a top of 600 and a height of 240 become 40 and 16
  // pixels. While the button is hidden or has no height, it is left where it was.
  if (control("cmdResults").visible && OptionsButtonHeight > 0)
    PlaceOptionsButton(OptionsButtonTop / kTwipsPerPixel, OptionsButtonHeight / kTwipsPerPixel);
}

}  // namespace korvane
