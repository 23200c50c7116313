// The engine on several processes: the model of 200 wells and 10 HEAD strings of 100 line
// elements (1,000 head-specified segments) with a 200 x 200 head grid, run by the serial
// tovel and by `mpirun -np P tovel-mpi` for P = 1, 2, 4, 8. For each: seconds of the solve
// (a SOLVEONLY run) and of the grid (a GRIDONLY run from that solution), the speed-ups
// against the serial engine, and the largest head difference from the serial grid.
//   bench_mpi [P ...]            (default: 1 2 4 8)
// TOVEL_BENCH_SOLVER="<keyword line>" adds a solver line to the model (for example JACOBI).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/resource.h>
#include <unistd.h>
#include <vector>

#include "formats/surfergrid.h"
#include "models.h"

namespace {

namespace fs = std::filesystem;

struct Outcome {
  double solve = 0.0, grid = 0.0;
  double solvecpu = 0.0, gridcpu = 0.0;  // processor seconds of all processes
  int passes = 0;
  std::string status;
  tovel::NodeGrid heads;
};

// Processor seconds (user and system) of all finished child processes so far.
double ChildCpu() {
  rusage use{};
  getrusage(RUSAGE_CHILDREN, &use);
  return static_cast<double>(use.ru_utime.tv_sec + use.ru_stime.tv_sec) +
         static_cast<double>(use.ru_utime.tv_usec + use.ru_stime.tv_usec) * 1e-6;
}

// Wall-clock seconds of the command; cpu receives the processor seconds of its processes.
double Seconds(const std::string& command, double& cpu) {
  const double before = ChildCpu();
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::printf("  (command failed: %s)\n", command.c_str());
  cpu = ChildCpu() - before;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void Model(const fs::path& folder, const std::string& solver, const char* run) {
  std::ofstream(folder / "tovel.dat") << tovel::bench::RiversAndWells(1, solver) << "WINDOW 1800 0 30 200 200\n"
                                      << "SURFERGRIDSON\nSURFERASCIIGRIDS\n" << run << "\nENDINPUT\n";
}

// P = 0: the serial tovel; otherwise tovel-mpi on P processes.
Outcome Run(const fs::path& folder, int P, const std::string& solver) {
  fs::create_directories(folder);
  // The machine may be shared: waiting processes yield their core instead of polling.
  const std::string program = P == 0 ? std::string(TOVEL_BIN)
                                     : std::string(TOVEL_MPIEXEC) + " --oversubscribe --mca mpi_yield_when_idle 1 -np " +
                                           std::to_string(P) + " " + TOVEL_MPI_BIN;
  const std::string command = "cd '" + folder.string() + "' && " + program + " > console.txt 2>&1";
  Outcome out;
  Model(folder, solver, "SOLVEONLY");
  out.solve = Seconds(command, out.solvecpu);
  out.status = FirstLine(folder / "debug.out");
  // The pass records of progress.out: the iteration number and three E15.3 fields.
  std::ifstream progress(folder / "progress.out");
  for (std::string line; std::getline(progress, line);) out.passes += line.size() == 51 ? 1 : 0;
  Model(folder, solver, "GRIDONLY");
  out.grid = Seconds(command, out.gridcpu);
  if (tovel::surfer::ReadGrid(folder / "head.grd", out.heads) != tovel::surfer::GridRead::Read)
    std::printf("  (no head grid in %s)\n", folder.string().c_str());
  return out;
}

double LargestDifference(const tovel::NodeGrid& a, const tovel::NodeGrid& b) {
  if (a.values.size() != b.values.size()) return NAN;
  double d = 0.0;
  for (std::size_t k = 0; k < a.values.size(); ++k) d = std::max(d, std::abs(a.values[k] - b.values[k]));
  return d;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> counts;
  for (int i = 1; i < argc; ++i) counts.push_back(std::atoi(argv[i]));
  if (counts.empty()) counts = {1, 2, 4, 8};
  const char* extra = std::getenv("TOVEL_BENCH_SOLVER");
  const std::string solver = extra ? std::string(extra) + "\n" : std::string();
  // Open MPI refuses to start as root without these.
  if (::geteuid() == 0) {
    ::setenv("OMPI_ALLOW_RUN_AS_ROOT", "1", 1);
    ::setenv("OMPI_ALLOW_RUN_AS_ROOT_CONFIRM", "1", 1);
  }
  const fs::path root = fs::temp_directory_path() / ("tovel-bench-mpi-" + std::to_string(::getpid()));
  std::printf("200 wells, 1000 head-specified line segments, 200 x 200 grid%s%s\n", extra ? ", " : "",
              extra ? extra : "");
  std::printf("load average before: ");
  std::fflush(stdout);
  std::system("cut -d' ' -f1-3 /proc/loadavg");
  const Outcome serial = Run(root / "serial", 0, solver);
  std::printf("%-16s solve %8.2f s (%3d passes, cpu %7.2f s)          grid %7.2f s (cpu %6.2f s)          %s\n",
              "tovel", serial.solve, serial.passes, serial.solvecpu, serial.grid, serial.gridcpu, serial.status.c_str());
  std::fflush(stdout);
  for (const int P : counts) {
    const Outcome o = Run(root / ("np" + std::to_string(P)), P, solver);
    std::printf("tovel-mpi -np %-2d solve %8.2f s (%3d passes, cpu %7.2f s, x%5.2f)  grid %7.2f s (cpu %6.2f s, x%5.2f)"
                "  %s  largest head difference %.3e\n",
                P, o.solve, o.passes, o.solvecpu, serial.solve / o.solve, o.grid, o.gridcpu, serial.grid / o.grid,
                o.status.c_str(), LargestDifference(serial.heads, o.heads));
    std::fflush(stdout);
  }
  std::printf("load average after: ");
  std::fflush(stdout);
  std::system("cut -d' ' -f1-3 /proc/loadavg");
  // TOVEL_BENCH_KEEP keeps the model folders for a look.
  if (std::getenv("TOVEL_BENCH_KEEP"))
    std::printf("folders kept in %s\n", root.string().c_str());
  else
    fs::remove_all(root);
  return 0;
}
