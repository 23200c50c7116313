// The constants of head-specified line sinks: seconds for the three solution paths on a
// model of 1000 head line elements (10 winding HEAD strings of 100 lines, 4 control points
// per line, uniform flow and a well), A1S:
//  - elimination (GAUSS) and conjugate gradients (PCG) on the least-squares system of all
//    control points (ALLPOINTS), and conjugate gradients on the square system (LOCALPOINTS);
//  - the stored pseudo-inverse (SVD): the decomposition once, then the solve (the longer
//    run reuses inverse.dat).
// Each path is timed for one outer iteration (which builds the matrix) and for five (the
// later iterations reuse it). The agreement of the first pass's constants with elimination
// is printed (LOCALPOINTS fits each line at its own control points only: another system, so
// other constants).
// An optional argument gives the number of lines per string (default 100).
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <streambuf>
#include <string>
#include <system_error>
#include <vector>

#include "base/runio.h"
#include "base/store.h"
#include "driver/read.h"
#include "solver/solve.h"
#include "solver/solvework.h"
#include "solver/svd.h"

namespace {

using namespace tovel;

std::string Model(const std::string& constraints, int lines, int passes) {
  std::string text = "CONSTRAINTS 4 " + constraints + "\nMAXIMUMSOLVEITERATIONS " + std::to_string(passes) +
                     "\nREFERENCEPOINT 3000 0 12\nUNIFORM 0.5 0\nBASEANDTHICKNESS 0 20\nCONDUCTIVITY 5\n"
                     "SOLVEONLY\nPRECISION 1\n";
  for (int s = 0; s < 10; ++s) {
    text += "HEAD r" + std::to_string(s) + "\n";
    for (int k = 0; k <= lines; ++k) {
      const double x = 300.0 * s + 30.0 * std::sin(0.1 * k), y = -2500.0 + 5000.0 * k / lines + 40.0 * s;
      text += " " + std::to_string(x) + " " + std::to_string(y) + " " + std::to_string(10.0 + 1.0 * k / lines + 0.3 * s) + "\n";
    }
    text += "&\n";
  }
  return text + "WELL w\n 150 0 100 0.2\n&\nENDINPUT\n";
}

double Seconds(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

struct Result {
  double decomposition = 0.0, solve = 0.0;
  std::vector<double> c;
  int status = 0;
};

Result Run(const std::string& constraints, bool svd, int lines, int passes) {
  {
    std::ofstream file("tovel.dat");
    file << Model(constraints, lines, passes);
  }
  auto store = std::make_unique<Store>();
  ClearStore(*store);
  Result result;
  int status = 1;
  RunState run;
  READ(*store, run, status);
  if (status != 1) {
    result.status = status;
    return result;
  }
  if (svd) {
    const auto start = std::chrono::steady_clock::now();
    SVD(*store, status);
    result.decomposition = Seconds(start);
    if (status != 1) {
      result.status = status;
      return result;
    }
  }
  const auto start = std::chrono::steady_clock::now();
  SOLVE(*store, run, status, 0, 0);
  result.solve = Seconds(start);
  result.status = status;
  result.c = run.solve.headwork.c;
  return result;
}

class NullBuffer : public std::streambuf {
 protected:
  int overflow(int c) override { return c; }
};

}  // namespace

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::atoi(argv[1]) : 100;
  if (lines < 1 || lines > 200) {
    std::fprintf(stderr, "lines per string: 1 .. 200\n");
    return 1;
  }
  const std::filesystem::path home = std::filesystem::current_path();
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("tovel_bench_headlines_" + std::to_string(std::rand()));
  std::filesystem::create_directories(folder);
  std::filesystem::current_path(folder);
  NullBuffer null;
  std::ostream quiet(&null);
  Streams().console = &quiet;  // the iteration lines

  struct Path {
    const char* name;
    std::string constraints;
    bool svd;
  };
  const Path paths[] = {{"GAUSS ALLPOINTS", "GAUSS ALLPOINTS A1S", false},
                        {"PCG ALLPOINTS", "PCG ALLPOINTS A1S", false},
                        {"PCG LOCALPOINTS", "PCG LOCALPOINTS A1S", false},
                        {"SVD", "SVD A1S", true}};
  std::printf("%d head lines, 4 control points each\n", 10 * lines);
  std::printf("%-18s %14s %14s %14s %16s\n", "path", "decompose [s]", "1 pass [s]", "5 passes [s]",
              "vs GAUSS (rel.)");
  std::vector<double> reference;
  for (const Path& p : paths) {
    const Result one = Run(p.constraints, p.svd, lines, 1);
    // The five passes of the SVD path reuse the inverse of the first run, as WARMSVD does.
    const Result five = Run(p.constraints, false, lines, 5);
    if (reference.empty()) reference = one.c;
    double largest = 0.0, difference = 0.0;
    for (std::size_t i = 1; i < reference.size() && i < one.c.size(); ++i) {
      largest = std::max(largest, std::abs(reference[i]));
      difference = std::max(difference, std::abs(one.c[i] - reference[i]));
    }
    std::printf("%-18s %14.2f %14.2f %14.2f %16.2e  (status %d, %d)\n", p.name, one.decomposition, one.solve,
                five.solve, largest > 0.0 ? difference / largest : 0.0, one.status, five.status);
    std::fflush(stdout);
  }

  Streams().console = nullptr;
  std::filesystem::current_path(home);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  return 0;
}
