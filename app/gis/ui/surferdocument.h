// The stand-in's plot documents: the maps that the automation objects of surferstandin.h add
// to a plot, each with its layers (a base map's geometry, a contour map's grid and levels, a
// vector map's two grids, a post map's table), as the layout page draws them; and the errors
// that the stand-in raises, numbered as the automation run time numbers them.
#pragma once

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "common/georecords.h"
#include "drawing/modGraphicsOutputPosts.h"
#include "model/gridrecord.h"
#include "platform/automation.h"
#include "platform/colour.h"

namespace korvane::standin {

inline constexpr int kInvalidArgument = 5;      // "Invalid procedure call or argument"
inline constexpr int kSubscriptOutOfRange = 9;  // an item beyond a collection
inline constexpr int kTypeMismatch = 13;        // an argument of the wrong kind
inline constexpr int kFileError = 440;          // "Automation error": a file that cannot be read or written
inline constexpr int kMemberMissing = 438;      // "Object doesn't support this property or method"
inline constexpr int kArgumentMissing = 449;    // "Argument not optional"

// The failure of a file that cannot be read or written: the file, the reason in words and, when
// GDAL gave one, its own message.
platform::AutomationError FileError(const std::filesystem::path& file, const std::string& reason,
                                    const std::string& detail = {});

struct ContourLevel {
  double value = 0.0;
  Colour line = kBlack;
  Colour fill = kWhite;
};

struct SurferLayer {
  enum class Kind { Base, Contour, Vector, Post };
  Kind kind = Kind::Base;
  std::string name;
  Colour lineColour = kBlack;
  MapDataRecord drawing;              // a base map's polylines, polygons, points and ellipses
  GridRecord grid;                    // a contour map's grid, a vector map's x component
  GridRecord secondGrid;              // a vector map's y component
  std::vector<ContourLevel> levels;   // a contour map's levels, ascending
  bool fillContours = false;
  modGraphicsOutput::XYZSeriesRecord posts;  // a post map's x, y and classed value
  ExtentsRecord extents;
};

// A map: its layers, drawn in their order, the first at the bottom.
struct SurferMap {
  std::string name = "Map";
  bool selected = true;  // a new map is selected, as Surfer selects what it creates
  std::array<bool, 4> axesVisible{true, true, true, true};  // left, right, bottom, top
  std::vector<std::shared_ptr<SurferLayer>> layers;
};

// A plot document: its maps (Surfer's shapes) in the order they were added, and whether it has
// been shown.
struct SurferPlot {
  std::vector<std::shared_ptr<SurferMap>> shapes;
  bool shown = false;
};

// The rectangle that holds every layer of every map of the plot (empty for an empty plot).
ExtentsRecord PlotExtents(const SurferPlot& plot);

}  // namespace korvane::standin
