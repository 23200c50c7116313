/*
 * Answers the calls of a late-bound client with objects that resolve member names at run time.
 * SurferStandIn makes an application object, from which documents, shapes, layers and levels are
 * reached through small wrappers made afresh for each request. The wrappers share the plot data
 * through shared pointers instead of copying it, so a change made through one is seen through the
 * others. Adding a map builds its layer at once, but pages are drawn only when Visible is set to
 * true, so overlaying and colouring have to come first. Bad calls raise AutomationError, while
 * page problems are told in message boxes.
 */
#include "gis/ui/surferstandin.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <string_view>
#include <utility>
#include <vector>

#include "common/messages.h"
#include "formats/surfergrid.h"
#include "geometry/modGeometryExtents.h"
#include "gis/modSurferInterface.h"
#include "gis/ui/gdalgrid.h"
#include "gis/ui/gdalsupport.h"
#include "gis/ui/ogrdrawing.h"
#include "gis/ui/surferdocument.h"
#include "gis/ui/surferlayers.h"
#include "gis/ui/surferlayoutpage.h"
#include "model/modelstate.h"
#include "platform/shell.h"
#include "platform/wholefile.h"
#include "state/state.h"

namespace korvane {

namespace {

namespace fs = std::filesystem;
using platform::AutomationError;
using platform::AutomationObjectPtr;
using platform::AutomationValue;
using platform::NamedArgument;
using standin::ContourLevel;
using standin::SurferLayer;
using standin::SurferMap;
using standin::SurferPlot;

// Lowers byte by byte for comparing member names, program identifiers and file extensions. The
// lambda takes unsigned char because std::tolower is undefined for negative values, which a plain
// char above 127 can have.
std::string Lower(std::string_view text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return lower;
}

// Member and argument names compare as late binding compares them: ignoring case.
bool Is(std::string_view member, std::string_view name) { return Lower(member) == Lower(name); }

// Being noreturn, it lets Get and Call overrides that return a value end in it without a return
// statement. The kind in the message is the name that each wrapper hands to Object's constructor.
[[noreturn]] void Lacks(const std::string& kind, const std::string& member) {
  throw AutomationError(standin::kMemberMissing, "Object doesn't support this property or method: " + kind + "." + member);
}

// For values of the right type that are out of range or not supported here. A wrong type raises a
// type mismatch instead.
[[noreturn]] void Invalid(const std::string& what) { throw AutomationError(standin::kInvalidArgument, what); }

// What the objects of one application share: the program's state (its model folder, shell and
// message boxes) and the stand-in's own state that reads and draws.
struct Context {
  // Held by reference, so the program's state has to outlive every object that shares this
  // context, including those the caller still keeps.
  const ModelState& st;
  // Shared with the SurferStandIn that made the application, so it stays alive as long as either
  // of them does.
  std::shared_ptr<State> own;
};
using ContextPtr = std::shared_ptr<Context>;

// The arguments of a call by the positions and names of the member's parameters: a value given
// by position or by name; an omitted one holds nothing.
class Arguments {
 public:
  // Positional values go in first and named ones are then placed by their parameter's position.
  // With the parameters InGrid, OutGrid and OutFmt, one positional value and OutFmt:=1 fill places
  // 0 and 2 and leave place 1 omitted.
  Arguments(const std::vector<AutomationValue>& positional, const std::vector<NamedArgument>& named,
            std::vector<std::string_view> parameters)
      : parameters_(std::move(parameters)), values_(parameters_.size()) {
    // This has to come before the copy, which would otherwise write past the end of values_ when
    // there are more values than parameters.
    if (positional.size() > parameters_.size())
      throw AutomationError(450, "Wrong number of arguments or invalid property assignment");
    std::copy(positional.begin(), positional.end(), values_.begin());
    for (const NamedArgument& argument : named) {
      // The position found in parameters_ is also the position in values_, as the two have the
      // same length and order.
      const auto at = std::find_if(parameters_.begin(), parameters_.end(),
                                   [&](std::string_view p) { return Is(argument.name, p); });
      if (at == parameters_.end()) throw AutomationError(448, "Named argument not found: " + argument.name);
      values_[static_cast<std::size_t>(at - parameters_.begin())] = argument.value;
    }
  }
  bool Given(std::size_t k) const { return !std::holds_alternative<std::monostate>(values_.at(k)); }
  // The error names the parameter, so the message tells which argument the caller left out.
  const AutomationValue& Required(std::size_t k) const {
    if (!Given(k)) throw AutomationError(standin::kArgumentMissing, "Argument not optional: " + std::string(parameters_[k]));
    return values_[k];
  }
  // Only a string is accepted: a number is not turned into text but raises a type mismatch. An
  // omitted argument fails earlier, in Required.
  std::string Text(std::size_t k) const {
    const auto* text = std::get_if<std::string>(&Required(k));
    if (text == nullptr) throw AutomationError(standin::kTypeMismatch, "Type mismatch: " + std::string(parameters_[k]));
    return *text;
  }
  double Number(std::size_t k) const { return platform::NumberOf(Required(k)); }
  // The default replaces only an omitted argument. One that is given still goes through NumberOf,
  // so a bad value is not silently replaced.
  double Number(std::size_t k, double omitted) const { return Given(k) ? Number(k) : omitted; }
  bool Logical(std::size_t k, bool omitted) const { return Given(k) ? platform::BoolOf(values_[k]) : omitted; }

