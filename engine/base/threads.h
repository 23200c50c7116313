// Threads inside a run: the thread-count setting and a deterministic parallel loop.
//
// The setting is the environment variable TOVEL_THREADS: a whole number of threads, 1 for
// the serial engine; unset (or empty) means every core the process may run on (those of the
// machine unless the process is held to fewer, as by taskset or a container's cpuset). An
// invalid value is named in a warning and the default is used.
//
// The loop hands out fixed chunks of work (their number and bounds chosen by the caller,
// never by the thread count) to the workers; each chunk writes only its own result slots,
// and the caller combines the results on its own thread, chunk by chunk in increasing order.
// Whatever the number of threads, the same chunks are computed and combined in the same
// order, so results do not depend on it.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tovel {

inline constexpr const char* kThreadsVariable = "TOVEL_THREADS";
inline constexpr int kMaxThreads = 1024;

// The thread count that a value of TOVEL_THREADS asks for: the whole number 1..1024
// (surrounding blanks allowed); the default `cores` (at least 1) when the value is absent or
// empty. Anything else gives the default and a warning naming the value.
struct ThreadSetting {
  int threads = 1;
  std::string warning;  // empty when the value was usable
};
ThreadSetting ParseThreadSetting(std::optional<std::string_view> value, unsigned cores);

// The cores the process may run on (0 when unknown).
unsigned UsableCores();

// The run's thread count: set by SetThreadCount, else read from the environment on first
// use, when an invalid value's warning goes to the console and the log (once).
int ThreadCount();
// Fixes the thread count of the process (library callers, tests); 0 returns to the
// environment's setting.
void SetThreadCount(int threads);

// The workers a loop of `chunks` chunks uses with `threads` threads: at least 1, at most one
// a chunk.
int WorkerCount(std::size_t chunks, int threads);

// Runs task(chunk, worker) for chunk = 0 .. chunks-1 on WorkerCount(chunks, threads)
// workers (worker = 0 .. workers-1; a worker's own state, indexed by it, is never shared),
// and commit(chunk) on the calling thread for each chunk in increasing order once its task
// is done. Chunks are started in increasing order. The calling thread is the last worker:
// while the chunk it is to commit next is not done it runs chunks itself. With one worker,
// each task runs on the calling thread directly before its commit.
//
// commit returns false to end the loop (a user stop, an error status found in the chunk's
// slots): no later chunk is committed, and no later chunk is started. The result is the
// number of chunks committed (those before the one that ended the loop, and that one).
//
// An exception thrown by a task is rethrown on the calling thread after every chunk before
// it has been committed (and unless one of those commits ended the loop); an exception of a
// commit propagates at once. Either way every worker has finished when the call returns.
//
// The other workers are threads kept for the process and reused from loop to loop (a loop
// costs no thread starts); a loop begun while they serve another (from within a task, or from another
// thread) starts threads of its own for its duration. A loop begun on a thread whose
// BackgroundWork holds them runs on them ahead of that work's tasks (see below).
std::size_t ParallelChunks(std::size_t chunks, int threads, const std::function<void(std::size_t, int)>& task,
                           const std::function<bool(std::size_t)>& commit);

// Work that the kept workers take on while the calling thread goes on with its own (the sums
// a solve takes ahead of its local solves). Tasks are numbered 0, 1, 2, ... in the order they
// are added, and the workers begin them in that order; the calling thread waits for a task
// when it needs its results, and runs the task itself when no worker has begun it (while a
// worker runs it, the calling thread runs the next tasks no one has begun). A task
// writes only its own results and reads only what stays unchanged until it is waited for, so
// that its results are those of the same task run at its wait, on any number of threads. What
// a task throws reaches its wait.
//
// The work holds the kept workers from its construction to its destruction (which waits for
// every task), threads - 1 of them; with one thread, or while the workers serve another
// loop, it has none and each task runs at its wait. Meanwhile a ParallelChunks loop of the
// same thread runs its chunks on the work's workers, ahead of the tasks not yet begun, and on
// the calling thread (worker 0), with the results of any loop.
class BackgroundWork {
 public:
  explicit BackgroundWork(int threads);
  ~BackgroundWork();
  BackgroundWork(const BackgroundWork&) = delete;
  BackgroundWork& operator=(const BackgroundWork&) = delete;

  std::size_t add(std::function<void()> task);
  // Waits for the task (runs it when no worker has begun it); while a worker runs it, the
  // calling thread runs the next tasks no one has begun unless `help` is false (a short task
  // on the critical path, which those would hold up).
  void wait(std::size_t task, bool help = true);
  // Waits for every task added so far.
  void waitAll();
  // Whether the task has ended (what it wrote may then be read, what it threw is left to its
  // wait); it is not waited for.
  bool done(std::size_t task) const;
  // The kept workers the work holds (0: every task runs at its wait).
  int workers() const;
  // The work of this thread whose workers run its loops (null: none).
  static BackgroundWork* Current();

  struct Shared;

 private:
  std::unique_ptr<Shared> shared_;
};

}  // namespace tovel
