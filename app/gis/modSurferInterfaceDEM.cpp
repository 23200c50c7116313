// The DEM import.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <system_error>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "drawing/modGridOutput.h"
#include "geometry/modGeometryExtents.h"
#include "gis/frmBasemap.h"
#include "gis/modSurferInterface.h"
#include "mapwindow/frm_GraphicsWindow.h"
#include "mapwindow/modZoom.h"
#include "model/frm_MainInterface.h"
#include "model/modEditElementsExtents.h"
#include "model/modelstate.h"
#include "platform/wholefile.h"

namespace korvane::modSurferInterface {

namespace fs = std::filesystem;
namespace mb = platform::mb;

namespace {

// Descriptions and patterns alternate between the bars. The three extensions are the ones
// ImportDEM tells apart through KindOf, so a new one needs a branch there too.
constexpr const char* kDemFilter =
    "All Recognized Formats (*.grd,*.ddf,*.dem)|*.grd;*.ddf;*.dem|Grid Files (*.grd)|*.grd|SDTS Files "
    "(*.ddf)|*.ddf|USGS DEM Files (*.dem)|*.dem|";

// Takes the last three characters in upper case: "site.dem" gives "DEM". A shorter path is used
// whole, which keeps substr in range.
std::string KindOf(const std::string& path) {
  std::string kind = path.size() >= 3 ? path.substr(path.size() - 3) : path;
  // The unsigned char parameter matters, since toupper is undefined for negative character values.
  std::transform(kind.begin(), kind.end(), kind.begin(), [](unsigned char c) { return std::toupper(c); });
  return kind;
}

// Compares the spelling of the paths only, without touching the disk: "m/./topo.grd" equals
// "M/TOPO.GRD", but two links to one file count as different.
bool SamePathIgnoringCase(const fs::path& a, const fs::path& b) {
  const std::string x = a.lexically_normal().string();
  const std::string y = b.lexically_normal().string();
  return x.size() == y.size() && std::equal(x.begin(), x.end(), y.begin(), [](unsigned char p, unsigned char q) {
           return std::tolower(p) == std::tolower(q);
         });
}

// Wraps the optional progress window; without one each call does nothing, so the import code need
// not test for it. It holds a reference and must not outlive the state.
struct Progress {
  const CommonState& st;
  void Show(const std::string& caption, double value) const {
    if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickShow(caption, value, 100);
  }
  void Update(double value) const {
    if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickUpdate(value);
  }
  void Hide() const {
    if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickHide();
  }
};

// A Surfer conversion of the source into the grid file; false after "Surfer Conversion Failed."
// when Surfer says it wrote nothing (looked at for SDTS files only).
bool SurferConvert(ModelState& st, const Progress& progress, const fs::path& source, const fs::path& grid,
                   bool checkResult) {
  progress.Show("Surfer Converting DEM...", 20);
  const auto surfer = CreateSurfer(st);
  progress.Update(40);
  const platform::AutomationValue result =
      surfer->Call("GridConvert", {}, {{"InGrid", source.string()}, {"OutGrid", grid.string()}, {"OutFmt", 1.0}});
  // Not reached when the call above throws; the handler in ImportDEM hides the window in that
  // case.
  progress.Hide();
  if (checkResult && !platform::BoolOf(result)) {
    MsgBox(st, "Surfer Conversion Failed.");
    return false;
  }
  return true;
}

// The refusal of a DEM of these extents, or an empty text when it fits. A basemap not drawn
// yet is read first; a basemap without geometry and a model without elements take no part.
std::string Refusal(ModelState& st, const ExtentsRecord& dem) {
  for (int k = 0; k < st.model.Basemaps.Count(); ++k) {
    // A basemap that cannot be loaded is passed over and does not block the import.
    if (!frmBasemap::EnsureLoaded(st, k)) continue;
    const ExtentsRecord& map = st.model.Basemaps[k].MapData.Extents;
    if (!modGeometry::IsEmptyExtents(map) && !modGeometry::ExtentsOverlap(map, dem, 0.5))
      return "DEM not in agreement with basemap extents. This may be due to a difference in coordinate systems. "
             "Will not import DEM. Import new basemap or start new model.";
  }
  if (st.model.ElementCounter >= 1) {
    ExtentsRecord elements;
    modEditElements::ModelExtent(st, elements);
    if (!modGeometry::IsEmptyExtents(elements) && !modGeometry::ExtentsOverlap(dem, elements, 0.5))
      return "DEM not in agreement with current model extents. This may be due to a difference in coordinate "
             "systems. Will not import DEM. Delete all elements or start new model.";
  }
  return {};
}

// The error code overload keeps a failed clean-up from throwing, and a file that is not there is
// no error.
void Remove(const fs::path& file) {
  std::error_code ec;
  fs::remove(file, ec);
}

}  // namespace

void ImportDEM(ModelState& st, SurferFlags& flags) {
  ModelRecord* model = st.workspace.ActiveModel();
  // A model without a DEM, or no active model, skips the question. Anything but Yes leaves
  // everything as it was.
  if (model != nullptr && model->HasDEM &&
      MsgBox(st, "This model is already associated with a DEM. Do you wish to replace?",
             mb::YesNo | mb::DefaultButton2) != platform::Answer::Yes)
    return;
  platform::OpenFileRequest request;
  request.title = "Load DEM File";
  request.filter = kDemFilter;
  request.initialFolder = st.workspace.ModelDirectory.string();
  const std::string chosen = OpenFileDialog(st, request);
  if (chosen.empty()) return;
  const std::string kind = KindOf(chosen);
  const bool surferKind = kind == "DDF" || kind == "DEM";
  // The order matters: the warning about conversion comes only once Surfer is known to be
  // available. Plain grids need neither.
  if (surferKind && (!SurferAvailable(st, flags, kind) || !ConfirmSurferConversion(st, kind))) return;

  const fs::path topo = st.workspace.ModelDirectory / "topo.grd";
  // The new grid is made beside the model's and takes its name only once accepted.
  const fs::path fresh = platform::TemporaryNameOf(topo);
  const Progress progress{st};
  // Names the file that will be read. It equals fresh only when a new file was made, and the later
  // steps use that comparison to decide on the source name in messages and on the rename.
  fs::path made = topo;
  try {
    if (surferKind) {
      // Clears a file of that name left from before, so that it cannot be taken for the result of
      // this conversion.
      Remove(fresh);
      made = fresh;
      if (!SurferConvert(st, progress, chosen, fresh, kind == "DDF")) {
        Remove(fresh);
        return;
      }
    } else if (kind == "GRD" && !SamePathIgnoringCase(chosen, topo)) {
      progress.Show("Copying DEM file", 0);
      const bool copied = modFileManagement::CopyFile(st, chosen, fresh);
      progress.Hide();
      if (!copied) {
        Remove(fresh);
        return;
      }
      made = fresh;
    } else if (kind == "GRD") {
      // The user chose the model's own grid, so it is read in place; there is nothing to copy or
      // rename.
      made = modFileManagement::ResolveFileName(topo);
    }
  } catch (const platform::AutomationError& error) {
    // An exception from SurferConvert passes its own Hide, so the progress window may still be up
    // here.
    progress.Hide();
    MsgBox(st, CommunicationErrorText(error));
    Remove(fresh);
    return;
  }

  progress.Show("Reading DEM file", 0);
  // Starts from a copy of the current record, so fields the reader does not set keep their values,
  // and the record in use stays untouched if the import is refused.
  GridRecord grid = st.grids.TopographyGrid;
  // The messages name the file chosen, not the copy beside the model's grid.
  const bool read = modGridOutput::ReadSurferGrid(st, made, grid, false, made == fresh ? fs::path(chosen) : fs::path());
  progress.Hide();
  if (!read) {
    Remove(fresh);
    return;
  }
  // Only x is looked at, and the import goes on after the message. A grid from x = 0 to 100 in
  // feet gets it as well.
  if (grid.XMin() > -180.0 && grid.XMin() < 180.0 && grid.XMax() > -180.0 && grid.XMax() < 180.0) {
    MsgBox(st,
           "It appears that the imported DEM is in Latitude-Longitude (Geographic) coordinates. A  preprocessor "
           "should be used to convert into a projected coordinate system (in terms of feet or meters)",
           mb::OKOnly | mb::Critical);
  }
  // The values go by position: north, east, west, south.
  const ExtentsRecord extents{grid.YMax(), grid.XMax(), grid.XMin(), grid.YMin()};
  if (const std::string refusal = Refusal(st, extents); !refusal.empty()) {
    MsgBox(st, refusal, mb::OKOnly | mb::Exclamation);
    Remove(fresh);
    return;
  }
  // Compares the range of elevations with the north-south length: 900 of relief over 500 of length
  // gives the warning. It does not stop the import.
  if (std::fabs(grid.ZMax() - grid.ZMin()) > std::fabs(grid.YMax() - grid.YMin())) {
    MsgBox(st,
           "Warning: it appears as if the distance units and elevation units of this DEM do not agree. If "
           "elevations are to be used as input to the model, this file must be pre-processed.",
           mb::OKOnly | mb::Exclamation);
  }
  // Up to here topo.grd is unchanged, and every refusal has returned. The rename comes before the
  // record is replaced, so a failed rename leaves the old file and the old record together.
  if (made == fresh) {
    std::error_code ec;
    fs::rename(fresh, topo, ec);
    if (ec) {
      MsgBox(st, "The file " + topo.string() + " could not be written: " + platform::FileFailureReason(ec) + ".");
      Remove(fresh);
      return;
    }
  }
  // The name is carried over from the old record, whatever the reader put there.
  grid.Name = st.grids.TopographyGrid.Name;
  grid.Loaded = true;
  st.grids.TopographyGrid = grid;
  if (st.windows.mainWindow != nullptr) st.windows.mainWindow->EnableDEMMenu();
  modZoom::ZoomToRectangle(st, extents, false);
  if (model != nullptr) {
    model->DEMExtents = extents;
    model->HasDEM = true;
    // Keeps the path the user chose, not that of topo.grd.
    model->DEMFile = chosen;
  }
  // The check box and ApplyControls belong to GraphicsWindow, so a window of another type gets
  // only the redraw below.
  if (auto* map = dynamic_cast<GraphicsWindow*>(st.windows.graphicsWindow); map != nullptr) {
    map->control("chkTopo").value = 1;
    map->ApplyControls();
  }
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->Redraw("ImportDEM", 2);
  // Must follow ZoomToRectangle, because it copies the view window as it stands after the zoom to
  // the DEM.
  st.model.Solution.GridWindow = st.view.ViewWindow;
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

}  // namespace korvane::modSurferInterface
