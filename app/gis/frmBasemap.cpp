/*
 * Keeps the model's basemap list in step with its numbered BNA files and carries the logic of the
 * properties window for one basemap. A file is found purely by its record's place in the list, so
 * a change of order has to rename files as well as move records. EnsureLoaded reads geometry into
 * a record on demand, and the window's extents and preview show only what has been read by then.
 * Window edits go straight into the record; OK merely refreshes the tree and, if needed, the map.
 */
#include "gis/frmBasemap.h"

#include <stdexcept>
#include <system_error>
#include <utility>

#include "common/modCommonFunctions.h"
#include "common/modFileManagement.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "geometry/modGeometryExtents.h"
#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "model/modelstate.h"
#include "model/windowcalls.h"
#include "platform/picture.h"
#include "platform/vbruntime.h"

namespace korvane::frmBasemap {

namespace fs = std::filesystem;

fs::path BasemapFile(const ModelState& st, int index) {
  return st.workspace.ModelDirectory / ("basemap " + std::to_string(index + 1) + ".bna");
}

// An index out of range skips only the deletion; the tree and the map are refreshed all the same,
// and the buttons too when the list is empty.
void DeleteBasemap(ModelState& st, int index) {
  if (index >= 0 && index < st.model.Basemaps.Count()) modElementRecords::DeleteElem(st, ElementType::Basemap, index);
  if (st.model.Basemaps.Count() == 0 && st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
  UpdateObjectTree(st, ElementType::Basemap);
  RedrawMap(st, "misc", 1);
}

void SwitchBasemapOrder(ModelState& st, int i, int j) {
  const int count = st.model.Basemaps.Count();
  if (i < 0 || j < 0 || i >= count || j >= count || i == j) return;
  const fs::path first = modFileManagement::ResolveFileName(BasemapFile(st, i));
  const fs::path second = modFileManagement::ResolveFileName(BasemapFile(st, j));
  if (!modFileManagement::FileExists(first) || !modFileManagement::FileExists(second)) return;
  const fs::path temporary = st.workspace.ModelDirectory / "tmpbasemap.bna";
  // Renaming over an existing temporary file would lose it: the swap is left undone.
  if (fs::exists(temporary)) throw std::runtime_error("The file " + temporary.string() + " is in the way.");
  // The temporary name keeps the two files from overwriting each other. For i = 0 and j = 2,
  // "basemap 1.bna" steps aside, "basemap 3.bna" becomes "basemap 1.bna", and the temporary file
  // becomes "basemap 3.bna".
  fs::rename(first, temporary);
  fs::rename(second, BasemapFile(st, i));
  fs::rename(temporary, BasemapFile(st, j));
  // The records follow only after the renames, which throw on failure, so a failed rename leaves
  // the list order as it was.
  std::swap(st.model.Basemaps[i], st.model.Basemaps[j]);
  UpdateObjectTree(st, ElementType::Basemap);
  RedrawMap(st, "misc", 1);
}

bool EnsureLoaded(ModelState& st, int index) {
  BasemapRecord& basemap = st.model.Basemaps[index];
  if (!basemap.MapData.Loaded && !basemap.LoadFailed) {
    modGraphicsOutput::ReadBNAFile(st, BasemapFile(st, index), basemap.MapData, basemap.Nickname);
    // Remembering the failure keeps later calls from reading the same bad file again.
    basemap.LoadFailed = !basemap.MapData.Loaded;
  }
  return basemap.MapData.Loaded && !modGeometry::IsEmptyExtents(basemap.MapData.Extents);
}

// ---- properties window ----

BasemapProperties::BasemapProperties(ModelState& st, int index) : st_(st), index_(index) {
  if (!st_.model.EditingExistingElement) {
    Record().Nickname = "Basemap #" + std::to_string(index + 1);
    Record().Filled = false;
  }
}

// Looks the record up by index at each call, so the index must stay valid, and keep meaning the
// same basemap, while the window is in use.
BasemapRecord& BasemapProperties::Record() { return st_.model.Basemaps[index_]; }

namespace {

// The run time's general text of a number, without its sign position.
std::string Text(double value) {
  // Str puts a blank where a minus sign would stand: " 12.5" becomes "12.5", while "-3" stays as
  // it is.
  std::string text = vb::Str(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

std::string Side(const ExtentsRecord& rect, double ExtentsRecord::*side) {
  return modGeometry::IsEmptyExtents(rect) ? std::string() : Text(rect.*side);
}

}  // namespace

std::string BasemapProperties::FeatureCountText() {
  const MapDataRecord& d = Record().MapData;
  // Widening the first count makes the whole sum run in long long.
  return std::to_string(static_cast<long long>(d.PolylineCount) + d.PolygonCount + d.PointCount + d.EllipseCount);
}
// A basemap not read yet has no extents: its boxes stay empty.
std::string BasemapProperties::EastText() { return Side(Record().MapData.Extents, &ExtentsRecord::east); }
std::string BasemapProperties::WestText() { return Side(Record().MapData.Extents, &ExtentsRecord::west); }
std::string BasemapProperties::NorthText() { return Side(Record().MapData.Extents, &ExtentsRecord::north); }
std::string BasemapProperties::SouthText() { return Side(Record().MapData.Extents, &ExtentsRecord::south); }

// Leaves changed_ alone, so a new name by itself makes OK refresh the tree but not redraw the map.
void BasemapProperties::NameChanged(const std::string& text) { Record().Nickname = text; }

void BasemapProperties::VisibleClicked(bool checked) {
  changed_ = true;
  Record().Visible = checked;
}

void BasemapProperties::FilledClicked(bool checked) {
  changed_ = true;
  Record().Filled = checked;
}

void BasemapProperties::FillColourChosen(std::optional<Colour> colour) {
  if (!colour) return;
  changed_ = true;
  Record().FillColor = *colour;
}

void BasemapProperties::LineColourChosen(std::optional<Colour> colour) {
  if (!colour) return;
  changed_ = true;
  Record().LineColor = *colour;
}

void BasemapProperties::DrawPreview() {
  platform::Picture* preview = st_.graphics.targets[3];
  if (preview == nullptr) return;
  const int previous = modGraphicsOutput::GetOutputTarget(st_);
  modGraphicsOutput::SetOutputTarget(st_, 3);
  const BasemapRecord& basemap = Record();
  ExtentsRecord square;
  modGeometry::MakeSquareExtents(square, basemap.MapData.Extents);
  preview->SetBackColour(st_.colours.ScreenColor);
  preview->Clear();
  if (basemap.MapData.Loaded && !modGeometry::IsEmptyExtents(basemap.MapData.Extents)) {
    // The origin is the north-west corner and the height is negative, so that y grows upwards: a
    // square from 0 to 100 gives 0, 100, 100, -100. The limits of 1e-7 keep the scale from
    // becoming zero when the square has no size.
    preview->SetScale({square.west, square.north, modCommonFunctions::MaxOf(square.east - square.west, 1e-7),
                       modCommonFunctions::MinOf(square.south - square.north, -1e-7)});
    modGraphicsOutput::PlotBasemap(st_, basemap.MapData, basemap.Nickname, basemap.LineColor, basemap.FillColor, false,
                                   false);
  }
  preview->Refresh();
  // If the preview was already the target, output goes back to target 1, so that later drawing
  // does not land in the preview.
  modGraphicsOutput::SetOutputTarget(st_, previous == 3 ? 1 : previous);
}

void BasemapProperties::OK() {
  UpdateObjectTree(st_, ElementType::Basemap);
  if (changed_) RedrawMap(st_, "frmBasemap:OKclick", 1);
}

}  // namespace korvane::frmBasemap
