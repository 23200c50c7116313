// The import of vertical wells from a text file: a header line, then one well a line with x,
// y, discharge (negative for injection), radius and an optional name, cut at commas in a CSV
// file and at blanks otherwise.
#include <algorithm>
#include <cctype>
#include <cmath>
#include <fstream>

#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "formats/bytemark.h"
#include "mapwindow/modZoom.h"
#include "model/modEditElementsCreate.h"
#include "model/modEditElementsExtents.h"
#include "model/windowcalls.h"
#include "modelfile/modReadInput.h"

namespace korvane::modReadInput {

namespace fs = std::filesystem;

namespace {

constexpr const char* kRoutine = "ReadWellFile";

// The map shows the model with a margin of a tenth of its larger side.
void ZoomToModelExtents(ModelState& st) {
  ExtentsRecord rect;
  modEditElements::ModelExtent(st, rect);
  const double side = std::max(rect.north - rect.south, rect.east - rect.west);
  const double margin = 0.1 * side;
  rect = {rect.north + margin, rect.east + margin, rect.west - margin, rect.south - margin};
  modZoom::ZoomToRectangle(st, rect, true);
}

bool EndsInCsv(const std::string& file) {
  std::string tail = file.substr(file.size() >= 3 ? file.size() - 3 : 0);
  std::transform(tail.begin(), tail.end(), tail.begin(), [](unsigned char c) { return std::tolower(c); });
  return tail == "csv";
}

bool FiniteNumber(const std::string& word) {
  return modCreateInput::IsNumeric(word) && std::isfinite(modCreateInput::TextToNum(word));
}

// The well of one line of at least four words.
void AddWell(ModelState& st, const std::vector<std::string>& w, int n) {
  modEditElements::CreateElement(st, ElementType::Well);
  ElementArray<WellRecord>& wells = st.model.Wells;
  WellRecord& well = wells.Last();
  // The words of a name, one blank between them; a CSV field keeps no blanks around it.
  std::string name;
  for (int i = 4; i < n; ++i) {
    const std::string& word = w[static_cast<std::size_t>(i)];
    const std::size_t first = word.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    name += (name.empty() ? "" : " ") + word.substr(first, word.find_last_not_of(' ') - first + 1);
  }
  well.Name = name.empty() ? "Well #" + modCreateInput::NumToText(wells.Count()) : name;
  well.X = Num(w[0]);
  well.Y = Num(w[1]);
  well.Radius = Num(w[3]);
  const double q = Num(w[2]);
  well.Inject = q < 0.0;
  well.Discharge = std::abs(q);
  well.Kind = 0;
  well.Head = 0.0;
  well.CaptureZone = false;
  well.CaptureParticles = 0;
  well.Disabled = false;
  well.Label = false;
}

void ReadWells(ModelState& st, const std::string& file) {
  const char delimiter = EndsInCsv(file) ? ',' : ' ';
  if (!modFileManagement::FileExists(file)) {
    MsgBox(st, file + " does not exist");
    return;
  }
  std::ifstream in(modFileManagement::ResolveFileName(file), std::ios::binary);
  tovel::SkipByteOrderMark(in);
  std::string line;
  std::vector<std::string> w;
  if (!std::getline(in, line)) {
    MsgBox(st, file + " is empty");
    return;
  }
  if (modFileManagement::TokenizeLine(line, delimiter, w) < 4) {
    MsgBox(st, file + " not in correct format");
    return;
  }
  while (std::getline(in, line)) {
    const int n = modFileManagement::TokenizeLine(line, delimiter, w);
    // An empty line, as many files end with, holds no well.
    if (n == 0) continue;
    // A line whose position, discharge or radius is no finite number (a NaN, a text, a file
    // in another encoding) holds no well: it would stand at (0, 0).
    if (n < 4 || !std::all_of(w.begin(), w.begin() + 4, FiniteNumber)) {
      MsgBox(st, file + " not in correct format");
      // The wells read before the bad line stay, and are shown.
      RedrawMap(st, kRoutine, 0);
      UpdateObjectTree(st, ElementType::Well);
      return;
    }
    AddWell(st, w, n);
  }
  ZoomToModelExtents(st);
  RedrawMap(st, kRoutine, 0);
  UpdateObjectTree(st, ElementType::Well);
}

}  // namespace

void ReadWellFile(ModelState& st) {
  platform::OpenFileRequest request;
  request.title = "Load Well Input File";
  request.filter = "All Recognized Formats (*.csv,*.txt)|*.csv;*.txt|";
  request.initialFolder = st.workspace.ModelDirectory.string();
  request.fileMustExist = true;
  request.pathMustExist = true;
  request.hideReadOnly = true;
  const std::string file = OpenFileDialog(st, request);
  if (file.empty()) {
    MsgBox(st, "No input file selected");
    return;
  }
  RunGuarded(st,
             "An undefined error occured in module ReadWellFile. Send a copy of " + file + " to " + st.SupportContact,
             [&] { ReadWells(st, file); });
}

}  // namespace korvane::modReadInput
