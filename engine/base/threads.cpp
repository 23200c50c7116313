#include "base/threads.h"

#include <algorithm>
#include <atomic>
#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdlib>
#include <exception>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <system_error>
#include <thread>
#include <vector>

#include "base/runio.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace tovel {

namespace {

std::string_view Trimmed(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// The setting of the environment, read once; its warning is written by the first reader.
const ThreadSetting& EnvironmentSetting() {
  static const ThreadSetting setting = [] {
    const char* value = std::getenv(kThreadsVariable);
    ThreadSetting s = ParseThreadSetting(value ? std::optional<std::string_view>(value) : std::nullopt,
                                         UsableCores());
    if (!s.warning.empty()) {
      ConsoleRecord(s.warning);
      LogRecord(s.warning);
    }
    return s;
  }();
  return setting;
}

std::atomic<int> g_fixedThreads{0};

}  // namespace

unsigned UsableCores() {
#if defined(__linux__)
  cpu_set_t set;
  CPU_ZERO(&set);
  if (sched_getaffinity(0, sizeof set, &set) == 0)
    if (const int n = CPU_COUNT(&set); n > 0) return static_cast<unsigned>(n);
#endif
  return std::thread::hardware_concurrency();
}

ThreadSetting ParseThreadSetting(std::optional<std::string_view> value, unsigned cores) {
  ThreadSetting s;
  s.threads = static_cast<int>(std::clamp<unsigned>(cores, 1u, static_cast<unsigned>(kMaxThreads)));
  if (!value) return s;
  const std::string_view text = Trimmed(*value);
  if (text.empty()) return s;
  int n = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
  if (error == std::errc() && end == text.data() + text.size() && n >= 1 && n <= kMaxThreads) {
    s.threads = n;
    return s;
  }
  s.warning = "Warning: " + std::string(kThreadsVariable) + "=\"" + std::string(*value) +
              "\" is not a number of threads from 1 to " + std::to_string(kMaxThreads) + "; using " +
              std::to_string(s.threads) + (s.threads == 1 ? " thread" : " threads") + " (every core).";
  return s;
}

int ThreadCount() {
  const int fixed = g_fixedThreads.load();
  return fixed > 0 ? fixed : EnvironmentSetting().threads;
}

void SetThreadCount(int threads) { g_fixedThreads.store(std::clamp(threads, 0, kMaxThreads)); }

int WorkerCount(std::size_t chunks, int threads) {
  const std::size_t t = static_cast<std::size_t>(std::max(threads, 1));
  return static_cast<int>(std::max<std::size_t>(1, std::min(t, chunks)));
}

namespace {

// What the workers of one loop share. A chunk is claimed by counting, without a lock: a lock
// taken twice a chunk by every worker makes them queue for it and wake each other in the
// kernel. The mutex only guards the caller's sleep.
struct Loop {
  std::atomic<std::size_t> next{0};   // the next chunk to claim
  std::atomic<std::size_t> limit{0};  // chunks from here on are not started
  std::mutex mutex;
  std::condition_variable finished;   // a chunk's task has ended while the caller sleeps
  std::atomic<bool> sleeping{false};  // the caller waits on `finished`
  // Set by the chunk's worker after its error, if any; read by the caller without a lock while
  // it looks for a while before sleeping (chunks end often, and a sleep costs more than the
  // look).
  std::unique_ptr<std::atomic<unsigned char>[]> done;
  std::vector<std::exception_ptr> errors;
};

// How long the caller looks for its next chunk to end before it sleeps.
constexpr std::chrono::microseconds kLook{50};
// How long an idle worker of a BackgroundWork looks for its next task before it sleeps.
constexpr std::chrono::microseconds kSpin{250};
// Looks of a spinning thread with a pause between them (a few microseconds) before it gives
// up its core between looks.
constexpr unsigned kPauses = 64;
// After those, one look in this many gives the core up.
constexpr unsigned kYieldEvery = 4;

// A short wait of a spinning thread.
inline void Pause() {
#if defined(__GNUC__) && (defined(__x86_64__) || defined(__i386__))
  __builtin_ia32_pause();
#endif
}

// The wait of a spinning thread before its k-th look: a pause at first, then its core given
// to any other thread ready to run there. With more threads than free cores (a loaded
// machine, a process held to fewer cores), a thread that only pauses keeps the one it waits
// for off the core until its time slice ends.
inline void Relax(unsigned k) {
  if (k < kPauses || k % kYieldEvery != 0)
    Pause();
  else
    std::this_thread::yield();
}

// Takes the next chunk to start and runs it as `worker`; false when none is left. A chunk
// claimed at or past the limit is not needed: the limit only falls.
bool RunOne(Loop& loop, int worker, const std::function<void(std::size_t, int)>& task) {
  const std::size_t c = loop.next.fetch_add(1, std::memory_order_relaxed);
  if (c >= loop.limit.load(std::memory_order_acquire)) return false;
  try {
    task(c, worker);
  } catch (...) {
    loop.errors[c] = std::current_exception();
    // Nothing after a failed chunk is needed.
    std::size_t limit = loop.limit.load();
    while (c + 1 < limit && !loop.limit.compare_exchange_weak(limit, c + 1)) {
    }
  }
  // The caller sets `sleeping` before it looks at `done` a last time, and this looks at
  // `sleeping` after setting `done` (both in the one order of sequentially consistent
  // operations): either the caller sees the chunk done or this sees it asleep. The lock is
  // taken so that the wake cannot come between the caller's last look and its sleep.
  loop.done[c].store(1);
  if (loop.sleeping.load()) {
    { const std::lock_guard<std::mutex> lock(loop.mutex); }
    loop.finished.notify_all();
  }
  return true;
}

void Work(Loop& loop, int worker, const std::function<void(std::size_t, int)>& task) {
  while (RunOne(loop, worker, task)) {
  }
}

// The process's workers, kept between loops: a loop hands each of them its worker number and
// waits for all of them to be done with it. One loop at a time uses them; a loop started
// while they are busy (from a task, or from another thread) starts threads of its own.
class WorkerPool {
 public:
  static WorkerPool& Instance() {
    static WorkerPool pool;
    return pool;
  }

