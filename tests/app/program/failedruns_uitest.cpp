// Through the program that app/main.cpp starts: a run ends as the engine's status says. Stand-ins
// for the engine write what the engine writes when it fails late: debug.out's first line kept
// blank while they run, then the status line, then "finished".
#include <gtest/gtest.h>

#include "programrun.h"

namespace korvane {
namespace {

namespace fs = std::filesystem;
using program_tests::ProgramRun;

// The Valley example, copied into the models folder and opened as the command line opens it.
fs::path OpenValley(ProgramRun& run) {
  const fs::path folder = run.models / "Valley";
  fs::create_directories(folder);
  for (const char* file : {"Valley.fwl", "Valley.brl"})
    fs::copy_file(fs::path(KORVANE_EXAMPLES_DIR) / "Valley" / file, folder / file);
  run.korvane->Start("\"" + (folder / "Valley.fwl").string() + "\"");
  run.main().show();
  return folder;
}

// An engine program of the given lines in place of the engine.
void StandIn(ProgramRun& run, const std::string& lines) {
  fs::remove(run.program / "tovel");
  testing_support::writeFile(run.program / "tovel",
                             "#!/bin/sh\nprintf '%64s\\n log\\n' '' > debug.out\n" + lines);
  fs::permissions(run.program / "tovel", fs::perms::owner_all);
}

std::string EndStatus(ProgramRun& run) {
  return run.korvane->program().engineProgress().lblSimComp2()->text().toStdString();
}

// The engine fails after the line of its last particle, which ends the watch of a run that
// tracks without transport: the run failed, with the engine's status.
TEST_F(ProgramRun, AnEngineThatFailsAfterItsLastParticleIsAFailedRun) {
  OpenValley(*this);
  StandIn(*this,
          "printf ' solve\\n 1 0.1 0.1 0\\n done\\n grid\\n 100\\n done\\n track\\n 3 3\\n' > progress.out\n"
          "printf '  -4 track\\n log\\n' > debug.out\n"
          "printf ' finished\\n' >> progress.out\n");
  EXPECT_EQ(SolveGridTrack(), "Simulation Failed");
  EXPECT_EQ(EndStatus(*this), "Engine status: -4 track");
}

// A full disk in the grid phase: the engine ends with its status -13 and "finished".
TEST_F(ProgramRun, AnEngineThatEndsWithAFailedStatusIsAFailedRun) {
  OpenValley(*this);
  StandIn(*this,
          "printf ' solve\\n 1 0.1 0.1 0\\n done\\n grid\\n' > progress.out\n"
          "printf ' -13 grid\\n log\\n' > debug.out\n"
          "printf ' finished\\n' >> progress.out\n");
  EXPECT_EQ(SolveGridTrack(), "Simulation Failed");
  EXPECT_EQ(EndStatus(*this), "Engine status: -13 grid");
}

}  // namespace
}  // namespace korvane
