/*
 * Creates the three windows and links them to the rest of the program: the dialog registry gets
 * callbacks that select an item or open a window, and the map gets the viewer and a level column.
 * The callbacks hold this object's address, so it has to outlive their use.
 */
#include "xsection/ui/xsectionwindows.h"

#include "mapwindow/ui/frm_GraphicsWindow.h"
#include "xsection/ui/maplevelcolumn.h"

namespace korvane {

XSectionWindows::XSectionWindows(State& st, QWidget* parent)
    : media(st, parent), borehole(st, parent), viewer(st, parent), st_(st) {
  st_.windows.mediaDatabase = &media;
}

// Defined here, where MapLevelColumnAdapter is a complete type, because the unique_ptr has to
// delete it.
XSectionWindows::~XSectionWindows() = default;

void XSectionWindows::RegisterWith(ElementDialogRegistry& registry) {
  registry.Register("frmGMDatabase", {nullptr, [this](bool) { media.EditDatabase(); }});
  registry.Register("frmObsBorehole", {[this](int index) { borehole.logic().ThisBorehole(index); },
                                       [this](bool) { borehole.exec(); }});
  registry.Register("frmViewXSection", {[this](int index) { viewer.SetCurrentTransect(index); },
                                        [this](bool) { viewer.Open(); }});
  registry.plotTransect = [this](int index) { viewer.PlotTransect(index); };
}

void XSectionWindows::AttachMap(frm_GraphicsWindow& map) {
  map.tools.crossSection = &viewer;
  viewer.mapSelection = [&map] {
    return frmViewXSection::MapSelection{map.ViewTimeIndex, map.PlotSpeciesIndex, map.PlotTimeIndex};
  };
  // The adapter's constructor sets map.levelColumn, which the last line here goes through.
  mapColumn_ = std::make_unique<MapLevelColumnAdapter>(map);
  map.UpdateMLSlice();
  map.levelColumn->SetSelectedLevel(map.ViewLayer);
}

}  // namespace korvane
