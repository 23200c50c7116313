/*
 * Joins the map window's core, GraphicsWindow, to Qt widgets that are registered by name in
 * widgets_. The Build functions create them, PlaceControls gives them the core's layout converted
 * from twips to pixels, and ApplyControls copies the core's control states onto them. Input starts
 * in MapCanvas, which turns mouse positions into world coordinates and emits signals that the
 * constructor connects to the core's map and thumbnail handlers. Size changes meet in ResizeTo,
 * where the core decides the final layout before widgets move and the map is redrawn. The widgets
 * must exist before anything looks them up by name.
 */
#include "mapwindow/ui/frm_GraphicsWindow.h"

#include <algorithm>
#include <cmath>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QResizeEvent>
#include <QStatusBar>
#include <QToolButton>

#include "mapwindow/modZoom.h"
#include "mapwindow/ui/frmZoomCoordsWindow.h"
#include "platform/ui/programfont.h"
#include "model/ElementDialogsInterface.h"
#include "model/modEditElements.h"
#include "platform/ui/entrypoints.h"

namespace korvane {

namespace {

constexpr int kTwipsPerPixel = 15;

// Rounds to the nearest pixel: 100 twips are 6.67 pixels and give 7, while 22 give 1. The rounding
// cannot be undone exactly, which is why resizeEvent compares pixels before it converts back.
int Pixels(int twips) { return static_cast<int>(std::lround(twips / static_cast<double>(kTwipsPerPixel))); }
QRect ToPixels(const TwipsRect& r) { return {Pixels(r.left), Pixels(r.top), Pixels(r.width), Pixels(r.height)}; }

// Adds up one bit per button, so left and right held together give 3. It serves both for the
// single button of a press and for the set of buttons held during a move.
int ButtonOf(Qt::MouseButtons buttons) {
  int b = 0;
  if (buttons & Qt::LeftButton) b |= 1;
  if (buttons & Qt::RightButton) b |= 2;
  if (buttons & Qt::MiddleButton) b |= 4;
  return b;
}

// The bits add up in the same way: Ctrl with Alt gives 6.
int ShiftOf(Qt::KeyboardModifiers modifiers) {
  int s = 0;
  if (modifiers & Qt::ShiftModifier) s |= 1;
  if (modifiers & Qt::ControlModifier) s |= 2;
  if (modifiers & Qt::AltModifier) s |= 4;
  return s;
}

// A pointer number other than the two named here falls back to the arrow.
Qt::CursorShape CursorOf(int pointer) {
  switch (pointer) {
    case GraphicsWindow::kCrossPointer: return Qt::CrossCursor;
    case GraphicsWindow::kSizeAllPointer: return Qt::SizeAllCursor;
    default: return Qt::ArrowCursor;
  }
}

// The zoom buttons with their short faces and tooltips, left to right.
struct ZoomButton {
  // The key under which BuildOverlays registers the button. Its onClick calls repeat the same
  // string to find the button again, so a name must be changed in both places.
  const char* name;
  const char* face;
  const char* toolTip;
};
constexpr ZoomButton kZoomButtons[] = {
    {"cmdZoomIn", "+", "Zoom In"},
    {"cmdZoomOut", "-", "Zoom Out"},
    {"cmdZoomWindow", "[ ]", "Zoom To Window"},
    {"cmdZoomToExtents", "Ext", "Zoom To Extents"},
    {"cmdZoomToGrid", "Grd", "Zoom To Grid"},
    {"cmdZoomPrevious", "Prv", "Zoom To Previous View"},
    {"cmdZoomCoords", "xy", "Zoom To Specified Coordinates"},
    {"cmdPan", "Pan", "Pan"},
    {"cmdZoomToDEM", "DEM", "Zoom To DEM"},
    {"cmdZoomBasemap", "BM", "Zoom To Base Map"},
    {"cmdZoomToMesh", "Msh", "Zoom To Transport Mesh/Grid/Lattice"},
};

// A small button of a frame's grid of buttons, `columns` across.
QPushButton* GridButton(QWidget* parent, const char* face, const char* toolTip, int index, int columns = 3) {
  auto* button = new QPushButton(QString::fromUtf8(face), parent);
  button->setToolTip(QString::fromUtf8(toolTip));
  // The faces stand for the buttons' pictures: in the small face font they fit the buttons.
  button->setFont(platform::PictureFaceFont());
  // The columns share 88 pixels with a one-pixel gap: three columns are 29 wide and four are 22.
  // Index 9 with four columns falls in column 1 of row 2, so it sits at left 4 + 23 = 27 and top
  // 16 + 44 = 60.
  const int width = 88 / columns;
  button->setGeometry(4 + (index % columns) * (width + 1), 16 + (index / columns) * 22, width, 21);
  return button;
}

}  // namespace

MapCanvas::MapCanvas(QWidget* parent) : PictureWidget(parent) {
  // Tracking makes moves arrive while no button is held, and the strong focus policy lets the
  // canvas take the keyboard by a click or by Tab.
  setMouseTracking(true);
  setFocusPolicy(Qt::StrongFocus);
}

// Takes the pixel's share of the picture and applies it to the scale. With a left of 100, a width
// of 50 and 500 pixels across, pixel 250 becomes 100 + 250 * 50 / 500 = 125. A negative scale
// height makes y grow upwards. The picture must have a pixel size other than zero. ShowCrossHair
// does the reverse.
QPointF MapCanvas::ToWorld(const QPointF& pixel) {
  const platform::QtPicture& p = picture();
  const platform::PictureScale s = p.Scale();
  return {s.left + pixel.x() * s.width / p.PixelWidth(), s.top + pixel.y() * s.height / p.PixelHeight()};
}

void MapCanvas::mousePressEvent(QMouseEvent* event) {
  const QPointF w = ToWorld(event->position());
  emit pressed(ButtonOf(event->button()), ShiftOf(event->modifiers()), w.x(), w.y());
}

void MapCanvas::mouseMoveEvent(QMouseEvent* event) {
  const QPointF w = ToWorld(event->position());
  // A move reports all the buttons still held, where a press reports just the one that went down.
  emit moved(ButtonOf(event->buttons()), ShiftOf(event->modifiers()), w.x(), w.y());
}

void MapCanvas::mouseReleaseEvent(QMouseEvent* event) {
  const QPointF w = ToWorld(event->position());
  // Only letting go of the last button counts as a release. With left and right held, letting go
  // of right is sent as a move with button value 1, so a drag with the left button goes on.
  if (event->buttons() == Qt::NoButton)
    emit released(ShiftOf(event->modifiers()), w.x(), w.y());
  else
    emit moved(ButtonOf(event->buttons()), ShiftOf(event->modifiers()), w.x(), w.y());
}

// The second press of a double click is the double click alone, not another press.
void MapCanvas::mouseDoubleClickEvent(QMouseEvent* /*event*/) { emit doubleClicked(); }

void MapCanvas::keyPressEvent(QKeyEvent* event) {
  // The Delete key arrives as its key code (46), every other key as the character typed.
  constexpr int kDeleteKeyCode = 46;
  // Delete is tested before the text, so it cannot also go out as a typed character.
  if (event->key() == Qt::Key_Delete) {
    emit keyCode(kDeleteKeyCode, ShiftOf(event->modifiers()));
    return;
  }
  // Keys that produce no text, such as the arrows, go on to the base widget; otherwise the first
  // UTF-16 unit is sent, so "a" arrives as 97.
  const QString text = event->text();
  if (!text.isEmpty()) emit keyTyped(text.at(0).unicode());
  else PictureWidget::keyPressEvent(event);
}

// The thumbnail pointer starts as null and is set in BuildOverlays, so the build calls have to
// come before the code that registers or connects the thumbnail. ConnectPanels and Load follow
// once the named widgets exist, and the layout is read after Load.
frm_GraphicsWindow::frm_GraphicsWindow(State& st, QWidget* parent)
    : QWidget(parent), GraphicsWindow(st), st_(st), picMain_(new MapCanvas(this)), picThumbnail_(nullptr) {
  setObjectName("frm_GraphicsWindow");
  setWindowTitle("Map");
  Add(picMain_, "picMain");
  BuildSidePanel();
  BuildOverlays();
  BuildPanelControls();
  // The shared state borrows pointers to pictures that belong to the two canvases; the destructor
  // takes them out again. Slot 1 is the map and slot 2 the thumbnail.
  st_.graphics.targets[1] = &picMain_->picture();
  st_.graphics.targets[2] = &picThumbnail_->picture();
  // A target chosen earlier is kept; only the unset value 0 becomes the map.
  if (st_.graphics.OutputTarget == 0) st_.graphics.OutputTarget = 1;

  platform::ConnectEntry(picMain_, &MapCanvas::pressed, this, [this](int b, int s, double x, double y) {
    MapPress(b, s, x, y);
    picMain_->picture().Refresh();
  });
  platform::ConnectEntry(
      picMain_, &MapCanvas::moved, this, [this](int b, int s, double x, double y) { MapMove(b, s, x, y); },
      platform::EntryKind::Continuous);
  platform::ConnectEntry(picMain_, &MapCanvas::released, this,
                         [this](int s, double x, double y) { MapRelease(s, x, y); });
  platform::ConnectEntry(picMain_, &MapCanvas::keyTyped, this, [this](int key) { MapKey(key); });
  platform::ConnectEntry(picMain_, &MapCanvas::keyCode, this, [this](int code, int s) { MapKeyDown(code, s); });
  platform::ConnectEntry(picMain_, &MapCanvas::doubleClicked, this, [this] { MapDoubleClick(); });
  // The two lines are children of the map canvas, so they use its pixel coordinates. They let the
  // mouse through to the map and stay hidden until ShowCrossHair places them.
  for (QWidget*& line : crossHair_) {
    line = new QWidget(picMain_);
    line->setAttribute(Qt::WA_TransparentForMouseEvents);
    line->setStyleSheet("background: black;");
    line->hide();
  }
  platform::ConnectEntry(picThumbnail_, &MapCanvas::pressed, this,
                         [this](int b, int s, double x, double y) { ThumbnailPress(b, s, x, y); });
  platform::ConnectEntry(
      picThumbnail_, &MapCanvas::moved, this, [this](int b, int s, double x, double y) { ThumbnailMove(b, s, x, y); },
      platform::EntryKind::Continuous);
  platform::ConnectEntry(picThumbnail_, &MapCanvas::released, this,
                         [this](int s, double x, double y) { ThumbnailRelease(s, x, y); });

  ConnectPanels();
  Load();
  const MapLayout& l = mapLayout();
  // The flag makes resizeEvent ignore this first sizing, which comes from the layout itself and
  // must not be fed back as a user's change. PlaceControls is therefore called directly below.
  resizing_ = true;
  resize(Pixels(l.window.width), Pixels(l.window.height));
  resizing_ = false;
  PlaceControls();
  ApplyControls();
}

// Each pointer is cleared only if it still refers to this window, so a target or window registered
// later by someone else survives. The canvases are child widgets that Qt deletes after this body,
// so their pictures can still be compared here.
frm_GraphicsWindow::~frm_GraphicsWindow() {
  if (st_.graphics.targets[1] == &picMain_->picture()) st_.graphics.targets[1] = nullptr;
  if (st_.graphics.targets[2] == &picThumbnail_->picture()) st_.graphics.targets[2] = nullptr;
  if (st_.windows.graphicsWindow == this) st_.windows.graphicsWindow = nullptr;
}

// Uses one string as both object name and lookup key. Adding a second widget under a known name
// redirects the lookup but does not delete the first; SetLevelColumnWidget depends on that. The
// widget is returned so that a call can be chained to it.
QWidget* frm_GraphicsWindow::Add(QWidget* widget, const std::string& name) {
  widget->setObjectName(QString::fromStdString(name));
  widgets_[name] = widget;
  return widget;
}

// Replaces the plain frame that BuildOverlays registers as MLSlice1. The old widget is fetched
// before Add redirects the name and deleted afterwards, so the map never holds a dead pointer.
// Passing the current column again returns early, since it would otherwise delete itself. Changing
// the parent hides a widget, hence the visibility set at the end.
void frm_GraphicsWindow::SetLevelColumnWidget(QWidget* column) {
  QWidget* frame = controlWidget("MLSlice1");
  if (frame == column) return;
  column->setParent(this);
  Add(column, "MLSlice1");
  delete frame;
  PlaceControls();
  column->setVisible(control("MLSlice1").visible);
}

// An unknown name gives null instead of adding an entry, and the loops in PlaceControls and
// ApplyControls skip such names.
QWidget* frm_GraphicsWindow::controlWidget(const std::string& name) const {
  const auto it = widgets_.find(name);
  return it == widgets_.end() ? nullptr : it->second;
}

void frm_GraphicsWindow::BuildSidePanel() {
  auto* panel = static_cast<QFrame*>(Add(new QFrame(this), "frameGrphCtrls"));
  const auto frame = [&](const char* name, const char* caption) {
    auto* box = new QGroupBox(QString::fromUtf8(caption), panel);
    Add(box, name);
    return box;
  };
  // The name may be a temporary string, because Add copies it into the map before the statement
  // ends.
  const auto button = [&](QWidget* parent, const char* name, const char* face, const char* tip, int index,
                          int columns = 3) { Add(GridButton(parent, face, tip, index, columns), name); };
  const auto check = [&](QWidget* parent, const char* name, const char* caption, const char* tip, int row) {
    auto* box = new QCheckBox(QString::fromUtf8(caption), parent);
    box->setToolTip(QString::fromUtf8(tip));
    // Rows are 14 pixels apart from 13 down, so row 2 starts at 41.
    box->setGeometry(4, 13 + row * 14, 90, 15);
    Add(box, name);
    // The handler keeps only the pointer to the name, so callers must pass text that lives as long
    // as the window, such as a literal. It stores 1 or 0 in the core's control state;
    // ApplyControls carries the value the other way with signals blocked.
    platform::ConnectEntry(box, &QCheckBox::toggled, this, [this, name](bool on) { control(name).value = on ? 1 : 0; });
  };

  QGroupBox* maps = frame("fraMaps", "Maps");
  check(maps, "chkTopo", "Topography", "Display Topographic Map", 0);
  check(maps, "chkRasterMap", "Geo. Image", "Show Georeferenced Image Basemap", 1);
  check(maps, "chkBaseMaps", "Base Maps", "Display Base Maps", 2);
  Add(new QPushButton("...", maps), "cmdTopoCont")->setGeometry(78, 14, 16, 15);
  Add(new QPushButton(">", maps), "cmdBaseMapArrow")->setGeometry(78, 44, 16, 15);

  QGroupBox* create = frame("fraCreate", "Elements");
  // The names count from 1 while grid cells count from 0: "Riv" is cmdElems(1) in cell 0 and "HWl"
  // is cmdElems(9) in cell 8. The two buttons after the loop take cells 9 and 10 of the same
  // four-column grid.
  const char* elements[] = {"Riv", "Inh", "Well", "Lake", "Thin", "Rch", "CInh", "Qn", "HWl"};
  for (int i = 0; i < 9; ++i)
    button(create, ("cmdElems(" + std::to_string(i + 1) + ")").c_str(), elements[i], "", i, 4);
  button(create, "cmdExtraElems(8)", "NoF", "Creat No-Flow Boundary Element", 9, 4);
  button(create, "cmdElementExpand", ">>", "", 10, 4);

  QGroupBox* edit = frame("fraEdit", "Editing");
  button(edit, "cmdEdit", "Ed", "Edit Elements/Objects", 0);
  button(edit, "cmdGroupEdit", "Grp", "Multiple Element/Object Editing", 1);
  button(edit, "cmdDeleteElem", "Del", "Delete Element/Object", 2);
  button(edit, "cmdInsertNode", "+N", "Insert Node", 3);
  button(edit, "cmdDeleteNode", "-N", "Remove Node", 4);
  button(edit, "cmdSnapOnOff", "Snap", "Snap On/Off", 5);

  QGroupBox* inverse = frame("fraInverse", "Solve/Calibrate");
  button(inverse, "cmdPelvane", "Cal", "Modify Calibration Parameters", 0);
  button(inverse, "cmdObservations", "Obs", "Edit / Add Field Observations", 1);
  button(inverse, "cmdSolve", "Opt", "Edit Solve Options", 2);
  button(inverse, "cmdSolve2", "Solve", "Solves the flow model", 3);

  QGroupBox* contours = frame("frameGridPrec", "Contours");
  // The window button and the grid's check box above, the resolution below, within the frame.
  button(contours, "cmdGridWindow", "Win", "Specify contour plotting area", 0);
  check(contours, "chkGridShow", "Show", "Display contouring grid", 0);
  // Replaces the geometry given by check, whose row 0 would lie across the "Win" button.
  controlWidget("chkGridShow")->setGeometry(36, 19, 58, 15);
  auto* resolution = new QLineEdit(contours);
  resolution->setToolTip("Edit contour plot resolution");
  resolution->setGeometry(62, 39, 32, 19);
  Add(resolution, "txtGridPrec");
  auto* resolutionLabel = new QLabel("Resolution:", contours);
  resolutionLabel->setGeometry(4, 40, 58, 16);
  Add(resolutionLabel, "lblGridPrec");

  Add(new QPushButton("Grid Contours", panel), "cmdGrid")->setToolTip("Generate contour plots of model output");
  QGroupBox* particles = frame("fraParticles", "Particles");
  const char* particleButtons[][3] = {{"cmdAddParticle", "Prt", "Create Particle"},
                                      {"cmdQuickTrack", "QT", "Create QuickTrack Particle"},
                                      {"cmdCaptZone", "CZ", "Create Well Capture Zones"},
                                      {"cmdDuration", "Dur", "Specify Tracking Duration"}};
  for (int i = 0; i < 4; ++i) {
    auto* b = new QPushButton(QString::fromUtf8(particleButtons[i][1]), particles);
    b->setToolTip(QString::fromUtf8(particleButtons[i][2]));
    b->setFont(platform::PictureFaceFont());
    b->setGeometry(4 + i * 22, 16, 21, 21);
    Add(b, particleButtons[i][0]);
  }
  check(particles, "chkCaptAllEnable", "Capt All", "Activate Capture All", 2);
  // Narrows the box from 90 to 64 pixels, so that it ends at 68 and leaves room for the expand
  // button at 70.
  controlWidget("chkCaptAllEnable")->setGeometry(4, 42, 64, 16);
  Add(new QPushButton(">>", particles), "cmdParticleExpand")->setGeometry(70, 40, 24, 21);
  Add(new QPushButton("Track Particles...", panel), "cmdTrack");
  Add(new QPushButton("SolveGridTrack", panel), "cmdSolveGridTrack");
  Add(new QLabel("Results", panel), "lblResults");
  lstResults_ = new QListWidget(panel);
  Add(lstResults_, "lstResults");
  // An item shows a check box once it has a check state, so each row gets one explicitly and
  // starts unchecked.
  for (const char* row : ResultRows()) {
    auto* item = new QListWidgetItem(QString::fromUtf8(row), lstResults_);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(Qt::Unchecked);
  }
  Add(new QPushButton("Plot Options...", panel), "cmdOptions");
  auto* clear = new QPushButton("Clear", panel);
  clear->setToolTip("Clears Output Plots From Screen");
  Add(clear, "cmdRedraw");
  auto* plot = new QPushButton("Display All", panel);
  plot->setToolTip("Display Selected Contours And Pathlines");
  Add(plot, "cmdPlot");
  Add(new QPushButton("Plot Options", panel), "cmdResults")->setFont(platform::PictureFaceFont());

  // The transport panels, over the flow panels, shown in the transport mode.
  QGroupBox* objects = frame("fraTransCreate", "Objects");
  // The faces stand for the objects each button creates (button 0 creates none and is not shown).
  const char* objectFaces[] = {"", "Init", "Src", "Inj", "QT", "PtS", "Soil", "LnS", "RSrc"};
  // The number in the name is also the grid cell, so the unused button 0 leaves the first cell
  // blank. Number 8 falls in column 2 of row 2, at left 64 and top 60.
  for (int i = 0; i < 9; ++i)
    button(objects, ("cmdTransObj(" + std::to_string(i) + ")").c_str(), objectFaces[i], "", i);
  QGroupBox* method = frame("fraTransMethod", "Method");
  auto* methods = new QComboBox(method);
  for (const char* entry : TransportMethodEntries()) methods->addItem(QString::fromUtf8(entry));
  methods->setGeometry(4, 16, 88, 20);
  Add(methods, "cmbTransMethod");
  Add(new QLabel("Time Step:", method), "lblTstep")->setGeometry(4, 40, 56, 16);
  Add(new QLineEdit(method), "txtTimeStep")->setGeometry(60, 40, 34, 18);
  const char* grids[] = {"Transport Grid", "Transport Mesh", "Grid / Mesh", "Transport Lattice"};
  for (int i = 0; i < 4; ++i) frame(("fraTransGrid(" + std::to_string(i) + ")").c_str(), grids[i]);
  // These boxes find their parents by name, so the loop above must have registered the frames
  // first. Frame 2 receives no box here.
  Add(new QLineEdit(controlWidget("fraTransGrid(0)")), "txtConcentCells")->setGeometry(4, 20, 60, 18);
  Add(new QLineEdit(controlWidget("fraTransGrid(1)")), "txtMeshNodes")->setGeometry(4, 20, 60, 18);
  Add(new QLineEdit(controlWidget("fraTransGrid(3)")), "txtLatticeRes")->setGeometry(4, 20, 60, 18);
  Add(new QPushButton("Edit FD Grid...", panel), "cmdEditGrid");
  frame("fraSpecies", "Parameters");
  Add(new QPushButton("Transport", panel), "cmdTransport");
  Add(new QPushButton("SolveGridTransport", panel), "cmdSolveGridTransport");

}

void frm_GraphicsWindow::BuildOverlays() {
  auto* zoom = static_cast<QFrame*>(Add(new QFrame(this), "fraZoom"));
  zoom->setAutoFillBackground(true);
  int left = 0;
  // Buttons are 25 pixels wide and touch each other, so the third starts at 50. Changing the
  // table's order moves them on the bar but not their actions, which are bound by name.
  for (const ZoomButton& z : kZoomButtons) {
    auto* b = new QToolButton(zoom);
    b->setText(QString::fromUtf8(z.face));
    b->setToolTip(QString::fromUtf8(z.toolTip));
    b->setFont(platform::PictureFaceFont());
    b->setGeometry(left, 0, 25, 25);
    left += 25;
    Add(b, z.name);
  }
  // The cast is not checked at run time, so a name passed here must belong to a registered button.
  // One of them, cmdBaseMapArrow, is made in BuildSidePanel, which must therefore run before this
  // function.
  const auto onClick = [&](const char* name, auto action) {
    // The zoom buttons are tool buttons, the base maps' arrow a push button.
    platform::ConnectEntry(static_cast<QAbstractButton*>(controlWidget(name)), &QAbstractButton::clicked, this, action);
  };
  onClick("cmdZoomIn", [this] { modZoom::ZoomIn(st_); });
  onClick("cmdZoomOut", [this] { modZoom::ZoomOut(st_); });
  onClick("cmdZoomWindow", [this] { modZoom::StartZoomWindow(*this); });
  onClick("cmdZoomToExtents", [this] { modZoom::ZoomToExtents(st_); });
  onClick("cmdZoomToGrid", [this] { modZoom::ZoomToGridWindow(st_); });
  onClick("cmdZoomPrevious", [this] { modZoom::ZoomPrevious(st_); });
  onClick("cmdZoomCoords", [this] { ShowZoomCoords(); });
  onClick("cmdPan", [this] { modZoom::StartPan(*this); });
  onClick("cmdZoomToDEM", [this] { modZoom::ZoomToDEM(st_); });
  onClick("cmdZoomBasemap", [this] { modZoom::ZoomToBasemap(st_); });
  onClick("cmdBaseMapArrow", [this] {
    // The dialogs' interface is looked up at each click, and while none is registered the click
    // does nothing.
    if (st_.windows.elementDialogs != nullptr) st_.windows.elementDialogs->ShowDialog("frmGW_BasemapList", false);
  });
  onClick("cmdZoomToMesh", [this] { modZoom::ZoomToTransportMesh(st_); });

  picThumbnail_ = new MapCanvas(this);
  Add(picThumbnail_, "picThumbnail");
  // A plain frame holds the name and place until SetLevelColumnWidget swaps in the real column.
  Add(new QFrame(this), "MLSlice1");
  auto* level = static_cast<QFrame*>(Add(new QFrame(this), "fraLevelView"));
  // "Up" goes to the next deeper layer, "Down" to the one above it.
  const struct {
    const char* name;
    const char* face;
    const char* tip;
    int left;
  } steppers[] = {{"cmdViewLevelUp", "\u25bc", "Go down one layer and display selected results", 0},
                  {"cmdViewLevelDown", "\u25b2", "Go up one layer and display selected results", 45}};
  for (const auto& stepper : steppers) {
    auto* b = new QToolButton(level);
    b->setText(QString::fromUtf8(stepper.face));
    b->setToolTip(QString::fromUtf8(stepper.tip));
    b->setGeometry(stepper.left, 0, 20, 25);
    Add(b, stepper.name);
  }
  auto* layerBox = new QLineEdit(level);
  layerBox->setToolTip("Current Layer in View");
  // The box fills the gap between the two steppers: they cover 0 to 20 and 45 to 65, and it covers
  // 20 to 45.
  layerBox->setGeometry(20, 0, 25, 25);
  Add(layerBox, "txtViewLevel");
  Add(new QFrame(this), "fraTransientTime");
  Add(new QFrame(this), "fraConcPlot");
  Add(new QFrame(this), "fraAnimate");
  auto* mode = static_cast<QFrame*>(Add(new QFrame(this), "picMode"));
  mode->setToolTip("Switch Between Flow and Transport Menu Modes");
  Add(new QPushButton("Flow", mode), "cmdSwitchMode(0)")->setGeometry(2, 2, 68, 20);
  Add(new QPushButton("Transport", mode), "cmdSwitchMode(1)")->setGeometry(2, 24, 68, 20);
}

// Copies the core's rectangles onto the widgets without changing the layout itself. Each rectangle
// is relative to the widget's own parent, so those of the side panel's frames count from the panel
// and those of the overlays from the window. A new control with a place in the layout needs a line
// in this table.
void frm_GraphicsWindow::PlaceControls() {
  const MapLayout& l = mapLayout();
  const std::pair<const char*, const TwipsRect*> places[] = {
      {"picMain", &l.picMain},           {"frameGrphCtrls", &l.frameGrphCtrls},
      {"fraMaps", &l.fraMaps},           {"fraCreate", &l.fraCreate},
      {"fraEdit", &l.fraEdit},           {"fraInverse", &l.fraInverse},
      {"frameGridPrec", &l.frameGridPrec}, {"cmdGrid", &l.cmdGrid},
      {"fraParticles", &l.fraParticles}, {"cmdTrack", &l.cmdTrack},
      {"cmdSolveGridTrack", &l.cmdSolveGridTrack}, {"lblResults", &l.lblResults},
      {"lstResults", &l.lstResults},     {"cmdOptions", &l.cmdOptions},
      {"cmdRedraw", &l.cmdRedraw},       {"cmdPlot", &l.cmdPlot},
      {"fraTransCreate", &l.fraTransCreate}, {"fraTransMethod", &l.fraTransMethod},
      {"fraTransGrid(0)", &l.fraTransGrid[0]}, {"fraTransGrid(1)", &l.fraTransGrid[1]},
      {"fraTransGrid(2)", &l.fraTransGrid[2]}, {"fraTransGrid(3)", &l.fraTransGrid[3]},
      {"cmdEditGrid", &l.cmdEditGrid},   {"fraSpecies", &l.fraSpecies},
      {"cmdTransport", &l.cmdTransport}, {"cmdSolveGridTransport", &l.cmdSolveGridTransport},
      {"fraZoom", &l.fraZoom},           {"picThumbnail", &l.picThumbnail},
      {"MLSlice1", &l.MLSlice1},         {"fraLevelView", &l.fraLevelView},
      {"fraTransientTime", &l.fraTransientTime}, {"fraConcPlot", &l.fraConcPlot},
      {"fraAnimate", &l.fraAnimate},     {"picMode", &l.picMode},
  };
  for (const auto& [name, rect] : places) {
    if (QWidget* w = controlWidget(name)) w->setGeometry(ToPixels(*rect));
  }
  const QRect results = ToPixels(l.lstResults);
  // This button has no rectangle in the table; it is set against the results list, so the list
  // must have its new geometry first.
  PlaceOptionsButton(results.top(), 16);
  // The overlays are siblings of the map and would vanish behind it if they were lower in the
  // stack. Each raise puts its widget on top, so where two overlap the later name wins.
  for (const char* name : {"fraZoom", "picThumbnail", "MLSlice1", "fraLevelView", "fraTransientTime", "fraConcPlot",
                           "fraAnimate", "picMode"}) {
    if (QWidget* w = controlWidget(name)) w->raise();
  }
}

void frm_GraphicsWindow::PlaceOptionsButton(int top, int height) {
  auto* button = qobject_cast<QPushButton*>(controlWidget("cmdResults"));
  if (button == nullptr || lstResults_ == nullptr) return;
  const QFontMetrics metrics = button->fontMetrics();
  // The width follows the caption in the current font plus 10 pixels. With a list from 0 that is
  // 100 wide, right() is 99, so a 60-pixel button starts at 39 and ends just inside the list. A
  // requested height of 16 grows to 19 when the font needs 17.
  const int width = metrics.horizontalAdvance(button->text()) + 10;
  button->setGeometry(lstResults_->geometry().right() - width, top, width, std::max(height, metrics.height() + 2));
}

// Brings the widgets into line with the core's control states; names without a widget are skipped.
// Visibility is set only if it was never set explicitly or differs from the wanted state. The
// remaining values depend on the widget's class.
void frm_GraphicsWindow::ApplyControls() {
  for (const auto& [name, state] : controls()) {
    QWidget* w = controlWidget(name);
    if (w == nullptr) continue;
    w->setEnabled(state.enabled);
    // A control hidden inside a hidden frame is hidden for itself, so that it stays hidden
    // when the frame is shown.
    if (!w->testAttribute(Qt::WA_WState_ExplicitShowHide) || w->isHidden() == state.visible)
      w->setVisible(state.visible);
    if (auto* box = qobject_cast<QCheckBox*>(w)) {
      // Without the block, setChecked would fire the toggled handler from BuildSidePanel and write
      // back into the state being read. A value other than 1 shows as unchecked.
      const QSignalBlocker block(box);
      box->setChecked(state.value == 1);
    } else if (auto* edit = qobject_cast<QLineEdit*>(w)) {
      // A box with the focus is left alone, so that a refresh does not overwrite what the user is
      // typing.
      if (!edit->hasFocus()) edit->setText(QString::fromStdString(state.text));
    } else if (auto* combo = qobject_cast<QComboBox*>(w)) {
      const QSignalBlocker block(combo);
      combo->setCurrentIndex(state.value);
    } else if (auto* button = qobject_cast<QPushButton*>(w)) {
      // An empty text means the core has no caption of its own, and the one given when the button
      // was built stays.
      if (!state.text.empty()) button->setText(QString::fromStdString(state.text));
    }
  }
  // Runs after the loop so that the snap state has the last word on this caption: a capital "S"
  // when on, a small one when off.
  if (auto* snap = qobject_cast<QPushButton*>(controlWidget("cmdSnapOnOff")))
    snap->setText(st_.snapPick.SnapOn ? "Snap" : "snap");
  ShowLists();
}

void frm_GraphicsWindow::EnableModelControls(bool enabled) {
  // The base class goes first, so the colours read below are the ones it leaves behind.
  GraphicsWindow::EnableModelControls(enabled);
  setEnabled(enabled);
  // Red is in the lowest byte and blue in the third: 0x0000ff is pure red, and 0xff8000 gives red
  // 0, green 128, blue 255.
  const auto qcolour = [](Colour c) { return QColor(int(c & 0xff), int((c >> 8) & 0xff), int((c >> 16) & 0xff)); };
  if (QWidget* box = controlWidget("txtViewLevel")) {
    QPalette palette = box->palette();
    palette.setColor(QPalette::Base, qcolour(control("txtViewLevel").backColour));
    palette.setColor(QPalette::Text, qcolour(LevelTextColour));
    palette.setColor(QPalette::Disabled, QPalette::Base, qcolour(control("txtViewLevel").backColour));
    palette.setColor(QPalette::Disabled, QPalette::Text, qcolour(LevelTextColour));
    box->setPalette(palette);
  }
  if (QWidget* frame = controlWidget("fraLevelView")) {
    QPalette palette = frame->palette();
    palette.setColor(QPalette::Window, qcolour(control("fraLevelView").backColour));
    palette.setColor(QPalette::Disabled, QPalette::Window, qcolour(control("fraLevelView").backColour));
    frame->setPalette(palette);
    // A child widget does not paint its palette's window colour unless it is told to fill its
    // background.
    frame->setAutoFillBackground(true);
  }
}

void frm_GraphicsWindow::SetMapPointer(int pointer) {
  GraphicsWindow::SetMapPointer(pointer);
  picMain_->setCursor(CursorOf(pointer));
}

void frm_GraphicsWindow::SetThumbnailPointer(int pointer) {
  GraphicsWindow::SetThumbnailPointer(pointer);
  // The thumbnail does not exist until BuildOverlays has run, unlike the map canvas, which is made
  // in the initialiser list.
  if (picThumbnail_ != nullptr) picThumbnail_->setCursor(CursorOf(pointer));
}

void frm_GraphicsWindow::SetMapEnabled(bool enabled) {
  GraphicsWindow::SetMapEnabled(enabled);
  picMain_->setEnabled(enabled);
}

QSize frm_GraphicsWindow::sizeHint() const {
  return {Pixels(mapLayout().window.width), Pixels(mapLayout().window.height)};
}

// Common path of window resizes and of SetHeight, SetWidth and CallResizeSubroutine. It gathers
// the state of the surrounding windows, passes it with the wanted size to the core's Resize, and
// stops if that answers false. Otherwise the layout may hold a size other than the one asked for,
// so the window is fitted to it before the controls are placed and the map redrawn.
void frm_GraphicsWindow::ResizeTo(int heightTwips, int widthTwips) {
  ResizeContext context;
  // Outside an MDI sub-window the minimised and maximised flags keep their defaults.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) {
    context.minimised = sub->isMinimized();
    context.maximised = sub->isMaximized();
  }
  // The frame that holds the map: maximised, it cuts the map back to the top of its status bar
  // (measured in its client area, where the map sits at the top left).
  if (auto* frame = qobject_cast<QMainWindow*>(window()); frame != nullptr) {
    context.mainWindowMaximised = frame->isMaximized();
    const QWidget* client = frame->centralWidget();
    // Both tops are measured in the main window, so their difference is the height above the
    // status bar inside the client area. A bar at 700 with the client at 60 gives 640 pixels, or
    // 9600 twips.
    const int top = frame->statusBar()->geometry().top() - (client != nullptr ? client->geometry().top() : 0);
    context.statusBarTop = top * kTwipsPerPixel;
  }
  if (!Resize(heightTwips, widthTwips, context)) return;
  const MapLayout& l = mapLayout();
  const QSize wanted(Pixels(l.window.width), Pixels(l.window.height));
  if (size() != wanted) {
    // Keeps the resizeEvent raised by these calls from entering ResizeTo again. The sub-window is
    // adjusted within the same guard because it may size this widget once more.
    resizing_ = true;
    resize(wanted);
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->adjustSize();
    resizing_ = false;
  }
  PlaceControls();
  Redraw("Gform::Resize", 0);
}