 private:
  // Has to stay declared before values_, whose size is taken from it during construction. The
  // views do not own their text, so callers pass string literals, which outlive the object.
  std::vector<std::string_view> parameters_;
  std::vector<AutomationValue> values_;
};

// A value that is a whole number from 1 to count, as an index from 0.
std::size_t ItemIndex(const AutomationValue& value, std::size_t count, std::size_t first) {
  // first is the number of the first item: 0 for contour levels, 1 for shapes, layers and axes.
  // With count 3 and first 1, the value 3 gives index 2, while 4 fails because 4 - 1 is not below
  // 3.
  const double number = platform::NumberOf(value);
  // The comparison is negated so that NaN fails here too. Fractions such as 1.5 are refused, not
  // rounded, and an empty collection refuses every index because its count is 0.
  if (!(number >= static_cast<double>(first)) || number != std::floor(number) ||
      number - static_cast<double>(first) >= static_cast<double>(count))
    throw AutomationError(standin::kSubscriptOutOfRange, "Subscript out of range");
  return static_cast<std::size_t>(number) - first;
}

// Accepts whole numbers from 0 to 16777215 (0xFFFFFF). The range is checked before the cast, and
// NaN fails the negated test, so the cast only sees values that fit.
Colour ColourOf(const AutomationValue& value) {
  const double number = platform::NumberOf(value);
  if (!(number >= 0.0 && number <= 0xFFFFFF) || number != std::floor(number)) Invalid("Invalid colour");
  return static_cast<Colour>(number);
}

// An object whose members the derived class answers by name; any other member fails with error
// 438. A property may be read as a call without arguments, as late binding allows.
class Object : public platform::AutomationObject {
 public:
  explicit Object(std::string kind) : kind_(std::move(kind)) {}
  // Derived classes test their own names first and fall back to this, so an unknown name ends as a
  // missing member under the right kind.
  AutomationValue Get(const std::string& member) override { Lacks(kind_, member); }
  void Set(const std::string& member, const AutomationValue&) override { Lacks(kind_, member); }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    // Get is virtual, so this reaches the derived class's properties: Shapes.Count() gives the
    // same as Shapes.Count. Methods that take no arguments, such as DeselectAll, are matched in
    // the derived Call before it comes here.
    if (arguments.empty() && named.empty()) return Get(member);
    Lacks(kind_, member);
  }

