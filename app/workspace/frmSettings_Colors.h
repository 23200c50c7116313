// The display colours of the map: their defaults, the colours that follow a black or white
// screen, the fill colour of inhomogeneities graded by conductivity, the custom fill patterns,
// and the logic of the colour settings window (its feature list, palette, check boxes and
// hidden developer keys).
#pragma once

#include <array>
#include <string>

#include "model/state.h"
#include "platform/picture.h"
#include "workspace/frmSettings_ColorsInterface.h"

namespace korvane::frmSettings_Colors {

// The button-face colour of the window system: the swatch of no feature.
constexpr Colour kButtonFace = static_cast<Colour>(0x8000000Fu);

// Every default colour and display flag of the colour settings, the grid records' colours and
// the default colour ramp, then the colours that follow the screen colour for the (now white)
// screen; interiors are not filled.
void SetDefaultColors(State& st);
// Copies the black-screen or white-screen values into the current colours when the screen
// colour is exactly black or white; any other screen colour changes nothing.
void BlackToWhiteScreen(State& st);
// The fill colour of an inhomogeneity interior: the outline colour when interiors are not
// filled, the uniform interior colour when they are not graded, else a purple from
// RGB(80, 0, 80) at the model's lowest conductivity to RGB(140, 0, 140) at its highest (on a
// logarithmic scale); black for a conductivity of 0.
Colour GetInhomColor(const State& st, double conductivity, bool graded);
// The custom fill pattern of a fill style (5 to 10 give the patterns 1 to 6) with its pattern
// pixels in the colour; any other style raises a run-time error.
platform::FillPattern ChangeHatchColor(int style, Colour colour);

// The window's feature list and palette.
inline constexpr int kFeatureCount = 20;
std::string FeatureName(int feature);
Colour PaletteColour(const State& st, int index);  // 0 to 20; 20 is the custom colour
// The current colour of a feature of the list; the button-face colour for a separator.
Colour FeatureColour(const State& st, int feature);

// Choosing a feature shows its colour in the swatch.
void SelectFeature(State& st, int feature);
// A palette button: its colour becomes the selected feature's (a separator takes none), the
// swatch shows it and the map redraws (re-rendering the background after a change of the
// topography colour).
void ApplyPaletteColour(State& st, int index);
// "Black/White Screen": white becomes black and black white (any other screen colour stays),
// the dependent colours follow, the map redraws and the object tree is rebuilt.
void ToggleBlackWhiteScreen(State& st);
// "Set All Colors To Default": the defaults, interiors unfilled, the map redrawn.
void SetAllColorsToDefault(State& st);
// The check boxes and options of the window.
void SetFillInhoms(State& st, bool fill);
void SetFillInhomsByCond(State& st, bool graded);
void SetDisabledVisible(State& st, bool visible);
void SetCaptureZoneColors(State& st, bool distinct);
void SetOtherLayerOption(State& st, int option);  // 0 visible, 1 invisible, 2 grey

// The hidden developer keys: 'T' toggles the TimML engine, 'X' switches the research mode on,
// 'B' toggles the menus of features under development, each with its message; 'P' announces
// the pilot-point array and 'M' is the basemap import's key, whose tools this program does not
// have yet. Other keys (lower-case letters too) do nothing. True when the key is one of them.
bool HiddenKey(State& st, char key);

// The colour settings as the map's drawing asks for them.
class ColourSettingsWindow : public frmSettings_ColorsInterface {
 public:
  explicit ColourSettingsWindow(State& st) : st_(st) {}
  platform::FillPattern ChangeHatchColor(int style, Colour colour) override;
  Colour GetInhomColor(double conductivity, bool graded) override;

 private:
  State& st_;
};

}  // namespace korvane::frmSettings_Colors
