// A model folder for calibration runs, a folder of programs with the calibration program and
// the engine, and a fake calibration program: a shell script named Pelvane.exe that records
// its command line and folder, reads plvIn.txt, writes the engine input from the template with
// each parameter's upper bound in place of its name, runs the model program named there, reads
// each observation at its file, keyword, line and column, and writes PlvOutput0.txt ending in
// "Optimal Parameter Set".
#pragma once

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include "model/modelrecord.h"
#include "scratch.h"
#include "teststate.h"

namespace korvane::pelvane_test {

namespace fs = std::filesystem;

inline constexpr const char* kFakePelvane = R"(#!/bin/sh
# Stands in for the calibration program.
pwd > pelvane_call.txt
echo "$0" "$@" >> pelvane_call.txt
tr -d '\r' < plvIn.txt > plv_lf.txt
template=$(awk '/^BeginFilePairs/ { getline; print $1; exit }' plv_lf.txt)
target=$(awk '/^BeginFilePairs/ { getline; print $3; exit }' plv_lf.txt)
program=$(awk '/^ModelExecutable / { sub(/^ModelExecutable /, ""); print; exit }' plv_lf.txt)
cp "$template" "$target"
awk -F '\t' '/^EndParams/ { p = 0 } p && !/^#/ { print $1, $4 } /^BeginParams/ { p = 1 }' plv_lf.txt > plv_params.txt
while read name high; do
  sed "s/$name/$high/g" "$target" > plv_target.tmp && mv plv_target.tmp "$target"
done < plv_params.txt
"$program" > plv_model_console.txt 2>&1
awk '/^EndObservations/ { p = 0 } p && !/^#/ { print $1, $4, $5, $6, $7 } /^BeginObservations/ { p = 1 }' plv_lf.txt > plv_obs.txt
echo "Model run 1" > PlvExeOut.txt
echo "1 model run" > PlvModel0.txt
{
  echo "Observation Residuals"
  echo "Name Simulated Observed Residual"
  while read name file keyword line column; do
    file=${file%;}
    value=$(awk -v k="$keyword" -v l="$line" -v c="$column" 'found { if (++n == l) { print $c; exit } } index($0, k) { found = 1 }' "$file")
    echo "$name $value 0 0"
  done < plv_obs.txt
  echo ""
  echo "Optimal Parameter Set"
} > PlvOutput0.txt
)";

inline void WriteProgram(const fs::path& path, const std::string& text) {
  testing_support::writeFile(path, text);
  ::chmod(path.c_str(), 0755);
}

#ifdef TOVEL_BUILT_BIN
// The engine program: TOVEL_BIN when set, else the one built with the tests.
inline std::string EnginePath() {
  const char* bin = std::getenv("TOVEL_BIN");
  return bin != nullptr ? bin : TOVEL_BUILT_BIN;
}
#endif

struct PelvaneFixture {
  testing_support::ScratchFolder folder{false};
  testing_support::ScratchFolder programs{false};
  doubles::TestState t;
  State& st = t.st;

  PelvaneFixture() {
    ModelRecord model;
    model.Name = "Calib";
    model.Location = folder.path().string();
    model.LengthUnit = 3;
    model.TimeUnit = 2;
    st.workspace.Models.push_back(model);
    st.workspace.CurrentModelIndex = 0;
    st.workspace.ModelDirectory = folder.path();
    st.workspace.LengthUnit = model.LengthUnit;  // metres and days
    st.workspace.TimeUnit = model.TimeUnit;
    ResetCalibration(st.calibration, "tovel");
    st.model.AquiferEdited = true;
    st.model.Solution.Engine = Engine::Tovel;
    st.model.FarField.PlaceFar = false;
    st.workspace.TovelFolder = st.workspace.FerrowFolder = st.workspace.PelvaneFolder = programs.path();
    WriteProgram(programs.path() / "tovel", "#!/bin/sh\n");
    WriteProgram(programs.path() / "FerrowBrantle.exe", "#!/bin/sh\n");
    WriteProgram(programs.path() / "Pelvane.exe", "#!/bin/sh\n");
  }
#ifdef TOVEL_BUILT_BIN
  // The engine built here as the model's program.
  void UseRealEngine() {
    fs::remove(programs.path() / "tovel");
    fs::create_symlink(EnginePath(), programs.path() / "tovel");
  }
#endif
  int HeadObservation(double x, double y, double head) {
    const int i = st.model.HeadObservations.Append();
    ObservationRecord& r = st.model.HeadObservations[i];
    r.Name = "ObsPoint #" + std::to_string(i + 1);
    r.X = x;
    r.Y = y;
    r.Value = head;
    return i;
  }
  std::vector<std::string> Messages() const { return t.dialogs.Messages(); }
};

}  // namespace korvane::pelvane_test
