// Cleaning the engine outputs out of a model folder, and finding the engine and calibration
// programs.
#include <algorithm>
#include <array>
#include <system_error>
#include <vector>

#include "common/frm_ProgressBarInterface.h"
#include "common/messages.h"
#include "common/modFileManagement.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "modelfile/modModelFolderFiles.h"

namespace korvane::modFileManagement {

namespace fs = std::filesystem;

namespace {

// Files with an output's extension that the engine or a transport run reads and the writer
// does not regenerate: the analysis controls and the observed and initial values given by the
// user. Their names are matched ignoring case, as the engine finds them.
constexpr std::array<std::string_view, 5> kKeptInputs = {
    "analyze.dat", "histogram.dat", "transient_heads.csv", "observed_conc.csv", "InitialConcs.csv",
};

bool IsKeptInput(std::string_view name) {
  return std::any_of(kKeptInputs.begin(), kKeptInputs.end(),
                     [&](std::string_view input) { return EqualIgnoringCase(name, input); });
}

// One list of file names for the confirmation: each fitted to 30 characters, a line break
// after the 3rd, 7th, 11th ... name.
struct NameList {
  std::string text;
  int count = 0;
  void Add(const std::string& name) {
    text += FitText(name, 30);
    ++count;
    if (count % 4 == 3) text += "\n";
  }
};

void ShowCleanError(const ModelState& st, const std::error_code& ec) {
  const int number = FileErrorNumber(ec);
  const std::string text = FileErrorText(number);
  MsgBox(st, "Error " + std::to_string(number != 0 ? number : ec.value()) + ": " + (text.empty() ? "Unknown Error" : text),
         platform::mb::OKOnly | platform::mb::Exclamation, "Cannot Clean Output Directory");
}

// Lets the user pick the program file `name`; stores its folder in `folder` and gives true
// when a file of exactly that name was chosen.
bool LocateProgram(ModelState& st, const std::string& name, fs::path& folder) {
  platform::OpenFileRequest request;
  request.title = "Find " + name;
  request.filter = name + "|" + name + "|";
  request.initialFolder = st.workspace.ProgramFolder.string();
  const std::string chosen = OpenFileDialog(st, request);
  if (chosen.empty()) {
    if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->BringToFront();
    return false;
  }
  // The file's own name decides, with regard to case: a folder or a longer name that only
  // contains the program's name is not the program.
  const fs::path path(chosen);
  const bool found = path.filename() == name;
  folder = found ? path.parent_path() : fs::path();
  return found;
}

// The folder setting of an engine choice; Tovel's for a number that is none of the three.
template <class Workspace>
auto& EngineFolder(Workspace& ws, int engine) {
  if (engine == Engine::Ferrow) return ws.FerrowFolder;
  if (engine == Engine::TimML) return ws.TimMLScriptFolder;
  return ws.TovelFolder;
}

}  // namespace

bool IsOutputFile(std::string_view name) {
  if (name == "PlvOutput0.txt" || name == "PlvExeOut.txt") return true;
  if (IsKeptInput(name)) return false;
  static constexpr std::array<std::string_view, 6> kOutputEndings = {"out", "grd", "bna", "csv", "tmp", "dat"};
  const std::string_view ending = name.size() >= 3 ? name.substr(name.size() - 3) : name;
  const bool candidate = name == "stop" || name == "STOP" ||
                         std::find(kOutputEndings.begin(), kOutputEndings.end(), ending) != kOutputEndings.end();
  if (!candidate) return false;
  const std::string_view start = name.substr(0, 7);
  return start != "Basemap" && start != "basemap" && name != "topo.grd" && name != "GMDatabase.csv";
}

void CleanOutputDirectory(ModelState& st, bool ask) {
  const fs::path folder = st.workspace.ModelDirectory;
  std::error_code ec;
  const std::vector<fs::path> files = VisibleFiles(folder, ec);
  if (ec || folder.empty()) {
    ShowCleanError(st, ec ? ec : std::make_error_code(std::errc::no_such_file_or_directory));
    return;
  }
  // The outputs are fixed before the first deletion, so that deleting cannot change which
  // names are taken.
  std::vector<fs::path> outputs;
  NameList outputList;
  NameList keptList;
  for (const fs::path& file : files) {
    const std::string name = file.filename().string();
    if (IsOutputFile(name)) {
      outputs.push_back(file);
      outputList.Add(name);
    } else {
      keptList.Add(name);
    }
  }
  if (ask) {
    if (outputs.empty()) {
      MsgBox(st, "No output files to delete - the current working directory is clean");
      return;
    }
    const platform::Answer answer =
        MsgBox(st,
               "The following output files will be deleted: \n\n" + outputList.text +
                   "\n\nThe following model files/additional directory contents will be preserved: \n\n" +
                   keptList.text,
               platform::mb::OKCancel | platform::mb::Information);
    if (answer == platform::Answer::Cancel) return;
  }

  frm_ProgressBarInterface* progress = st.windows.progressBar;
  if (progress != nullptr) progress->QuickShow("Deleting Directory Contents", 0, static_cast<int>(outputs.size()));
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (progress != nullptr) progress->QuickUpdate(static_cast<int>(i) + 1);
    fs::remove(outputs[i], ec);
    if (ec) break;
  }
  if (progress != nullptr) progress->QuickHide();
  if (ec) {
    ShowCleanError(st, ec);
    return;
  }
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->ResetButtons();
}

std::string EngineProgramName(int engine) {
  switch (engine) {
    case Engine::Tovel: return "tovel";
    case Engine::Ferrow: return "FerrowBrantle.exe";
    case Engine::TimML: return "ml_KRVN_translate.py";
    default: return "";
  }
}

bool SolutionFileExists(const ModelState& st) {
  const fs::path& folder = st.workspace.ModelDirectory;
  switch (st.model.Solution.Engine) {
    case Engine::Tovel:
      return FileExists(folder / "solution.fws") || FileExists(folder / "solution");
    case Engine::Ferrow:
      return FileExists(folder / "solution.fws");
    default:
      return false;
  }
}

fs::path EngineProgramPath(const ModelState& st) {
  const int engine = st.model.Solution.Engine;
  return EngineFolder(st.workspace, engine) / EngineProgramName(engine);
}

int DefaultEngine(const WorkspaceState& ws) {
  const fs::path ferrow = EngineFolder(ws, Engine::Ferrow) / EngineProgramName(Engine::Ferrow);
  return FileExists(ferrow) ? Engine::Ferrow : Engine::Tovel;
}

void SetProgramFolders(ModelState& st, const fs::path& programFolder) {
  WorkspaceState& ws = st.workspace;
  ws.ProgramFolder = programFolder;
  ws.TovelFolder = ws.FerrowFolder = ws.TimMLScriptFolder = ws.PelvaneFolder = programFolder;
}

bool LocateEngineExe(ModelState& st) {
  const int engine = st.model.Solution.Engine;
  const std::string name = EngineProgramName(engine);
  if (name.empty()) return false;
  return LocateProgram(st, name, EngineFolder(st.workspace, engine));
}

bool LocatePelvaneExe(ModelState& st) {
  return LocateProgram(st, std::string(kPelvaneProgram), st.workspace.PelvaneFolder);
}

}  // namespace korvane::modFileManagement
