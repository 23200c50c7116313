#include "runs/modExecuteEngineRun.h"

#include <cerrno>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "common/messages.h"
#include "model/elementtypes.h"
#include "model/frmParticle.h"
#include "model/frm_GraphicsWindowInterface.h"
#include "model/modEditElementsCreate.h"
#include "modelfile/modModelFolderFiles.h"
#include "platform/shell.h"
#include "platform/vbruntime.h"
#include "runs/frmEngine_ProgressInterface.h"
#include "runs/modCheckInput.h"

namespace korvane::modExecuteEngine {

namespace fs = std::filesystem;

namespace {

// A protocol file that cannot be deleted (a running engine may still hold it) is a run-time
// error of the run: a refused access, or another file access error.
void DeleteProtocolFile(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(fs::symlink_status(file, ec))) return;
  if (fs::remove(file, ec) && !ec) return;
  const bool refused = ec == std::errc::permission_denied || ec == std::errc::operation_not_permitted;
  vb::Raise(refused ? vb::kPermissionDenied : vb::kPathFileAccessError);
}

// The runner's own report of a run-time failure inside the run (the model check's included).
void ReportRunFailure(ModelState& st) {
  int number = vb::kInternalError;
  try {
    number = vb::CurrentError().number();
  } catch (...) {
  }
  if (number == vb::kPermissionDenied) {
    MsgBox(st, "Please wait for engine to write solution file, then retry.");
  } else {
    MsgBox(st, "An error occured while calling the executable file. Please retry. If error persists, e-mail " +
                   st.SupportContact);
  }
}

const char* MissingProgramMessage(int engine) {
  switch (engine) {
    case Engine::Tovel: return "Cannot find Tovel executable file.";
    case Engine::Ferrow: return "Cannot find Ferrow executable file.";
    default: return "Cannot find TimML script file.";
  }
}

std::string StartFailureMessage(int engine) {
  switch (engine) {
    case Engine::Tovel: return "Tovel was unable to run. You may have to increase the size of your paging file.";
    case Engine::Ferrow: return "Subroutine ExecuteEngine: Unable to execute Ferrow engine. Unknown Error";
    default:
      return "Subroutine ExecuteEngine: Unable to execute TimML engine. Unknown error. Possible Causes:\r\n"
             "   (1) PYTHONPATH Environment Variable not set (bad installation)\r\n"
             "   (2) *.py files not associated with Python";
  }
}

bool KnownEngine(int engine) { return engine == Engine::Tovel || engine == Engine::Ferrow || engine == Engine::TimML; }

// Steps a to c of an attempt: the folder, the engine input, the protocol files of the last run.
bool PrepareFolder(ModelState& st) {
  const ModelRecord* model = st.workspace.ActiveModel();
  if (model == nullptr) return false;
  st.workspace.ModelDirectory = model->Location;
  // A failed write has told the user why; the engine must not run on an older input.
  if (!modFileManagement::WriteModelFiles(st, false)) return false;
  for (const char* name : {"stop", "progress.out", "debug.out"}) DeleteProtocolFile(st.workspace.ModelDirectory / name);
  return true;
}

// The program of the model's engine, after the user has located it when it is missing; empty
// when the user gave up.
fs::path FindProgram(ModelState& st, bool& prepared) {
  const int engine = st.model.Solution.Engine;
  while (true) {
    const fs::path program = modFileManagement::EngineProgramPath(st);
    if (fs::is_regular_file(program)) return program;
    MsgBox(st, MissingProgramMessage(engine));
    bool located = modFileManagement::LocateEngineExe(st);
    while (!located) {
      if (MsgBox(st, "That was not the correct file. Do you wish to try again?", platform::mb::YesNo) !=
          platform::Answer::Yes)
        return {};
      located = modFileManagement::LocateEngineExe(st);
    }
    // A located program repeats the attempt: input written and protocol files deleted again.
    prepared = PrepareFolder(st);
    if (!prepared) return {};
  }
}

std::unique_ptr<platform::RunningProgram> StartEngine(ModelState& st, const fs::path& program) {
  if (st.platform.shell == nullptr) return nullptr;
  const fs::path& folder = st.workspace.ModelDirectory;
  if (st.model.Solution.Engine == Engine::TimML)
    return st.platform.shell->StartWatched(st.workspace.PythonProgram, {program.string()}, folder);
  return st.platform.shell->StartWatched(program, {}, folder);
}

bool ModelCheckPasses(ModelState& st, const RunWindows& windows) {
  const ModelStore& m = st.model;
  const bool asks = m.Run.Solve || m.Run.Transport || m.DiagnosticsRun;
  if (m.BatchRunning || !asks || !m.Solution.CheckBeforeRun) return true;
  ModelCheckLists scratch;
  return modCheckInput::CheckModel(st, windows.checkLists != nullptr ? *windows.checkLists : scratch, false);
}

// Step 9: the grids that the run may have replaced are read again at their next plot.
void MarkResultsStale(ModelState& st, bool solve, bool grid, bool transport) {
  ResultGrids& g = st.grids;
  if (solve || grid) {
    for (int layer = 0; layer < 10; ++layer) {
      const auto i = static_cast<std::size_t>(layer);
      g.HeadGrids[i].Loaded = g.LeakageGrids[i].Loaded = g.QxGrids[i].Loaded = g.QyGrids[i].Loaded = false;
    }
    g.StreamGrid.Loaded = g.RechargeGrid.Loaded = g.SaltwaterGrid.Loaded = g.TravelTimeGrid.Loaded = false;
  }
  if (transport) {
    const int species = st.model.Transport.SpeciesCount;
    for (int s = 0; s < species && s < static_cast<int>(g.MaxConcentration.size()); ++s)
      g.MaxConcentration[static_cast<std::size_t>(s)] = 0.0;
    g.ConcentrationGrid.Loaded = g.SorbedGrid.Loaded = false;
  }
  if (st.windows.graphicsWindow != nullptr) st.windows.graphicsWindow->SetScreenmode(0);
}

}  // namespace

