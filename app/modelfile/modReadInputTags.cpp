// The tag lines of the header (the facts of the model record, the view window, the engine)
// and of the sections (calibration ranges, the saturated thickness, the reference point's
// placement). The values of a tag line are its words from the fourth on.
#include "mapwindow/modZoom.h"
#include "model/modExecuteEngine.h"
#include "modelfile/modReadInput.h"
#include "platform/datetime.h"
#include "platform/vbruntime.h"

namespace korvane::modReadInput {

namespace {

// The values joined by single blanks, or each followed by one blank.
std::string Values(const ModelFileReader& r, bool eachFollowed) {
  std::string text;
  for (int i = 3; i < r.n; ++i) {
    if (!eachFollowed && i > 3) text += " ";
    text += r.Word(i);
    if (eachFollowed) text += " ";
  }
  return text;
}

void ReadAuthor(ModelFileReader& r) {
  if (ModelRecord* model = r.st.workspace.ActiveModel()) model->Author = Values(r, false);
}

void ReadDate(ModelFileReader& r, platform::DateTime ModelRecord::*field) {
  ModelRecord* model = r.st.workspace.ActiveModel();
  const std::optional<platform::DateTime> date = platform::ParseDate(Values(r, true));
  if (model != nullptr && date) model->*field = *date;
}
void ReadCreated(ModelFileReader& r) { ReadDate(r, &ModelRecord::Created); }
void ReadEdited(ModelFileReader& r) { ReadDate(r, &ModelRecord::Edited); }

void ReadDescription(ModelFileReader& r) {
  ModelRecord* model = r.st.workspace.ActiveModel();
  if (model == nullptr) return;
  const std::string text = Values(r, false);
  model->Description = text == "None Available" ? "None" : text;
}

// A unit code of the model record; the workspace's copy, which the unit captions use, follows.
void ReadUnit(ModelFileReader& r, int ModelRecord::*field, int WorkspaceState::*active) {
  ModelRecord* model = r.st.workspace.ActiveModel();
  if (model == nullptr || r.n != 4) return;
  model->*field = vb::CLng(Num(r.Word(3)));
  r.st.workspace.*active = model->*field;
}
void ReadTimeUnit(ModelFileReader& r) { ReadUnit(r, &ModelRecord::TimeUnit, &WorkspaceState::TimeUnit); }
void ReadLengthUnit(ModelFileReader& r) { ReadUnit(r, &ModelRecord::LengthUnit, &WorkspaceState::LengthUnit); }

void ReadEngine(ModelFileReader& r) {
  if (r.n != 4) return;
  const std::string_view engine = r.Word(3);
  if (engine == "Ferrow") modExecuteEngine::SetEngine(r.st, Engine::Ferrow);
  if (engine == "Tovel") modExecuteEngine::SetEngine(r.st, Engine::Tovel);
  if (engine == "TimML") modExecuteEngine::SetEngine(r.st, Engine::TimML);
}

// The view window; its presence marks a file written by this program.
void ReadViewWindow(ModelFileReader& r) {
  r.viewWindowSeen = true;
  if (r.n == 7) {
    modZoom::SetViewWindow(r.st, Num(r.Word(4)), Num(r.Word(3)), Num(r.Word(5)), Num(r.Word(6)));
  } else if (r.n == 5) {
    r.viewWindowFiveWords = true;
  }
}

void ReadShowGrid(ModelFileReader& r) {
  if (r.n == 4) r.st.view.ShowGrid = Round16(Num(r.Word(3))) != 0;
}

void ReadElementCount(ModelFileReader& r) {
  ModelRecord* model = r.st.workspace.ActiveModel();
  if (model != nullptr && r.n == 4) model->ElementCount = Round32(Num(r.Word(3)));
}

void ReadTransport(ModelFileReader& r) { r.transportSeen = true; }

// Comments are ignored; the separator of the particle tracking section, which every file this
// program writes ends with, is noted.
void ReadComment(ModelFileReader& r) {
  if (r.n >= 5 && r.Word(3) == "-------PARTICLE" && r.Word(4).rfind("TRACKING", 0) == 0) r.trackingSectionSeen = true;
}

void ReadRange(ModelFileReader& r) {
  if (r.n != 5) return;
  r.rangePending = true;
  r.rangeLow = Num(r.Word(3));
  r.rangeHigh = Num(r.Word(4));
}

void ReadSaturatedThickness(ModelFileReader& r) { r.st.model.Aquifer.SaturatedThicknessMode = 1; }
void ReadPlacedFar(ModelFileReader& r) { r.st.model.FarField.PlaceFar = true; }

constexpr KeywordHandler kHeader[] = {
    {"comment:", ReadComment},     {"author_:", ReadAuthor},      {"created:", ReadCreated},
    {"edited_:", ReadEdited},      {"descrip:", ReadDescription}, {"locatio:", nullptr},
    {"unittim:", ReadTimeUnit},    {"unitspc:", ReadLengthUnit},  {"viewwin:", ReadViewWindow},
    {"showgrd:", ReadShowGrid},    {"numelem:", ReadElementCount}, {"engine_:", ReadEngine},
    {"transpo:", ReadTransport},   {"Mapext_:", nullptr},         {"DEMext_:", nullptr},
};

constexpr KeywordHandler kSections[] = {
    {"hasrnge:", ReadRange},
    {"satthck:", ReadSaturatedThickness},
    {"refpfar:", ReadPlacedFar},
};

}  // namespace

std::span<const KeywordHandler> HeaderTags() { return kHeader; }
std::span<const KeywordHandler> SectionTags() { return kSections; }

}  // namespace korvane::modReadInput
