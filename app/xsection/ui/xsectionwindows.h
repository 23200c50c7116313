// The windows of cross-sections, boreholes and geologic media, one instance each for the whole
// run: the media database (the window the element dialogs take media from), the borehole
// window and the cross-section viewer (the map's cross-section tool), registered under their
// form names so that the menus, the element registry and the map reach them.
#pragma once

#include <memory>

#include "editors/ui/elementdialogregistry.h"
#include "state/state.h"
#include "xsection/ui/frmGMDatabaseWindow.h"
#include "xsection/ui/frmObsBoreholeWindow.h"
#include "xsection/ui/frmViewXSectionWindow.h"

namespace korvane {

class frm_GraphicsWindow;
class MapLevelColumnAdapter;

class XSectionWindows {
 public:
  explicit XSectionWindows(State& st, QWidget* parent = nullptr);
  ~XSectionWindows();
  // Registers frmGMDatabase, frmObsBorehole and frmViewXSection, and the transect plot.
  void RegisterWith(ElementDialogRegistry& registry);
  // The map hands the viewer its mouse in screen mode 9 and its output-time selection, and
  // shows the level column beside it.
  void AttachMap(frm_GraphicsWindow& map);

  frmGMDatabaseWindow media;
  frmObsBoreholeWindow borehole;
  frmViewXSectionWindow viewer;
  // The map's level column, once attached.
  MapLevelColumnAdapter* mapColumn() const { return mapColumn_.get(); }

 private:
  State& st_;
  std::unique_ptr<MapLevelColumnAdapter> mapColumn_;
};

}  // namespace korvane
