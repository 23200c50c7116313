#include "gis/ui/surferlayoutpage.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <system_error>
#include <vector>

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QString>

#include "common/modCreateInputNumbers.h"
#include "common/modGraphicsOutput.h"
#include "drawing/modContour.h"
#include "drawing/modGraphicsOutputBasemap.h"
#include "drawing/modGraphicsOutputPosts.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "geometry/modGeometryExtents.h"
#include "platform/ui/pagepicture.h"
#include "platform/wholefile.h"
#include "state/state.h"

namespace korvane::standin {

namespace fs = std::filesystem;

namespace {

constexpr int kDotsPerInch = 300;
// Bands of the page, in inches: the margin all round, the title above the frame, the labels of
// the left axis beside it and those of the bottom axis below it.
constexpr double kMargin = 0.5;
constexpr double kTitleBand = 0.6;
constexpr double kLeftBand = 1.0;
constexpr double kBottomBand = 0.4;
constexpr double kTickInches = 0.06;
constexpr double kTitlePoints = 14.0;
constexpr double kLabelPoints = 8.0;
// About this many filled cells lie across a filled contour map, and arrows across a vector map.
constexpr int kFillCells = 300;
constexpr int kArrowDensity = 30;

// A frame's sides are at most this many times as long as each other: a more elongated map (a
// cross-section) is stretched across, and the page says by how much.
constexpr double kMostElongation = 4.0;

// A rectangle of page pixels.
struct Frame {
  double left = 0.0, top = 0.0, width = 0.0, height = 0.0;
};

// How a world rectangle is shown: y stretched by `vertical`, or x by `horizontal` (1: neither).
struct Exaggeration {
  double vertical = 1.0;
  double horizontal = 1.0;
};

Exaggeration ExaggerationOf(const ExtentsRecord& world) {
  const double ratio = (world.east - world.west) / (world.north - world.south);
  Exaggeration e;
  if (ratio > kMostElongation) e.vertical = ratio / kMostElongation;
  if (ratio < 1.0 / kMostElongation) e.horizontal = 1.0 / (ratio * kMostElongation);
  return e;
}

// A side of the frame shorter than this share of its largest coordinate (a few million steps
// of the floating-point numbers there) leaves no room for the ticks and levels between its ends.
constexpr double kNarrowestShare = 1e-9;

// The world rectangle that the frame shows: the plot's, or a unit square for an empty plot,
// widened where it has no width or height, or too little to draw.
ExtentsRecord WorldOf(const SurferPlot& plot) {
  ExtentsRecord world = PlotExtents(plot);
  if (modGeometry::IsEmptyExtents(world) ||
      !std::isfinite(world.east - world.west) || !std::isfinite(world.north - world.south))
    return {1.0, 1.0, 0.0, 0.0};
  const double largest = std::max({std::fabs(world.east), std::fabs(world.west), std::fabs(world.north),
                                   std::fabs(world.south), 1.0});
  const double narrowest = kNarrowestShare * largest;
  // At least the narrowest side, so that far from the origin the widening is not lost.
  const double pad = std::max({world.east - world.west, world.north - world.south, 1.0, narrowest}) / 2.0;
  if (world.east - world.west < narrowest) {
    world.east += pad;
    world.west -= pad;
  }
  if (world.north - world.south < narrowest) {
    world.north += pad;
    world.south -= pad;
  }
  return world;
}

// Surfer's filled contours: each cell between nodes, taken in steps so that about kFillCells lie
// across, painted in the fill of the highest level at or below the mean of its corners (below
// the lowest level, the lowest level's fill); cells with a blank corner stay unpainted. Cells of
// one colour next to each other in a row are painted as one rectangle.
void FillLevels(platform::Picture& page, const SurferLayer& layer) {
  const GridRecord& g = layer.grid;
  if (layer.levels.empty() || !g.HasValues()) return;
  const int step = std::max(1, std::max(g.NX(), g.NY()) / kFillCells);
  const std::vector<double> x = modGridOutput::NodeCoordinates(g.XMin(), g.XMax(), g.NX());
  const std::vector<double> y = modGridOutput::NodeCoordinates(g.YMin(), g.YMax(), g.NY());
  const auto pixel = [&](double wx, double wy) {
    double px = 0.0, py = 0.0;
    modGraphicsOutput::WorldToPixel(wx, wy, px, py, page);
    return platform::PixelPoint{static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py))};
  };
  const auto paint = [&](double x0, double x1, double y0, double y1, Colour colour) {
    const platform::PixelPoint a = pixel(x0, y1), b = pixel(x1, y0);
    platform::FillBrush brush;
    brush.colour = colour;
    page.FillPolygon({{a.x, a.y}, {b.x, a.y}, {b.x, b.y}, {a.x, b.y}}, brush);
  };
  for (int j = 0; j + step < g.NY(); j += step) {
    bool open = false;
    double runStart = 0.0;
    Colour runColour = kWhite;
    int i = 0;
    for (; i + step < g.NX(); i += step) {
      const double corners[4] = {g.Z(i, j), g.Z(i + step, j), g.Z(i + step, j + step), g.Z(i, j + step)};
      const bool blank = std::any_of(std::begin(corners), std::end(corners),
                                     [](double z) { return !(z < kGridBlankThreshold); });
      Colour colour = kWhite;
      if (!blank) {
        const double mean = (corners[0] + corners[1] + corners[2] + corners[3]) / 4.0;
        const auto above = std::upper_bound(layer.levels.begin(), layer.levels.end(), mean,
                                            [](double v, const ContourLevel& level) { return v < level.value; });
        colour = (above == layer.levels.begin() ? above : std::prev(above))->fill;
      }
      const std::size_t at = static_cast<std::size_t>(i);
      if (open && (blank || colour != runColour)) {
        paint(runStart, x[at], y[static_cast<std::size_t>(j)], y[static_cast<std::size_t>(j + step)], runColour);
        open = false;
      }
      if (!blank && !open) {
        open = true;
        runStart = x[at];
        runColour = colour;
      }
    }
    if (open)
      paint(runStart, x[static_cast<std::size_t>(i)], y[static_cast<std::size_t>(j)],
            y[static_cast<std::size_t>(j + step)], runColour);
  }
}