 protected:
  template <class T, class... A>
  static AutomationValue Make(A&&... a) {
    // The conversion to the base pointer comes first because AutomationValue holds objects as
    // AutomationObjectPtr, not as the derived type.
    return AutomationObjectPtr(std::make_shared<T>(std::forward<A>(a)...));
  }
  const std::string kind_;
};

// The line or fill format of a layer or of one of its contour levels: its colour.
class ColourFormat : public Object {
 public:
  ColourFormat(std::shared_ptr<SurferLayer> layer, int level, bool fill)
      : Object(fill ? "FillFormat" : "LineFormat"), layer_(std::move(layer)), level_(level), fill_(fill) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "ForeColor")) return static_cast<double>(Target());
    return Object::Get(member);
  }
  void Set(const std::string& member, const AutomationValue& value) override {
    if (!Is(member, "ForeColor")) return Object::Set(member, value);
    Target() = ColourOf(value);
  }

 private:
  // Finds the colour anew at each access instead of keeping a reference, because AutoGenerate can
  // change the levels while the caller still holds this object. An index beyond the present levels
  // then raises an error instead of reaching freed memory.
  Colour& Target() const {
    if (level_ < 0) return layer_->lineColour;
    if (static_cast<std::size_t>(level_) >= layer_->levels.size())
      throw AutomationError(standin::kSubscriptOutOfRange, "The contour level is gone");
    ContourLevel& level = layer_->levels[static_cast<std::size_t>(level_)];
    return fill_ ? level.fill : level.line;
  }
  std::shared_ptr<SurferLayer> layer_;
  // Index of the level from 0. A negative value, passed as -1 by LayerObject, stands for the line
  // colour of the layer itself, and fill_ then plays no part.
  int level_;
  bool fill_;
};

// Holds the layer and an index, not the level, so after the levels are generated again it speaks
// for whatever level now has that index.
class LevelObject : public Object {
 public:
  LevelObject(std::shared_ptr<SurferLayer> layer, int index) : Object("Level"), layer_(std::move(layer)), index_(index) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "line")) return Make<ColourFormat>(layer_, index_, false);
    if (Is(member, "Fill")) return Make<ColourFormat>(layer_, index_, true);
    if (Is(member, "Value")) return layer_->levels.at(static_cast<std::size_t>(index_)).value;
    return Object::Get(member);
  }

 private:
  std::shared_ptr<SurferLayer> layer_;
  int index_;
};

// The levels of a contour layer. Items count from 0: the program colours level i through Item(i)
// for i from 0 to count - 1.
class LevelsObject : public Object {
 public:
  explicit LevelsObject(std::shared_ptr<SurferLayer> layer) : Object("Levels"), layer_(std::move(layer)) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Count")) return static_cast<double>(layer_->levels.size());
    return Object::Get(member);
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    if (Is(member, "AutoGenerate")) {
      // All three arguments are read with the form of Number that has no default, so leaving one
      // out raises an error before the levels are touched.
      const Arguments a(arguments, named, {"MinLevel", "MaxLevel", "Interval"});
      standin::GenerateLevels(*layer_, a.Number(0), a.Number(1), a.Number(2));
      return {};
    }
    if (Is(member, "Item")) {
      const Arguments a(arguments, named, {"Index"});
      // The range is checked against the number of levels at the time of the call: with 5 levels,
      // Item(0) to Item(4) succeed and Item(5) is out of range.
      return Make<LevelObject>(layer_, static_cast<int>(ItemIndex(a.Required(0), layer_->levels.size(), 0)));
    }
    return Object::Call(member, arguments, named);
  }

 private:
  std::shared_ptr<SurferLayer> layer_;
};

// Gives the layer's extents, name and line format for every kind of layer. Levels and FillContours
// exist on contour layers only; on another kind they fail like an unknown member.
class LayerObject : public Object {
 public:
  explicit LayerObject(std::shared_ptr<SurferLayer> layer) : Object("Layer"), layer_(std::move(layer)) {}
  AutomationValue Get(const std::string& member) override {
    const ExtentsRecord& e = layer_->extents;
    if (Is(member, "xMin")) return e.west;
    if (Is(member, "xMax")) return e.east;
    if (Is(member, "yMin")) return e.south;
    if (Is(member, "yMax")) return e.north;
    if (Is(member, "Name")) return layer_->name;
    // The level -1 makes the format work on the layer's own line colour instead of that of a
    // contour level.
    if (Is(member, "line")) return Make<ColourFormat>(layer_, -1, false);
    if (Contour() && Is(member, "Levels")) return Make<LevelsObject>(layer_);
    if (Contour() && Is(member, "FillContours")) return layer_->fillContours;
    return Object::Get(member);
  }
  void Set(const std::string& member, const AutomationValue& value) override {
    if (Is(member, "Name")) {
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) throw AutomationError(standin::kTypeMismatch, "Type mismatch");
      layer_->name = *text;
    } else if (Contour() && Is(member, "FillContours")) {
      layer_->fillContours = platform::BoolOf(value);
    } else {
      Object::Set(member, value);
    }
  }

 private:
  bool Contour() const { return layer_->kind == SurferLayer::Kind::Contour; }
  std::shared_ptr<SurferLayer> layer_;
};

