// A model folder, a fake engine program and a recording progress window for the tests of the
// engine runner and of the batch: the runner writes the model into the folder and starts the
// recording shell's program there.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "model/elementtypes.h"
#include "model/modElementRecords.h"
#include "runs/frmEngine_ProgressInterface.h"
#include "runs/modExecuteEngineRun.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane::runtests {

namespace fs = std::filesystem;

// Records each run it is shown for: the run's flags and whether the engine was handed over.
class RecordingProgressWindow : public frmEngine_ProgressInterface {
 public:
  struct Shown {
    RunFlags flags;
    bool engine = false;
  };
  std::vector<Shown> shown;
  std::function<void()> onShow;
  const ModelState* st = nullptr;
  void ShowRun(platform::RunningProgram* engine) override {
    shown.push_back({st->model.Run, engine != nullptr});
    if (onShow) onShow();
  }
};

struct RunFixture {
  testing_support::ScratchFolder folder{false};
  testing_support::ScratchFolder programs{false};
  doubles::TestState t;
  State& st = t.st;
  RecordingProgressWindow progress;
  modExecuteEngine::RunWindows windows{&t.st.checkInput, &progress};

  RunFixture() {
    progress.st = &st;
    AddModel("Run", folder.path());
    st.model.AquiferEdited = true;
    st.model.FarField.Mode = 1;
    st.model.FarField.Discharge = 1.0;
    st.model.Solution.Engine = Engine::Tovel;
    st.workspace.TovelFolder = st.workspace.FerrowFolder = st.workspace.TimMLScriptFolder = programs.path();
    for (const char* name : {"tovel", "FerrowBrantle.exe", "ml_KRVN_translate.py"})
      testing_support::writeFile(programs.path() / name, "#!/bin/sh\n");
  }
  void AddModel(const std::string& name, const fs::path& location) {
    ModelRecord model;
    model.Name = name;
    model.Location = location.string();
    model.LengthUnit = 3;
    model.TimeUnit = 2;
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = static_cast<int>(st.workspace.Models.size()) - 1;
  }
  void Run(bool solve, bool grid, bool track, bool transport, bool moment) {
    modExecuteEngine::ExecuteEngine(st, windows, solve, grid, track, transport, moment);
  }
  // The model check announces itself on the progress bar.
  bool CheckRan() const { return !t.progressBar.calls.empty(); }
  void AddParticle() {
    const int i = modElementRecords::AppendRecord(st, ElementType::Particle);
    st.model.Particles[i].X = st.model.Particles[i].Y = 10.0;
  }
};

}  // namespace korvane::runtests
