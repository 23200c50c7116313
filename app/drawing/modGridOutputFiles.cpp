// Reading Surfer grids into grid records and writing a record as a text grid.
#include <algorithm>
#include <cmath>
#include <exception>
#include <string>

#include "drawing/modGridOutput.h"
#include "drawing/modGridOutputContours.h"
#include "formats/surfergrid.h"
#include "common/messages.h"
#include "common/modCreateInputNumbers.h"
#include "common/modFileManagement.h"
#include "platform/vbruntime.h"
#include "common/frm_ProgressBarInterface.h"
#include "platform/wholefile.h"

namespace korvane::modGridOutput {

namespace surfer = tovel::surfer;

namespace {

// The progress of the elevation model's read: the percentage of rows, and on Cancel the
// question whether to stop.
surfer::RowProgress DEMProgress(const ModelState& st, const GridRecord& grid) {
  frm_ProgressBarInterface* progress = st.windows.progressBar;
  if (grid.Name != "Topography" || progress == nullptr) return {};
  return [&st, progress](int rowsRead, int rows) {
    const double percent = vb::RoundHalfEven(static_cast<double>(rowsRead) / rows * 100.0);
    if (progress->UpdateValue(percent, "x")) return true;
    const platform::Answer answer = MsgBox(st, kCancelDEMQuestion, platform::mb::YesNoCancel | platform::mb::Exclamation);
    return answer != platform::Answer::Yes;
  };
}

// Node values at or beyond this magnitude are blanks.
constexpr double kGridBlank = 1e30;

// A node value as the text grid holds it, with the blank after it.
std::string ExportedValue(double v) {
  if (v > 1e37) return "1.7014100091878E+038 ";
  return " " + modCreateInput::NumToOutsideText(v) + " ";
}

}  // namespace

bool ReadSurferGrid(const ModelState& st, const std::filesystem::path& path, GridRecord& grid, bool headerOnly,
                    const std::filesystem::path& shownAs) {
  const std::string name = (shownAs.empty() ? path : shownAs).string();
  if (!modFileManagement::FileExists(path)) {
    MsgBox(st, name + " does not exist");
    return false;
  }
  surfer::GridRead result = surfer::GridRead::NotAGrid;
  tovel::NodeGrid read;
  try {
    result = surfer::ReadGrid(modFileManagement::ResolveFileName(path), read, headerOnly, DEMProgress(st, grid));
  } catch (const std::exception&) {
    MsgBox(st, "An undefined error occured in module ReadSurferGrid. Send a copy of " + name + " to " +
                   st.SupportContact);
    return false;
  }
  switch (result) {
    case surfer::GridRead::Read:
      break;
    case surfer::GridRead::Missing:
      MsgBox(st, name + " does not exist");
      return false;
    case surfer::GridRead::Empty:
      MsgBox(st, name + " is empty");
      return false;
    case surfer::GridRead::NotAGrid:
      MsgBox(st, name + " is not a Surfer grid (DSAA, DSBB or DSRB) that can be read: it is damaged, cut short, or " +
                     "holds other values than its header counts");
      return false;
    case surfer::GridRead::Cancelled:
      return false;
  }
  // A grid whose every node is blank or was no number (NaN, infinite) has nothing to show.
  if (!headerOnly && !read.values.empty() &&
      std::none_of(read.values.begin(), read.values.end(), [](double v) { return std::abs(v) < kGridBlank; })) {
    MsgBox(st, name + " holds no node value that is a number (every node is blank, NaN or infinite); the grid " +
                   "was not loaded");
    return false;
  }
  grid.grid = std::move(read);
  grid.Loaded = true;
  grid.ContourMin = grid.ZMin();
  grid.ContourMax = grid.ZMax();
  SetContourInterval(st, grid, grid.Interval, grid.ContourCount);
  return true;
}

void ExportSurferGrid(const ModelState& st, const GridRecord& grid) {
  if (!grid.Loaded || !grid.HasValues()) {
    MsgBox(st, "Must plot grid to screen before exporting");
    return;
  }
  const std::string answer = InputBox(st, "Enter name of grid file (no extension) to export to", "");
  if (answer.empty()) return;
  if (!modFileManagement::IsPlainFileName(answer)) {
    MsgBox(st, "\"" + answer + "\" cannot name a grid file: the grid is written into the model folder, so its name " +
                   "may not hold \"/\", \"\\\" or \"..\"");
    return;
  }
  const std::filesystem::path file = st.workspace.ModelDirectory / (answer + ".grd");
  std::string text = "DSAA\n";
  using modCreateInput::NumToText;
  const auto number = modCreateInput::NumToOutsideText;
  text += NumToText(grid.NX()) + " " + NumToText(grid.NY()) + "\n";
  text += number(grid.XMin()) + " " + number(grid.XMax()) + "\n";
  text += number(grid.YMin()) + " " + number(grid.YMax()) + "\n";
  text += number(grid.ZMin()) + " " + number(grid.ZMax()) + "\n";
  for (int j = 0; j < grid.NY(); ++j) {
    for (int i = 0; i < grid.NX(); ++i) text += ExportedValue(grid.Z(i, j));
    text += "\n";
  }
  // Written whole or not at all: an earlier grid of that name stays until the new one is complete.
  platform::FileWriteError error;
  if (!platform::ReplaceFile(file, text, error)) {
    MsgBox(st, "Output grid file " + file.string() + " could not be written: " + error.Reason());
    return;
  }
  MsgBox(st, "Output grid file " + file.string() + " created");
}

}  // namespace korvane::modGridOutput
