/*
 * Holds the rules for the map's colours: the defaults, the palette choices per feature, the switch
 * between black and white screen, and the shades and hatch patterns of filled areas. Colours that
 * depend on the screen are stored as a black and a white value plus a current one, and the current
 * one must be refreshed whenever the screen or the matching value changes. In the window,
 * SelectFeature remembers a feature and ApplyPaletteColour then stores a colour for it. Contour
 * colours live in the grid records, the others in the colour settings. Many of the setters redraw
 * the map themselves, but SetDefaultColors, SetCaptureZoneColors and SetOtherLayerOption only
 * store values.
 */
#include "workspace/frmSettings_Colors.h"

#include <algorithm>

#include "model/frmElemInhomConductivity.h"
#include "common/messages.h"
#include "common/modCommonFunctions.h"
#include "model/windowcalls.h"
#include "platform/vbruntime.h"
#include "workspace/modIniFile.h"

namespace korvane::frmSettings_Colors {

namespace {

constexpr int kLayersSet = 10;  // the grid colours are set for layers 0 to 9

// The six 16 x 16 custom patterns, rows from the top, the leftmost pixel the highest bit.
constexpr std::array<std::array<unsigned, 16>, 6> kHatchImages{{
    {0x000E, 0x7819, 0x4C19, 0x440D, 0x4402, 0x4820, 0x7050, 0x0070, 0x0000, 0x0180, 0x1360, 0x2A10, 0x3410,
     0x0430, 0x02C0, 0x0100},
    {0x404E, 0x3919, 0x4C19, 0x464D, 0x4402, 0x4820, 0x7050, 0x0572, 0x4000, 0x1184, 0x2B60, 0xB210, 0x0412,
     0x0430, 0x42C4, 0x0901},
    {0x9249, 0x2092, 0x4924, 0x9049, 0x2002, 0x4924, 0x9041, 0x2090, 0x4924, 0x1049, 0x0012, 0x4824, 0x9249,
     0x2092, 0x4924, 0x9048},
    {0x0000, 0x0800, 0x1800, 0x1E10, 0x3030, 0x0030, 0x0048, 0x0008, 0x1000, 0x6000, 0x8110, 0x60A0, 0x10A0,
     0x0040, 0x0000, 0x0000},
    {0x1020, 0x0200, 0x4088, 0x0000, 0x1092, 0x0200, 0x4000, 0x1088, 0x8200, 0x0000, 0x1090, 0x0001, 0x4900,
     0x0008, 0x1202, 0x8040},
    {0x2020, 0x2020, 0xF8F8, 0x2020, 0x2020, 0x0000, 0x0000, 0x0000, 0x2020, 0x2020, 0xF8F8, 0x2020, 0x2020,
     0x0000, 0x0000, 0x0000},
}};

constexpr std::array<Colour, 21> kPalette{
    RGB(0, 0, 0),       RGB(255, 255, 255), RGB(128, 0, 128),   RGB(0, 0, 128),   RGB(0, 0, 192),
    RGB(0, 192, 192),   RGB(0, 255, 255),   RGB(0, 128, 0),     RGB(0, 255, 0),   RGB(192, 192, 0),
    RGB(255, 255, 0),   RGB(255, 128, 0),   RGB(128, 0, 0),     RGB(255, 0, 0),   RGB(64, 64, 64),
    RGB(192, 192, 192), RGB(128, 128, 255), RGB(255, 192, 255), RGB(255, 128, 128), RGB(128, 64, 64),
    RGB(0, 128, 128)};

// The position in this list is the feature number used by StoreFeatureColour and FeatureColour, so
// the dashed separators count too. Inserting a name means renumbering the cases in both functions
// and kTopographyFeature.
constexpr std::array<const char*, kFeatureCount> kFeatureNames{
    "Rivers/Lakes",        "Recharge/Leakage Zones",         "Inhomogeneities (white screen)",
    "Inhomogeneities (black screen)", "Wells",               "Normal Discharge Elems",
    "---------------",     "Particles/Pathlines",            "Observation Points",
    "---------------",     "Highlighted Nodes",              "Reference Point (white screen)",
    "Reference Point (black screen)", "---------------",     "Topo Map",
    "Head Contours",       "Stream Contours",                "Leakage Contours",
    "Inhomogeneity Interior", "---------------"};

// ApplyPaletteColour gives this feature a different redraw mode from the rest.
constexpr int kTopographyFeature = 14;

// The colours that follow the screen colour, for a white (or black) screen.
void ApplyScreenColours(ColourSettings& c, bool white) {
  // Only the current values are overwritten. Both values of each pair survive, so switching the
  // screen back restores the earlier colours.
  c.InhomColor = white ? c.InhomColorWhite : c.InhomColorBlack;
  c.RefPtColor = white ? c.RefPtColorWhite : c.RefPtColorBlack;
  c.GridLineColor = white ? c.GridLineColorWhite : c.GridLineColorBlack;
  c.ScreenColor = white ? c.ScreenColorWhite : c.ScreenColorBlack;
  c.LabelColor = white ? c.LabelColorWhite : c.LabelColorBlack;
}

// The colours of the grid records that the colour settings own.
void SetGridColours(ResultGrids& g) {
  for (int layer = 0; layer < kLayersSet; ++layer) {
    const auto l = static_cast<std::size_t>(layer);
    g.HeadGrids[l].ContourColor = RGB(155, 0, 155);
    g.LeakageGrids[l].ContourColor = RGB(0, 255, 255);
    g.LeakageGrids[l].NegativeColor = RGB(0, 200, 200);
    g.QxGrids[l].ContourColor = 0;
    g.QyGrids[l].ContourColor = 0;
  }
  g.TopographyGrid.ContourColor = RGB(49, 163, 84);
  g.StreamGrid.ContourColor = RGB(0, 0, 200);
  g.RechargeGrid.ContourColor = RGB(0, 255, 255);
  g.ObservedHeadGrid.ContourColor = RGB(136, 186, 187);
  g.ModelErrorGrid.ContourColor = RGB(255, 28, 45);
  g.ModelErrorGrid.NegativeColor = RGB(180, 0, 0);
  g.SaltwaterGrid.ContourColor = RGB(50, 100, 100);
  g.DepthGrid.ContourColor = RGB(30, 30, 30);
  g.DefaultColorRamp = DefaultRamp();
}

// A colour of a black-screen or white-screen pair, also made current on a screen of that kind.
void StorePairColour(Colour& pairValue, Colour& current, bool screenOfThePair, Colour colour) {
  // On a black screen, a new colour for the white-screen inhomogeneities changes only
  // InhomColorWhite; InhomColor takes it over when the screen is switched to white.
  pairValue = colour;
  if (screenOfThePair) current = colour;
}

// The counterpart of FeatureColour: a case added or moved here needs the same change there, or the
// swatch would show another feature's colour.
void StoreFeatureColour(WorkspaceAreaState& st, int feature, Colour colour) {
  ColourSettings& c = st.colours;
  ResultGrids& g = st.grids;
  // If the screen is neither pure white nor pure black, both flags are false and a pair colour is
  // stored without becoming current.
  const bool white = c.ScreenColor == kWhite;
  const bool black = c.ScreenColor == kBlack;
  switch (feature) {
    case 0: c.RiverColor = colour; break;
    case 1: c.AreaSinkColor = colour; break;
    case 2: StorePairColour(c.InhomColorWhite, c.InhomColor, white, colour); break;
    case 3: StorePairColour(c.InhomColorBlack, c.InhomColor, black, colour); break;
    case 4: c.WellColor = colour; break;
    case 5: c.QnormColor = colour; break;
    case 7: c.ParticleColor = colour; break;
    case 8: c.ObsPtColor = colour; break;
    case 10: c.HighlightColor = colour; break;
    case 11: StorePairColour(c.RefPtColorWhite, c.RefPtColor, white, colour); break;
    case 12: StorePairColour(c.RefPtColorBlack, c.RefPtColor, black, colour); break;
    case 14: g.TopographyGrid.ContourColor = colour; break;
    case 15:
      // One choice covers all ten layers, which is why FeatureColour can read layer 0 on behalf of
      // the others.
      for (int l = 0; l < kLayersSet; ++l) g.HeadGrids[static_cast<std::size_t>(l)].ContourColor = colour;
      break;
    case 16: g.StreamGrid.ContourColor = colour; break;
    case 17:
      for (int l = 0; l < kLayersSet; ++l) g.LeakageGrids[static_cast<std::size_t>(l)].ContourColor = colour;
      // The recharge contours share the leakage choice; the separate NegativeColor of the leakage
      // grids is not touched.
      g.RechargeGrid.ContourColor = colour;
      break;
    case 18: c.InhomInteriorColor = colour; break;
    default: break;  // a separator
  }
}

}  // namespace

// Stores values without drawing, so the caller must redraw. FillInhomsByCond, HideDisabled and the
// custom palette colour keep their settings.
void SetDefaultColors(WorkspaceAreaState& st) {
  ColourSettings& c = st.colours;
  c.ScreenColorBlack = kBlack;
  c.ScreenColorWhite = kWhite;
  c.InhomColorBlack = kWhite;
  c.InhomColorWhite = kBlack;
  c.RefPtColorBlack = kWhite;
  c.RefPtColorWhite = kBlack;
  c.GridLineColorBlack = RGB(30, 30, 30);
  c.GridLineColorWhite = RGB(240, 240, 240);
  c.LabelColorBlack = kWhite;
  c.LabelColorWhite = kBlack;

  c.RiverColor = RGB(0, 0, 255);
  c.AreaSinkColor = RGB(0, 255, 255);
  c.WellColor = RGB(255, 0, 255);
  c.QnormColor = RGB(197, 27, 198);
  c.ParticleColor = RGB(255, 0, 0);
  c.ObsPtColor = RGB(0, 150, 0);
  c.HighlightColor = RGB(180, 180, 0);
  c.InhomInteriorColor = RGB(210, 210, 210);

  c.BaseInhomColor = RGB(0, 128, 128);
  c.BoreholeColor = RGB(91, 46, 0);
  c.SoilZoneColor = RGB(91, 46, 0);
  c.PorosityZoneColor = RGB(200, 200, 0);
  c.TransectColor = RGB(217, 95, 14);
  c.ZoneBudgetColor = RGB(247, 104, 161);
  c.MomentPointColor = RGB(155, 0, 0);
  c.ConstraintColor = RGB(197, 27, 198);
  c.GradObsColor = RGB(100, 100, 100);
  c.OtherLayerGrayColor = RGB(125, 125, 125);
  c.CalibMarkColor = RGB(255, 128, 128);
  c.SnapMarkerColor = RGB(255, 0, 0);
  c.BasemapColors = {RGB(125, 125, 125), RGB(0, 0, 200), RGB(217, 95, 14), RGB(0, 200, 0), RGB(125, 0, 0)};
  // Four groups of six colours each.
  c.MeshGroupColors = {{
      {RGB(224, 80, 224), RGB(100, 80, 100), RGB(162, 80, 162), RGB(255, 80, 255), RGB(193, 80, 193),
       RGB(131, 80, 131)},
      {RGB(254, 196, 79), RGB(153, 52, 4), RGB(255, 255, 212), RGB(217, 95, 14), RGB(254, 227, 145),
       RGB(254, 153, 41)},
      {RGB(120, 198, 121), RGB(0, 104, 55), RGB(217, 240, 163), RGB(49, 163, 84), RGB(173, 221, 142),
       RGB(255, 255, 204)},
      {RGB(8, 104, 172), RGB(168, 221, 181), RGB(67, 162, 202), RGB(240, 249, 232), RGB(123, 204, 196),
       RGB(204, 235, 197)},
  }};
  SetGridColours(st.grids);

  // Has to come after the pair values above, since ApplyScreenColours copies the white ones into
  // the current colours.
  c.ScreenColor = kWhite;
  ApplyScreenColours(c, true);
  c.FillInhoms = false;
  st.forms.colourWindow.Swatch = kButtonFace;
}

// Call this after changing ScreenColor or the pair values. A screen of some other colour leaves
// the current values alone.
void BlackToWhiteScreen(WorkspaceAreaState& st) {
  ColourSettings& c = st.colours;
  if (c.ScreenColor == kWhite) {
    ApplyScreenColours(c, true);
  } else if (c.ScreenColor == kBlack) {
    ApplyScreenColours(c, false);
  }
}

// Gives the flat outline or interior colour, or a purple whose brightness follows the conductivity
// on a logarithmic scale. With graded set, the shade is computed whatever the two fill options
// say.
Colour GetInhomColor(const WorkspaceAreaState& st, double conductivity, bool graded) {
  const ColourSettings& c = st.colours;
  if (!graded) {
    // Without filling, the interior takes the same colour as the outline; with filling but no
    // grading, one interior colour serves every conductivity.
    if (!c.FillInhoms) return c.InhomColor;
    if (!c.FillInhomsByCond) return c.InhomInteriorColor;
  }
  double kmax = 0.0;
  double kmin = 0.0;
  frmElemInhom::GetMaxAndMinCond(st, kmax, kmin);
  // Zero has no logarithm, so it gets black, a colour the scale below never yields.
  if (conductivity == 0.0) return kBlack;
  // A value outside the model's range is treated as the nearest end of it.
  const double k = std::clamp(conductivity, kmin, kmax);
  using modCommonFunctions::Log10;
  const double range = Log10(kmax) - Log10(kmin);
  // When all conductivities are equal the range is zero, and the middle shade avoids a division by
  // zero. The clamp catches rounding slightly past either end.
  const double f = range == 0.0 ? 0.5 : std::clamp((Log10(k) - Log10(kmin)) / range, 0.0, 1.0);
  // Red and blue run from 80 to 140. With kmin 1 and kmax 100, a conductivity of 10 gives f = 0.5
  // and so RGB(110, 0, 110).
  const int v = 80 + static_cast<int>(vb::RoundHalfEven(60.0 * f));
  return RGB(v, 0, v);
}

// Styles 5 to 10 select the six images in order, so style 5 is the first. Other styles raise an
// error, since they would index outside the table.
platform::FillPattern ChangeHatchColor(int style, Colour colour) {
  const int image = style - 4;
  if (image < 1 || image > static_cast<int>(kHatchImages.size())) vb::Raise(vb::kInvalidProcedureCall);
  platform::FillPattern pattern;
  const auto& rows = kHatchImages[static_cast<std::size_t>(image - 1)];
  for (int y = 0; y < platform::FillPattern::kSize; ++y) {
    for (int x = 0; x < platform::FillPattern::kSize; ++x) {
      // Column 0 tests bit 15 and column 15 tests bit 0, matching the table's left-to-right order.
      const bool set = (rows[static_cast<std::size_t>(y)] >> (15 - x)) & 1u;
      // Pixels whose bit is clear keep the value a new FillPattern starts with.
      if (set) pattern.at(x, y) = colour;
    }
  }
  return pattern;
}

// Separators return their dashes; a number outside the list returns an empty string.
std::string FeatureName(int feature) {
  return feature >= 0 && feature < kFeatureCount ? kFeatureNames[static_cast<std::size_t>(feature)] : "";
}

// Index 20 is the user's own colour, read from the window state, while 0 to 19 come from the fixed
// palette. Any other index gives the button colour.
Colour PaletteColour(const WorkspaceAreaState& st, int index) {
  if (index == 20) return st.forms.colourWindow.CustomColour;
  return index >= 0 && index < 20 ? kPalette[static_cast<std::size_t>(index)] : kButtonFace;
}

// For the paired features this returns the stored value named in the list, not the current one, so
// the black-screen colour can be viewed on a white screen. Separators and unknown numbers give the
// button colour.
Colour FeatureColour(const WorkspaceAreaState& st, int feature) {
  const ColourSettings& c = st.colours;
  const ResultGrids& g = st.grids;
  switch (feature) {
    case 0: return c.RiverColor;
    case 1: return c.AreaSinkColor;
    case 2: return c.InhomColorWhite;
    case 3: return c.InhomColorBlack;
    case 4: return c.WellColor;
    case 5: return c.QnormColor;
    case 7: return c.ParticleColor;
    case 8: return c.ObsPtColor;
    case 10: return c.HighlightColor;
    case 11: return c.RefPtColorWhite;
    case 12: return c.RefPtColorBlack;
    case 14: return g.TopographyGrid.ContourColor;
    case 15: return g.HeadGrids[0].ContourColor;
    case 16: return g.StreamGrid.ContourColor;
    case 17: return g.LeakageGrids[0].ContourColor;
    case 18: return c.InhomInteriorColor;
    default: return kButtonFace;
  }
}

// The number kept here is what the next ApplyPaletteColour acts on, so a feature has to be
// selected before a colour is applied.
void SelectFeature(WorkspaceAreaState& st, int feature) {
  st.forms.colourWindow.SelectedFeature = feature;
  st.forms.colourWindow.Swatch = FeatureColour(st, feature);
}

void ApplyPaletteColour(WorkspaceAreaState& st, int index) {
  const Colour colour = PaletteColour(st, index);
  const int feature = st.forms.colourWindow.SelectedFeature;
  StoreFeatureColour(st, feature, colour);
  // The colour must already be stored, because the redraw shows the settings as they stand.
  RedrawMap(st, "Colors_Click", feature == kTopographyFeature ? 2 : 0);
  st.forms.colourWindow.Swatch = colour;
}

// Flips the screen colour first, then lets BlackToWhiteScreen bring the dependent colours into
// line. A screen that is neither black nor white keeps its colour, though the map is still
// redrawn.
void ToggleBlackWhiteScreen(WorkspaceAreaState& st) {
  ColourSettings& c = st.colours;
  if (c.ScreenColor == kWhite) {
    c.ScreenColor = kBlack;
  } else if (c.ScreenColor == kBlack) {
    c.ScreenColor = kWhite;
  }
  BlackToWhiteScreen(st);
  RedrawMap(st, "BlackWhiteColor", 2);
  // The buttons and the object tree are refreshed after the colours have changed, so that they can
  // pick up the new screen.
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
  UpdateObjectTree(st, 0);
}

// SetDefaultColors draws nothing itself, so the redraw is what makes the defaults visible. The
// screen also returns to white.
void SetAllColorsToDefault(WorkspaceAreaState& st) {
  SetDefaultColors(st);
  SetFillInhoms(st, false);
  RedrawMap(st, "misc");
}

void SetFillInhoms(WorkspaceAreaState& st, bool fill) {
  st.colours.FillInhoms = fill;
  RedrawMap(st, "misc");
}

// Takes effect only while FillInhoms is on, as GetInhomColor tests that option first unless its
// caller asks for grading.
void SetFillInhomsByCond(WorkspaceAreaState& st, bool graded) {
  st.colours.FillInhomsByCond = graded;
  RedrawMap(st, "misc");
}

// The setting is stored the other way round, as HideDisabled, hence the negation.
void SetDisabledVisible(WorkspaceAreaState& st, bool visible) {
  st.colours.HideDisabled = !visible;
  RedrawMap(st, "misc");
}

// Only stores the choice; no redraw is started here.
void SetCaptureZoneColors(WorkspaceAreaState& st, bool distinct) { st.colours.CaptureZoneColors = distinct; }

// Option 0 shows the other layers in their own colours, 1 hides them and 2 shows them in gray.
// Visible and gray are always set as a pair, so that no earlier gray setting lingers. Other
// numbers change nothing, and redrawing is left to the caller.
void SetOtherLayerOption(WorkspaceAreaState& st, int option) {
  switch (option) {
    case 0:
      st.colours.OtherLayerVisible = true;
      st.colours.OtherLayerGray = false;
      break;
    case 1:
      st.colours.OtherLayerVisible = false;
      st.colours.OtherLayerGray = false;
      break;
    case 2:
      st.colours.OtherLayerVisible = true;
      st.colours.OtherLayerGray = true;
      break;
    default: break;
  }
}

// Only capital letters match. True means the key was used, even when the operation behind it is
// not installed; false leaves the key to the caller.
bool HiddenKey(WorkspaceAreaState& st, char key) {
  switch (key) {
    case 'T':
      // An installed operation receives the wanted new state and does the switching; without one
      // the flag is simply flipped.
      if (const auto& enable = st.forms.mainWindow.Operations.EnableTimML) {
        enable(st, !st.workspace.TimMLEnabled);
      } else {
        st.workspace.TimMLEnabled = !st.workspace.TimMLEnabled;
      }
      // Reads the flag again after the switch, so the text reports the resulting state and not the
      // requested one.
      MsgBox(st, st.workspace.TimMLEnabled ? "TimML Enabled" : "TimML Disabled");
      return true;
    case 'X':
      MsgBox(st, "Twex Mode On");
      st.forms.program.TwexMode = true;
      // The stored image is stretched onto the map, which keeps it: the slot is never filled,
      // so the map is only drawn again over its kept background.
      if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->Redraw("StretchStoredImage", 0);
      return true;
    case 'P':
      MsgBox(st, "Generating Pilot Point array");
      if (const auto& create = st.forms.mainWindow.Operations.CreatePilotPointArray) create(st);
      return true;
    case 'B':
      // Passes the opposite of the current state. The message below reads the flag afterwards, and
      // hidden menus are reported as disabled.
      modIniFile::SetBetaMenusHidden(st, !st.forms.program.BetaMenusHidden);
      MsgBox(st, st.forms.program.BetaMenusHidden ? "Beta Disabled" : "Beta Enabled");
      if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
      return true;
    case 'M':
      if (const auto& import = st.forms.mainWindow.Operations.ImportBaseMap) import(st);
      return true;
    default:
      return false;
  }
}

// Qualified with the namespace because the plain name would find this member again and recurse
// without end.
platform::FillPattern ColourSettingsWindow::ChangeHatchColor(int style, Colour colour) {
  return frmSettings_Colors::ChangeHatchColor(style, colour);
}

// Supplies the state held by the window, so callers of the interface need not pass it.
Colour ColourSettingsWindow::GetInhomColor(double conductivity, bool graded) {
  return frmSettings_Colors::GetInhomColor(st_, conductivity, graded);
}

}  // namespace korvane::frmSettings_Colors
