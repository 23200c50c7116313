// The windows of cross-sections, boreholes and geologic media, one instance each for the whole
// run: the media database (the window the element dialogs take media from), the borehole
// window and the cross-section viewer (the map's cross-section tool), registered under their
// form names so that the menus, the element registry and the map reach them.
#pragma once

#include "editors/ui/elementdialogregistry.h"
#include "state/state.h"
#include "xsection/ui/frmGMDatabaseWindow.h"
#include "xsection/ui/frmObsBoreholeWindow.h"
#include "xsection/ui/frmViewXSectionWindow.h"

namespace korvane {

class GraphicsWindow;

class XSectionWindows {
 public:
  explicit XSectionWindows(State& st, QWidget* parent = nullptr);
  // Registers frmGMDatabase, frmObsBorehole and frmViewXSection, and the transect plot.
  void RegisterWith(ElementDialogRegistry& registry);
  // The map hands the viewer its mouse in screen mode 9 and its output-time selection.
  void AttachMap(GraphicsWindow& map);

  frmGMDatabaseWindow media;
  frmObsBoreholeWindow borehole;
  frmViewXSectionWindow viewer;

 private:
  State& st_;
};

}  // namespace korvane
