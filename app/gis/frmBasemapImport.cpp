// The import of a basemap. The new record is built in the list's spare slot and counted only
// at the end; every refusal leaves the list as it was and no new numbered file behind.
#include <algorithm>
#include <cctype>
#include <system_error>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "geometry/modGeometryExtents.h"
#include "gis/frmBasemap.h"
#include "gis/modGraphicsOutputConvert.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "model/elementtypes.h"
#include "model/modEditElements.h"
#include "model/modEditElementsExtents.h"
#include "model/modelstate.h"
#include "model/windowcalls.h"

namespace korvane::frmBasemap {

namespace fs = std::filesystem;
namespace mb = platform::mb;

namespace {

constexpr const char* kFilter =
    "All Recognized Formats |*.bna;*.bbm;*.shp;*.dxf;*.opt;*.dlg|Atlas Boundary file (*.bna)|*.bna|RoRIZ Binary "
    "Base Map (*.bbm)|*.bbm|Autocad DXF Drawing (*.dxf)|*.dxf|SDTS Digital Line Graph (*.opt; *.dlg)|*.opt;*.dlg|"
    "ESRI Shapefile (*.shp)|*.shp|";

std::string KindOf(const std::string& path) {
  std::string kind = path.size() >= 3 ? path.substr(path.size() - 3) : path;
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::toupper(c); });
  return kind;
}

bool IsSurferKind(const std::string& kind) { return kind == "DXF" || kind == "OPT" || kind == "DLG"; }

// The checks against what the model already has; the refusal's text, or empty when it fits.
// A rectangle without geometry takes no part.
std::string ExtentRefusal(ModelState& st, const ExtentsRecord& added) {
  if (modGeometry::IsEmptyExtents(added)) return {};
  const auto apart = [&](const ExtentsRecord& a) {
    return !modGeometry::IsEmptyExtents(a) && !modGeometry::ExtentsOverlap(a, added, 2.0);
  };
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model != nullptr && model->HasDEM && apart(model->DEMExtents))
    return "Basemap not in agreement with DEM extents. This may be due to a difference in coordinate systems. Will "
           "not import.";
  for (int k = 0; k < st.model.Basemaps.Count(); ++k) {
    // A basemap not drawn yet is read now, so that its real extents are compared.
    if (EnsureLoaded(st, k) && apart(st.model.Basemaps[k].MapData.Extents))
      return "Basemap not in agreement with other basemap extents. This may be due to a difference in coordinate "
             "systems. Will not import.";
  }
  if (st.model.ElementCounter >= 1) {
    ExtentsRecord elements;
    modEditElements::ModelExtent(st, elements);
    if (apart(elements))
      return "Basemap not in agreement with current model extents. This may be due to a difference in coordinate "
             "systems. Will not import. Delete all elements or start new model.";
  }
  return {};
}

void Abandon(ModelState& st, const fs::path& target) {
  std::error_code ec;
  fs::remove(target, ec);
  st.model.Basemaps.Spare() = BasemapRecord{};
}

}  // namespace

void ImportBaseMap(ModelState& st, modSurferInterface::SurferFlags& surfer) {
  const int index = st.model.Basemaps.Count();
  BasemapRecord& added = st.model.Basemaps.Spare();
  added = BasemapRecord{};
  added.Nickname = "Basemap #" + std::to_string(index + 1);
  added.LineColor = st.colours.BasemapColors[static_cast<std::size_t>(index % 5)];
  added.FillColor = added.LineColor;
  added.Visible = true;
  modEditElements::ClearMapData(added.MapData);
  const fs::path target = BasemapFile(st, index);

  platform::OpenFileRequest request;
  request.title = "Load Base Map";
  request.filter = kFilter;
  request.initialFolder = st.workspace.ModelDirectory.string();
  std::string source = OpenFileDialog(st, request);
  if (source.empty()) return;
  std::string kind = KindOf(source);
  if (IsSurferKind(kind)) {
    if (!modSurferInterface::SurferAvailable(st, surfer, kind)) return;
    if (!modSurferInterface::ConfirmSurferConversion(st, kind)) return;
  }
  // A file already in the way of the new number (left by an earlier failure) is replaced.
  if (kind == "OPT") {
    const std::string dlg = source.substr(0, source.size() - 3) + "dlg";
    if (!modFileManagement::CopyFile(st, source, dlg)) return;
    source = dlg;
    kind = "DLG";
  }
  if (!IsSurferKind(kind)) {
    if (kind == "BBM") {
      if (!modGraphicsOutput::ReadBBMFile(st, source, target,
                                          st.workspace.ModelDirectory / "converted basemap (points only).bna"))
        return;
    } else if (kind == "SHP") {
      MsgBox(st,
             "Shapefiles must first be converted to *.bna format using the Convert Shapefile to BNA... command from "
             "the file menu.");
      return;
    } else if (kind == "BNA") {
      if (!modFileManagement::CopyFile(st, source, target)) return;
    } else {
      MsgBox(st, "Basemap not in a recognized format");
      return;
    }
    // The geometry is read now, so that the checks and the zoom see where it lies. Its messages
    // name the file chosen, not the model's copy; a file it refuses adds no basemap.
    if (!modGraphicsOutput::ReadBNAFile(st, target, added.MapData, added.Nickname, source)) {
      // The numbered file itself, when it was the one chosen, stays.
      Abandon(st, modFileManagement::EqualIgnoringCase(source, target.string()) ? fs::path() : target);
      return;
    }
  } else {
    try {
      if (!modSurferInterface::ExportDrawingToBNA(st, source, target, added.MapData.Extents)) {
        MsgBox(st, "Unable to convert Basemap");
        Abandon(st, target);
        return;
      }
    } catch (const platform::AutomationError& error) {
      MsgBox(st, modSurferInterface::CommunicationErrorText(error));
      Abandon(st, target);
      return;
    }
  }
  const ExtentsRecord extents = added.MapData.Extents;
  if (const std::string refusal = ExtentRefusal(st, extents); !refusal.empty()) {
    MsgBox(st, refusal, mb::OKOnly | mb::Exclamation);
    Abandon(st, target);
    return;
  }
  // EnsureLoaded may have read other basemaps; the spare is still the new record.
  BasemapRecord& named = st.model.Basemaps.Spare();
  named.Nickname = InputBox(st, "Enter nickname for basemap (24 characters or less recommended)", st.AppTitle);
  named.SourceFile = source;
  named.Visible = true;
  st.model.Basemaps.Append();
  const ExtentsRecord before = st.view.ViewWindow;
  modZoom::ZoomToRectangle(st, extents, false);
  // A view moved to the basemap needs the raster and the DEM drawn anew for it: the kept
  // background covers only the view they were last drawn for.
  const int level = st.view.ViewWindow == before ? 1 : 2;
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
  auto* map = dynamic_cast<GraphicsWindow*>(st.windows.graphicsWindow);
  if (map != nullptr && !map->Checked("chkBaseMaps")) {
    map->control("chkBaseMaps").value = 1;
    map->ApplyControls();
    RedrawMap(st, "chkBaseMaps_Click", level);
  } else {
    RedrawMap(st, "ImportBaseMap", level);
  }
  st.model.Solution.GridWindow = st.view.ViewWindow;
  UpdateObjectTree(st, ElementType::Basemap);
}

}  // namespace korvane::frmBasemap
