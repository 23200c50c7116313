// The header tags that name other files of the model folder, and the reading of those files:
// the basemaps, the DEM, the georeferenced image, the observations and the transport input.
#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modGridOutput.h"
#include "gis/modGeoreference.h"
#include "model/frm_MainInterface.h"
#include "model/modEditElements.h"
#include "modelfile/modReadInput.h"
#include "modelfile/modTransportInput.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace fs = std::filesystem;

namespace {

// The values of a tag line joined by single blanks, as the writer wrote the name or path.
std::string Values(const ModelFileReader& r) {
  std::string text;
  for (int i = 3; i < r.n; ++i) {
    if (i > 3) text += ' ';
    text += r.Word(i);
  }
  return text;
}

// The folder of the file being read: the model's location.
fs::path Location(const ModelFileReader& r) { return r.file.parent_path(); }

void Progress(const ModelState& st, const std::string& caption) {
  if (st.windows.progressBar != nullptr) st.windows.progressBar->QuickShow(caption, 10, 100);
}

// A basemap is drawn from the model folder's numbered copy "basemap <n>.bna", not from the
// file that it was imported from.
void ReadMapFile(ModelFileReader& r) {
  ModelState& st = r.st;
  ElementArray<BasemapRecord>& maps = st.model.Basemaps;
  const int count = maps.Count();
  BasemapRecord map;
  map.SourceFile = Values(r);
  modEditElements::ClearMapData(map.MapData);
  map.Nickname = modCreateInput::NumToText(count + 1);
  map.Visible = true;
  map.Filled = false;
  map.FillColor = st.colours.BasemapColors[static_cast<std::size_t>(count % 5)];
  map.LineColor = map.FillColor;
  const fs::path copy = Location(r) / ("basemap " + modCreateInput::NumToText(count + 1) + ".bna");
  if (!modFileManagement::FileExists(copy)) {
    MsgBox(st, "This model was associated with a basemap that no longer exists. Please re-import.");
    return;
  }
  modGraphicsOutput::ReadBNAFile(st, modFileManagement::ResolveFileName(copy), map.MapData, map.Nickname);
  maps[maps.Append()] = std::move(map);
}

void ReadMapName(ModelFileReader& r) {
  if (r.st.model.Basemaps.Count() > 0) r.st.model.Basemaps.Last().Nickname = Values(r);
}

void ReadMapColours(ModelFileReader& r) {
  if (r.st.model.Basemaps.Count() == 0 || r.n < 6) return;
  BasemapRecord& map = r.st.model.Basemaps.Last();
  map.FillColor = static_cast<Colour>(vb::CLng(Num(r.Word(3))));
  map.LineColor = static_cast<Colour>(vb::CLng(Num(r.Word(4))));
  map.Filled = Num(r.Word(5)) != 0.0;
}

void ReadDEMFile(ModelFileReader& r) {
  ModelState& st = r.st;
  ModelRecord* model = st.workspace.ActiveModel();
  // The model names its DEM as long as its grid is there: a grid that is refused keeps the
  // tag (and is refused again at the next open); a missing one is dropped at the next save.
  if (model != nullptr) {
    model->DEMFile = Values(r);
    model->HasDEM = false;
  }
  const fs::path grid = Location(r) / "topo.grd";
  if (!modFileManagement::FileExists(grid)) {
    MsgBox(st, "This model was associated with a DEM that no longer exists. Please re-import.");
    if (model != nullptr) model->DEMFile.clear();
    return;
  }
  Progress(st, "Reading DEM file");
  GridRecord& topography = st.grids.TopographyGrid;
  if (modGridOutput::ReadSurferGrid(st, grid, topography, false)) {
    if (model != nullptr) {
      model->DEMExtents = {topography.YMax(), topography.XMax(), topography.XMin(), topography.YMin()};
      model->HasDEM = true;
    }
    if (st.windows.mainWindow != nullptr) st.windows.mainWindow->EnableDEMMenu();
  }
  Progress(st, "Reading Input File");
}

void ReadRasterFile(ModelFileReader& r) {
  ModelState& st = r.st;
  ModelRecord* model = st.workspace.ActiveModel();
  const std::string file = Values(r);
  // As the DEM: an image or world file that is refused keeps the tag, a missing world file
  // drops it.
  if (model != nullptr) {
    model->RasterFile = file;
    model->HasRaster = false;
  }
  if (!modFileManagement::FileExists(Location(r) / "rastermap.tfw")) {
    MsgBox(st, "This model was associated with a Georeferenced Image file that no longer exists. Please re-import.");
    if (model != nullptr) model->RasterFile.clear();
    return;
  }
  Progress(st, "Reading Georeferenced Image file");
  const std::string base = (Location(r) / "rastermap").string();
  if (modGeoreference::ReadGeorefImageFiles(st, st.model.GeorefImage, base, modFileManagement::FileExtension(file)) &&
      model != nullptr) {
    model->RasterExtents = st.model.GeorefImage.Extents;
    model->HasRaster = true;
  }
  Progress(st, "Reading Input File");
}

// The observations of the model folder: the copy under the model's name, else
// Observations.dat, else the head file.
void ReadObservations(ModelFileReader& r) {
  ModelState& st = r.st;
  const fs::path& folder = st.workspace.ModelDirectory;
  const ModelRecord* model = st.workspace.ActiveModel();
  const std::string name = model != nullptr ? model->Name : "";
  if (!name.empty() && modFileManagement::IsPlainFileName(name) && modFileManagement::FileExists(folder / (name + ".kwo"))) {
    ReadObservationFile(st, folder / (name + ".kwo"));
  } else if (modFileManagement::FileExists(folder / "Observations.dat")) {
    ReadObservationFile(st, folder / "Observations.dat");
  } else if (modFileManagement::FileExists(folder / "Head.dat")) {
    ReadObsFile(st, folder / "Head.dat", false);
  }
}

constexpr KeywordHandler kFetches[] = {
    {"Mapfile:", ReadMapFile},     {"Mapnick:", ReadMapName},        {"Mapcolr:", ReadMapColours},
    {"DEMfile:", ReadDEMFile},     {"rasfile:", ReadRasterFile},     {"observs:", ReadObservations},
    {"headobs:", ReadObservations},
};

}  // namespace

std::span<const KeywordHandler> FetchTags() { return kFetches; }

void ReadTransportInput(ModelFileReader& r) {
  ModelState& st = r.st;
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr || !modFileManagement::IsPlainFileName(model->Name)) return;
  std::string message;
  // The wells are those the lines left, so the point sinks find them through the index that
  // the capture zones built, if they did.
  if (!modTransportInput::ReadTransportFile(st, st.workspace.ModelDirectory / (model->Name + ".brl"), message,
                                            &r.wellIndex) &&
      !message.empty()) {
    MsgBox(st, message);
  }
}

}  // namespace korvane::modReadInput