long long TotalParticleCount(const ModelStore& m) { return frmParticle::TotalParticleCount(m); }

void ExecuteEngine(ModelState& st, const RunWindows& windows, bool solve, bool grid, bool track, bool transport,
                   bool moment) {
  ModelStore& m = st.model;
  if (!m.AquiferEdited) {
    const platform::Answer answer = MsgBox(st,
                                           "You have not yet edited the aquifer properties (which are presently set "
                                           "to defaults. Do you wish to change these default values?",
                                           platform::mb::YesNo);
    if (answer == platform::Answer::Yes) {
      modEditElements::ShowElementDialog(st, ElementType::Aquifer);
      return;
    }
    m.AquiferEdited = true;
  }
  const bool tracks = track && TotalParticleCount(m) > 0;

  m.Run.Solve = solve;
  m.Run.Grid = grid;
  m.Run.Track = tracks;
  m.Run.Transport = transport;
  m.History.Solved = m.History.Solved || solve;
  m.History.Gridded = m.History.Gridded || grid;
  m.History.Tracked = m.History.Tracked || tracks;
  m.History.Transported = m.History.Transported || transport;
  if (solve) m.History.ZoneBudgetDeleted = false;
  if (moment) {
    m.Run.Solve = true;
    m.Solution.WarmStart = true;
  }

  try {
    if (PrepareFolder(st) && ModelCheckPasses(st, windows)) {
      // The engine is taken after the check, which may have switched it.
      bool prepared = true;
      const fs::path program = KnownEngine(m.Solution.Engine) ? FindProgram(st, prepared) : fs::path{};
      if (!program.empty() && prepared) {
        std::unique_ptr<platform::RunningProgram> engine = StartEngine(st, program);
        if (engine == nullptr) {
          MsgBox(st, StartFailureMessage(m.Solution.Engine));
        } else if (windows.progress != nullptr) {
          windows.progress->ShowRun(engine.get());
        }
      }
    }
  } catch (...) {
    // Reported here, and the run ends: no progress window, nothing marked stale. What the
    // check had repaired before it failed stays, as its repairs always do.
    ReportRunFailure(st);
    return;
  }
  MarkResultsStale(st, solve, grid, transport);
}

}  // namespace korvane::modExecuteEngine