// One axis of a map, known by its index from 0. AxesObject has checked the index against
// axesVisible before making this object, so it is used here without another check.
class AxisObject : public Object {
 public:
  AxisObject(std::shared_ptr<SurferMap> map, std::size_t index) : Object("Axis"), map_(std::move(map)), index_(index) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Visible")) return static_cast<bool>(map_->axesVisible[index_]);
    return Object::Get(member);
  }
  void Set(const std::string& member, const AutomationValue& value) override {
    if (!Is(member, "Visible")) return Object::Set(member, value);
    map_->axesVisible[index_] = platform::BoolOf(value);
  }

 private:
  std::shared_ptr<SurferMap> map_;
  std::size_t index_;
};

class AxesObject : public Object {
 public:
  explicit AxesObject(std::shared_ptr<SurferMap> map) : Object("Axes"), map_(std::move(map)) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Count")) return static_cast<double>(map_->axesVisible.size());
    return Object::Get(member);
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    if (Is(member, "Item")) {
      const Arguments a(arguments, named, {"Index"});
      // The caller counts axes from 1, so Item(1) is axesVisible[0].
      return Make<AxisObject>(map_, ItemIndex(a.Required(0), map_->axesVisible.size(), 1));
    }
    return Object::Call(member, arguments, named);
  }

 private:
  std::shared_ptr<SurferMap> map_;
};

// Wraps a map that the plot also holds, so setting Selected here decides what SelectionObject
// counts, overlays and exports.
class MapObject : public Object {
 public:
  explicit MapObject(std::shared_ptr<SurferMap> map) : Object("MapFrame"), map_(std::move(map)) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Name")) return map_->name;
    if (Is(member, "Selected")) return map_->selected;
    if (Is(member, "Axes")) return Make<AxesObject>(map_);
    return Object::Get(member);
  }
  void Set(const std::string& member, const AutomationValue& value) override {
    if (Is(member, "Name")) {
      const auto* text = std::get_if<std::string>(&value);
      if (text == nullptr) throw AutomationError(standin::kTypeMismatch, "Type mismatch");
      map_->name = *text;
    } else if (Is(member, "Selected")) {
      map_->selected = platform::BoolOf(value);
    } else {
      Object::Set(member, value);
    }
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    if (Is(member, "Overlays")) {
      const Arguments a(arguments, named, {"Index"});
      // Layers count from 1 in drawing order, so Overlays(1) is the bottom one. After OverlayMaps
      // the numbers run on through the layers of the maps that were joined.
      return Make<LayerObject>(map_->layers[ItemIndex(a.Required(0), map_->layers.size(), 1)]);
    }
    return Object::Call(member, arguments, named);
  }

 private:
  std::shared_ptr<SurferMap> map_;
};

// A map of one layer named as Surfer names it: its kind and the file it shows.
AutomationValue NewMap(SurferPlot& plot, std::shared_ptr<SurferLayer> layer, const std::string& kind,
                       const fs::path& file) {
  // Only the file name is used, without its folder: a contour map of /model/head.grd gets the
  // layer name "Contours-head.grd". The map's own name is not set here.
  layer->name = kind + "-" + file.filename().string();
  auto map = std::make_shared<SurferMap>();
  map->layers.push_back(std::move(layer));
  // The plot and the returned object share one map, so what the caller sets on the object
  // afterwards appears on the page.
  plot.shapes.push_back(map);
  return AutomationObjectPtr(std::make_shared<MapObject>(map));
}

