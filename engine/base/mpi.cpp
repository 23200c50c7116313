/*
 * Carries the exchanges between processes over MPI, or reduces them to a single process when
 * TOVEL_MPI is not defined. MPI_INIT stores the process number and count that the later routines
 * read, so it has to come first; until then they behave as a run of one. Routines with an err
 * argument hand the library's code back, while the exchanges below them throw on failure.
 * SHARECOLUMNS and SHAREFLAG rest on GATHERALL and BROADCASTBYTES, so one body serves both builds.
 * Exchanges are collective: the processes must reach them in the same order.
 */
#include "base/mpi.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <thread>

#include "base/threads.h"

#ifdef TOVEL_MPI
// Keeps Open MPI's header from pulling in its C++ bindings; it only works when defined before the
// include.
#define OMPI_SKIP_MPICXX 1
#include <mpi.h>
#endif

namespace tovel {

namespace {

// Returned by reference so that MPI_INIT can have the library write straight into it.
int& Rank() {
  static int rank = 0;
  return rank;
}

int& Size() {
  static int size = 1;
  return size;
}

#ifdef TOVEL_MPI

// MPI_Initialized stays true after MPI_Finalize, so both questions are needed.
bool Running() {
  int started = 0, ended = 0;
  MPI_Initialized(&started);
  MPI_Finalized(&ended);
  return started && !ended;
}

MPI_Datatype TypeOf(int datatype) {
  switch (datatype) {
    case kMpiInteger: return MPI_INT;
    case kMpiDouble: return MPI_DOUBLE;
    case kMpiComplex: return MPI_C_DOUBLE_COMPLEX;
    default: return MPI_BYTE;
  }
}

// A failed call of the library ends the run: the processes could not agree any more.
void Check(int code, const char* what) {
  if (code == MPI_SUCCESS) return;
  throw std::runtime_error(std::string("message passing failed in ") + what);
}

#endif

}  // namespace

#ifdef TOVEL_MPI

void MPI_INIT(int& err) {
  err = 0;
  int started = 0;
  MPI_Initialized(&started);
  // MPI may be initialised only once, so a repeated call skips this step.
  if (!started) err = MPI_Init(nullptr, nullptr);
  MPI_Comm_rank(MPI_COMM_WORLD, &Rank());
  MPI_Comm_size(MPI_COMM_WORLD, &Size());
  // Without a thread setting the processes on one machine share its cores instead of each
  // starting a thread for every core.
  const char* threads = std::getenv(kThreadsVariable);
  // An empty variable counts as unset.
  if (err == 0 && (threads == nullptr || *threads == '\0')) {
    MPI_Comm local;
    int here = 1;
    // Groups the processes that can share memory, which gives the number on this machine; if the
    // split fails, here stays 1.
    if (MPI_Comm_split_type(MPI_COMM_WORLD, MPI_COMM_TYPE_SHARED, 0, MPI_INFO_NULL, &local) == MPI_SUCCESS) {
      MPI_Comm_size(local, &here);
      MPI_Comm_free(&local);
    }
    const int cores = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
    // 16 cores and 4 processes give 4 threads each; 4 cores and 8 processes would give 0, which is
    // raised to 1.
    SetThreadCount(std::max(1, cores / std::max(1, here)));
  }
}

void MPI_FINALIZE(int& err) {
  err = 0;
  if (Running()) err = MPI_Finalize();
}

void MPI_COMM_RANK(int, int& rank, int& err) {
  err = 0;
  rank = Rank();
}

void MPI_COMM_SIZE(int, int& size, int& err) {
  err = 0;
  size = Size();
}

void MPI_BCAST(void* buffer, int count, int datatype, int root, int, int& err) {
  err = 0;
  if (Size() <= 1 || count <= 0) return;
  err = MPI_Bcast(buffer, count, TypeOf(datatype), root, MPI_COMM_WORLD);
}

std::vector<std::string> GATHERALL(std::string_view mine) {
  const int P = Size();
  if (P <= 1) return {std::string(mine)};
  if (mine.size() > static_cast<std::size_t>(INT_MAX)) throw std::length_error("exchange larger than 2 GB");
  const int bytes = static_cast<int>(mine.size());
  // Sizes 3, 0 and 5 give offsets 0, 3 and 3 and a total of 8. MPI counts and offsets are int, so
  // the running total is checked each round, before it becomes the next offset.
  std::vector<int> counts(static_cast<std::size_t>(P)), offsets(static_cast<std::size_t>(P));
  Check(MPI_Allgather(&bytes, 1, MPI_INT, counts.data(), 1, MPI_INT, MPI_COMM_WORLD), "MPI_Allgather");
  long long total = 0;
  for (int p = 0; p < P; ++p) {
    offsets[static_cast<std::size_t>(p)] = static_cast<int>(total);
    total += counts[static_cast<std::size_t>(p)];
    if (total > INT_MAX) throw std::length_error("exchange larger than 2 GB");
  }
  std::string all(static_cast<std::size_t>(total), '\0');
  Check(MPI_Allgatherv(mine.data(), bytes, MPI_BYTE, all.data(), counts.data(), offsets.data(), MPI_BYTE,
                       MPI_COMM_WORLD),
        "MPI_Allgatherv");
  std::vector<std::string> out(static_cast<std::size_t>(P));
  for (int p = 0; p < P; ++p) {
    const auto k = static_cast<std::size_t>(p);
    out[k] = all.substr(static_cast<std::size_t>(offsets[k]), static_cast<std::size_t>(counts[k]));
  }
  return out;
}

void BROADCASTBYTES(void* data, std::size_t bytes, int root) {
  if (Size() <= 1) return;
  char* p = static_cast<char*>(data);
  while (bytes > 0) {
    // An MPI count is an int, so 5000000000 bytes go out as two pieces of 2147483647 and one of
    // 705032706. All processes must pass the same size, or their numbers of broadcasts differ.
    const int chunk = static_cast<int>(std::min<std::size_t>(bytes, INT_MAX));
    Check(MPI_Bcast(p, chunk, MPI_BYTE, root, MPI_COMM_WORLD), "MPI_Bcast");
    p += chunk;
    bytes -= static_cast<std::size_t>(chunk);
  }
}

void BARRIER() {
  if (Size() > 1) Check(MPI_Barrier(MPI_COMM_WORLD), "MPI_Barrier");
}

void ABORTALL(int code) {
  if (Size() > 1 && Running()) MPI_Abort(MPI_COMM_WORLD, code);
  std::exit(code);
}

#else

// One process: number 0 of 1; every exchange leaves the data as it is.
void MPI_INIT(int& err) { err = 0; }
void MPI_FINALIZE(int& err) { err = 0; }
void MPI_COMM_RANK(int, int& rank, int& err) {
  err = 0;
  rank = 0;
}
void MPI_COMM_SIZE(int, int& size, int& err) {
  err = 0;
  size = 1;
}
void MPI_BCAST(void*, int, int, int, int, int& err) { err = 0; }
std::vector<std::string> GATHERALL(std::string_view mine) { return {std::string(mine)}; }
void BROADCASTBYTES(void*, std::size_t, int) {}
void BARRIER() {}
void ABORTALL(int code) { std::exit(code); }

#endif

int ProcessNumber() { return Rank(); }
int ProcessCount() { return Size(); }

// 10 items over 4 processes give 1..3, 4..6, 7..8 and 9..10: min(process, extra) shifts the start
// by the longer runs dealt before. With 2 items over 3 processes the last gets 3..2, which is
// empty.
WorkRange DEALRANGE(int count, int process, int processes) {
  processes = std::max(processes, 1);
  count = std::max(count, 0);
  const int share = count / processes, extra = count % processes;
  WorkRange r;
  r.first = process * share + std::min(process, extra) + 1;
  r.last = r.first + share + (process < extra ? 1 : 0) - 1;
  return r;
}

std::vector<WorkRange> DEALRANGES(int count, int processes) {
  std::vector<WorkRange> ranges;
  for (int p = 0; p < std::max(processes, 1); ++p) ranges.push_back(DEALRANGE(count, p, processes));
  return ranges;
}

// Every process must pass the same ranges and length, with one range per process, since the
// receiver works out from them where each contribution belongs.
void SHARECOLUMNS(std::vector<double>& values, std::size_t base, std::size_t length,
                  const std::vector<WorkRange>& ranges) {
  const int P = ProcessCount();
  if (P <= 1 || length == 0) return;
  // Offsets are in values, sizes in bytes: base 10, length 4 and columns 3..5 give from 18 and 96
  // bytes.
  const auto span = [&](const WorkRange& r, std::size_t& from, std::size_t& bytes) {
    from = base + static_cast<std::size_t>(r.first - 1) * length;
    bytes = r.last >= r.first ? static_cast<std::size_t>(r.last - r.first + 1) * length * sizeof(double) : 0;
    if (bytes > 0 && from + bytes / sizeof(double) > values.size())
      throw std::out_of_range("exchanged columns outside their table");
  };
  std::size_t from = 0, bytes = 0;
  span(ranges[static_cast<std::size_t>(ProcessNumber())], from, bytes);
  const std::vector<std::string> all =
      GATHERALL(std::string_view(reinterpret_cast<const char*>(values.data() + from), bytes));
  for (int p = 0; p < P; ++p) {
    if (p == ProcessNumber()) continue;
    span(ranges[static_cast<std::size_t>(p)], from, bytes);
    const std::string& got = all[static_cast<std::size_t>(p)];
    // A different size means that the processes disagree on the ranges or the length.
    if (got.size() != bytes) throw std::runtime_error("exchanged columns of unexpected size");
    if (bytes > 0) std::memcpy(values.data() + from, got.data(), bytes);
  }
}

bool SHAREFLAG(bool flag) {
  // Process 0's value overwrites the others', whose own flags are ignored.
  int value = flag ? 1 : 0;
  BROADCASTBYTES(&value, sizeof value, 0);
  return value != 0;
}

}  // namespace tovel
