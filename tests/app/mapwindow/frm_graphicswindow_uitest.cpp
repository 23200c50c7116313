// The map window on Qt: its layout, the zoom buttons, the thumbnail drag, the coordinates
// dialog, the hints in the main window's status bar, and the river example drawn on the map.
#include "mapwindow/ui/frm_GraphicsWindow.h"

#include <cstdlib>
#include <filesystem>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMouseEvent>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include "mapwindow/ui/frmZoomCoordsWindow.h"
#include "modelfile/modReadInput.h"
#include "scratch.h"
#include "teststate.h"
#include "workspace/ui/frm_Main.h"

namespace korvane {
namespace {

// The lookup goes by Qt object name through the whole tree below the parent. A miss is recorded
// with the name and null is returned, since an expectation does not end the test.
template <class Widget>
Widget* Child(const QWidget& parent, const char* name) {
  Widget* w = parent.findChild<Widget*>(QString::fromUtf8(name));
  EXPECT_NE(w, nullptr) << name;
  return w;
}

// The limits come in the field order of ExtentsRecord, so a call reads like the braces that set a
// view.
void ExpectWindow(const ExtentsRecord& r, double north, double east, double west, double south) {
  EXPECT_NEAR(r.north, north, 1e-9);
  EXPECT_NEAR(r.east, east, 1e-9);
  EXPECT_NEAR(r.west, west, 1e-9);
  EXPECT_NEAR(r.south, south, 1e-9);
}

// A press, moves with the left button held and a release on a picture, at pixel points.
void Send(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  // button is the one that changed and buttons those held afterwards: Left and none for a release,
  // none and Left for a move. sendEvent delivers at once, so the state can be checked on the next
  // line.
  QMouseEvent event(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &event);
}

// Members are destroyed in reverse order, so main goes while ts still lives; keep ts declared
// first. The MDI area takes the map window over as a child, so it is deleted with main and not by
// a test.
struct MapWindow : ::testing::Test {
  doubles::TestState ts;
  State& st = ts.st;
  frm_Main main;
  frm_GraphicsWindow* window = nullptr;

