// The model's basemaps (type 801): the numbered files "basemap <n>.bna" of the model folder
// that stay in step with the list, deletion with renumbering, swapping two basemaps, the
// logic of the properties window and the import of a new basemap.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "common/georecords.h"
#include "gis/modSurferInterface.h"
#include "platform/colour.h"

namespace korvane {
struct ModelState;
struct BasemapRecord;
}

namespace korvane::frmBasemap {

// The numbered file of basemap index (0-based): <model folder>/basemap <index + 1>.bna.
std::filesystem::path BasemapFile(const ModelState& st, int index);

// Removes the basemap and its file and gives the later files the numbers of their new places;
// an index out of range changes nothing. The tree (801) and the map follow.
void DeleteBasemap(ModelState& st, int index);
// Swaps basemaps i and j, records and files; nothing unless both lie in the list and both
// files exist.
void SwitchBasemapOrder(ModelState& st, int i, int j);

// Asks for a drawing and makes it the next numbered basemap: a BNA file is copied, a BBM file
// converted, a DXF or DLG drawing (an SDTS ".opt" copied to ".dlg" first) converted by Surfer.
// A basemap lying far from the DEM, the other basemaps or the elements is refused.
void ImportBaseMap(ModelState& st, modSurferInterface::SurferFlags& surfer);

// Reads the numbered file of a basemap whose geometry has not been read yet; true when the
// basemap then holds geometry.
bool EnsureLoaded(ModelState& st, int index);

// The properties window of one basemap: every edit goes straight into the record.
class BasemapProperties {
 public:
  // The load: a basemap that is not being edited gets the name "Basemap #<index + 1>" and no
  // fill.
  BasemapProperties(ModelState& st, int index);

  BasemapRecord& Record();
  int Index() const { return index_; }
  // "Number of Features:" and the four sides of the extents as the boxes show them.
  std::string FeatureCountText();
  std::string EastText();
  std::string WestText();
  std::string NorthText();
  std::string SouthText();

  void NameChanged(const std::string& text);
  void VisibleClicked(bool checked);
  void FilledClicked(bool checked);
  // The colour the colour dialog gave; nothing (Cancel) keeps the colour.
  void FillColourChosen(std::optional<Colour> colour);
  void LineColourChosen(std::optional<Colour> colour);
  // Draws the outlines into the preview (drawing target 3), scaled to the square around the
  // basemap's extents, and makes the map the target again.
  void DrawPreview();
  // The OK button: the tree follows, and the map when the drawing changed.
  void OK();
  bool PropertiesChanged() const { return changed_; }

 private:
  ModelState& st_;
  int index_;
  bool changed_ = false;
};

}  // namespace korvane::frmBasemap