  // Takes the pool for one loop; false when another loop has it.
  bool Acquire() { return !busy_.exchange(true); }
  void Release() { busy_.store(false); }

  // Runs job(w) for w = 0 .. workers-1 on the pool's threads, started as needed; the number
  // of workers that run it (fewer when the system gives no more threads).
  int Start(int workers, const std::function<void(int)>& job) {
    int wanted = 0;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      while (static_cast<int>(threads_.size()) < workers) {
        try {
          threads_.emplace_back(&WorkerPool::Serve, this, static_cast<int>(threads_.size()));
        } catch (const std::system_error&) {
          break;
        }
      }
      job_ = &job;
      wanted = wanted_ = std::min(workers, static_cast<int>(threads_.size()));
      running_ = wanted_;
      ++generation_;
    }
    // Woken after the lock is let go, so that the workers do not wake only to wait for it.
    wake_.notify_all();
    return wanted;
  }

  // Waits until every worker of the last Start is done.
  void Wait() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return running_ == 0; });
    job_ = nullptr;
  }

  ~WorkerPool() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stop_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : threads_) t.join();
  }

 private:
  WorkerPool() = default;

  void Serve(int worker) {
    std::uint64_t seen = 0;
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      wake_.wait(lock, [&] { return stop_ || (generation_ != seen && worker < wanted_); });
      if (stop_) return;
      seen = generation_;
      const std::function<void(int)>* job = job_;
      lock.unlock();
      (*job)(worker);  // Work catches what a task throws
      lock.lock();
      if (--running_ == 0) idle_.notify_all();
    }
  }

  std::atomic<bool> busy_{false};
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<std::thread> threads_;
  const std::function<void(int)>* job_ = nullptr;
  int wanted_ = 0;
  int running_ = 0;
  std::uint64_t generation_ = 0;
  bool stop_ = false;
};

// Stops the workers from starting chunks and waits for them, also while an exception leaves
// the loop.
struct JoinOnExit {
  Loop& loop;
  std::vector<std::thread>& own;
  WorkerPool* pool = nullptr;  // the pool's workers run the loop
  ~JoinOnExit() {
    loop.limit.store(0);
    for (std::thread& t : own) t.join();
    if (pool) {
      pool->Wait();
      pool->Release();
    }
  }
};

std::size_t Serially(std::size_t chunks, const std::function<void(std::size_t, int)>& task,
                     const std::function<bool(std::size_t)>& commit) {
  for (std::size_t c = 0; c < chunks; ++c) {
    task(c, 0);
    if (!commit(c)) return c + 1;
  }
  return chunks;
}

