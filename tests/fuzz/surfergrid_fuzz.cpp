// Fuzz target of the interactive program's grid readers: arbitrary bytes as a Surfer grid file
// must never crash or hang the reading, nor the contouring, labelling, sampling, flooding,
// vector plot and subtraction of what was read.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "drawing/modGridOutputPlots.h"
#include "drawing/modGridOutputSampling.h"
#include "fuzzfolder.h"
#include "model/state.h"
#include "platform/picture.h"

namespace {

using namespace korvane;

// A picture that takes every primitive and keeps nothing, with a fixed scale and text size.
class NullPicture : public platform::Picture {
 public:
  void SetScale(const platform::PictureScale& scale) override { scale_ = scale; }
  platform::PictureScale Scale() const override { return scale_; }
  int PixelWidth() const override { return 500; }
  int PixelHeight() const override { return 500; }
  void SetDrawStyle(int style) override { style_ = style; }
  int DrawStyle() const override { return style_; }
  void SetDrawWidth(int width) override { width_ = width; }
  int DrawWidth() const override { return width_; }
  void Line(double, double, double, double, Colour) override {}
  void Circle(double, double, double, Colour) override {}
  void SetFontSize(double) override {}
  void SetForeColour(Colour) override {}
  double TextWidth(const std::string& text) const override { return 4.0 * text.size() * scale_.width / 500.0; }
  double TextHeight(const std::string&) const override { return 10.0 * scale_.height / 500.0; }
  void Print(double, double, const std::string&) override {}
  void PrintRotated(double, double, const std::string&, const platform::FontSpec&, double) override {}
  Colour PixelColour(int px, int py) const override { return px < 0 || py < 0 || px >= 500 || py >= 500 ? -1 : kWhite; }
  bool FillPolygon(const std::vector<platform::PixelPoint>& points, const platform::FillBrush&) override {
    return points.size() >= 3;
  }
  void Clear() override {}
  void Refresh() override {}

 private:
  platform::PictureScale scale_;
  int style_ = 0;
  int width_ = 1;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzfolder::EnterFolderOnce("korvane-grid-fuzz");
  fuzzfolder::WriteFile("g.grd", std::string_view(reinterpret_cast<const char*>(data), size));
  NullPicture picture;
  State st;
  st.graphics.targets[1] = &picture;
  st.graphics.OutputTarget = 1;
  GridRecord g;
  modGridOutput::InitGridRecord(g, "Hydraulic Head", false);
  if (!modGridOutput::ReadSurferGrid(st, "g.grd", g, false)) return 0;
  // Keep each input quick: the plots' work grows with the nodes.
  if (g.grid.nodes() > 40000) return 0;
  // The map shows the grid's window (or stays as it is for a window that is none).
  if (g.XMax() > g.XMin() && g.YMax() > g.YMin()) {
    st.view.ViewWindow = {g.YMax(), g.XMax(), g.XMin(), g.YMin()};
    picture.SetScale({g.XMin(), g.YMax(), g.XMax() - g.XMin(), g.YMin() - g.YMax()});
  }
  g.ShowLabels = true;
  g.ZeroContour = true;
  st.labels.BoldContours = true;
  modGridOutput::PlotContours(st, g, 1);
  g.ContourMode = 2;
  g.ContourCount = 7;
  modGridOutput::PlotContours(st, g, 1);
  for (const int mode : {0, 1, 2})
    for (const double f : {0.0, 0.37, 1.0})
      modGridOutput::GetGridValue(g, static_cast<float>(g.XMin() + f * (g.XMax() - g.XMin())),
                                  static_cast<float>(g.YMin() + f * (g.YMax() - g.YMin())), mode, true);
  modGridOutput::PlotGridFlood(st, g, false, false, false, 1);
  modGridOutput::PlotGridFlood(st, g, true, false, false, 2);
  int density = 20;
  GridRecord y = g;
  modGridOutput::VectorPlot(st, g, y, density);
  GridRecord difference;
  modGridOutput::SubtractGrids(st, g, y, difference, 12);
  return 0;
}