// Each Add method reads its arguments, builds a layer from the file and passes it to NewMap. The
// layer is built before NewMap runs, so if that throws, the plot keeps the shapes it had.
class ShapesObject : public Object {
 public:
  ShapesObject(ContextPtr context, std::shared_ptr<SurferPlot> plot)
      : Object("Shapes"), context_(std::move(context)), plot_(std::move(plot)) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Count")) return static_cast<double>(plot_->shapes.size());
    return Object::Get(member);
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    const ModelState& own = *context_->own;
    if (Is(member, "AddBaseMap")) {
      const Arguments a(arguments, named, {"ImportFileName", "ImportOptions"});
      const fs::path file = a.Text(0);
      return NewMap(*plot_, standin::BaseLayer(own, file), "Base", file);
    }
    if (Is(member, "AddContourMap")) {
      const Arguments a(arguments, named, {"GridFileName"});
      const fs::path file = a.Text(0);
      return NewMap(*plot_, standin::ContourLayer(own, file), "Contours", file);
    }
    if (Is(member, "AddVectorMap")) {
      const Arguments a(arguments, named, {"GridFileName1", "GridFileName2"});
      const fs::path x = a.Text(0), y = a.Text(1);
      return NewMap(*plot_, standin::VectorLayer(own, x, y), "Vectors", x);
    }
    if (Is(member, "AddClassedPostMap")) {
      const Arguments a(arguments, named, {"DataFileName", "xCol", "yCol", "zCol"});
      // Omitted columns count as 1 and 2, so only a call that asks for other columns is refused.
      if (a.Number(1, 1) != 1 || a.Number(2, 2) != 2) Invalid("The stand-in posts x and y from columns 1 and 2");
      const fs::path file = a.Text(0);
      const double z = a.Number(3, 3);
      // An omitted zCol means column 3. Fractions, NaN and numbers outside 3 to 1000 are refused
      // before the cast to int below.
      if (z != std::floor(z) || !(z >= 3 && z <= 1000)) Invalid("Invalid data column");
      return NewMap(*plot_, standin::PostLayer(own, file, static_cast<int>(z)), "Classed Post", file);
    }
    if (Is(member, "Item")) {
      const Arguments a(arguments, named, {"Index"});
      return Make<MapObject>(plot_->shapes[ItemIndex(a.Required(0), plot_->shapes.size(), 1)]);
    }
    return Object::Call(member, arguments, named);
  }

 private:
  ContextPtr context_;
  std::shared_ptr<SurferPlot> plot_;
};

// Keeps no list of its own: the selection is the selected flag of each map in the plot, read anew
// at every call.
class SelectionObject : public Object {
 public:
  explicit SelectionObject(std::shared_ptr<SurferPlot> plot) : Object("Selection"), plot_(std::move(plot)) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Count"))
      return static_cast<double>(std::count_if(plot_->shapes.begin(), plot_->shapes.end(),
                                               [](const auto& map) { return map->selected; }));
    return Object::Get(member);
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    if (Is(member, "DeselectAll")) {
      for (const auto& map : plot_->shapes) map->selected = false;
      return {};
    }
    if (Is(member, "OverlayMaps")) return Make<MapObject>(Overlay());
    return Object::Call(member, arguments, named);
  }

 private:
  // The selected maps become one, in the place of the first, holding their layers in order.
  std::shared_ptr<SurferMap> Overlay() {
    std::vector<std::shared_ptr<SurferMap>>& shapes = plot_->shapes;
    const auto first = std::find_if(shapes.begin(), shapes.end(), [](const auto& map) { return map->selected; });
    if (first == shapes.end()) Invalid("No map is selected");
    // A copy of the first selected map, so the result keeps its name, axes and selected state. The
    // layers are shared pointers, so layer objects the caller already holds still act on what is
    // drawn.
    auto overlay = std::make_shared<SurferMap>(**first);
    for (auto at = std::next(first); at != shapes.end(); ++at)
      if ((*at)->selected) overlay->layers.insert(overlay->layers.end(), (*at)->layers.begin(), (*at)->layers.end());
    // Taken before the erase, which invalidates first. No selected map stands before it, so the
    // position still holds afterwards: with A, B, C, D and B and D selected, place is 1, the erase
    // leaves A, C and the result is A, overlay, C.
    const std::size_t place = static_cast<std::size_t>(first - shapes.begin());
    // Map objects made earlier for the erased maps still point to them and no longer affect the
    // plot, so the caller has to go on with the map that OverlayMaps returns.
    std::erase_if(shapes, [](const auto& map) { return map->selected; });
    shapes.insert(shapes.begin() + static_cast<std::ptrdiff_t>(place), overlay);
    return overlay;
  }
  std::shared_ptr<SurferPlot> plot_;
};

bool EndsInBna(const fs::path& file) { return Lower(file.extension().string()) == ".bna"; }