void DrawContours(const ModelState& st, const SurferLayer& layer) {
  const GridRecord& g = layer.grid;
  const NodeRange range = modGridOutput::GetVisibleNodeRange(st, g);
  const std::vector<double> x = modGridOutput::NodeCoordinates(g.XMin(), g.XMax(), g.NX());
  const std::vector<double> y = modGridOutput::NodeCoordinates(g.YMin(), g.YMax(), g.NY());
  for (const ContourLevel& level : layer.levels) {
    LevelColours colours;
    colours.contourColor = level.line;
    modContour::TraceContours(st, g.grid, x, y, {level.value}, range, colours);
  }
}

void DrawLayer(State& st, platform::Picture& page, SurferLayer& layer) {
  switch (layer.kind) {
    case SurferLayer::Kind::Base:
      modGraphicsOutput::PlotBasemap(st, layer.drawing, layer.name, layer.lineColour, layer.lineColour, false, false);
      return;
    case SurferLayer::Kind::Contour:
      if (layer.fillContours) FillLevels(page, layer);
      DrawContours(st, layer);
      return;
    case SurferLayer::Kind::Vector: {
      int density = kArrowDensity;
      modGridOutput::VectorPlot(st, layer.grid, layer.secondGrid, density);
      return;
    }
    case SurferLayer::Kind::Post:
      modGraphicsOutput::PlotXYSymbols(st, layer.posts);
      return;
  }
}

// The round coordinates of an axis from first to last, as the program picks contour levels
// (about a dozen; never more than kMostTicks).
constexpr int kMostTicks = 100;
std::vector<double> Ticks(const ModelState& st, double first, double last) {
  double interval = 0.0, start = first;
  modContour::NaturalContours(st, first, last, interval, start);
  std::vector<double> ticks;
  if (!(interval > 0.0)) return ticks;
  for (int k = 0; k < kMostTicks; ++k) {
    const double t = start + k * interval;
    if (!(t <= last + 1e-9 * interval)) break;
    ticks.push_back(t);
  }
  return ticks;
}

// The frame's outline, and the ticks and labels of its bottom and left axes; units are world
// units per page pixel across and up.
void DrawFrame(const ModelState& st, platform::Picture& page, const ExtentsRecord& w, double unitsX, double unitsY,
               const std::array<bool, 4>& axes) {
  page.SetDrawStyle(platform::kSolid);
  page.SetDrawWidth(1);
  page.Line(w.west, w.south, w.east, w.south, kBlack);
  page.Line(w.east, w.south, w.east, w.north, kBlack);
  page.Line(w.east, w.north, w.west, w.north, kBlack);
  page.Line(w.west, w.north, w.west, w.south, kBlack);
  page.SetFontSize(kLabelPoints);
  page.SetForeColour(kBlack);
  const double tickX = kTickInches * kDotsPerInch * unitsX, tickY = kTickInches * kDotsPerInch * unitsY;
  if (axes[2]) {
    double lastRight = -HUGE_VAL;
    for (const double x : Ticks(st, w.west, w.east)) {
      page.Line(x, w.south, x, w.south - tickY, kBlack);
      const std::string text = modCreateInput::NumToText(x);
      const double width = page.TextWidth(text);
      if (x - width / 2.0 <= lastRight) continue;  // no label over its neighbour
      page.Print(x - width / 2.0, w.south - 1.5 * tickY, text);
      lastRight = x + width / 2.0 + tickX;
    }
  }
  if (axes[0]) {
    for (const double y : Ticks(st, w.south, w.north)) {
      page.Line(w.west, y, w.west - tickX, y, kBlack);
      const std::string text = modCreateInput::NumToText(y);
      page.Print(w.west - 1.5 * tickX - page.TextWidth(text), y - page.TextHeight(text) / 2.0, text);
    }
  }
}