void frm_GraphicsWindow::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (resizing_) return;
  // A layout height of 1000 twips shows as 67 pixels, and 67 * 15 is 1005. When the pixels match
  // the layout, its own value is passed on, so that repeated events do not make the size drift; a
  // really new size is multiplied out.
  const MapLayout& l = mapLayout();
  // A size in whole pixels keeps the twips it was made from.
  const int height = event->size().height() == Pixels(l.window.height) ? l.window.height
                                                                       : event->size().height() * kTwipsPerPixel;
  const int width =
      event->size().width() == Pixels(l.window.width) ? l.window.width : event->size().width() * kTwipsPerPixel;
  platform::RunEntry(this, nullptr, "Form_Resize", platform::EntryKind::Continuous, [&] { ResizeTo(height, width); });
}

// Passes the current size again, which lets the core redo the layout when something other than the
// size has changed.
void frm_GraphicsWindow::CallResizeSubroutine() { ResizeTo(mapLayout().window.height, mapLayout().window.width); }

// The other dimension comes from the layout in twips, not from the widget, so it picks up no
// rounding.
void frm_GraphicsWindow::SetHeight(int twips) { ResizeTo(twips, mapLayout().window.width); }

void frm_GraphicsWindow::SetWidth(int twips) { ResizeTo(mapLayout().window.height, twips); }