// Gives access to one plot's shapes and selection and exports its base maps. The wrappers it hands
// out share the plot, so they keep working after this object is released.
class PlotObject : public Object {
 public:
  PlotObject(ContextPtr context, std::shared_ptr<SurferPlot> plot)
      : Object("PlotDocument"), context_(std::move(context)), plot_(std::move(plot)) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Shapes")) return Make<ShapesObject>(context_, plot_);
    if (Is(member, "Selection")) return Make<SelectionObject>(plot_);
    return Object::Get(member);
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    if (Is(member, "Export")) {
      const Arguments a(arguments, named, {"FileName", "SelectionOnly", "Options"});
      return Export(a.Text(0), a.Logical(1, false));
    }
    return Object::Call(member, arguments, named);
  }

 private:
  // The base maps' geometry (of the selected maps, or of all) as one Atlas BNA file; false when
  // the file is no BNA file or cannot be written. The rectangle of the options is the program's
  // layer extents, which hold everything.
  bool Export(const fs::path& file, bool selectionOnly) const {
    // The extension decides the format, ignoring case. Any other one gives false rather than an
    // error, so the caller has to look at the result.
    if (!EndsInBna(file)) return false;
    MapDataRecord all;
    modGeometry::ResetExtents(all.Extents);
    for (const auto& map : plot_->shapes) {
      if (selectionOnly && !map->selected) continue;
      // Only base layers add geometry; contour, vector and post layers of the same map are passed
      // over.
      for (const auto& layer : map->layers)
        if (layer->kind == SurferLayer::Kind::Base) standin::AppendGeometry(all, layer->drawing);
    }
    platform::FileWriteError error;
    return platform::ReplaceFile(file, standin::BnaText(all), error);
  }
  ContextPtr context_;
  std::shared_ptr<SurferPlot> plot_;
};

// Shares the list of plots with the application, so a plot added here is still found by ShowPlots
// when the caller has let go of its document.
class DocumentsObject : public Object {
 public:
  DocumentsObject(ContextPtr context, std::shared_ptr<std::vector<std::shared_ptr<SurferPlot>>> plots)
      : Object("Documents"), context_(std::move(context)), plots_(std::move(plots)) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Count")) return static_cast<double>(plots_->size());
    return Object::Get(member);
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    if (Is(member, "Add")) {
      const Arguments a(arguments, named, {"DocType"});
      // An omitted DocType counts as 1, a plot document.
      if (a.Number(0, 1) != 1) Invalid("The stand-in makes plot documents (1) only");
      plots_->push_back(std::make_shared<SurferPlot>());
      return Make<PlotObject>(context_, plots_->back());
    }
    return Object::Call(member, arguments, named);
  }

 private:
  ContextPtr context_;
  std::shared_ptr<std::vector<std::shared_ptr<SurferPlot>>> plots_;
};

// The name of a plot's page: the name of its first map, or "Plot" and its number.
std::string PageName(const SurferPlot& plot, std::size_t number) {
  if (!plot.shapes.empty() && !plot.shapes.front()->name.empty()) return plot.shapes.front()->name;
  return "Plot" + std::to_string(number);
}

// The file of a new page in the folder: its name, or with the first free number after it when
// a file of that name is there. Every plot is a document of its own, as in Surfer, so no layout
// replaces an earlier one (the plan's and the section's share their map's name).
fs::path NewPageFile(const fs::path& folder, const std::string& name) {
  // The first page named Heads becomes "Heads.pdf", the next "Heads (2).pdf", then "Heads
  // (3).pdf". If the folder cannot be examined, the loop ends with the name reached so far, and
  // writing the page then tells the reason.
  fs::path file = folder / (name + ".pdf");
  std::error_code ec;
  for (int n = 2; fs::exists(file, ec) && !ec; ++n) file = folder / (name + " (" + std::to_string(n) + ").pdf");
  return file;
}

