// The header of the model file: the model's facts as tag lines between two banners.
#include "mapwindow/modZoom.h"
#include "modelfile/modCreateInput.h"
#include "platform/datetime.h"
#include "platform/vbruntime.h"

namespace korvane::modCreateInput {

namespace {

// The header's comment line formats this with "#.0##", so one to three decimals are shown: 1.04 is
// written as "1.04", and 2.0 would be written as "2.0".
constexpr double kProgramVersion = 1.04;

// Joins the fixed "* KRVN " prefix, the tag and the value with single blanks. An empty value still
// leaves the tag and its trailing blank, so a missing author gives "* KRVN author_: ".
std::string Tag(std::string_view tag, std::string_view value) {
  return "* KRVN " + std::string(tag) + " " + std::string(value);
}

// An engine outside the three cases gives an empty word, which WriteHeader takes as the sign to
// leave the "engine_:" line out.
std::string EngineWord(int engine) {
  switch (engine) {
    case Engine::Tovel: return "Tovel";
    case Engine::Ferrow: return "Ferrow";
    case Engine::TimML: return "TimML";
    default: return "";
  }
}

}  // namespace

// Writes straight through the writer, one fact a line, and changes nothing in the model state.
// Without an active model the lines that draw on its record still appear, filled from a
// default-constructed record, so the fixed tags are there in either case.
void WriteHeader(ModelFileWriter& w) {
  const ModelState& st = w.st;
  const std::string banner = "* " + std::string(67, '*');
  static const ModelRecord kNoModel;
  const ModelRecord& model = st.workspace.ActiveModel() != nullptr ? *st.workspace.ActiveModel() : kNoModel;

  w.Line(banner);
  w.Line(Tag("comment:", "Input File Created by " + st.AppTitle + " " + vb::Format(kProgramVersion, "#.0##")));
  w.Line(Tag("author_:", model.Author));
  w.Line(Tag("created:", platform::DateText(model.Created)));
  // The time of this write, not a stored value: saving an unchanged model can still change this
  // line.
  w.Line(Tag("edited_:", platform::DateText(platform::Now())));
  w.Line(Tag("descrip:", model.Description));
  w.Line(Tag("locatio:", st.workspace.ModelDirectory.string()));
  w.Line(Tag("unittim:", NumToText(model.TimeUnit)));
  w.Line(Tag("unitspc:", NumToText(model.LengthUnit)));
  for (const BasemapRecord& basemap : st.model.Basemaps) {
    w.Line(Tag("Mapfile:", basemap.SourceFile));
    w.Line(Tag("Mapnick:", basemap.Nickname));
    w.Line(Tag("Mapcolr:", NumToText(static_cast<long long>(basemap.FillColor)) + " " +
                               NumToText(static_cast<long long>(basemap.LineColor)) + " " +
                               (basemap.Filled ? "1" : "0")));
  }
  // A DEM or image that the model names but that could not be read keeps its tag: the model
  // still names it, and the next open tries it again.
  if (model.HasDEM || !model.DEMFile.empty()) w.Line(Tag("DEMfile:", model.DEMFile));
  if (model.HasRaster || !model.RasterFile.empty()) w.Line(Tag("rasfile:", model.RasterFile));
  ExtentsRecord view;
  modZoom::GetViewWindow(st, view);
  // The corners go out as east, north, west, south, which is not the usual west-first order; keep
  // it, since the numbers carry no labels.
  w.Line(Tag("viewwin:", NumToText(view.east) + " " + NumToText(view.north) + " " + NumToText(view.west) +
                             " " + NumToText(view.south)));
  w.Line(Tag("showgrd:", st.view.ShowGrid ? "1" : "0"));
  w.Line(Tag("numelem:", NumToText(st.model.ElementCounter)));
  const std::string engine = EngineWord(st.model.Solution.Engine);
  if (!engine.empty()) w.Line(Tag("engine_:", engine));
  // Both flags are read here, so a caller must have set them on the writer before the header is
  // written.
  if (w.observationsExist) w.Line(Tag("observs:", "exists "));
  if (w.transportExists) w.Line(Tag("transpo:", "exists "));
  w.Line(banner);
}

}  // namespace korvane::modCreateInput
