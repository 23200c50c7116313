// The layouts of results in Surfer. Each map goes into a new plot document; every automation
// step that fails is skipped without a message, as a member the installed Surfer lacks would be.
#include <string>
#include <vector>

#include "common/messages.h"
#include "common/modFileManagement.h"
#include "common/modGraphicsOutputColours.h"
#include "drawing/modGraphicsOutputResults.h"
#include "gis/frmBasemap.h"
#include "gis/modSurferInterface.h"
#include "model/modelstate.h"

namespace korvane::modSurferInterface {

namespace fs = std::filesystem;
using platform::AutomationObjectPtr;
using platform::AutomationValue;
using platform::ObjectOf;

namespace {

// Given to every map before the overlay and to the first shape after it, so the combined map
// carries this name.
constexpr const char* kResultsName = "Korvane Model Results";

// Runs one step and drops an AutomationError; other exceptions pass through. The statements after
// the failing one in the same step are lost, so whatever should survive a failure belongs in a Try
// of its own.
template <class Step>
void Try(Step step) {
  try {
    step();
  } catch (const platform::AutomationError&) {
  }
}

// The plot of one layout and the maps added to it, in their slots.
class Layout {
 public:
  // If Surfer or the document cannot be made, the members stay null. Each later step then fails
  // inside its own Try through Object, and the whole layout passes without effect instead of
  // crashing.
  Layout(ModelState& st, int slots) : st_(st), slots_(slots) {
    Try([&] {
      surfer_ = CreateSurfer(st_);
      plot_ = ObjectOf(ObjectOf(surfer_->Get("Documents"))->Call("add", {1.0}));
    });
  }

  // Adds a map through the plot's Shapes; null when it failed or no slot is left.
  AutomationObjectPtr Add(const std::string& member, const std::vector<AutomationValue>& arguments) {
    // The limit counts attempts, since a failed map is stored as null below and keeps its slot.
    // With 3 slots, one failure and two successes leave no room for a fourth call.
    if (static_cast<int>(maps_.size()) >= slots_) return nullptr;
    AutomationObjectPtr map;
    Try([&] { map = ObjectOf(ObjectOf(Plot()->Get("Shapes"))->Call(member, arguments)); });
    maps_.push_back(map);
    return map;
  }

  // The layer of a map, named.
  static AutomationObjectPtr Layer(const AutomationObjectPtr& map, const std::string& name) {
    AutomationObjectPtr layer;
    Try([&] {
      // The layer is assigned before it is named, so a failure to set the name still returns a
      // usable layer.
      layer = ObjectOf(Object(map)->Call("Overlays", {1.0}));
      layer->Set("Name", name);
    });
    return layer;
  }

  static void LineColour(const AutomationObjectPtr& layer, Colour colour) {
    // A null layer is allowed: Object throws inside the Try and the colour is simply not set.
    Try([&] { ObjectOf(Object(layer)->Get("line"))->Set("ForeColor", static_cast<double>(colour)); });
  }

