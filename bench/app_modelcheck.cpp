// Time of the model check on a model of thousands of line elements: rivers in rows of cells,
// some crossed by a short no-flow boundary, some ending on a node of a small lake with another
// head. The indexed searches (a grid of the boxes of short runs of segments, bins of node
// coordinates) against the plain loops over every pair, which they must equal record for
// record; the indexed check at ten times the segments at the same density; and the time a
// segment from 3,000 to a million segments. Each time comes with the processor time of the
// check and the pages it touched first.
#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <string>
#include <utility>

#include "model/elementtypes.h"
#include "platform/dialogs.h"
#include "runs/modCheckInput.h"
#include "state/state.h"

namespace {

using namespace korvane;

// Answers No to every question of the check, so that it only searches.
class NoDialogs : public platform::Dialogs {
 public:
  platform::Answer MessageBox(const std::string&, int flags, const std::string&) override {
    return platform::mb::ButtonsOf(flags) == platform::mb::YesNo ? platform::Answer::No : platform::Answer::OK;
  }
  std::string InputBox(const std::string&, const std::string&, const std::string&) override { return {}; }
  std::string OpenFile(const platform::OpenFileRequest&) override { return {}; }
  std::string ChooseFolder(const std::string&, const std::string&) override { return {}; }
};

PolylineRecord Line(const std::vector<std::pair<double, double>>& points) {
  PolylineRecord line;
  for (const auto& [x, y] : points) {
    line.x.push_back(x);
    line.y.push_back(y);
  }
  line.nNodes = static_cast<int>(points.size());
  return line;
}

// About `segments` segments: rivers of ten segments, one to a cell of 100 x 100; every tenth
// crossed by a no-flow boundary, every tenth (others) ending on a lake's node.
int BuildModel(State& st, NoDialogs& dialogs, int segments) {
  st.platform.dialogs = &dialogs;
  ModelRecord record;
  record.LengthUnit = 3;
  record.TimeUnit = 1;
  st.workspace.Models.push_back(record);
  st.workspace.CurrentModelIndex = 0;
  st.model.FarField.Mode = 1;
  st.model.FarField.Discharge = 1.0;
  ModelStore& m = st.model;
  const int rivers = static_cast<int>(segments / 10.5);
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<double>(rivers))));
  int count = 0;
  for (int r = 0; r < rivers; ++r) {
    const double cx = 100.0 * (r % side), cy = 100.0 * (r / side);
    std::vector<std::pair<double, double>> nodes;
    std::vector<double> heads;
    for (int k = 0; k <= 10; ++k) {
      nodes.emplace_back(cx + 2.0 + 7.5 * k, cy + 40.0 + 15.0 * std::sin(0.7 * k + r));
      heads.push_back(20.0 - k);
    }
    RiverRecord& river = m.Rivers[m.Rivers.Append()];
    river.Line = Line(nodes);
    river.Heads = heads;
    river.Width = 1.0;
    ++m.ElementCounter;
    count += 10;
    if (r % 10 == 0) {
      m.NoFlowBoundaries[m.NoFlowBoundaries.Append()].Line = Line({{cx + 40.7, cy + 1.0}, {cx + 40.7, cy + 99.0}});
      ++m.ElementCounter;
      count += 1;
    }
    if (r % 10 == 5) {
      const auto [ex, ey] = nodes.back();
      LakeRecord& lake = m.Lakes[m.Lakes.Append()];
      lake.Outline.x = {ex, ex + 8.0, ex + 8.0, ex, ex};
      lake.Outline.y = {ey, ey, ey + 5.0, ey + 5.0, ey};
      lake.Outline.nNodes = 5;
      lake.Head = r % 20 == 5 ? heads.back() : heads.back() + 0.5;
      ++m.ElementCounter;
      count += 4;
    }
  }
  return count;
}

struct Result {
  int segments = 0;
  double ms = 0.0;
  double cpuMs = 0.0;  // the processor time of the check's thread
  long faults = 0;     // the first touches of fresh pages that it waited for
  double firstMs = 0.0;  // the first check of the size, on fresh memory
  long firstFaults = 0;
  ModelCheckLists lists;
};

double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return 1e3 * static_cast<double>(t.tv_sec) + 1e-6 * static_cast<double>(t.tv_nsec);
}

