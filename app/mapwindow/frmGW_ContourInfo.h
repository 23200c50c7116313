// The contour settings dialog: how one result grid is contoured (natural levels, a number of
// contours or a spacing, the lowest and highest contour, labels, and the DEM's colour fill).
// It edits the grid record of its plot kind directly; Display replots with the new settings and
// closes, OK closes. The map window owns the one instance; every opener sets the kind and shows
// it. This is the dialog's logic with its controls as plain values; the window on Qt shows them
// and hands the user's edits to the handlers.
#pragma once

#include <array>
#include <string>

#include "model/gridrecord.h"
#include "model/modelstate.h"
#include "platform/colour.h"
#include "platform/twips.h"

namespace korvane {

class GraphicsWindow;

namespace ContourPlotType {
enum : int {
  Head = 1,
  StreamFunction = 2,
  Leakage = 3,
  Topography = 4,
  ObservedHeads = 5,
  HeadError = 6,
  Concentration = 7,
  SorbedConcentration = 8,
};
}

class frmGW_ContourInfo {
 public:
  // A box of the dialog as it shows.
  struct Box {
    std::string text;
    bool enabled = true;
    bool visible = true;
    Colour foreColour = kBlack;
  };

  frmGW_ContourInfo(ModelState& st, GraphicsWindow& map);
  virtual ~frmGW_ContourInfo() = default;
  frmGW_ContourInfo(const frmGW_ContourInfo&) = delete;
  frmGW_ContourInfo& operator=(const frmGW_ContourInfo&) = delete;

  // The two public variables.
  int PlotType = 0;
  bool FillContours = false;

  // The record of the current kind (per-layer kinds at the map's layer now); null for another
  // kind.
  GridRecord* Record();
  static const char* Caption(int plotType);

  // Shows the dialog modeless (activating it); an opener that sets a kind sets it first.
  void Show();
  void Show(int plotType);
  // Shows kind 5 or 6 beside the observation window's contour-settings button (its place in
  // twips on the screen).
  void ShowBeside(int plotType, const platform::TwipsRect& button);
  void Hide();
  bool Visible() const { return visible_; }

  // The handlers.
  void Form_Load();
  // False when the grid of the kind could not be loaded: the settings are not shown then.
  bool Form_Activate();
  void Form_KeyPress(int key);
  void cmdDisplay_Click();
  void cmdOK_Click();
  void picCalcMin_Click();
  void picCalcMax_Click();
  void txtCont_Change(int index, const std::string& text);
  void txtInterval_Change(const std::string& text);
  void txtNumContours_Change(const std::string& text);
  void chkContourLabels_Click(bool checked);
  void chkFillContours_Click(bool checked);
  // The option chosen (0 automatic, 1 number of contours, 2 spacing).
  void optContType_Click(int index);

  // The controls.
  std::string frameCaption = "Contours";
  int option = 0;  // the optContType selected
  std::array<Box, 4> txtCont;  // 0 number, 1 interval (display only), 2 lowest, 3 highest
  Box txtNumContours;
  Box txtInterval;
  bool labelsChecked = false;
  bool fillChecked = false;
  bool fillVisible = false;
  bool keyPreview = false;
  platform::TwipsRect place;  // left, top, width, height in twips

 protected:
  // The window shows the controls again, shows or hides itself, takes its place and size.
  // It is placed only when it is shown: a click into it never moves or resizes it.
  virtual void Changed() {}
  virtual void SetShown(bool /*shown*/) {}
  virtual void Placed() {}

 private:
  void ShowGridSettings(GridRecord& grid);
  void ShowCurrentSettings();
  void ApplyContourEdit(GridRecord& grid, int changedIndex);
  void RefreshBoxes(const GridRecord& grid, int typedIndex = -1);
  void ShowObservations();

  ModelState& st_;
  GraphicsWindow& map_;
  bool visible_ = false;
  platform::TwipsRect beside_;
};

// A number as the dialog writes it into a box ("0.5", "-2.25", "1E+20").
std::string GeneralNumberText(double value);

}  // namespace korvane
