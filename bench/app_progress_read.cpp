// Time of one tick of the engine progress window on a progress.out of 100,000 iteration lines:
// the whole file read again as the window's first tick does, and the follower's tick after
// one more line was appended (it reads only the new line). Prints the best of five rounds.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "runs/frmEngine_ProgressRead.h"
#include "scratch.h"
#include "timing.h"

int main() {
  using namespace korvane::frmEngine_Progress;
  testing_support::ScratchFolder folder{false};
  const auto file = folder.path() / "progress.out";
  {
    std::ofstream out(file);
    out << " solve\n";
    for (int i = 1; i <= 100000; ++i) out << "  " << i << "  0.123E-03  0.456E-04  0.789E+01\n";
  }
  ReadInputs in;
  in.flags = {true, true, false, false};
  in.maxIterations = 1000000;
  int count = 0;
  const double whole = tovel::bench::bestSeconds(5, [&] {
    ProgressFollower follower(file);
    follower.Read(in);
    count = follower.state().iterationCount;
  });
  ProgressFollower follower(file);
  follower.Read(in);
  int next = 100001;
  const double tick = tovel::bench::bestSeconds(5, [&] {
    {
      std::ofstream out(file, std::ios::app);
      out << "  " << next++ << "  0.123E-03  0.456E-04  0.789E+01\n";
    }
    follower.Read(in);
  });
  std::printf("progress.out of %d iteration lines: whole read %.2f ms, tick after one appended line %.3f ms\n",
              count, whole * 1e3, tick * 1e3);
  return 0;
}