long MinorFaults() {
  rusage usage{};
  getrusage(RUSAGE_THREAD, &usage);
  return usage.ru_minflt;
}

// One check of a model built afresh, with its time, processor time and first touches.
Result RunOnce(int segments, modCheckInput::SearchMode mode) {
  State st;
  NoDialogs dialogs;
  Result result;
  result.segments = BuildModel(st, dialogs, segments);
  const long faultsStart = MinorFaults();
  const double cpuStart = ThreadCpuMs();
  const auto start = std::chrono::steady_clock::now();
  modCheckInput::CheckModel(st, result.lists, false, mode);
  result.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  result.cpuMs = ThreadCpuMs() - cpuStart;
  result.faults = MinorFaults() - faultsStart;
  return result;
}

// Keeps the fastest of a size's checks, and the first one's time and page faults beside it:
// the first touch of fresh memory, which dominates a first run on a virtual machine, is not
// the search's cost.
void Keep(Result& best, Result result, bool first) {
  if (first) {
    best = std::move(result);
    best.firstMs = best.ms;
    best.firstFaults = best.faults;
    return;
  }
  if (result.ms < best.ms) {
    result.firstMs = best.firstMs;
    result.firstFaults = best.firstFaults;
    best = std::move(result);
  }
}

// The best of `runs` checks of one size.
Result Time(int segments, modCheckInput::SearchMode mode, int runs) {
  Result best;
  for (int run = 0; run < runs; ++run) Keep(best, RunOnce(segments, mode), run == 0);
  return best;
}

// Checks of two sizes taken in turn, the best of `runs` of each: the speed of a shared
// machine drifts from second to second, and a ratio of times taken apart would carry it.
std::pair<Result, Result> TimeInTurn(int small, int large, modCheckInput::SearchMode mode, int runs) {
  std::pair<Result, Result> best;
  for (int run = 0; run < runs; ++run) {
    Keep(best.first, RunOnce(small, mode), run == 0);
    Keep(best.second, RunOnce(large, mode), run == 0);
  }
  return best;
}

void Report(const char* what, const Result& r) {
  std::printf("%-30s %7d segments: %10.1f ms (processor %.1f ms, %ld page faults), %4d crossings, "
              "%4d differing heads\n",
              what, r.segments, r.ms, r.cpuMs, r.faults, r.lists.IntersectionCount(), r.lists.InconsistentHeadCount());
  std::printf("%-30s %7s           first %10.1f ms (%ld page faults)\n", "", "", r.firstMs, r.firstFaults);
}

}  // namespace

int main() {
  // Freed memory stays with the program, so that a check after the first finds its pages
  // touched already, whatever their sizes: otherwise the allocator's choice between its heap
  // and fresh mappings, which changes with the sizes, decides how many pages a run touches first.
  mallopt(M_MMAP_THRESHOLD, 32 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  const auto [indexed, large] = TimeInTurn(30000, 300000, modCheckInput::SearchMode::Indexed, 9);
  Report("indexed check", indexed);
  const Result plain = Time(30000, modCheckInput::SearchMode::AllPairs, 2);
  Report("plain loops over every pair", plain);
  const bool same = indexed.lists.Intersections == plain.lists.Intersections &&
                    indexed.lists.InconsistentHeads == plain.lists.InconsistentHeads;
  std::printf("records equal: %s; the index is %.0f times faster\n", same ? "yes" : "NO", plain.ms / indexed.ms);
  Report("indexed check", large);
  std::printf("ten times the segments cost %.1f times the time (the best of 9 checks of each, taken in turn)\n",
              large.ms / indexed.ms);
  // The time a segment over four sizes: a search that grows with the segments keeps it, but
  // for the step where the model and the search no longer fit in the processor's cache.
  std::printf("indexed check, the best of several at each size:");
  for (const auto& [segments, runs] : {std::pair{3000, 40}, {30000, 12}, {300000, 5}, {1000000, 3}}) {
    const Result r = Time(segments, modCheckInput::SearchMode::Indexed, runs);
    std::printf("  %d segments %.0f ns each", r.segments, 1e6 * r.ms / r.segments);
  }
  std::printf("\n");
  return same ? 0 : 1;
}