  MapWindow() {
    st.windows.mainWindow = &main;
    st.view.ViewWindow = {100, 100, 0, 0};
    window = new frm_GraphicsWindow(st);
    st.windows.graphicsWindow = window;
    main.mdiArea()->addSubWindow(window);
    main.show();
    window->show();
  }
  // This body runs before main is destroyed, so the state no longer points at the map window while
  // that is torn down.
  ~MapWindow() override { st.windows.graphicsWindow = nullptr; }
};

TEST_F(MapWindow, LoadsAtItsDesignSizeWithASquareMap) {
  // Placement is in twips and geometry in pixels, 15 twips to a pixel: 1685 / 15 is 112.3, hence
  // the 112 below.
  EXPECT_EQ(window->Placement(), (platform::TwipsRect{0, 0, 11650, 10095}));
  const QRect map = window->picMain()->geometry();
  EXPECT_EQ(map.width(), map.height());
  EXPECT_EQ(map.left(), 112);  // 1685 twips
  EXPECT_EQ(st.graphics.targets[1], &window->picMain()->picture());
}

TEST_F(MapWindow, SmallSizesSpringBackAndWideOnesAreNarrowed) {
  // 300 pixels are 4500 twips, below both minimums, so the size returns to 11650 by 9960 twips:
  // 776.7 by 664 pixels, rounded to 777 by 664.
  window->resize(300, 300);
  EXPECT_EQ(window->Placement().height, 9960);
  EXPECT_EQ(window->Placement().width, 11650);
  EXPECT_EQ(window->size(), QSize(777, 664));
  // The height of 800 pixels stands as 12000 twips, but 1500 pixels would be 22500 twips wide, so
  // the width is cut to the height plus 1690.
  window->resize(1500, 800);
  EXPECT_EQ(window->Placement().height, 12000);
  EXPECT_EQ(window->Placement().width, 12000 + 1690);
  EXPECT_EQ(window->ScreenMode, 8);  // the next move over the map redraws fully
}

TEST_F(MapWindow, TwoLayersMoveTheThumbnailLeft) {
  const auto right = [&] { return window->mapLayout().picMain.left + window->mapLayout().picMain.width; };
  EXPECT_EQ(window->mapLayout().picThumbnail.left, right() - 2175);
  st.model.Aquifer.LayerCount = 2;
  // Setting the height, here to the design value, makes the window lay its controls out again with
  // the new layer count.
  window->SetHeight(10095);
  EXPECT_EQ(window->mapLayout().picThumbnail.left, right() - 2175 - 340);
  EXPECT_TRUE(window->controlWidget("MLSlice1")->isVisible());
}

TEST_F(MapWindow, TheZoomButtonsChangeTheView) {
  QTest::mouseClick(Child<QToolButton>(*window, "cmdZoomIn"), Qt::LeftButton);
  // Zooming in takes a tenth of the width off each side, 100 becoming 80; zooming out adds an
  // eighth of the width, 10 on 80, and so undoes it.
  ExpectWindow(st.view.ViewWindow, 90, 90, 10, 10);
  QTest::mouseClick(Child<QToolButton>(*window, "cmdZoomOut"), Qt::LeftButton);
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);
  QTest::mouseClick(Child<QToolButton>(*window, "cmdZoomOut"), Qt::LeftButton);
  QTest::mouseClick(Child<QToolButton>(*window, "cmdZoomPrevious"), Qt::LeftButton);
  ExpectWindow(st.view.ViewWindow, 100, 100, 0, 0);
  const int river = st.model.Rivers.Append();
  st.model.Rivers[river].Line = PolylineRecord{{200, 300}, {200, 250}, 2};
  QTest::mouseClick(Child<QToolButton>(*window, "cmdZoomToExtents"), Qt::LeftButton);
  // The river spans 200 to 300 by 200 to 250, centre (250, 225). Its longer side times 1.2 gives
  // 120, so the square view reaches 60 from the centre each way.
  ExpectWindow(st.view.ViewWindow, 225 + 60, 310, 190, 225 - 60);
  EXPECT_EQ(Child<QToolButton>(*window, "cmdZoomIn")->toolTip(), "Zoom In");
}

TEST_F(MapWindow, ADragOnTheThumbnailMovesTheView) {
  const int river = st.model.Rivers.Append();
  st.model.Rivers[river].Line = PolylineRecord{{0, 100}, {0, 100}, 2};
  st.view.ViewWindow = {60, 60, 40, 40};
  window->SetScreenmode(0);
  window->Redraw("misc", 0);
  MapCanvas* thumbnail = window->picThumbnail();
  const QSize size = thumbnail->size();
  const QPoint centre(size.width() / 2, size.height() / 2);
  Send(thumbnail, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(window->ScreenMode, 19);
  const QPoint east(centre.x() + size.width() / 10, centre.y());
  Send(thumbnail, QEvent::MouseMove, east, Qt::NoButton, Qt::LeftButton);
  // A tenth of the thumbnail's width stands for about 10 units, so west goes from 40 to 50, with a
  // tolerance of 1 for the whole-pixel step. The pointer kept its height, so south stays.
  EXPECT_NEAR(st.view.ViewWindow.west, 50, 1.0);
  EXPECT_NEAR(st.view.ViewWindow.south, 40, 1e-9);
  Send(thumbnail, QEvent::MouseButtonRelease, east, Qt::LeftButton, Qt::NoButton);
  EXPECT_EQ(window->ScreenMode, 0);
}

TEST_F(MapWindow, TheCoordinatesDialogZoomsOnTypedValuesAndEnter) {
  st.workspace.LengthUnit = 3;
  window->ShowZoomCoords();
  auto* dialog = window->findChild<frmZoomCoordsWindow*>("frmZoomCoords");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->windowTitle(), " Viewing Extents");
  EXPECT_EQ(dialog->lblUnits(0)->text(), "[m]");
  EXPECT_EQ(dialog->txtCoords(2)->text(), "100");
  // keyClicks adds to the text already there, so the fields are emptied first.
  for (int i = 0; i < 3; ++i) dialog->txtCoords(i)->clear();
  QTest::keyClicks(dialog->txtCoords(0), "500");
  QTest::keyClicks(dialog->txtCoords(1), "700");
  QTest::keyClicks(dialog->txtCoords(2), "20");
  QTest::keyClick(dialog, Qt::Key_Return);
  // Field 0 is the west edge, 1 the south edge and 2 the width, which also serves as the height:
  // 500 + 20 is east, 700 + 20 is north.
  ExpectWindow(st.view.ViewWindow, 720, 520, 500, 700);
  EXPECT_FALSE(dialog->isVisible());
}

TEST_F(MapWindow, TheStatusBarShowsEachModesHint) {
  window->SetScreenmode(6);
  EXPECT_EQ(main.statusPanel(4)->text(), "Panning: hold down left button on screen to move viewing extents");
  window->SetScreenmode(16);
  EXPECT_TRUE(main.statusPanel(4)->text().startsWith("Group Editing Mode:"));
  window->SetScreenmode(0);
  EXPECT_EQ(main.statusPanel(4)->text(), "");
}

TEST_F(MapWindow, ClicksOnTheMapPickInEditMode) {
  const int well = st.model.Wells.Append();
  st.model.Wells[well].X = 50;
  st.model.Wells[well].Y = 50;
  // The redraw sets the pick tolerance from the view, 100 / 120 or about 0.83 units, which the
  // press below needs to hit the well from the nearest whole pixel.
  window->Redraw("misc", 0);
  QTest::mouseClick(Child<QPushButton>(*window, "cmdEdit"), Qt::LeftButton);
  EXPECT_EQ(window->ScreenMode, 2);
  MapCanvas* map = window->picMain();
  const QPoint centre(map->width() / 2, map->height() / 2);
  Send(map, QEvent::MouseButtonPress, centre, Qt::LeftButton, Qt::LeftButton);
  EXPECT_EQ(window->PickType, ElementType::Well);
  EXPECT_EQ(window->PickIndex, 0);
}

// What the background rebuild keeps is what a quick redraw clears back to, until the map is
// cleared or resized.
TEST(QtPictureBackground, ClearRestoresTheKeptBackground) {
  platform::QtPicture picture(20, 20);
  // The negative height makes y run upwards over the 20 pixels, so y = 10 is the middle row either
  // way.
  picture.SetScale({0, 20, 20, -20});
  picture.SetBackColour(kWhite);
  picture.Clear();
  picture.Line(0, 10, 20, 10, kBlack);
  picture.KeepAsBackground();
  picture.Line(10, 0, 10, 20, kBlack);
  picture.Clear();
  EXPECT_EQ(picture.PixelColour(2, 10), kBlack);   // the kept line
  EXPECT_EQ(picture.PixelColour(10, 2), kWhite);   // the later one is gone
  picture.DropBackground();
  picture.Clear();
  EXPECT_EQ(picture.PixelColour(2, 10), kWhite);
  picture.KeepAsBackground();
  // The scale outlives the resize: y = 10 of 20 now falls on row 15 of 30, the pixel checked. The
  // background kept at the old size no longer applies.
  picture.Resize(30, 30);
  picture.Line(0, 10, 20, 10, kBlack);
  picture.Clear();
  EXPECT_EQ(picture.PixelColour(2, 15), kWhite);
}

// The river example read by the model-file reader and drawn; with KORVANE_PICTURE set the
// window is saved there (run under xvfb-run to look at it).
TEST_F(MapWindow, DrawsTheRiverExample) {
  // The reader writes the model back when the file has no view window of its own: a copy.
  const testing_support::ScratchFolder folder;
  const std::filesystem::path example = folder.path() / "tovel.dat";
  std::filesystem::copy_file(std::filesystem::path(KORVANE_EXAMPLES_DIR) / "river" / "tovel.dat", example);
  st.workspace.ModelDirectory = folder.path();
  ASSERT_TRUE(modReadInput::ReadFlowInputFile(st, example));
  EXPECT_EQ(st.model.Rivers.Count(), 1);
  window->Redraw("misc", 0);
  const QImage& image = window->picMain()->picture().image();
  int coloured = 0;
  for (int y = 0; y < image.height(); y += 2)
    for (int x = 0; x < image.width(); x += 2)
      if (image.pixel(x, y) != qRgb(255, 255, 255)) ++coloured;
  EXPECT_GT(coloured, 50);
  const QImage& thumbnail = window->picThumbnail()->picture().image();
  // Even opaque black has its alpha bits set, so a value other than 0 shows that something was
  // painted at the centre.
  EXPECT_NE(thumbnail.pixel(thumbnail.width() / 2, thumbnail.height() / 2), 0u);
  if (const char* picture = std::getenv("KORVANE_PICTURE")) {
    QApplication::processEvents();
    window->grab().save(QString::fromUtf8(picture));
  }
}

}  // namespace
}  // namespace korvane
