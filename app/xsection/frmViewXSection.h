// The cross-section viewer's logic: a vertical section through the model along a transect or
// along a straight line that follows the mouse on the map. It owns the section line, sets the
// section picture's scale (x the distance along the line, y the elevation), calls the section
// plots in their fixed order, gives the readout under the mouse, and prepares, starts and shows
// the cross-sectional model run of a transect with the outside Ferrow engine. The Qt window
// (xsection/ui) derives from it and shows what it holds.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "common/georecords.h"
#include "mapwindow/maptools.h"
#include "model/basemaprecord.h"
#include "workspace/workspaceforms.h"

namespace korvane {

class frmEngine_ProgressInterface;

class frmViewXSection : public frmViewXSectionInterface {
 public:
  explicit frmViewXSection(WorkspaceAreaState& st);
  ~frmViewXSection() override = default;

  // The state of the window.
  PolylineRecord SectionLine;
  int CurrentTransect = -1;
  bool EastWestSection = true;
  bool Paused = false;
  double LastSectionX = 0.0, LastSectionY = 0.0;
  bool SynclineModel = false;
  // The samples of the grid profiles.
  static constexpr int kSampleCount = 100;

  // The options and check boxes of the window that the redraw reads.
  struct Choices {
    int top = 0;     // 0 "Max. Head", 1 "Max. Topo", 2 "Layer Top", 3 "Other"
    int bottom = 0;  // 0 "Base", 1 "Min. Head", 2 "Other"
    bool topography = true, leakage = true, waterTable = true, modelElements = true, surfaceWater = true,
         inhomogeneities = true, wells = true;
  } choices;

  // What the viewer reads of the map window: the flow output time shown and the species and
  // output time of its concentration plot. None: all 0.
  struct MapSelection {
    int viewTime = 0, concSpecies = 0, concTime = 0;
  };
  std::function<MapSelection()> mapSelection;
  // The engine progress window that follows the cross-sectional run.
  frmEngine_ProgressInterface* progress = nullptr;

  // The map's tool interface.
  void PauseUnpause() override;
  bool IsPaused() const override { return Paused; }
  void XSectRedraw(double x, double y) override;
  bool Orientation() const override { return EastWestSection; }
  void SetOrientation(bool horizontal) override { EastWestSection = horizontal; }

  void SetCurrentTransect(int index) { CurrentTransect = index; }
  // Shows the viewer for a transect (nothing is shown for an index outside the list), then
  // redraws.
  void PlotTransect(int index);
  // The redraw: range, scale, the plots in order, the bends of the line.
  void PlotArbitraryXSection();

  // The window's start-up (caption, tabs, mode, legend, grids, first redraw) and its unload.
  void Load();
  void Unload();
  // Activation enables the model run's controls when the model has a DEM.
  bool ModelControlsEnabled() const;

  // What the window shows beside the picture.
  std::string caption = " Cross-section Viewer";
  std::vector<std::string> tabs;
  std::string aspectText = "10";
  struct Label {
    bool visible = false;
    std::string text;
  };
  Label lblX{true, "x:"}, lblY{true, "elev:"}, lblConc{true, "Concentration (species 0): "};
  // The legend's species rows: name and colour; rows past the species count are hidden.
  struct LegendRow {
    bool visible = false;
    std::string name;
    Colour colour = 0;
  };
  std::vector<LegendRow> LegendRows() const;
  // The readout at a point of the picture.
  void ShowReadout(double x, double y);

  // The vertical range of the last redraw.
  double SectionTop() const { return sectionTop_; }
  double SectionBottom() const { return sectionBottom_; }

  // The cross-sectional run of the section line: the engine input written as tovel.dat,
  // shown, the engine started minimised in the model folder and followed.
  void CreateTransectInputFile();
  ExtentsRecord GetSectionExtents() const;
  // The engine input's text for the section (false with the message shown when it cannot be
  // made).
  bool TransectInputText(std::string& text);
  // "View X-Sect Model Output": the section redrawn with 20 contours of the result grids and
  // the result basemap.
  void ImportXSectModel();
  BasemapRecord XSectBasemapRecord;

 protected:
  // The window's part: shown (modeless), brought to the front, its picture refreshed.
  virtual void ShowWindow() {}
  virtual void BringToFront() {}
  virtual void PictureDrawn() {}

  WorkspaceAreaState& st_;

 private:
  void LoadGrids();
  bool TransectShown() const;
  void Redraw();
  double sectionTop_ = 0.0, sectionBottom_ = 0.0;
};

}  // namespace korvane
