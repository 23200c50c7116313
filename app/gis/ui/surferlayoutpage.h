// A plot document of the stand-in drawn on one page with the program's drawing primitives and
// written as a PDF: the title at the top and below it the map frame, north up and at one scale
// in x and y (a map more than four times as long as wide, a cross-section, stretched across with
// a note of the exaggeration), over the rectangle that holds every map. The maps are drawn in their order and
// each map's layers in theirs, the first at the bottom: base maps in their line colour, contour
// maps at their levels in their colours (filled in the levels' fills when asked), vector maps
// as arrows and classed post maps as symbols sized and coloured by their values. The frame's
// axes carry round coordinates where the first map shows them.
#pragma once

#include <filesystem>
#include <string>

#include "gis/ui/surferdocument.h"

namespace korvane {
struct State;
}

namespace korvane::standin {

// Writes the page beside the PDF and renames it over the PDF when whole; false, with the reason
// in words, when it cannot be written. own is the stand-in's own state, which the drawing uses.
bool WriteLayoutPdf(State& own, const SurferPlot& plot, const std::string& title, const std::filesystem::path& pdf,
                    std::string& failure);

}  // namespace korvane::standin