// The note of a stretched frame, at the right below it.
void DrawExaggeration(platform::Picture& page, const ExtentsRecord& w, const Exaggeration& e, double unitsY) {
  const bool vertical = e.vertical > 1.0;
  if (!vertical && !(e.horizontal > 1.0)) return;
  const double factor = std::round((vertical ? e.vertical : e.horizontal) * 100.0) / 100.0;
  const std::string text =
      std::string(vertical ? "Vertical" : "Horizontal") + " exaggeration " + modCreateInput::NumToText(factor);
  page.SetFontSize(kLabelPoints);
  page.Print(w.east - page.TextWidth(text), w.south - (kBottomBand * 0.5 * kDotsPerInch) * unitsY, text);
}

void DrawPage(State& st, platform::PagePicture& page, const SurferPlot& plot, const std::string& title) {
  const ExtentsRecord world = WorldOf(plot);
  const Exaggeration e = ExaggerationOf(world);
  const double worldWidth = world.east - world.west, worldHeight = world.north - world.south;
  const double inch = kDotsPerInch;
  const double pageWidth = page.PixelWidth(), pageHeight = page.PixelHeight();
  const double left = (kMargin + kLeftBand) * inch, top = (kMargin + kTitleBand) * inch;
  const double room = pageWidth - left - kMargin * inch, rise = pageHeight - top - (kMargin + kBottomBand) * inch;
  const double pixelsPerUnit = std::min(room / (worldWidth * e.horizontal), rise / (worldHeight * e.vertical));
  const double pixelsX = pixelsPerUnit * e.horizontal, pixelsY = pixelsPerUnit * e.vertical;
  Frame frame{0.0, 0.0, worldWidth * pixelsX, worldHeight * pixelsY};
  frame.left = left + (room - frame.width) / 2.0;
  frame.top = top + (rise - frame.height) / 2.0;
  const double unitsX = 1.0 / pixelsX, unitsY = 1.0 / pixelsY;
  page.SetScale({world.west - frame.left * unitsX, world.north + frame.top * unitsY, pageWidth * unitsX,
                 -pageHeight * unitsY});

  st.graphics.targets[1] = &page;
  st.graphics.OutputTarget = 1;
  st.colours.ScreenColor = kWhite;
  st.view.ViewWindow = world;
  st.view.SymbolSize = worldHeight / 200.0;
  st.view.LegendCount = 0;
  page.SetBackColour(kWhite);
  page.Clear();

  page.ClipTo({static_cast<int>(std::floor(frame.left)), static_cast<int>(std::floor(frame.top)),
               static_cast<int>(std::ceil(frame.width)) + 1, static_cast<int>(std::ceil(frame.height)) + 1});
  for (const auto& map : plot.shapes)
    for (const auto& layer : map->layers) DrawLayer(st, page, *layer);
  page.LiftClip();

  const std::array<bool, 4> axes = plot.shapes.empty() ? std::array<bool, 4>{true, true, true, true}
                                                       : plot.shapes.front()->axesVisible;
  DrawFrame(st, page, world, unitsX, unitsY, axes);
  DrawExaggeration(page, world, e, unitsY);
  page.SetFontSize(kTitlePoints);
  page.SetForeColour(kBlack);
  const double centre = world.west + (pageWidth / 2.0 - frame.left) * unitsX;
  page.Print(centre - page.TextWidth(title) / 2.0, world.north + (frame.top - kMargin * inch) * unitsY, title);
  st.graphics.targets[1] = nullptr;
  st.graphics.OutputTarget = 0;
}

}  // namespace

bool WriteLayoutPdf(State& own, const SurferPlot& plot, const std::string& title, const fs::path& pdf,
                    std::string& failure) {
  const fs::path temporary = platform::TemporaryNameOf(pdf);
  const ExtentsRecord world = WorldOf(plot);
  const Exaggeration e = ExaggerationOf(world);
  const bool wide = (world.east - world.west) * e.horizontal >= (world.north - world.south) * e.vertical;
  {
    QPdfWriter writer(QString::fromStdString(temporary.string()));
    writer.setResolution(kDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QPageSize::Letter),
                                     wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                     QMarginsF(0, 0, 0, 0)));
    writer.setTitle(QString::fromStdString(title));
    writer.setCreator(QStringLiteral("Korvane"));
    QPainter painter;
    if (!painter.begin(&writer)) {
      failure = "the file cannot be created";
      return false;
    }
    platform::PagePicture page(painter);
    DrawPage(own, page, plot, title);
    painter.end();
  }
  std::error_code ec;
  if (fs::file_size(temporary, ec) == 0 || ec) {
    fs::remove(temporary, ec);
    failure = "the page could not be written";
    return false;
  }
  fs::rename(temporary, pdf, ec);
  if (ec) {
    failure = platform::FileFailureReason(ec);
    std::error_code ignored;
    fs::remove(temporary, ignored);
    return false;
  }
  return true;
}

}  // namespace korvane::standin