void frm_GraphicsWindow::SetFocus() {
  // A hidden window ignores the request, whereas TakeFocus asks for the focus regardless.
  if (isVisible()) picMain_->setFocus();
}

void frm_GraphicsWindow::TakeFocus() {
  GraphicsWindow::TakeFocus();
  picMain_->setFocus();
}

// The cross-section line is an overlay of one-pixel widgets over the map, never drawn into it.
void frm_GraphicsWindow::ShowCrossHair() {
  const platform::QtPicture& p = picMain_->picture();
  const platform::PictureScale s = p.Scale();
  // A scale without extent would mean dividing by zero, so the lines stay as they were.
  if (s.width == 0.0 || s.height == 0.0) return;
  for (int i = 0; i < 2; ++i) {
    const CrossHairLine& l = lnCrossHair[i];
    if (!l.visible) {
      crossHair_[i]->hide();
      continue;
    }
    // The reverse of MapCanvas::ToWorld: with a left of 100, a width of 50 and 500 pixels, world x
    // 125 lands on pixel 250.
    const double px1 = (l.x1 - s.left) / s.width * p.PixelWidth();
    const double py1 = (l.y1 - s.top) / s.height * p.PixelHeight();
    const double px2 = (l.x2 - s.left) / s.width * p.PixelWidth();
    const double py2 = (l.y2 - s.top) / s.height * p.PixelHeight();
    // The smaller end is taken in pixels, because the ends may come in either order and a negative
    // scale height turns y round.
    const int left = static_cast<int>(std::lround(std::min(px1, px2)));
    const int top = static_cast<int>(std::lround(std::min(py1, py2)));
    // The widget fills the box between the two ends, so it looks like a line only when they share
    // an x or a y. The minimum of 1 keeps the flat side from shrinking to nothing.
    crossHair_[i]->setGeometry(left, top, std::max(1, static_cast<int>(std::lround(std::abs(px2 - px1)))),
                               std::max(1, static_cast<int>(std::lround(std::abs(py2 - py1)))));
    crossHair_[i]->show();
    crossHair_[i]->raise();
  }
}

void frm_GraphicsWindow::BringToFront() {
  // Inside an MDI area it is the sub-window that is stacked among its siblings, so it has to be
  // raised as well as the widget within it.
  if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->raise();
  raise();
}

void frm_GraphicsWindow::focusInEvent(QFocusEvent* event) {
  HasFocus = true;
  QWidget::focusInEvent(event);
}

void frm_GraphicsWindow::focusOutEvent(QFocusEvent* event) {
  HasFocus = false;
  QWidget::focusOutEvent(event);
}

void frm_GraphicsWindow::ShowZoomCoords() {
  // The dialog is made on first use and then kept, with this window as its parent and so its
  // owner. Open reloads the boxes every time, so no values from an earlier showing remain.
  if (zoomCoordsWindow_ == nullptr) zoomCoordsWindow_ = new frmZoomCoordsWindow(st_, zoomCoords_, this);
  static_cast<frmZoomCoordsWindow*>(zoomCoordsWindow_)->Open();
}

}  // namespace korvane