// Owns the list of plots and draws them when Visible is set to true. Each application starts with
// an empty list, so its plots are numbered apart from those of another.
class ApplicationObject : public Object {
 public:
  explicit ApplicationObject(ContextPtr context)
      : Object("Application"),
        context_(std::move(context)),
        plots_(std::make_shared<std::vector<std::shared_ptr<SurferPlot>>>()) {}
  AutomationValue Get(const std::string& member) override {
    if (Is(member, "Documents")) return Make<DocumentsObject>(context_, plots_);
    if (Is(member, "Visible")) return visible_;
    return Object::Get(member);
  }
  void Set(const std::string& member, const AutomationValue& value) override {
    if (!Is(member, "Visible")) return Object::Set(member, value);
    visible_ = platform::BoolOf(value);
    // Runs at every setting to true, not just at a change from false, so plots added since the
    // last time get their pages. Setting it to false only stores the value.
    if (visible_) ShowPlots();
  }
  AutomationValue Call(const std::string& member, const std::vector<AutomationValue>& arguments,
                       const std::vector<NamedArgument>& named) override {
    if (Is(member, "GridConvert")) {
      const Arguments a(arguments, named, {"InGrid", "OutGrid", "OutFmt"});
      // The format is checked first, so an unsupported one fails before the input grid is read or
      // the output written.
      if (a.Number(2, 1) != 1) Invalid("The stand-in writes text grids (format 1) only");
      const fs::path out = a.Text(1);
      return tovel::surfer::WriteAsciiGrid(out, standin::ReadElevationModel(a.Text(0)));
    }
    return Object::Call(member, arguments, named);
  }

 private:
  // Every plot not shown yet becomes a PDF page in the model folder, opened with the viewer.
  void ShowPlots() {
    const ModelState& st = context_->st;
    for (std::size_t k = 0; k < plots_->size(); ++k) {
      SurferPlot& plot = *(*plots_)[k];
      if (plot.shown) continue;
      // Marked before the attempt, so a plot that fails is reported once and not tried again at
      // the next setting of Visible. The other plots still get their turn.
      plot.shown = true;
      // The number counts every plot of the application, including those already shown, so an
      // unnamed second plot is "Plot2" even when the first was drawn earlier.
      const std::string name = PageName(plot, k + 1);
      if (st.workspace.ModelDirectory.empty()) {
        MsgBox(st, "The layout " + name + " cannot be written: no model folder is open.", platform::mb::Exclamation);
        continue;
      }
      const fs::path pdf = NewPageFile(st.workspace.ModelDirectory, name);
      std::string failure;
      if (!standin::WriteLayoutPdf(*context_->own, plot, name, pdf, failure)) {
        MsgBox(st, "The layout could not be written to " + pdf.string() + ": " + failure + ".",
               platform::mb::Exclamation);
        continue;
      }
      // The page is already written at this point, so a missing shell or viewer only leads to a
      // message that tells where the file is.
      if (st.platform.shell == nullptr || !st.platform.shell->OpenDocument(pdf))
        MsgBox(st, "The layout was written to " + pdf.string() + ", but no viewer could be started for it.",
               platform::mb::Exclamation);
    }
  }

  ContextPtr context_;
  std::shared_ptr<std::vector<std::shared_ptr<SurferPlot>>> plots_;
  bool visible_ = false;
};

}  // namespace

SurferStandIn::SurferStandIn(const ModelState& st) : st_(st), own_(std::make_shared<State>()) {}

SurferStandIn::~SurferStandIn() = default;

// Tells whether a job can be done here. The program identifier is compared ignoring case but the
// job exactly. Layouts are always served; a conversion depends on whether GDAL has the driver for
// its format, so the answer can differ between installations.
bool SurferStandIn::ServesInProcess(const std::string& programId, const std::string& job) const {
  if (!Is(programId, "Surfer.Application")) return false;
  if (job == modSurferInterface::kLayoutJob) return true;
  if (job == "DXF") return standin::HaveGdalDriver("DXF");
  if (job == "DEM") return standin::HaveGdalDriver("USGSDEM");
  if (job == "DDF") return standin::HaveGdalDriver("SDTS");
  return false;
}

AutomationObjectPtr SurferStandIn::CreateObject(const std::string& programId) {
  if (!Is(programId, "Surfer.Application"))
    throw AutomationError(platform::kCannotCreateObject, "ActiveX component can't create object: " + programId);
  // Each call makes a new application with its own plots, but all of them read and draw with the
  // same own_ state.
  return std::make_shared<ApplicationObject>(std::make_shared<Context>(Context{st_, own_}));
}

}  // namespace korvane
