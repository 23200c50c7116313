/*
 * Holds the wording of the status bar hints, the help boxes and the manual topics for element
 * types against literal texts. StatusHintText picks a hint by subject, mode and flag,
 * SetStatusHint sends it to the main window, and ShowModeHint chooses between creating and editing
 * from the model's state. ShowElementHelp opens the manual if the program folder has one and a
 * viewer starts, and otherwise falls back to a message box. TestState supplies recording doubles
 * for windows, dialogs and shell, so the tests read back what would have been shown. Rewording a
 * text means changing it here as well.
 */
#include <gtest/gtest.h>

#include <string>

#include "model/modEditElementsHelp.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane {
namespace {

using namespace modEditElements;

// One call of StatusHintText and its answer. What subject means depends on mode: in modes 1
// (creating) and 2 (editing properties) it is an element type id, in mode 3 the screen mode of the
// map window. So 16 names the multilayer inhomogeneity in {16, 1} and group editing in {16, 3}.
// The rows for modes 4 to 10 have 0 there.
struct HintCase {
  int subject, mode;
  // Matters for head observations: {400, 2} has one text for false and another for true. It is
  // false in all the other rows.
  bool flag;
  // Adjacent literals are joined into one string, so a blank before a closing quote is part of the
  // text. Some hints end in a blank, such as the one for creating an elliptical lake, and no
  // longer match if it is trimmed.
  const char* text;
};

// Every hint that has a text, word for word.
const HintCase kHints[] = {
    {1, 1, false,
     "Creating River: use left button to add nodes, right to finish / edit properties"},
    {2, 1, false,
     "Creating Inhomogeneity: use left button to add nodes, right to close polygon / "
     "edit properties"},
    {3, 1, false,
     "Creating Well: use left button to add well. The properties window will then "
     "appear"},
    {4, 1, false,
     "Creating Lake: use left button to add nodes, right to close polygon /edit "
     "properties"},
    {5, 1, false,
     "Creating Thin Inhomogeneity: use left button to add nodes, right to close "
     "polygon / edit properties"},
    {6, 1, false,
     "Creating Recharge/Leakage Zone: use left button to add nodes, right to close "
     "polygon / edit properties"},
    {19, 1, false,
     "Creating Circular Recharge/Leakage Zone: click and hold left button to define "
     "circle. Release to edit properties"},
    {7, 1, false,
     "Creating Circular Inhomogeneity: click and hold left button to define circle. "
     "Release to edit properties"},
    {15, 1, false,
     "Creating Cylindrical Inhomogeneity: click and hold left button to define "
     "circle. Release to edit properties"},
    {16, 1, false,
     "Creating Multilayer Inhomogeneity: use left button to add nodes, right to close "
     "polygon / edit properties"},
    {8, 1, false,
     "Creating Normal Discharge Boundary: use left button to add nodes, right to "
     "finish / edit properties"},
    {21, 1, false,
     "Creating No-flow Boundary: use left button to add nodes, right to finish / edit "
     "properties"},
    {9, 1, false,
     "Creating Horizontal Well: use left button to place nodes (Only 2 allowed), "
     "right to edit properties"},
    {10, 1, false,
     "Creating Inhomogeneity in Base/Thickness: use left button to add nodes, right "
     "to close polygon / edit properties"},
    {11, 1, false,
     "Creating Circular Lake: click and hold left button to define circle. Release to "
     "edit properties"},
    {12, 1, false,
     "Creating Elliptical Inhomogeneity: click and release left button to define "
     "center. Move mouse and repeat to define length and width. "},
    {13, 1, false,
     "Creating Elliptical Lake: click and release left button to define center. Move "
     "mouse and repeat to define length and width. "},
    {31, 1, false,
     "Creating Blobular Lake: use left button to add nodes along the lake perimeter, "
     "right to finish / edit properties"},
    {601, 1, false,
     "Creating Inhomogeneity in Porosity: use left button to add nodes, right to "
     "close polygon / edit properties"},
    {602, 1, false,
     "Creating Contaminant Source Zone: use left button to add nodes, right to close "
     "polygon / edit properties"},
    {609, 1, false,
     "Creating Elliptical Source Zone: click and release left button to define "
     "center. Move mouse and repeat to define length and width. "},
    {610, 1, false,
     "Creating Linear Source Zone: use left button to place nodes (Only 2 allowed), "
     "right to edit properties"},
    {611, 1, false,
     "Creating Point Source: use left button to add point source. Properties window "
     "will then appear"},
    {606, 1, false,
     "Creating Soil Zone: use left button to add nodes, right to close polygon / edit "
     "properties"},
    {608, 1, false,
     "Creating Elliptical Soil Zone: click and release left button to define center. "
     "Move mouse and repeat to define length and width. "},
    {603, 1, false,
     "Creating Streamline Injection Front: use left button to add nodes, right to "
     "finish."},
    {605, 1, false,
     "Creating Concentration Mesh boundary: use left button to add nodes, right to "
     "close polygon /edit properties"},
    {400, 1, false,
     "Placing Head Observation Location: use left button to create observation point"},
    {402, 1, false,
     "Placing Base Flow Observation Location: use left button to create observation "
     "point along river segment"},
    {404, 1, false,
     "Placing Gradient Observation Location: use left button to create observation "
     "location"},
    {405, 1, false,
     "Placing Lake Observation Location: use left button to create observation point "
     "within an existing lake"},
    {401, 1, false, "Placing Observation Points: use left button to create observation point"},
    {406, 1, false, "Placing Boreholes: use left button to create new borehole"},
    {200, 1, false,
     "Creating Particles: use left button to place particles. Tracking data may be "
     "modified using the \"duration\" and \"track\" buttons"},
    {201, 1, false,
     "Creating Circle of Particles: click and hold left button to define circle. "
     "Release to specify the number of particles."},
    {202, 1, false,
     "Creating line of particles: use left button to place nodes (Only 2 allowed), "
     "right to specify the number of particles"},
    {452, 1, false,
     "Choosing Moment Points: use left button to add moment point. Location may be "
     "moved with edit button."},
    {450, 1, false, "Creating Analysis Transect: use left button to place nodes, right to finish"},
    {451, 1, false,
     "Creating Zone Budget Polygon: use left button to add nodes, right to close "
     "polygon"},
    {453, 1, false,
     "Creating Optimization Constraint Polygon: use left button to add nodes, right "
     "to close polygon"},
    {300, 1, false,
     "Creating Headwater: use left button to place headwaters on river node (snap "
     "should be enabled), right to assign quantity of flow to that river"},
    {802, 1, false,
     "Choosing Georeferencing Points: use left button to add corners of image, right "
     "to finish off and edit georeferencing properties. Locations may be moved with "
     "edit button."},
    {700, 1, false,
     "Choosing Contour Mask Boundary: use left button to add nodes, right to close "
     "polygon"},
    {1, 2, false,
     "Modifying River Properties: you can edit the elevation of the river at "
     "different nodes by choosing the node number"},
    {2, 2, false,
     "Modifying Inhomogeneity Properties: Water tends to go around low conductivity "
     "regions and is drawn towards high conductivity regions "},
    {3, 2, false,
     "Modifying Well: Choose a pumping well type (discharge or head-specified), then "
     "enter the required data"},
    {4, 2, false,
     "Modifying Lake: Choose a lake type (extraction, resistance, or elevation "
     "specified), then enter the required data."},
    {5, 2, false,
     "Modifying Thin Inhomogeneity: Conductivity lower than the background results in "
     "a wall-like behavior. Higher conductivity behaves much like a fracture or "
     "preferential pathway"},
    {6, 2, false,
     "Modifying Recharge/Leakage Zone Properties: Variable recharge values may be "
     "assigned using the Pick Points button in the control points Frame"},
    {19, 2, false, "Modifying Recharge/Leakage Zone Properties"},
    {7, 2, false,
     "Modifying Circular Inhomogeneity: Water tends to go around low conductivity "
     "regions and is drawn towards high conductivity regions "},
    {22, 2, false,
     "Modifying Pilot Point: specify the conductivity measured at the pilot point "
     "location."},
    {15, 2, false,
     "Modifying Cylindrical Inhomogeneity: Water tends to go around low conductivity "
     "regions and is drawn towards high conductivity regions "},
    {16, 2, false,
     "Modifying Multilayer Inhomogeneity Properties: Water tends to go around low "
     "conductivity regions and is drawn towards high conductivity regions "},
    {8, 2, false,
     "Modifying Normal Discharge Boundary: Remember that the backside of these "
     "elements is not representative of realistic flow"},
    {21, 2, false, "Modifying No-flow Boundary"},
    {9, 2, false,
     "Modifying Horizontal Well: Specify a pumping rate for the well. The head along "
     "the well will be constant, and the specified amount of water will be extracted "
     "along its length."},
    {10, 2, false,
     "Modifying Base/Thickness Inhomogeneity Properties: Only major changes in base "
     "and thickness should be included. Otherwise, the model may take too long to "
     "solve"},
    {11, 2, false, "Modifying Lake: Enter the specified elevation of the lake."},
    {12, 2, false,
     "Modifying Inhomogeneity Properties: Water tends to go around low conductivity "
     "regions and is drawn towards high conductivity regions "},
    {13, 2, false,
     "Modifying Lake: Choose a lake type (extraction, resistance, or elevation "
     "specified), then enter the required data."},
    {14, 2, false,
     "Modifying Inhomogeneity Properties: Water tends to go around low conductivity "
     "regions and is drawn towards high conductivity regions "},
    {31, 2, false,
     "Modifying Lake: Choose a lake type (extraction, resistance, or elevation "
     "specified), then enter the required data."},
    {601, 2, false,
     "Modifying Inhomogeneity Properties: values of prosity influence velocity of a "
     "single particle of water, but have no effect upon the flow solution"},
    {602, 2, false,
     "Modifying Source Zone: Specify type of source zone (initial conditions or "
     "constant), then specify concentration values for each species"},
    {609, 2, false,
     "Modifying Source Zone: Specify type of source zone (initial conditions or "
     "constant), then specify concentration values for each species"},
    {610, 2, false,
     "Modifying Source Zone: Specify type of source zone (initial conditions or "
     "constant), then specify concentration values for each species"},
    {611, 2, false,
     "Modifying Source Zone: Specify type of source zone (initial conditions or "
     "constant), then specify concentration values for each species"},
    {606, 2, false,
     "Modifying Soil Zone: To add new soil zone type, click Add New at the bottom of "
     "the existing soil type list. Otherwise, use existing soil type"},
    {608, 2, false,
     "Modifying Soil Zone: To add new soil zone type, click Add New at the bottom of "
     "the existing soil type list. Otherwise, use existing soil type"},
    {400, 2, false,
     "Modifying Observed Heads: Enter the observed head value. To add more points, "
     "select OK. To finish, Select View/Edit All Observations"},
    {400, 2, true,
     "Modifying Observed Heads: To add new observations, select Pick Points. To "
     "change observation values, select the observation ID and change the head value."},
    {402, 2, false, "Modifying Base Flow Observations"},
    {404, 2, false, "Modifying Gradient Observations"},
    {405, 2, false, "Modifying Lake Observations"},
    {401, 2, false, "Viewing Concentration Observations"},
    {406, 2, false,
     "Modifying Boreholes: add strata by clicking the \"add stratum\" button, then "
     "specify the formation type and the bottom depth of each stratum"},
    {201, 2, false,
     "Modifying Circle of Particles: Specify the number of particles to evenly space "
     "along the circular boundary"},
    {202, 2, false,
     "Modifying Line of Particles: Specify the number of particles to evenly space "
     "along the linear boundary"},
    {300, 2, false, "Modifying Headwater: Specify quantity of added baseflow to the river"},
    {802, 2, false,
     "Modifying Georeferencing Parameters: specify bounding box of image to be "
     "georeferenced."},
    {101, 2, false,
     "Modifying FarField Properties: Add uniform flow to represent flow from distant "
     "sources."},
    {100, 2, false,
     "Modifying Aquifer Properties: Specify really large thickness for unconfined "
     "conditions. Use 2-D Vertical Flow for modeling dam flow nets"},
    {2, 3, false,
     "Editing Mode: use left button to select any element or object. Stretch/move by "
     "dragging, edit properties with right button."},
    {16, 3, false,
     "Group Editing Mode: Select elements and objects by clicking with left button or "
     "dragging window with right button."},
    {6, 3, false, "Panning: hold down left button on screen to move viewing extents"},
    {18, 3, false, "Panning: hold down left button on screen to move viewing extents"},
    {5, 3, false,
     "Choosing Capture Zones: Click Left Button near pumping well to activate or "
     "deactivate capture zones"},
    {7, 3, false, "Capture All Mode: Enter number of particles per well "},
    {9, 3, false,
     "Cross Section Mode: Right click to change orientation of cross section. Left "
     "Click to pause on specific section"},
    {14, 3, false,
     "Editing finite difference grid. Choose style/direction of editing from menu. "
     "Choose grid rows/cols or range beginning or ending with left button"},
    {19, 3, false,
     "Using Thumbnail to move viewing window. Move red window with left button until "
     "desired area is shown on screen"},
    {15, 3, false,
     "QuickTrack mode: left click on screen to forward track particle, right click to "
     "backtrack"},
    {20, 3, false, "Sketching on screen: use left mouse button to sketch"},
    {0, 4, false,
     "Displaying Output: Check the boxes next to the desired graphical output "
     "results. Hit \"Display\" button "},
    {0, 5, false,
     "Modifying Element Precision: use the slider to choose the precision of the "
     "element, or the checkbox for default model precision."},
    {0, 6, false,
     "Choosing Particle Tracking Parameters: If Pathlines are not showing up, extend "
     "the tracking duration. If they are not smooth, increase the resolution."},
    {0, 8, false,
     "Starting a new model: choose an option- start a brand new model, copy an "
     "existing model which has been opened, or load an existing model."},
    {0, 9, false,
     "Editing/Viewing model properties: New models will be saved (by default) in a "
     "new folder underneath the program directory. Otherwise, they will be saved in "
     "the program directory (not suggested)"},
    {0, 10, false,
     "Tracking Duration Mode: Enter duration of time that particles should be tracked"},
};

TEST(StatusHints, EveryHintIsExact) {
  // One state with its start values serves all rows. Subjects 3 and 4 of mode 3 are not in the
  // table because their hints follow the map window; a later test sets that up.
  doubles::TestState ts;
  for (const HintCase& c : kHints) {
    // An expectation and not an assertion, so that one run lists each wrong row. Subject, mode and
    // flag are printed because the rows have no names.
    EXPECT_EQ(StatusHintText(ts.st, c.subject, c.mode, c.flag), c.text)
        << c.subject << " " << c.mode << " " << c.flag;
  }
  // Mode 0 stands for no mode at all and mode 7 for the welcome text.
  EXPECT_EQ(StatusHintText(ts.st, 0, 0, false), "Presently not in any particular mode");
  EXPECT_EQ(StatusHintText(ts.st, 0, 7, false),
            "Welcome To Korvane, the user-friendly Analytic Element Modeling Interface.");
}

// A combination without a hint gives an empty text, not the hint of another mode and not an error.
// The lists for modes 1 and 2 mix ids that have a hint in the other mode, ids that have none in
// either, and 17, which names no type.
TEST(StatusHints, SubjectsAndModesWithoutAHint) {
  doubles::TestState ts;
  // 14, 100 and 101 have a hint for editing their properties but none for creating; 32 and 50 have
  // neither.
  for (int type : {14, 32, 50, 100, 101, 17, 9999})
    EXPECT_EQ(StatusHintText(ts.st, type, 1, false), "") << type;
  // The reverse case: 200, 603, 605 and 700 have a hint for creating but none for properties.
  for (int type : {32, 50, 200, 603, 605, 700, 17})
    EXPECT_EQ(StatusHintText(ts.st, type, 2, false), "") << type;
  // Screen modes without a hint. 3 and 4 are left out here because they may have one, depending on
  // the map window.
  for (int mode : {0, 1, 8, 10, 11, 12, 13, 17, 21})
    EXPECT_EQ(StatusHintText(ts.st, mode, 3, false), "") << mode;
  // The river has hints in modes 1 and 2, so the empty text comes from the mode: these values lie
  // above 10 or below 0.
  for (int mode : {11, 12, 100, -1}) EXPECT_EQ(StatusHintText(ts.st, 1, mode, false), "") << mode;
}

// In mode 3, subject 3 is looked up by the purpose of the rubber band and subject 4 by the type
// being digitised. Both values are read from the graphics window at the time of the call, so the
// test changes them between calls on one state.
TEST(StatusHints, RubberBandAndDigitisingFollowTheMapWindow) {
  doubles::TestState ts;
  // The position in this array is the purpose. Purposes 0 and 4 have no hint, and 5 gives the same
  // text as screen mode 16. An entry that is inserted or dropped shifts the ones after it.
  const char* const byPurpose[] = {
      "",
      "Choosing Zoom Window: hold down left button to delineate viewing window, release to finish",
      "Choosing Plotting Window: hold down left button to delineate location of contour plots. "
      "Simply click red grid button to select entire screen",
      "Choosing concentration grid extents: hold down left button to delineate extents, release "
      "to finish",
      "",
      "Group Editing Mode: Select elements and objects by clicking with left button or dragging "
      "window with right button.",
      "Choosing Analytic Solution Plotting Window: hold down left button to delineate location of "
      "contour plots. Simply click red grid button to select entire screen",
      "Choosing Georeferenced Image Extents: hold down left button to delineate image extents, "
      "release to finish",
  };
  // The bound repeats the number of entries in byPurpose; the two have to change together.
  for (int purpose = 0; purpose < 8; ++purpose) {
    ts.graphicsWindow.rubberBandPurpose = purpose;
    EXPECT_EQ(StatusHintText(ts.st, 3, 3, false), byPurpose[purpose]) << purpose;
  }
  // A type id: 6 asks for the basis points of a recharge zone, 452 further down for the moment
  // point. The purpose is still 7 from the loop and plays no part for subject 4.
  ts.graphicsWindow.drawType = 6;
  EXPECT_EQ(StatusHintText(ts.st, 4, 3, false),
            "Choosing recharge/leakage Basis points: left click to place, right click to edit "
            "recharge zone properties");
  ts.graphicsWindow.drawType = 452;
  EXPECT_EQ(StatusHintText(ts.st, 4, 3, false),
            "Choosing moment point: left click to place. May move later using edit tool");
  // A river has a hint for creating, but none for this kind of digitising.
  ts.graphicsWindow.drawType = 1;
  EXPECT_EQ(StatusHintText(ts.st, 4, 3, false), "");
}

TEST(StatusHints, TheHintGoesToTheStatusBar) {
  doubles::TestState ts;
  SetStatusHint(ts.st, 1, 1, false);
  SetStatusHint(ts.st, 14, 1, false);  // no hint: the panel is cleared
  SetStatusHint(ts.st, 400, 2, true);
  // The empty hint is passed on as a call of its own, which is what clears the panel. Asserted,
  // because the lines below index up to 2 and would read past the end of a shorter list.
  ASSERT_EQ(ts.mainWindow.hints.size(), 3u);
  EXPECT_EQ(ts.mainWindow.hints[0],
            "Creating River: use left button to add nodes, right to finish / edit properties");
  EXPECT_EQ(ts.mainWindow.hints[1], "");
  EXPECT_EQ(ts.mainWindow.hints[2],
            "Modifying Observed Heads: To add new observations, select Pick Points. To change "
            "observation values, select the observation ID and change the head value.");

  // Without a main window nothing is shown, and nothing fails.
  ts.st.windows.mainWindow = nullptr;
  SetStatusHint(ts.st, 1, 1, false);
}

// ShowModeHint takes only the type. With EditingExistingElement off it shows the creating hint of
// that type, the text of {3, 1} in kHints; with it on, the type's own text gives way to the
// general editing hint of {2, 3}.
TEST(StatusHints, ModeHintAfterADialog) {
  doubles::TestState ts;
  ShowModeHint(ts.st, 3);
  ts.st.model.EditingExistingElement = true;
  ShowModeHint(ts.st, 3);
  ASSERT_EQ(ts.mainWindow.hints.size(), 2u);
  EXPECT_EQ(ts.mainWindow.hints[0],
            "Creating Well: use left button to add well. The properties window will then appear");
  EXPECT_EQ(ts.mainWindow.hints[1],
            "Editing Mode: use left button to select any element or object. Stretch/move by "
            "dragging, edit properties with right button.");
}

// The help boxes without the manual.
struct ElementHelp : ::testing::Test {
  // A folder made for the test, so whether the manual is found does not depend on the machine.
  // Declared before ts, it is destroyed after it, so the folder outlives the state that holds its
  // path.
  testing_support::ScratchFolder programFolder;
  doubles::TestState ts;
  // Runs before each test of the fixture. ShowElementHelp looks for the manual in ProgramFolder,
  // and a test that wants one writes it there.
  void SetUp() override { ts.st.workspace.ProgramFolder = programFolder.path(); }
  // Expects exactly one box and returns the last. The expectation does not stop the function,
  // since ASSERT_EQ works only in functions returning void, so the caller has to make sure that
  // shown is not empty before back() is reached.
  const doubles::ShownDialog& Only() {
    EXPECT_EQ(ts.dialogs.shown.size(), 1u);
    return ts.dialogs.shown.back();
  }
  // Drops the boxes of earlier calls, asks for help and returns the box by value. The copy
  // matters: it outlives the next Show, which clears the list, so two results can be compared in
  // one expression. If no box came, a default one is returned, and the comparison of the texts
  // fails without a crash.
  doubles::ShownDialog Show(int type) {
    ts.dialogs.shown.clear();
    ShowElementHelp(ts.st, type);
    return ts.dialogs.shown.empty() ? doubles::ShownDialog{} : Only();
  }
};

// First sentence shared by the descriptions of types 2, 5, 7, 12, 15 and 16.
constexpr const char* kInhomogeneityOpening =
    "Inhomogeneities represent areas of a hydraulic conductivity which is different from that of "
    "the average conductivity.";

// Long descriptions are compared by their opening and their total length. The opening tells that
// the right text was chosen; the length catches words added or lost further on.
TEST_F(ElementHelp, ParagraphsByTheirOpeningAndLength) {
  struct Case {
    int type;
    const char* title;
    const char* opening;
    // Size of the whole text, opening included. It changes with a single blank: type 16 has 219
    // where type 2 has 218.
    std::size_t length;
  };
  const Case cases[] = {
      {1, "Korvane Help-Rivers",
       "River elements are used in order to model streams, rivers or creeks- any linear surface "
       "water feature that may interact with the groundwater.",
       874},
      {2, "Korvane Help-Inhomogeneities", kInhomogeneityOpening, 218},
      {3, "Korvane Help-Wells", "Well elements are used in order to represent pumping wells", 267},
      {4, "Korvane Help-Lakes",
       "Lake Elements are used in order large bodies of water, such as lakes, ponds, reservoirs, "
       "bays and seas.",
       566},
      {5, "Korvane Help-Thin Inhomogeneities", kInhomogeneityOpening, 540},
      {6, "Korvane Help-Recharge/Leakage Zones",
       "Recharge Zones (negative leakage) may be used to represent the influence of infiltration "
       "of water over a large area",
       827},
      {19, "Korvane Help-Recharge/Leakage Zones",
       "Recharge Zones (negative leakage) may be used to represent the influence of infiltration "
       "of water over a large area",
       568},
      {7, "Korvane Help-Circular Inhomogeneities", kInhomogeneityOpening, 386},
      {15, "Korvane Help-Cylindrical Inhomogeneities", kInhomogeneityOpening, 386},
      {16, "Korvane Help-Multilayer Inhomogeneities", kInhomogeneityOpening, 219},
      {8, "Korvane Help-Normal Discharge Elements",
       "Normal discharge boundaries are for use in more advanced groundwater models where the "
       "discharge across the boundaries is known.",
       511},
      {9, "Korvane Help-Horizontal Wells",
       "Horizontal wells are used to represent a pumping well which has been installed "
       "horizontally through the soil",
       338},
      {12, "Korvane Help-Elliptical Inhomogeneities", kInhomogeneityOpening, 390},
      {100, "Korvane Help-Aquifer",
       "The aquifer values determine the background parameters of the system.", 525},
      {101, "Korvane Help-Far Field",
       "The farfield conditions are designed to model the influence of far away hydrogeologic "
       "features upon the system.",
       600},
  };
  // The text of type 2 is the common start of the other inhomogeneity texts, so it is fetched once
  // and kept for the comparisons after the loop.
  const std::string inhomogeneity = Show(2).text;
  for (const Case& c : cases) {
    const doubles::ShownDialog box = Show(c.type);
    EXPECT_EQ(box.title, c.title) << c.type;
    // rfind with position 0 can match only at the very start, so a result of 0 means that the text
    // begins with the opening. Otherwise it gives npos.
    EXPECT_EQ(box.text.rfind(c.opening, 0), 0u) << c.type << ": " << box.text;
    EXPECT_EQ(box.text.size(), c.length) << c.type;
    EXPECT_EQ(box.flags, platform::mb::OKOnly | platform::mb::Information) << c.type;
  }
  // The other inhomogeneities begin with the two sentences of the first and a blank.
  EXPECT_EQ(Show(16).text, inhomogeneity + " ");
  // Checks the joint that the table does not spell out: the full text of type 2, one blank, then
  // the sentence for this type.
  EXPECT_EQ(
      Show(5).text.rfind(
          inhomogeneity + " Thin Inhomogeneities are used for such hydrogeologic features as", 0),
      0u);
  EXPECT_EQ(
      Show(7).text.rfind(
          inhomogeneity + " Though soil zones of a perfectly circular shape are unlikely to be", 0),
      0u);
  // The cylindrical inhomogeneity has no wording of its own; both lengths in the table are 386.
  EXPECT_EQ(Show(15).text, Show(7).text);
  EXPECT_EQ(
      Show(12).text.rfind(
          inhomogeneity + " Though soil zones of a perfectly elliptical shape are unlikely to be",
          0),
      0u);
}

// These descriptions are short enough to compare in full. Title and flags are checked row by row
// too, as they vary more than among the long texts: some titles carry no topic and some boxes no
// icon.
TEST_F(ElementHelp, ShortTextsTitlesAndIcons) {
  constexpr int kInfo = platform::mb::Information;
  struct Case {
    int type;
    const char* title;
    const char* text;
    // Flags of the message box. The lakes 11, 13 and 31 come with 0 and so without the information
    // icon; the other rows use kInfo.
    int flags;
  };
  // Texts used by more than one row are named once: this one for 11, 13 and 31, the next three for
  // 610 and 611, for 606 and 608, and for the particle types 200 to 202. Type 4 is not among them,
  // as it has a longer text in the test above.
  const char* const lake =
      "Lake Elements are used in order large bounded bodies of water, such as lakes and ponds";
  const char* const analytic =
      "Analytic Source zones are used to represent areas of contaminated water, but can only be "
      "used with the analytical solution method";
  const char* const soil =
      "Soil zones are used to represent areas with different chemical properties (e.g., sorption) "
      "or physical properties (e.g., bulk dry density)";
  const char* const particles =
      "Particles are used to simulate the path of a parcel of water traveling through the aquifer";
  const Case cases[] = {
      {22, "Korvane Help-Pilot Points",
       "Pilot points represent points of specified hydraulic conductivity. Between pilot points, "
       "the hydraulic conductivity is interpolated.",
       kInfo},
      {21, "Korvane Help-No-Flow Boundary Elements",
       "No-Flow Boundaries are used to represent impermeable boundaries to your model (e.g., "
       "mountain ranges)",
       kInfo},
      {10, "Korvane Help-Inhomogeneities",
       "Base/Thickness inhomogeneities represent areas of variation in layer base and thickness",
       kInfo},
      {11, "Korvane", lake, 0},
      {13, "Korvane", lake, 0},
      {31, "Korvane", lake, 0},
      {200, "Korvane Help-Particle Tracking", particles, kInfo},
      {201, "Korvane Help-Particle Tracking", particles, kInfo},
      {202, "Korvane Help-Particle Tracking", particles, kInfo},
      {400, "Korvane Help-Calibration", "Observation Point/Calibration  Help", kInfo},
      {402, "Korvane Help-Calibration", "Observation Point/Calibration  Help", kInfo},
      {404, "Korvane Help-Calibration", "Observation Point/Calibration  Help", kInfo},
      {405, "Korvane Help-Calibration", "Observation Point/Calibration  Help", kInfo},
      {401, "see Korvane Help-Concentration Obs. Points", "Concentration Observation Point Help",
       kInfo},
      {300,
       "Headwaters represent contributions of unmodeled surface water features to baseflow of "
       "rivers",
       "Headwater Help", kInfo},
      {406, "Boreholes are not used in the model - they are simply observations of geologic strata",
       "Borehole Help", kInfo},
      {452, "Korvane", "Moment Help", kInfo},
      {601, "Korvane Help-Porosity Zones",
       "Porosity Zones represent areas of variation in porosity from the background aquifer value",
       kInfo},
      {602, "Korvane Help-Source Zones",
       "Source zones are used to represent areas of contaminated water", kInfo},
      {609, "Korvane Help-Source Zones",
       "Source zones are used to represent areas of contaminated water", kInfo},
      {610, "Korvane Help-Source Zones", analytic, kInfo},
      {611, "Korvane Help-Source Zones", analytic, kInfo},
      {606, "Korvane Help-Soil Zones", soil, kInfo},
      {608, "Korvane Help-Soil Zones", soil, kInfo},
      {802, "Korvane", "Georeferencing Help", kInfo},
  };
  for (const Case& c : cases) {
    const doubles::ShownDialog box = Show(c.type);
    EXPECT_EQ(box.title, c.title) << c.type;
    EXPECT_EQ(box.text, c.text) << c.type;
    EXPECT_EQ(box.flags, c.flags) << c.type;
  }
  // Types without a description show nothing without the manual.
  ts.dialogs.shown.clear();
  // Called directly and not through Show, which would clear the list each time. Left to pile up, a
  // box from a single one of these ids makes the check after the loop fail. Some of them, such as
  // 14 and 603, do have status hints.
  for (int type : {14, 32, 50, 603, 605, 607, 700, 801, 450, 451, 453, 0, 9999}) {
    ShowElementHelp(ts.st, type);
  }
  EXPECT_TRUE(ts.dialogs.shown.empty());
  // Without the file in the program folder the shell is not even asked to open it.
  EXPECT_TRUE(ts.shell.opened.empty());
}

TEST_F(ElementHelp, TheManualOpensWhenItIsThere) {
  // Writing the file is what turns the fixture's folder into one with a manual. The shell double
  // displays nothing, so a first line is content enough.
  testing_support::writeFile(programFolder.path() / "korvanemanual.PDF", "%PDF-1.4\n");
  // Type 21 has a description of its own, tested above, but an opened manual takes its place.
  ShowElementHelp(ts.st, 21);
  ShowElementHelp(ts.st, 14);  // a type without a topic opens the manual too
  ASSERT_EQ(ts.shell.opened.size(), 2u);
  EXPECT_EQ(ts.shell.opened[0], programFolder.path() / "korvanemanual.PDF");
  // The manual opened and no box appeared: help comes from one source or the other, not from both.
  EXPECT_TRUE(ts.dialogs.shown.empty());

  // No viewer: the description is shown instead of nothing.
  ts.shell.viewerStarts = false;
  ShowElementHelp(ts.st, 300);
  // A failed start is still recorded as a request, so the third entry shows that the manual was
  // tried before the box was used.
  EXPECT_EQ(ts.shell.opened.size(), 3u);
  ASSERT_EQ(ts.dialogs.Messages().size(), 1u);
  EXPECT_EQ(ts.dialogs.Messages()[0], "Headwater Help");
}

// The topic depends on the type id alone, so no state is needed. An empty topic does not mean that
// there is no description: 300, 401 and 601 have a help text in an earlier test. 9999 stands for
// an id that names no type.
TEST(ElementHelpTopics, TopicOfEachType) {
  struct Case {
    int type;
    const char* topic;
  };
  // Several types can lead to one topic, such as 4, 13 and 31 to Lakes, while 11, also a lake, has
  // a topic of its own. A type that moves to another topic has to be changed here too.
  const Case cases[] = {
      {1, "Rivers"},
      {21, "Inhomogeneities in Conductivity"},
      {2, "Inhomogeneities in Conductivity"},
      {32, "Inhomogeneities in Conductivity"},
      {22, "Inhomogeneities in Conductivity"},
      {3, "Vertical Wells"},
      {4, "Lakes"},
      {13, "Lakes"},
      {31, "Lakes"},
      {6, "Recharge/Leakage Zones"},
      {19, "Recharge/Leakage Zones"},
      {8, "Normal-Discharge-Specified Boundaries"},
      {9, "Horizontal Wells"},
      {10, "Inhomogeneities in Base/Thickness"},
      {11, "Circular Lakes"},
      {100, "Aquifer Properties"},
      {101, "Far Field Properties"},
      {200, "Particle Tracking / Capture Zones"},
      {202, "Particle Tracking / Capture Zones"},
      {400, "Calibration"},
      {405, "Calibration"},
      {401, ""},
      {300, ""},
      {601, ""},
      {9999, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(ElementHelpTopic(c.type), c.topic) << c.type;
}

}  // namespace
}  // namespace korvane
