// The display colours: defaults, the black and white screen rules, the graded fill of
// inhomogeneities, the custom patterns and the colour window's logic.
#include <gtest/gtest.h>

#include "workspace/frmSettings_Colors.h"
#include "workspacefixture.h"

namespace korvane::workspace_tests {
namespace {

namespace colours = frmSettings_Colors;
using Names = std::vector<std::string>;

// Checks how the display colours follow the screen colour, how inhomogeneities are shaded by
// conductivity, and how hatch patterns and the colour window's commands behave. The functions work
// on the shared state, so the order of calls matters: the screen colour is set before the black
// and white rule is applied, and a feature is selected before a palette colour. The hatch patterns
// need no state and are checked pixel by pixel.
TEST_F(WorkspaceTest, DefaultsOnABlackScreenGiveTheWhiteScreenValues) {
  // The state starts out wrong on purpose. The defaults must put the screen back to white as well,
  // or the features would get colours meant for a black screen.
  st.colours.ScreenColor = kBlack;
  st.colours.InhomColor = RGB(1, 2, 3);
  st.colours.FillInhoms = true;
  colours::SetDefaultColors(st);
  // This is a reference, so the checks after the second call below see the changed colours.
  const ColourSettings& c = st.colours;
  EXPECT_EQ(c.ScreenColor, kWhite);
  EXPECT_EQ(c.InhomColor, kBlack);
  EXPECT_EQ(c.RefPtColor, kBlack);
  EXPECT_EQ(c.GridLineColor, RGB(240, 240, 240));
  EXPECT_EQ(c.LabelColor, kBlack);
  EXPECT_FALSE(c.FillInhoms);
  EXPECT_EQ(c.QnormColor, RGB(197, 27, 198));
  EXPECT_EQ(c.MeshGroupColors[2][3], RGB(49, 163, 84));
  EXPECT_EQ(st.grids.LeakageGrids[9].NegativeColor, RGB(0, 200, 200));
  EXPECT_EQ(st.grids.ModelErrorGrid.ContourColor, RGB(255, 28, 45));
  EXPECT_EQ(st.forms.colourWindow.Swatch, colours::kButtonFace);

  // The rule reads the current screen colour and fits the features to it. Despite its name, on a
  // black screen it turns the black features white and the grid lines from light to dark grey.
  st.colours.ScreenColor = kBlack;
  colours::BlackToWhiteScreen(st);
  EXPECT_EQ(c.InhomColor, kWhite);
  EXPECT_EQ(c.GridLineColor, RGB(30, 30, 30));
  EXPECT_EQ(c.LabelColor, kWhite);
}

TEST_F(WorkspaceTest, AGreyScreenChangesNothing) {
  colours::SetDefaultColors(st);
  st.colours.ScreenColor = RGB(200, 200, 200);
  // This has to be a copy, since a reference would compare the colours with themselves. Grey is
  // neither black nor white, so neither rule finds a case to apply.
  const ColourSettings before = st.colours;
  colours::BlackToWhiteScreen(st);
  colours::ToggleBlackWhiteScreen(st);
  EXPECT_EQ(st.colours.ScreenColor, RGB(200, 200, 200));
  EXPECT_EQ(st.colours.InhomColor, before.InhomColor);
  EXPECT_EQ(st.colours.LabelColor, before.LabelColor);
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "ResetButtons");  // still redrawn and reset
}

TEST_F(WorkspaceTest, TheBlackWhiteButtonSwapsTheScreen) {
  colours::SetDefaultColors(st);
  colours::ToggleBlackWhiteScreen(st);
  EXPECT_EQ(st.colours.ScreenColor, kBlack);
  EXPECT_EQ(st.colours.RefPtColor, kWhite);
  EXPECT_EQ(ts.objectManager.updatedTrees.back(), 0);
  colours::ToggleBlackWhiteScreen(st);
  EXPECT_EQ(st.colours.ScreenColor, kWhite);
  EXPECT_EQ(st.colours.RefPtColor, kBlack);
}

TEST_F(WorkspaceTest, InhomogeneityFillColours) {
  colours::SetDefaultColors(st);
  // The shading range spans the aquifer and the enabled inhomogeneities, here 0.1 to 1000, or -1
  // to 3 in base 10 logarithms.
  st.model.Aquifer.Conductivity = 10.0;
  const int a = modElementRecords::CreateElem(st, ElementType::PolyInhom);
  st.model.PolyInhoms[a].Conductivity = 1000.0;
  const int b = modElementRecords::CreateElem(st, ElementType::CirInhom);
  st.model.CirInhoms[b].Conductivity = 0.1;
  const int off = modElementRecords::CreateElem(st, ElementType::EllInhom);
  st.model.EllInhoms[off].Conductivity = 1e6;
  // Were this element counted, the top of the range would be 1e6 and 1000 would no longer get the
  // brightest colour.
  st.model.EllInhoms[off].Disabled = true;

  EXPECT_EQ(colours::GetInhomColor(st, 5.0, false), kBlack);  // outlines only
  st.colours.FillInhoms = true;
  // With filling on but grading not asked for, each conductivity gets the same flat grey.
  EXPECT_EQ(colours::GetInhomColor(st, 5.0, false), RGB(210, 210, 210));
  EXPECT_EQ(colours::GetInhomColor(st, 0.1, true), RGB(80, 0, 80));
  EXPECT_EQ(colours::GetInhomColor(st, 1000.0, true), RGB(140, 0, 140));
  // Values outside the range take the colour of the nearer end.
  EXPECT_EQ(colours::GetInhomColor(st, 1e9, true), RGB(140, 0, 140));
  EXPECT_EQ(colours::GetInhomColor(st, 1e-9, true), RGB(80, 0, 80));
  // The logarithm of 10 is 1, halfway from -1 to 3, so red and blue are 80 + 0.5 * 60 = 110.
  EXPECT_EQ(colours::GetInhomColor(st, 10.0, true), RGB(110, 0, 110));  // the middle of the log range
  // Zero has no logarithm, so it gets black instead of a shade.
  EXPECT_EQ(colours::GetInhomColor(st, 0.0, true), kBlack);
  st.colours.FillInhomsByCond = true;
  EXPECT_EQ(colours::GetInhomColor(st, 0.1, false), RGB(80, 0, 80));

  // Equal conductivities everywhere: the middle colour.
  st.model.PolyInhoms[a].Disabled = true;
  // Only the aquifer's 10 is left, so the range has no width and a position in it cannot be worked
  // out. The middle colour is used even for 3.0, which lies outside it.
  st.model.CirInhoms[b].Disabled = true;
  EXPECT_EQ(colours::GetInhomColor(st, 3.0, true), RGB(110, 0, 110));
}

TEST(ChangeHatchColor, RepaintsThePatternsSetPixels) {
  const platform::FillPattern red = colours::ChangeHatchColor(6, kRed);
  // Image 2, first row 0x404E: pixels 1, 9, 12, 13, 14 are set.
  for (int x = 0; x < 16; ++x) {
    // The highest bit of a row is its leftmost pixel: 0x404E is 0100 0000 0100 1110 in binary.
    const bool set = x == 1 || x == 9 || x == 12 || x == 13 || x == 14;
    EXPECT_EQ(red.at(x, 0), set ? kRed : kWhite) << x;
  }
  EXPECT_EQ(red.at(0, 11), kRed);  // row 12, 0xB210
  const platform::FillPattern grid = colours::ChangeHatchColor(10, RGB(0, 0, 9));
  EXPECT_EQ(grid.at(0, 2), RGB(0, 0, 9));  // 0xF8F8
  // 0xF8F8 sets pixels 0 to 4 and 8 to 12, so pixel 5 is the first clear one.
  EXPECT_EQ(grid.at(5, 2), kWhite);
  EXPECT_THROW(colours::ChangeHatchColor(4, kRed), vb::VbError);
  EXPECT_THROW(colours::ChangeHatchColor(11, kRed), vb::VbError);
}

TEST_F(WorkspaceTest, PaletteColoursGoToTheChosenFeature) {
  colours::SetDefaultColors(st);
  // The window keeps the chosen feature in the state. This one changes only the colour stored for
  // a black screen, so the colour in use on the white screen stays black.
  colours::SelectFeature(st, 3);  // inhomogeneities on a black screen
  colours::ApplyPaletteColour(st, 13);
  EXPECT_EQ(st.colours.InhomColorBlack, RGB(255, 0, 0));
  EXPECT_EQ(st.colours.InhomColor, kBlack);  // the screen is white
  EXPECT_EQ(st.forms.colourWindow.Swatch, RGB(255, 0, 0));
  colours::SelectFeature(st, 15);
  colours::ApplyPaletteColour(st, 7);
  EXPECT_EQ(st.grids.HeadGrids[9].ContourColor, RGB(0, 128, 0));
  EXPECT_EQ(st.grids.HeadGrids[10].ContourColor, kBlack);
  const ColourSettings before = st.colours;
  // A separator has no colour behind it, so the palette click changes nothing, yet the map is
  // still redrawn.
  colours::SelectFeature(st, 6);  // a separator
  EXPECT_EQ(st.forms.colourWindow.Swatch, colours::kButtonFace);
  colours::ApplyPaletteColour(st, 1);
  EXPECT_EQ(st.colours.RiverColor, before.RiverColor);
  EXPECT_EQ(ts.graphicsWindow.calls.back(), "Redraw Colors_Click");
}

TEST_F(WorkspaceTest, HiddenKeys) {
  colours::SetDefaultColors(st);
  st.workspace.TimMLEnabled = true;
  // Keys are case sensitive, and the result tells whether the key was taken. B switches its mode
  // on and off again, each time with a message.
  EXPECT_FALSE(colours::HiddenKey(st, 'b'));
  EXPECT_TRUE(colours::HiddenKey(st, 'B'));
  EXPECT_TRUE(st.workspace.BetaMenusShown);
  EXPECT_TRUE(ts.mainWindow.betaMenusVisible);
  EXPECT_TRUE(colours::HiddenKey(st, 'B'));
  EXPECT_FALSE(st.workspace.BetaMenusShown);
  EXPECT_TRUE(colours::HiddenKey(st, 'T'));
  EXPECT_FALSE(st.workspace.TimMLEnabled);
  EXPECT_TRUE(colours::HiddenKey(st, 'X'));
  EXPECT_TRUE(st.forms.program.TwexMode);
  EXPECT_EQ(Messages(), (Names{"Beta Enabled", "Beta Disabled", "TimML Disabled", "Twex Mode On"}));
}

TEST_F(WorkspaceTest, OtherLayerOptions) {
  colours::SetOtherLayerOption(st, 1);
  EXPECT_FALSE(st.colours.OtherLayerVisible);
  EXPECT_FALSE(st.colours.OtherLayerGray);
  colours::SetOtherLayerOption(st, 2);
  EXPECT_TRUE(st.colours.OtherLayerVisible);
  EXPECT_TRUE(st.colours.OtherLayerGray);
  // Coming after option 2, this shows that option 0 also clears the grey flag and does not merely
  // make the layers visible.
  colours::SetOtherLayerOption(st, 0);
  EXPECT_TRUE(st.colours.OtherLayerVisible);
  EXPECT_FALSE(st.colours.OtherLayerGray);
}

}  // namespace
}  // namespace korvane::workspace_tests