void PrepareLoop(Loop& loop, std::size_t chunks) {
  loop.limit.store(chunks);
  loop.done = std::make_unique<std::atomic<unsigned char>[]>(chunks);
  for (std::size_t c = 0; c < chunks; ++c) loop.done[c].store(0, std::memory_order_relaxed);
  loop.errors.assign(chunks, nullptr);
}

// The calling thread's part of a loop whose chunks the workers have begun to take: chunk by
// chunk in order, it runs chunks itself (as worker `caller`) while the one to commit next is
// not done, then commits it.
std::size_t CommitInOrder(Loop& loop, std::size_t chunks, int caller, const std::function<void(std::size_t, int)>& task,
                          const std::function<bool(std::size_t)>& commit, std::chrono::microseconds look = kLook) {
  std::size_t committed = 0;
  for (std::size_t c = 0; c < chunks; ++c) {
    const auto ended = [&] { return loop.done[c].load() != 0; };
    // While its next chunk is not done the caller runs chunks itself.
    while (!ended() && RunOne(loop, caller, task)) {
    }
    if (!ended()) {
      const auto until = std::chrono::steady_clock::now() + look;
      for (unsigned k = 1; !ended(); ++k) {
        Relax(k);
        if (k % 64 == 0 && std::chrono::steady_clock::now() >= until) {
          std::unique_lock<std::mutex> lock(loop.mutex);
          loop.sleeping.store(true);
          loop.finished.wait(lock, ended);
          loop.sleeping.store(false);
          break;
        }
      }
    }
    if (loop.errors[c]) std::rethrow_exception(loop.errors[c]);
    committed = c + 1;
    if (!commit(c)) break;
  }
  return committed;
}

// The BackgroundWork of this thread whose workers serve its loops (none: none does).
thread_local BackgroundWork::Shared* t_background = nullptr;

std::size_t LoopThroughBackground(BackgroundWork::Shared& work, std::size_t chunks, int threads,
                                  const std::function<void(std::size_t, int)>& task,
                                  const std::function<bool(std::size_t)>& commit);
bool BackgroundLoopRunning(const BackgroundWork::Shared& work);

}  // namespace

std::size_t ParallelChunks(std::size_t chunks, int threads, const std::function<void(std::size_t, int)>& task,
                           const std::function<bool(std::size_t)>& commit) {
  const int workers = WorkerCount(chunks, threads);
  if (chunks == 0) return 0;
  if (workers == 1) return Serially(chunks, task, commit);
  // A loop of a thread whose background work holds the workers runs on them; a loop within
  // such a loop's chunk, like any other while the workers serve one, on threads of its own.
  if (t_background && !BackgroundLoopRunning(*t_background))
    return LoopThroughBackground(*t_background, chunks, threads, task, commit);

  Loop loop;
  PrepareLoop(loop, chunks);
  // The job outlives the workers' use of it: it is destroyed after `join` has waited.
  const std::function<void(int)> job = [&loop, &task](int w) { Work(loop, w, task); };
  std::vector<std::thread> own;
  JoinOnExit join{loop, own};
  WorkerPool& pool = WorkerPool::Instance();
  int started = 0;
  const int helpers = workers - 1;  // the calling thread is the last worker
  if (pool.Acquire()) {
    join.pool = &pool;
    started = pool.Start(helpers, job);
  } else {
    own.reserve(static_cast<std::size_t>(helpers));
    for (int w = 0; w < helpers; ++w) {
      try {
        own.emplace_back(Work, std::ref(loop), w, std::cref(task));
      } catch (const std::system_error&) {
        break;  // the system gives no more threads: those started do the work
      }
    }
    started = static_cast<int>(own.size());
  }
  if (started == 0) return Serially(chunks, task, commit);
  return CommitInOrder(loop, chunks, started, task, commit);
}

namespace {

// A task of the background work: begun once, by a worker or at its wait.
struct BackgroundItem {
  std::function<void()> task;
  std::atomic<int> state{0};  // 0 waiting, 1 begun, 2 done
  std::exception_ptr error;
};

// Tasks are kept in blocks that never move: a worker reads a task while the owner adds others.
constexpr std::size_t kItemsPerBlock = 256;
constexpr std::size_t kMostBlocks = std::size_t{1} << 16;

}  // namespace