  // The program's levels of the grid on a contour layer: Surfer generates them from the
  // record's range and interval, then each level is coloured; with a ramp the fills too.
  static void Levels(const AutomationObjectPtr& layer, const GridRecord& grid, bool ramp) {
    // Declared outside the step so that it outlives a failure of AutoGenerate; the levels the
    // layer already has are then coloured instead.
    AutomationObjectPtr levels;
    Try([&] {
      levels = ObjectOf(Object(layer)->Get("Levels"));
      // The casts round the limits to single precision before they are passed as doubles, so 0.1
      // arrives as about 0.100000001.
      levels->Call("AutoGenerate", {},
                   {{"MinLevel", static_cast<double>(static_cast<float>(grid.ContourMin))},
                    {"MaxLevel", static_cast<double>(static_cast<float>(grid.ContourMax))},
                    {"interval", static_cast<double>(static_cast<float>(grid.Interval))}});
    });
    // Stays 0 when the levels could not be reached, and the loop below does nothing.
    int count = 0;
    Try([&] { count = static_cast<int>(platform::NumberOf(Object(levels)->Get("count"))); });
    for (int i = 0; i < count; ++i) {
      // A Try for each level, so one that fails does not keep the others from being coloured.
      Try([&] {
        const AutomationObjectPtr level = ObjectOf(Object(levels)->Call("Item", {static_cast<double>(i)}));
        // The ramp position is i / count, so 10 levels take 0, 0.1 and so on up to 0.9; the end of
        // the ramp at 1 is not reached. Without a ramp all lines share the grid's contour colour.
        const Colour colour =
            ramp ? modGraphicsOutput::ColorRamp(static_cast<double>(i) / count, grid.Ramp) : grid.ContourColor;
        ObjectOf(level->Get("line"))->Set("ForeColor", static_cast<double>(colour));
        if (ramp) ObjectOf(level->Get("Fill"))->Set("ForeColor", static_cast<double>(colour));
      });
    }
  }

  // Overlays the maps into one and shows Surfer.
  void Finish() {
    // Starts from an empty selection, because OverlayMaps works on what is selected and should
    // join just the maps of this layout.
    Try([&] { ObjectOf(Plot()->Get("Selection"))->Call("DeselectAll", {}); });
    for (const AutomationObjectPtr& map : maps_) {
      // Null entries from failed additions throw in Object and are skipped here. Naming and
      // selecting share a step, so a map that cannot be named is not selected either.
      Try([&] {
        Object(map)->Set("Name", std::string(kResultsName));
        Object(map)->Set("Selected", true);
      });
    }
    if (!maps_.empty()) Try([&] { ObjectOf(Plot()->Get("Selection"))->Call("OverlayMaps", {}); });
    // Has to come after the overlay, when the first shape is expected to be the joined map.
    Try([&] { ObjectOf(ObjectOf(Plot()->Get("Shapes"))->Call("Item", {1.0}))->Set("Name", std::string(kResultsName)); });
    // Surfer is shown last, and also when no map was added, as long as the application object
    // exists.
    Try([&] { Object(surfer_)->Set("Visible", true); });
  }

 private:
  static AutomationObjectPtr Object(const AutomationObjectPtr& object) {
    // Turns a null object into the same exception type that a failed automation call raises, so
    // Try handles both alike. It must therefore be called inside a Try.
    if (!object) throw platform::AutomationError(91, "Object variable not set");
    return object;
  }
  AutomationObjectPtr Plot() const { return Object(plot_); }

