// The basemap windows on Qt: the properties window writes its edits into the record and
// redraws only after a drawing change; the visibility list shows and hides basemaps.
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "editors/ui/elementdialogregistry.h"
#include "gis/frmBasemap.h"
#include "gis/ui/frmBasemap.h"
#include "gis/ui/frmGW_BasemapList.h"
#include "gis/ui/frmGeoreference.h"
#include "platform/ui/qtimages.h"
#include "model/elementtypes.h"
#include "scratch.h"
#include "teststate.h"
#include "qt/windowtests.h"

namespace korvane {
namespace {

using window_test::Child;
using window_test::SavePicture;

// Drives the windows over a test state with five basemaps, then compares the model records, the
// widgets and the calls kept by the recording doubles. The fixture writes one small basemap file
// per record into a scratch folder and loads the first. The tests find child widgets by name,
// click or type into them, and read the state afterwards, so what a window shows and what it
// stores are both checked. Redraws are counted from the graphics double's call list, which grows
// through a test, so counts are compared with an earlier value or a running total.
struct GisWindows : ::testing::Test {
  GisWindows() {
    st.workspace.ModelDirectory = folder.path();
    const char* names[] = {"Roads", "Streams", "Parcels", "Lakes", "Wells"};
    for (int k = 0; k < 5; ++k) {
      const int index = st.model.Basemaps.Append();
      st.model.Basemaps[index].Nickname = names[k];
      st.model.Basemaps[index].LineColor = st.colours.BasemapColors[static_cast<std::size_t>(k)];
      st.model.Basemaps[index].FillColor = st.model.Basemaps[index].LineColor;
      // A polygon of five nodes that closes on its first, then a line whose count is given as -3.
      // The index k moves two polygon corners, so the five files differ.
      testing_support::writeFile(frmBasemap::BasemapFile(st, index),
                                 "\"poly\",\"1\",5\n0,0\n" + std::to_string(100 + 20 * k) + ",0\n100,80\n10," +
                                     std::to_string(60 + 10 * k) + "\n0,0\n\"line\",\"2\",-3\n-20,40\n50,130\n140,90\n");
    }
    frmBasemap::EnsureLoaded(st, 0);
  }
  // Counts recorded calls that begin with "Redraw", whatever reason follows; rfind from position 0
  // can only match at the start.
  int Redraws() const {
    return static_cast<int>(std::count_if(ts.graphicsWindow.calls.begin(), ts.graphicsWindow.calls.end(),
                                          [](const std::string& c) { return c.rfind("Redraw", 0) == 0; }));
  }
  testing_support::ScratchFolder folder{false};
  doubles::TestState ts;
  // Refers into ts, so ts must stay declared above it: members are initialised in order of
  // declaration.
  State& st = ts.st;
};

TEST_F(GisWindows, ThePropertiesWindowWritesTheNameAndFillAndRedrawsAfterTheFill) {
  st.model.EditingExistingElement = true;
  {
    // The last argument takes the place of the colour dialog. An empty optional means the user
    // cancelled, so the fill colour must still be the palette's first afterwards.
    frmBasemapWindow window(st, 0, nullptr, [](Colour) { return std::optional<Colour>(); });
    window.show();
    EXPECT_EQ(window.windowTitle(), " Basemap");
    // These values follow from the fixture's file: it holds two elements, and 140 is the largest
    // x, reached by the line and not by the polygon, which ends at 100.
    EXPECT_EQ(Child<QLineEdit>(window, "txtInfo(0)")->text(), "2");
    EXPECT_EQ(Child<QLineEdit>(window, "txtInfo(2)")->text(), "140");
    EXPECT_EQ(Child<QLineEdit>(window, "txtInfo(5)")->text(), "0");
    QLineEdit* name = Child<QLineEdit>(window, "txtName");
    // With the old text selected, typing replaces it instead of adding to "Roads".
    name->selectAll();
    QTest::keyClicks(name, "Main roads");
    Child<QCheckBox>(window, "chkFilled")->click();
    Child<QPushButton>(window, "cmdColor")->click();  // cancelled
    SavePicture(window, "frmBasemap");
    Child<QPushButton>(window, "cmdOK")->click();
  }
  EXPECT_EQ(st.model.Basemaps[0].Nickname, "Main roads");
  EXPECT_TRUE(st.model.Basemaps[0].Filled);
  EXPECT_EQ(st.model.Basemaps[0].FillColor, st.colours.BasemapColors[0]);
  // The whole vector is compared, so a second tree update for the same OK would fail here.
  EXPECT_EQ(ts.objectManager.updatedTrees, std::vector<int>{ElementType::Basemap});
  ASSERT_FALSE(ts.graphicsWindow.calls.empty());
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw frmBasemap:OKclick");
  // Only the name: the tree follows, the map does not.
  const int before = Redraws();
  {
    // This picker would deliver a colour, but the colour button is not clicked, so the name stays
    // the only edit.
    frmBasemapWindow window(st, 1, nullptr, [](Colour) { return std::optional<Colour>(RGB(9, 9, 9)); });
    window.show();
    QLineEdit* name = Child<QLineEdit>(window, "txtName");
    // Moves the cursor to the end without selecting, so the typed " 2" is appended and gives
    // "Streams 2".
    name->end(false);
    QTest::keyClicks(name, " 2");
    Child<QPushButton>(window, "cmdOK")->click();
  }
  EXPECT_EQ(st.model.Basemaps[1].Nickname, "Streams 2");
  EXPECT_EQ(Redraws(), before);
}

TEST_F(GisWindows, CheckAllShowsEveryBasemapWithOneRedrawAndAMarkHidesOne) {
  frmGW_BasemapListWindow window(st);
  window.Activate();
  QListWidget* list = Child<QListWidget>(window, "lstBasemap");
  ASSERT_EQ(list->count(), 5);
  EXPECT_EQ(list->item(2)->text(), "Parcels");
  // Filling the list sets no marks on the user's behalf, so it must not reach the map.
  EXPECT_EQ(Redraws(), 0);
  Child<QPushButton>(window, "cmdCheckAll")->click();
  // Five marks change but the map is drawn once, not once per row.
  EXPECT_EQ(Redraws(), 1);
  for (int k = 0; k < 5; ++k) {
    EXPECT_TRUE(st.model.Basemaps[k].Visible);
    EXPECT_EQ(list->item(k)->checkState(), Qt::Checked);
  }
  // Changing the item directly takes the same path as a user's mark: the record follows at once,
  // with one redraw of its own.
  list->item(3)->setCheckState(Qt::Unchecked);
  EXPECT_FALSE(st.model.Basemaps[3].Visible);
  EXPECT_EQ(Redraws(), 2);
  SavePicture(window, "frmGW_BasemapList");
  Child<QPushButton>(window, "cmdUncheckAll")->click();
  for (int k = 0; k < 5; ++k) EXPECT_FALSE(st.model.Basemaps[k].Visible);
}

TEST_F(GisWindows, CornersTypedAndFinishWriteTheWorldFileOfThePicture) {
  // Declared before the window because the state keeps only a pointer to it; it has to outlive the
  // window that reads the picture's size.
  platform::QtImages images;
  st.platform.images = &images;
  // A 400 x 300 picture, its rectangle drawn on the map from lower left to upper right.
  QImage picture(400, 300, QImage::Format_RGB32);
  // A new QImage has undefined pixels until it is filled.
  picture.fill(Qt::white);
  {
    // The enclosing block ends the painter before the picture is saved.
    QPainter painter(&picture);
    painter.setPen(QPen(Qt::darkGreen, 6));
    painter.drawEllipse(40, 30, 320, 240);
    painter.drawLine(0, 0, 400, 300);
  }
  const std::filesystem::path png = folder.path() / "survey scan.png";
  ASSERT_TRUE(picture.save(QString::fromStdString(png.string())));
  st.model.GeorefPicture = png.string();
  // The first pair holds the x values and the second the y values: 20 wide and 15 high, the 4:3 of
  // the picture. The last value is nDefined, the number of corners set.
  st.model.GeorefPoints = {{10.0, 30.0}, {20.0, 35.0}, 2.0};
  frmGeoreferenceWindow window(st);
  window.show();
  EXPECT_EQ(window.windowTitle(), "Georeferencing");
  // The pixel height is negative because picture rows run downwards while map y runs upwards.
  EXPECT_EQ(Child<QLabel>(window, "lblPixel_1")->text(), "-300");
  EXPECT_EQ(Child<QLabel>(window, "lblPixel_2")->text(), "400");
  EXPECT_EQ(Child<QLineEdit>(window, "txtMapCoords_2")->text(), "30");
  EXPECT_TRUE(Child<QCheckBox>(window, "chkAspect")->isChecked());
  EXPECT_EQ(Child<QLabel>(window, "Image1")->width(), Child<QLabel>(window, "Image1")->height() * 4 / 3);
  // The boxes run x, y of the lower left corner, then x, y of the upper right. The typed rectangle
  // is 400 by 300, so it has the picture's proportions too.
  const char* typed[] = {"1000", "500", "1400", "800"};
  for (int i = 0; i < 4; ++i) {
    QLineEdit* box = Child<QLineEdit>(window, ("txtMapCoords_" + std::to_string(i)).c_str());
    box->selectAll();
    QTest::keyClicks(box, typed[i]);
  }
  Child<QCheckBox>(window, "chkAspect")->click();
  EXPECT_FALSE(st.model.GeorefMaintainAspect);
  SavePicture(window, "frmGeoreference");
  Child<QPushButton>(window, "cmdOK")->click();
  // The pixel size is (1400 - 1000) / 400 = 1 across and (800 - 500) / 300 = 1 down, written as
  // -1. The last two lines are the centre of the upper left pixel, half a pixel inside the corner:
  // 1000 + 0.5 and 800 - 0.5.
  EXPECT_EQ(testing_support::readFile(folder.path() / "survey scan.tfw"), "1\n0\n0\n-1\n1000.5\n799.5\n");
  EXPECT_EQ(ts.dialogs.Messages(), std::vector<std::string>{
                                       "Georeferencing file created. You may now import this file as a basemap using "
                                       "the Import Georeferenced Image File... menu command"});
  // Finishing also discards the rectangle, so none is left defined on the map.
  EXPECT_EQ(st.model.GeorefPoints.nDefined, 0.0);
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw frmGeoref::OK");
}

TEST_F(GisWindows, EditPointsManuallyHandsTheRectangleToTheMapAndCancelRemovesIt) {
  st.model.GeorefPoints = {{10.0, 30.0}, {20.0, 35.0}, 2.0};
  frmGeoreferenceWindow window(st);
  window.show();
  Child<QPushButton>(window, "cmdEdit")->click();
  EXPECT_FALSE(window.isVisible());
  EXPECT_EQ(ts.graphicsWindow.GetScreenmode(), 2);
  EXPECT_EQ(ts.graphicsWindow.GetPickType(), ElementType::GeorefPoints);
  // Hiding the window for editing must keep both corners, since the map takes them over; only
  // Cancel below clears them.
  EXPECT_EQ(st.model.GeorefPoints.nDefined, 2.0);
  // The edit button hid the window, so it is shown again before Cancel is clicked.
  window.show();
  Child<QPushButton>(window, "cmdCancel")->click();
  EXPECT_EQ(st.model.GeorefPoints.nDefined, 0.0);
  EXPECT_FALSE(window.isVisible());
}

TEST(GeoreferencingRectangle, TheElementWindowsPassThePicturesAspectRatioOnToTheProgramsWindows) {
  // The registry of the element dialogs answers for the georeferencing window through its
  // fallback, so that a rectangle drawn on the map takes the picture's proportions.
  doubles::RecordingElementDialogs programWindows;
  programWindows.aspectRatio = 0.75;
  ElementDialogRegistry registry;
  // Without a fallback the registry answers 1.0, a square.
  EXPECT_EQ(registry.CalculatePicAspectRatio("scan.png"), 1.0);
  registry.SetFallback(&programWindows);
  EXPECT_EQ(registry.CalculatePicAspectRatio("scan.png"), 0.75);
  EXPECT_EQ(programWindows.calls.back(), "CalculatePicAspectRatio scan.png");
}

}  // namespace
}  // namespace korvane