struct BackgroundWork::Shared {
  // The tasks: the owner writes task n, then publishes n + 1; a worker claims the next one by
  // counting, without a lock.
  std::vector<std::unique_ptr<BackgroundItem[]>> blocks;
  std::size_t added = 0;                   // the owner's count
  std::atomic<std::size_t> published{0};
  std::atomic<std::size_t> cursor{0};      // the next task a worker begins
  std::atomic<bool> stop{false};
  // The owner's loop, run ahead of the tasks by the workers numbered below its worker count.
  std::mutex mutex;
  std::condition_variable wake;            // a task added, a loop posted, or the work ends
  Loop* loop = nullptr;
  const std::function<void(std::size_t, int)>* loopTask = nullptr;
  int loopWorkers = 0;
  std::atomic<std::uint64_t> loopNumber{0};
  std::atomic<int> inLoop{0};              // workers within the loop's chunks
  // An idle worker looks for work for a while (spinning) before it sleeps (sleepers); a
  // sleeping one is woken only while none looks, by the owner or by a worker that finds more
  // work than it takes: a wake costs the waker more than the tasks it adds, on a busy machine.
  std::atomic<int> spinning{0}, sleepers{0};
  int workers = 0;
  WorkerPool* pool = nullptr;
  std::function<void(int)> job;
  BackgroundWork::Shared* outer = nullptr;  // the thread's work before this one
  BackgroundWork* self = nullptr;

  Shared() { blocks.reserve(kMostBlocks); }
  BackgroundItem& item(std::size_t n) { return blocks[n / kItemsPerBlock][n % kItemsPerBlock]; }
  void Wake() {
    if (spinning.load() > 0 || sleepers.load() == 0) return;
    { const std::lock_guard<std::mutex> lock(mutex); }
    wake.notify_one();
  }
};

namespace {

void RunItem(BackgroundItem& item) {
  try {
    item.task();
  } catch (...) {
    item.error = std::current_exception();
  }
  item.task = nullptr;
  item.state.store(2, std::memory_order_release);
  item.state.notify_all();
}

// Begins the next task no thread has begun and runs it on this thread; false when there is none.
bool RunNextTask(BackgroundWork::Shared& work) {
  std::size_t next = work.cursor.load();
  while (next < work.published.load(std::memory_order_acquire)) {
    if (!work.cursor.compare_exchange_weak(next, next + 1)) continue;
    // More tasks than this one: another worker takes the next.
    if (next + 1 < work.published.load()) work.Wake();
    BackgroundItem& item = work.item(next);
    int waiting = 0;
    if (item.state.compare_exchange_strong(waiting, 1)) RunItem(item);
    return true;
  }
  return false;
}

// A kept worker serving the work: the owner's loop first, then the tasks in order.
void Serve(BackgroundWork::Shared& work, int worker) {
  const int index = worker + 1;  // 0 is the owner's in a loop
  std::uint64_t seen = 0;
  const auto due = [&] {
    return work.stop.load() || work.loopNumber.load() != seen || work.cursor.load() < work.published.load();
  };
  for (;;) {
    if (work.loopNumber.load() != seen) {
      std::unique_lock<std::mutex> lock(work.mutex);
      seen = work.loopNumber.load();
      if (work.loop && index < work.loopWorkers) {
        Loop& loop = *work.loop;
        const std::function<void(std::size_t, int)>& task = *work.loopTask;
        ++work.inLoop;
        lock.unlock();
        Work(loop, index, task);
        --work.inLoop;
      }
      continue;
    }
    if (RunNextTask(work)) continue;
    if (work.stop.load()) return;
    // The next task mostly comes within microseconds: looked for a while, then slept for.
    const auto until = std::chrono::steady_clock::now() + kSpin;
    bool found = false;
    ++work.spinning;
    for (unsigned k = 1; !(found = due()); ++k) {
      Relax(k);
      if (k % 64 == 0 && std::chrono::steady_clock::now() >= until) break;
    }
    --work.spinning;
    if (found) continue;
    std::unique_lock<std::mutex> lock(work.mutex);
    ++work.sleepers;
    work.wake.wait(lock, due);
    --work.sleepers;
  }
}

// Read by the owner, the only thread that posts loops.
bool BackgroundLoopRunning(const BackgroundWork::Shared& work) { return work.loop != nullptr; }

std::size_t LoopThroughBackground(BackgroundWork::Shared& work, std::size_t chunks, int threads,
                                  const std::function<void(std::size_t, int)>& task,
                                  const std::function<bool(std::size_t)>& commit) {
  Loop loop;
  PrepareLoop(loop, chunks);
  {
    const std::lock_guard<std::mutex> lock(work.mutex);
    work.loop = &loop;
    work.loopTask = &task;
    work.loopWorkers = WorkerCount(chunks, threads);
    ++work.loopNumber;
  }
  if (work.sleepers.load() > 0) work.wake.notify_all();
  // Whatever leaves the loop, the workers have left its chunks before it ends. A worker that
  // entered it finds no chunk left at once: the owner waits for it by looking.
  struct Leave {
    BackgroundWork::Shared& work;
    Loop& loop;
    ~Leave() {
      loop.limit.store(0);
      {
        const std::lock_guard<std::mutex> lock(work.mutex);
        work.loop = nullptr;
      }
      for (unsigned k = 1; work.inLoop.load() != 0; ++k) Relax(k);
    }
  } leave{work, loop};
  // The workers of a background work look for their next task as long: so does the owner.
  return CommitInOrder(loop, chunks, 0, task, commit, kSpin);
}

}  // namespace