  ModelState& st_;
  int slots_;
  AutomationObjectPtr surfer_;
  AutomationObjectPtr plot_;
  std::vector<AutomationObjectPtr> maps_;
};

// The file of the model folder as it stands on the disk, or an empty path when it is missing.
fs::path Existing(const ModelState& st, const std::string& name) {
  const fs::path path = st.workspace.ModelDirectory / name;
  if (!modFileManagement::FileExists(path)) return {};
  return modFileManagement::ResolveFileName(path);
}

// Equal limits, such as 0 and 0, mean that there is no range to generate levels from.
bool Contoured(const GridRecord& grid) { return grid.ContourMax != grid.ContourMin; }

// A contour map of a result grid with the program's levels, or Surfer's own after the message
// when the grid was never contoured here.
void ResultContours(ModelState& st, Layout& layout, const fs::path& file, const std::string& name,
                    const GridRecord& grid, const std::string& notShown) {
  const AutomationObjectPtr map = layout.Add("AddContourMap", {file.string()});
  // The layer is named before the contour test, so a grid without a range still gets its title.
  const AutomationObjectPtr layer = map ? Layout::Layer(map, name) : nullptr;
  if (!Contoured(grid)) {
    MsgBox(st, notShown);
    return;
  }
  // Without a layer there is nothing to set levels on; the message above depends on the grid
  // record alone.
  if (layer) Layout::Levels(layer, grid, false);
}

std::string NotShownText(const std::string& what) { return what + " Must display in Korvane first"; }

}  // namespace

void ExportToSurfer(ModelState& st, SurferFlags& flags, const MapShown& shown) {
  if (!SurferAvailable(st, flags, kLayoutJob)) return;
  // Maps take slots in the order of the blocks below. With the topography and 19 basemaps all 20
  // are used, and every later Add returns null.
  Layout layout(st, kLayoutMaps);
  const ModelStore& m = st.model;
  const ResultGrids& grids = st.grids;

  if (const fs::path topo = Existing(st, "topo.grd"); shown.topography && !topo.empty()) {
    const AutomationObjectPtr map = layout.Add("AddContourMap", {topo.string()});
    const AutomationObjectPtr layer = map ? Layout::Layer(map, "Topography") : nullptr;
    if (layer) {
      // A topography without a contour range keeps the levels Surfer chose, with no message,
      // unlike the result grids.
      if (Contoured(grids.TopographyGrid)) Layout::Levels(layer, grids.TopographyGrid, true);
      // A separate step after the levels, so the fill setting is applied whether or not they were.
      Try([&] { layer->Set("FillContours", shown.topographyFlood); });
    }
  }
  if (shown.basemaps) {
    for (int k = 0; k < m.Basemaps.Count(); ++k) {
      const BasemapRecord& basemap = m.Basemaps[k];
      const fs::path file = frmBasemap::BasemapFile(st, k);
      // Hidden basemaps and those whose file is gone are left out and use no slot.
      if (!basemap.Visible || !modFileManagement::FileExists(file)) continue;
      const AutomationObjectPtr map = layout.Add("AddBaseMap", {modFileManagement::ResolveFileName(file).string()});
      if (!map) continue;
      Layout::LineColour(Layout::Layer(map, "Base Map- " + basemap.Nickname), basemap.LineColor);
    }
  }
  struct LayoutFile {
    const char* file;
    bool condition;
    const char* name;
  };
  // Each file needs elements of its kind as well as being on the disk, so a file left over from
  // deleted elements is not added. The five polyline kinds share one file: no rivers but 2 lakes
  // give a sum of 2, and it is taken.
  const LayoutFile layoutFiles[] = {
      {"circle.bna", m.CirInhoms.Count() > 0, "Circular Inhomogeneities"},
      {"lines.bna",
       m.Rivers.Count() + m.ThinInhoms.Count() + m.HorWells.Count() + m.NormalFluxBoundaries.Count() + m.Lakes.Count() > 0,
       "Polyline Elements"},
      {"Areas.bna", m.AreaSinks.Count() > 0, "Recharge/Leakage Zones"},
      {"heter.bna", m.PolyInhoms.Count() > 0, "Heterogeneities"},
      {"elements.bna", true, "Elements"},
  };
  for (const LayoutFile& f : layoutFiles) {
    const fs::path file = Existing(st, f.file);
    if (file.empty() || !f.condition) continue;
    if (const AutomationObjectPtr map = layout.Add("AddBaseMap", {file.string()})) Layout::Layer(map, f.name);
  }

  const int layer = shown.layer;
  const bool validLayer = layer >= 0 && layer < kGridLayers;
  // Falls back to 0 to keep the index in range; the tests on validLayer below prevent that grid
  // from being used for a wrong layer.
  const std::size_t l = validLayer ? static_cast<std::size_t>(layer) : 0;
  // Layers count from 0 in the code and from 1 in the titles, so layer 0 reads "Layer 1".
  const std::string layerText = std::to_string(layer + 1);
  if (const fs::path file = Existing(st, modGraphicsOutput::LayerGridFileName("Head", layer, shown.time));
      shown.results[0] && validLayer && !file.empty())
    ResultContours(st, layout, file, "Head Contours (Layer " + layerText + ")", grids.HeadGrids[l],
                   NotShownText("Head grid will not be imported to surfer."));
  // There is one stream function grid for the model, so neither the layer nor the time enters
  // here.
  if (const fs::path file = Existing(st, "Stream.grd"); shown.results[7] && !file.empty())
    ResultContours(st, layout, file, "Stream Function Contours", grids.StreamGrid,
                   NotShownText("Stream Function contours will not be imported to surfer."));
  if (const fs::path file = Existing(st, modGraphicsOutput::LayerGridFileName("Leakage", layer, shown.time));
      shown.results[1] && validLayer && !file.empty())
    ResultContours(st, layout, file, "Leakage Contours (Layer " + layerText + ")", grids.LeakageGrids[l],
                   NotShownText("Leakage grid will not be imported to surfer."));

  const fs::path qx = Existing(st, modGraphicsOutput::LayerGridFileName("Qx", layer, shown.time));
  const fs::path qy = Existing(st, modGraphicsOutput::LayerGridFileName("Qy", layer, shown.time));
  // The vector map takes both component grids in one call, so it is left out when either is
  // missing.
  if (shown.results[2] && !qx.empty() && !qy.empty()) {
    if (const AutomationObjectPtr map = layout.Add("AddVectorMap", {qx.string(), qy.string()}))
      Layout::Layer(map, "Discharge Vectors");
  }
  if (const fs::path tracks = Existing(st, "tracks.bna"); shown.results[3] && !tracks.empty()) {
    if (const AutomationObjectPtr map = layout.Add("AddBaseMap", {tracks.string()}))
      Layout::LineColour(Layout::Layer(map, "Particles"), st.colours.ParticleColor);
  }
  // The entry field is the index into the result list, which ties each table to its tick box. Two
  // rows share extract.csv and differ in the column they post.
  struct Post {
    int entry;
    const char* file;
    bool byColumn4;
    const char* name;
  };
  const Post posts[] = {{4, "errors.csv", false, "Head Errors"},
                        {5, "extract.csv", false, "Extraction"},
                        {6, "extract.csv", true, "Cumulative Extraction"}};
  for (const Post& p : posts) {
    const fs::path file = Existing(st, p.file);
    if (!shown.results[static_cast<std::size_t>(p.entry)] || file.empty()) continue;
    // The two empty values hold the second and third places so that 4 arrives as the fourth
    // argument; the other tables pass the file alone.
    const std::vector<AutomationValue> arguments =
        p.byColumn4 ? std::vector<AutomationValue>{file.string(), std::monostate{}, std::monostate{}, 4.0}
                    : std::vector<AutomationValue>{file.string()};
    if (const AutomationObjectPtr map = layout.Add("AddClassedPostMap", arguments)) Layout::Layer(map, p.name);
  }
  layout.Finish();
}

void ExportXSectionToSurfer(ModelState& st, SurferFlags& flags) {
  if (!SurferAvailable(st, flags, kLayoutJob)) return;
  // One slot for each of the three additions below. A further map needs a higher number, or Add
  // will return null for it.
  Layout layout(st, 3);
  if (const fs::path file = Existing(st, "XSectBasemap.bna"); !file.empty()) {
    if (const AutomationObjectPtr map = layout.Add("AddBaseMap", {file.string()}))
      Layout::LineColour(Layout::Layer(map, "Base Map"), kBlack);
  }
  if (const fs::path file = Existing(st, "XSectHead.grd"); !file.empty())
    ResultContours(st, layout, file, "Head Contours", st.grids.XSectHeadGrid,
                   NotShownText("Head grid will not be imported to Surfer."));
  if (const fs::path file = Existing(st, "XSectStream.grd"); !file.empty())
    ResultContours(st, layout, file, "Stream Function Contours", st.grids.XSectStreamGrid,
                   NotShownText("Stream Function contours will not be imported to surfer."));
  layout.Finish();
}

}  // namespace korvane::modSurferInterface
