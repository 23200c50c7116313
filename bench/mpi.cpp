// The engine on several processes: the model of 200 wells and 10 HEAD strings of 100 line
// elements (1,000 head-specified segments) with a 200 x 200 head grid, run by the serial
// tovel and by `mpirun -np P tovel-mpi` for P = 1, 2, 4, 8. For each: seconds of the solve
// (a SOLVEONLY run) and of the grid (a GRIDONLY run from that solution), the speed-ups
// against one process, and the largest head difference from the serial grid. "start" is the
// time of a grid run of 2 x 2 nodes (starting the processes, reading the model and the
// solution); the grid phase alone is the grid run less that.
//   bench_mpi [P ...]            (default: 1 2 4 8)
// Every process runs one thread (TOVEL_THREADS=1), so that P processes use P cores; the
// serial engine runs once on one thread (the reference) and once on every core.
// The model is solved with the head-line constants step (CONSTRAINTS 4 GAUSS LOCALPOINTS
// A1S), with which it converges in a few passes: without it the Gauss-Seidel passes of its
// 1,000 coupled line sinks creep (about 1 % a pass) and stop at the iteration limit, which
// says nothing about agreement. TOVEL_BENCH_SOLVER="<keyword lines>" replaces that line
// (an empty value: the default Gauss-Seidel solve; JACOBI for Jacobi passes).
// TOVEL_BENCH_REPEAT=n keeps the fastest of n runs of each.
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
  double start = 0.0;  // a GRIDONLY run of a 2 x 2 grid: starting, reading, message passing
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
double Once(const std::string& command, double& cpu) {
  const double before = ChildCpu();
  const auto start = std::chrono::steady_clock::now();
  if (std::system(command.c_str()) != 0) std::printf("  (command failed: %s)\n", command.c_str());
  cpu = ChildCpu() - before;
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The fastest of TOVEL_BENCH_REPEAT runs (default 1), for a machine that others share.
double Seconds(const std::string& command, double& cpu) {
  const char* text = std::getenv("TOVEL_BENCH_REPEAT");
  const int repeat = std::max(text ? std::atoi(text) : 1, 1);
  double best = 0.0;
  for (int k = 0; k < repeat; ++k) {
    double used = 0.0;
    const double seconds = Once(command, used);
    if (k == 0 || seconds < best) {
      best = seconds;
      cpu = used;
    }
  }
  return best;
}

std::string FirstLine(const fs::path& file) {
  std::ifstream in(file);
  std::string line;
  std::getline(in, line);
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return line;
}

void Model(const fs::path& folder, const std::string& solver, const char* run, int nodes = 200) {
  std::ofstream(folder / "tovel.dat") << tovel::bench::RiversAndWells(1, solver) << "WINDOW 1800 0 30 " << nodes << ' '
                                      << nodes << "\n"
                                      << "SURFERGRIDSON\nSURFERASCIIGRIDS\n" << run << "\nENDINPUT\n";
}

// P = 0: the serial tovel on `threads` threads (0: every core); otherwise tovel-mpi on P
// processes of one thread each.
Outcome Run(const fs::path& folder, int P, const std::string& solver, int threads = 1) {
  fs::create_directories(folder);
  // The machine may be shared: waiting processes yield their core instead of polling.
  const std::string setting = threads > 0 ? "TOVEL_THREADS=" + std::to_string(threads) + " " : std::string();
  const std::string program =
      P == 0 ? setting + TOVEL_BIN
             : setting + TOVEL_MPIEXEC + " --oversubscribe --mca mpi_yield_when_idle 1 -x TOVEL_THREADS -np " +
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
  double cpu = 0.0;
  Model(folder, solver, "GRIDONLY", 2);
  out.start = Seconds(command, cpu);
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
  const char* setting = std::getenv("TOVEL_BENCH_SOLVER");
  const char* extra = setting ? setting : "CONSTRAINTS 4 GAUSS LOCALPOINTS A1S";
  const std::string solver = *extra ? std::string(extra) + "\n" : std::string();
  // Open MPI refuses to start as root without these.
  if (::geteuid() == 0) {
    ::setenv("OMPI_ALLOW_RUN_AS_ROOT", "1", 1);
    ::setenv("OMPI_ALLOW_RUN_AS_ROOT_CONFIRM", "1", 1);
  }
  const fs::path root = fs::temp_directory_path() / ("tovel-bench-mpi-" + std::to_string(::getpid()));
  std::printf("200 wells, 1000 head-specified line segments, 200 x 200 grid, %s\n",
              *extra ? extra : "Gauss-Seidel");
  std::printf("load average before: ");
  std::fflush(stdout);
  std::system("cut -d' ' -f1-3 /proc/loadavg");
  const Outcome serial = Run(root / "serial", 0, solver);
  std::printf("%-20s solve %8.2f s (%3d passes, cpu %7.2f s)           grid %7.2f s (cpu %6.2f s)          "
              " start %5.2f s, phase %5.2f s           %s\n",
              "tovel, 1 thread", serial.solve, serial.passes, serial.solvecpu, serial.grid, serial.gridcpu, serial.start,
              serial.grid - serial.start, serial.status.c_str());
  std::fflush(stdout);
  const Outcome cores = Run(root / "cores", 0, solver, 0);
  std::printf("%-20s solve %8.2f s (%3d passes, cpu %7.2f s, x%5.2f)  grid %7.2f s (cpu %6.2f s, x%5.2f)"
              "  start %5.2f s, phase %5.2f s (x%5.2f)  %s  largest head difference %.3e\n",
              "tovel, every core", cores.solve, cores.passes, cores.solvecpu, serial.solve / cores.solve, cores.grid,
              cores.gridcpu, serial.grid / cores.grid, cores.start, cores.grid - cores.start,
              (serial.grid - serial.start) / (cores.grid - cores.start), cores.status.c_str(),
              LargestDifference(serial.heads, cores.heads));
  std::fflush(stdout);
  // Speed-ups against tovel-mpi on one process (the first count), else the serial engine.
  double solve1 = serial.solve, grid1 = serial.grid, phase1 = serial.grid - serial.start;
  for (const int P : counts) {
    const Outcome o = Run(root / ("np" + std::to_string(P)), P, solver);
    if (P == 1) {
      solve1 = o.solve;
      grid1 = o.grid;
      phase1 = o.grid - o.start;
    }
    std::printf("tovel-mpi -np %-6d solve %8.2f s (%3d passes, cpu %7.2f s, x%5.2f)  grid %7.2f s (cpu %6.2f s, x%5.2f)"
                "  start %5.2f s, phase %5.2f s (x%5.2f)  %s  largest head difference %.3e\n",
                P, o.solve, o.passes, o.solvecpu, solve1 / o.solve, o.grid, o.gridcpu, grid1 / o.grid, o.start,
                o.grid - o.start, phase1 / (o.grid - o.start), o.status.c_str(), LargestDifference(serial.heads, o.heads));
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