BackgroundWork::BackgroundWork(int threads) : shared_(std::make_unique<Shared>()) {
  Shared& work = *shared_;
  work.self = this;
  work.job = [&work](int w) { Serve(work, w); };
  WorkerPool& pool = WorkerPool::Instance();
  if (threads > 1 && pool.Acquire()) {
    work.workers = pool.Start(threads - 1, work.job);
    if (work.workers > 0) {
      work.pool = &pool;
    } else {
      pool.Wait();
      pool.Release();
    }
  }
  work.outer = t_background;
  if (work.workers > 0) t_background = &work;
}

BackgroundWork::~BackgroundWork() {
  Shared& work = *shared_;
  for (std::size_t t = 0; t < work.added; ++t) {
    try {
      wait(t);
    } catch (...) {
      // Only a wait reports what a task threw.
    }
  }
  if (work.pool) {
    {
      const std::lock_guard<std::mutex> lock(work.mutex);
      work.stop.store(true);
    }
    work.wake.notify_all();
    work.pool->Wait();
    work.pool->Release();
  }
  if (t_background == &work) t_background = work.outer;
}

std::size_t BackgroundWork::add(std::function<void()> task) {
  Shared& work = *shared_;
  const std::size_t number = work.added;
  if (number / kItemsPerBlock >= work.blocks.size()) {
    if (work.blocks.size() == work.blocks.capacity()) throw std::length_error("too many background tasks");
    work.blocks.push_back(std::make_unique<BackgroundItem[]>(kItemsPerBlock));
  }
  work.item(number).task = std::move(task);
  work.added = number + 1;
  work.published.store(work.added, std::memory_order_release);
  work.Wake();
  return number;
}

void BackgroundWork::wait(std::size_t task, bool help) {
  Shared& work = *shared_;
  if (task >= work.added) throw std::out_of_range("no such background task");
  BackgroundItem& item = work.item(task);
  int waiting = 0;
  if (item.state.compare_exchange_strong(waiting, 1)) {
    RunItem(item);
  } else if (help) {
    // While a worker runs it, this thread runs the next tasks no one has begun (with few
    // workers, those it mostly waits for next).
    for (int state = item.state.load(std::memory_order_acquire); state != 2;
         state = item.state.load(std::memory_order_acquire))
      if (!RunNextTask(work)) item.state.wait(state, std::memory_order_acquire);
  } else {
    // A short task: looked for a while, then slept for.
    unsigned k = 1;
    for (int state = item.state.load(std::memory_order_acquire); state != 2;
         state = item.state.load(std::memory_order_acquire), ++k)
      if (k < kPauses)
        Pause();
      else
        item.state.wait(state, std::memory_order_acquire);
  }
  if (item.error) {
    std::exception_ptr error = item.error;
    item.error = nullptr;
    std::rethrow_exception(error);
  }
}

void BackgroundWork::waitAll() {
  for (std::size_t t = 0; t < shared_->added; ++t) wait(t);
}

bool BackgroundWork::done(std::size_t task) const {
  Shared& work = *shared_;
  return task < work.added && work.item(task).state.load(std::memory_order_acquire) == 2;
}

int BackgroundWork::workers() const { return shared_->workers; }

BackgroundWork* BackgroundWork::Current() { return t_background ? t_background->self : nullptr; }

}  // namespace tovel
