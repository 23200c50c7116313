// The thread-count setting and the parallel loop: the setting's values and its default
// cores, chunks committed in order whatever the thread count, a worker's own state, the end of
// a loop by its commit and a worker's exception carried back to the caller; the background
// work: its tasks taken once by a worker or at their wait, and the loops of its thread run on
// its workers.
#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "base/threads.h"

#if defined(__linux__)
#include <sched.h>
#endif

namespace {

using namespace tovel;

struct SettingCase {
  std::optional<std::string> value;
  int threads;   // with 8 cores
  bool warned;
};

TEST(ThreadSetting, ValuesOfTheVariable) {
  const std::vector<SettingCase> cases{
      {std::nullopt, 8, false}, {"", 8, false},        {"  ", 8, false},     {"1", 1, false},
      {"3", 3, false},          {" 16 ", 16, false},   {"1024", 1024, false}, {"0", 8, true},
      {"-2", 8, true},          {"1025", 8, true},     {"4x", 8, true},      {"four", 8, true},
      {"2.5", 8, true},         {"+4", 8, true},       {"99999999999", 8, true}, {"4 4", 8, true},
  };
  for (const SettingCase& c : cases) {
    const std::string shown = c.value ? "\"" + *c.value + "\"" : "unset";
    const ThreadSetting s = ParseThreadSetting(c.value ? std::optional<std::string_view>(*c.value) : std::nullopt, 8);
    EXPECT_EQ(s.threads, c.threads) << shown;
    EXPECT_EQ(!s.warning.empty(), c.warned) << shown;
    if (c.warned) {
      EXPECT_NE(s.warning.find("TOVEL_THREADS=\"" + *c.value + "\""), std::string::npos) << s.warning;
      EXPECT_NE(s.warning.find("using 8 threads"), std::string::npos) << s.warning;
    }
  }
}

TEST(ThreadSetting, DefaultIsEveryCoreAndAtLeastOne) {
  EXPECT_EQ(ParseThreadSetting(std::nullopt, 0).threads, 1);  // the core count is unknown
  EXPECT_EQ(ParseThreadSetting(std::nullopt, 3).threads, 3);
  const ThreadSetting bad = ParseThreadSetting("x", 1);
  EXPECT_EQ(bad.threads, 1);
  EXPECT_NE(bad.warning.find("using 1 thread "), std::string::npos) << bad.warning;
}

#if defined(__linux__)
// The default counts the cores the process may run on: a thread held to one core (as taskset
// holds a process) finds one, and the cores it had again once let go.
TEST(ThreadSetting, DefaultCoresAreThoseTheProcessMayRunOn) {
  cpu_set_t had;
  CPU_ZERO(&had);
  ASSERT_EQ(sched_getaffinity(0, sizeof had, &had), 0);
  const unsigned all = UsableCores();
  EXPECT_EQ(all, static_cast<unsigned>(CPU_COUNT(&had)));
  EXPECT_LE(all, std::thread::hardware_concurrency());
  int first = 0;
  while (!CPU_ISSET(first, &had)) ++first;
  cpu_set_t one;
  CPU_ZERO(&one);
  CPU_SET(first, &one);
  ASSERT_EQ(sched_setaffinity(0, sizeof one, &one), 0);
  EXPECT_EQ(UsableCores(), 1u);
  ASSERT_EQ(sched_setaffinity(0, sizeof had, &had), 0);
  EXPECT_EQ(UsableCores(), all);
}
#endif

TEST(ThreadSetting, FixedCountOverridesTheEnvironment) {
  SetThreadCount(5);
  EXPECT_EQ(ThreadCount(), 5);
  SetThreadCount(1);
  EXPECT_EQ(ThreadCount(), 1);
  SetThreadCount(0);
  EXPECT_GE(ThreadCount(), 1);
}

TEST(ParallelChunks, WorkersAtLeastOneAndAtMostOneAChunk) {
  EXPECT_EQ(WorkerCount(0, 8), 1);
  EXPECT_EQ(WorkerCount(3, 8), 3);
  EXPECT_EQ(WorkerCount(100, 8), 8);
  EXPECT_EQ(WorkerCount(100, 0), 1);
}

// Sums of many terms of very different sizes: any change of the order of addition shows.
double ChunkSum(std::size_t chunk) {
  double s = 0.0;
  for (int k = 1; k <= 2000; ++k) s += std::sin(static_cast<double>(chunk * 7919 + k)) * std::pow(10.0, k % 17 - 8);
  return s;
}

TEST(ParallelChunks, CommitsEveryChunkInOrderWithTheSameResultsForAnyThreadCount) {
  const std::size_t chunks = 173;
  double reference = 0.0;
  std::vector<double> referenceSlots;
  for (const int threads : {1, 2, 3, 8, 64}) {
    std::vector<double> slots(chunks);
    std::vector<std::size_t> order;
    std::vector<std::atomic<int>> busy(static_cast<std::size_t>(WorkerCount(chunks, threads)));
    std::atomic<bool> shared{false};
    double total = 0.0;
    const std::size_t committed = ParallelChunks(
        chunks, threads,
        [&](std::size_t c, int worker) {
          // A worker's state is its own: no two tasks of one worker overlap.
          if (busy[static_cast<std::size_t>(worker)].fetch_add(1) != 0) shared = true;
          slots[c] = ChunkSum(c);
          busy[static_cast<std::size_t>(worker)].fetch_sub(1);
        },
        [&](std::size_t c) {
          order.push_back(c);
          total += slots[c];
          return true;
        });
    EXPECT_EQ(committed, chunks);
    EXPECT_FALSE(shared) << threads;
    ASSERT_EQ(order.size(), chunks);
    for (std::size_t c = 0; c < chunks; ++c) EXPECT_EQ(order[c], c);
    if (threads == 1) {
      reference = total;
      referenceSlots = slots;
    }
    EXPECT_EQ(total, reference) << threads;  // bit for bit
    EXPECT_EQ(slots, referenceSlots) << threads;
  }
}

TEST(ParallelChunks, CommitThatAnswersFalseEndsTheLoop) {
  for (const int threads : {1, 4}) {
    std::vector<std::size_t> order;
    const std::size_t committed = ParallelChunks(
        1000, threads, [](std::size_t, int) {},
        [&](std::size_t c) {
          order.push_back(c);
          return c != 9;  // an error status in chunk 9's slot, or a user stop
        });
    EXPECT_EQ(committed, 10u) << threads;
    EXPECT_EQ(order.size(), 10u) << threads;
  }
}

TEST(ParallelChunks, WorkerExceptionReachesTheCallerAfterTheChunksBeforeIt) {
  for (const int threads : {1, 2, 3, 8}) {
    std::vector<std::size_t> order;
    try {
      ParallelChunks(
          200, threads,
          [&](std::size_t c, int) {
            if (c == 57) throw std::runtime_error("chunk 57 failed");
            if (c == 90) throw std::logic_error("chunk 90 failed");  // later: never the one reported
          },
          [&](std::size_t c) {
            order.push_back(c);
            return true;
          });
      ADD_FAILURE() << "no exception with " << threads << " threads";
    } catch (const std::runtime_error& e) {
      EXPECT_EQ(std::string(e.what()), "chunk 57 failed");
    }
    EXPECT_EQ(order.size(), 57u) << threads;
  }
}

TEST(ParallelChunks, CommitExceptionReachesTheCaller) {
  EXPECT_THROW(ParallelChunks(
                   10000, 4, [](std::size_t, int) {},
                   [&](std::size_t c) -> bool {
                     if (c == 3) throw std::runtime_error("commit failed");
                     return true;
                   }),
               std::runtime_error);
}

TEST(ParallelChunks, NoChunksNoCalls) {
  int calls = 0;
  EXPECT_EQ(ParallelChunks(0, 4, [&](std::size_t, int) { ++calls; }, [&](std::size_t) { return ++calls > 0; }), 0u);
  EXPECT_EQ(calls, 0);
}

// A loop within a task, and loops from two threads at once, while the kept workers serve
// another loop: each gets workers of its own and the results of one thread. The kept workers
// serve the next loop again, also after one that ended by an exception.
TEST(ParallelChunks, LoopsWhileTheWorkersAreBusyAndAfterAnException) {
  const auto sums = [](int threads) {
    std::vector<double> slot(40, 0.0);
    std::vector<double> total;
    ParallelChunks(
        40, threads,
        [&](std::size_t c, int) {
          // Nested: the inner loop's chunks on threads of its own.
          std::vector<double> inner(16, 0.0);
          double s = 0.0;
          ParallelChunks(
              16, threads, [&](std::size_t k, int) { inner[k] = std::sqrt(static_cast<double>(c * 16 + k)); },
              [&](std::size_t k) {
                s += inner[k];
                return true;
              });
          slot[c] = s;
        },
        [&](std::size_t c) {
          total.push_back(slot[c]);
          return true;
        });
    return total;
  };
  const std::vector<double> serial = sums(1);
  std::vector<double> a, b;
  std::thread other([&] { a = sums(4); });
  b = sums(3);
  other.join();
  EXPECT_EQ(a, serial);
  EXPECT_EQ(b, serial);

  EXPECT_THROW(ParallelChunks(
                   100, 4, [](std::size_t c, int) { if (c == 10) throw std::runtime_error("failed"); },
                   [](std::size_t) { return true; }),
               std::runtime_error);
  // Every worker number in use at once is distinct, and the workers serve the next loop.
  std::vector<std::atomic<int>> inUse(8);
  std::atomic<bool> clash{false};
  std::vector<int> done(200, 0);
  const std::size_t committed = ParallelChunks(
      200, 8,
      [&](std::size_t c, int w) {
        if (inUse[static_cast<std::size_t>(w)].fetch_add(1) != 0) clash = true;
        done[c] = w + 1;
        inUse[static_cast<std::size_t>(w)].fetch_sub(1);
      },
      [](std::size_t) { return true; });
  EXPECT_EQ(committed, 200u);
  EXPECT_FALSE(clash.load());
  for (const int w : done) EXPECT_GE(w, 1);
}

// Many short loops of chunks that end at once and chunks that outlast the caller's look, so
// that it sleeps and a worker must wake it: every chunk runs once, before its commit, and no
// loop is left waiting.
TEST(ParallelChunks, EveryChunkRunsOnceAndTheSleepingCallerIsWoken) {
  for (int loop = 0; loop < 300; ++loop) {
    const std::size_t chunks = 1 + static_cast<std::size_t>(loop % 37);
    std::vector<std::atomic<int>> runs(chunks);
    std::size_t wrong = 0;
    const std::size_t committed = ParallelChunks(
        chunks, 8,
        [&](std::size_t c, int) {
          if (c % 5 == 4) std::this_thread::sleep_for(std::chrono::microseconds(200));
          runs[c].fetch_add(1);
        },
        [&](std::size_t c) {
          if (runs[c].load() != 1) ++wrong;
          return true;
        });
    ASSERT_EQ(committed, chunks) << loop;
    EXPECT_EQ(wrong, 0u) << loop;
    for (std::size_t c = 0; c < chunks; ++c) ASSERT_EQ(runs[c].load(), 1) << loop << " chunk " << c;
  }
}

// A task of some work whose result is one number.
double TaskResult(std::size_t k) {
  double s = 0.0;
  for (int i = 0; i < 2000; ++i) s += std::sqrt(static_cast<double>(k) * 2000.0 + i);
  return s;
}

// Every task runs once, by a worker or at its wait, with the results of the task run alone;
// waits come in any order, and the work's end waits for the tasks nobody waited for.
TEST(BackgroundWork, EveryTaskRunsOnceWithTheResultsOfOneThread) {
  constexpr std::size_t kTasks = 300;
  std::vector<double> serial(kTasks);
  for (std::size_t k = 0; k < kTasks; ++k) serial[k] = TaskResult(k);
  for (const int threads : {1, 3, 8}) {
    SCOPED_TRACE(threads);
    std::vector<double> results(kTasks, 0.0);
    std::vector<std::atomic<int>> runs(kTasks);
    {
      BackgroundWork work(threads);
      EXPECT_EQ(work.workers(), threads - 1);
      EXPECT_EQ(BackgroundWork::Current(), threads > 1 ? &work : nullptr);
      std::vector<std::size_t> ids;
      for (std::size_t k = 0; k < kTasks; ++k) {
        ids.push_back(work.add([&, k] {
          runs[k].fetch_add(1);
          // Some tasks outlast the workers' look for the next, so that they sleep and are woken.
          if (k % 41 == 7) std::this_thread::sleep_for(std::chrono::microseconds(400));
          results[k] = TaskResult(k);
        }));
        EXPECT_EQ(ids.back(), k);
        // Without workers a task runs only at its wait.
        if (threads == 1) {
          EXPECT_FALSE(work.done(ids.back()));
        }
      }
      EXPECT_FALSE(work.done(kTasks));  // no such task
      // A task seen done has its results written, waited for or not.
      if (threads > 1) {
        while (!work.done(ids[0])) std::this_thread::yield();
        EXPECT_EQ(results[0], serial[0]);
      }
      for (std::size_t k = kTasks; k-- > kTasks / 2;) {
        work.wait(ids[k]);
        EXPECT_TRUE(work.done(ids[k]));
        ASSERT_EQ(runs[k].load(), 1) << k;
        EXPECT_EQ(results[k], serial[k]) << k;
      }
    }
    EXPECT_EQ(BackgroundWork::Current(), nullptr);
    for (std::size_t k = 0; k < kTasks; ++k) {
      ASSERT_EQ(runs[k].load(), 1) << k;
      EXPECT_EQ(results[k], serial[k]) << k;
    }
  }
}

// While a worker runs the task waited for, the waiting thread runs the tasks after it that no
// one has begun: here the task waited for ends only once those have run, which with its one
// worker busy only the waiting thread can do.
TEST(BackgroundWork, TheWaitingThreadRunsTheTasksNotBegun) {
  BackgroundWork work(2);
  ASSERT_EQ(work.workers(), 1);
  const std::thread::id owner = std::this_thread::get_id();
  std::atomic<bool> begun{false};
  std::atomic<int> after{0};
  std::mutex mutex;
  std::condition_variable done;
  bool sawThem = false;
  const std::size_t first = work.add([&] {
    begun.store(true);
    std::unique_lock<std::mutex> lock(mutex);
    // A safety bound only: the test fails, rather than hangs, when no one runs the others.
    sawThem = done.wait_for(lock, std::chrono::seconds(20), [&] { return after.load() == 2; });
  });
  while (!begun.load()) std::this_thread::yield();
  std::vector<std::thread::id> ranOn(2);
  for (int k = 0; k < 2; ++k)
    work.add([&, k] {
      ranOn[static_cast<std::size_t>(k)] = std::this_thread::get_id();
      const std::lock_guard<std::mutex> lock(mutex);
      after.fetch_add(1);
      done.notify_all();
    });
  work.wait(first);
  EXPECT_TRUE(sawThem);
  EXPECT_EQ(ranOn[0], owner);
  EXPECT_EQ(ranOn[1], owner);
}

// A wait that does not help runs no other task while a worker runs the one it waits for: the
// task after it stays for the worker (or for its own wait).
TEST(BackgroundWork, AWaitThatDoesNotHelpRunsNoOtherTask) {
  BackgroundWork work(2);
  ASSERT_EQ(work.workers(), 1);
  const std::thread::id owner = std::this_thread::get_id();
  std::atomic<bool> begun{false};
  const std::size_t first = work.add([&] {
    begun.store(true);
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  });
  while (!begun.load()) std::this_thread::yield();
  std::thread::id ranOn;
  const std::size_t second = work.add([&] { ranOn = std::this_thread::get_id(); });
  work.wait(first, false);
  EXPECT_TRUE(work.done(first));
  if (work.done(second)) {
    EXPECT_NE(ranOn, owner);
  }
  work.wait(second, false);
  EXPECT_NE(ranOn, std::thread::id());
}

TEST(BackgroundWork, ATaskExceptionReachesItsWaitAlone) {
  BackgroundWork work(4);
  std::atomic<int> ran{0};
  const std::size_t bad = work.add([] { throw std::runtime_error("failed"); });
  const std::size_t good = work.add([&] { ran.fetch_add(1); });
  EXPECT_NO_THROW(work.wait(good));
  EXPECT_THROW(work.wait(bad), std::runtime_error);
  EXPECT_NO_THROW(work.wait(bad));  // reported once
  EXPECT_EQ(ran.load(), 1);
  EXPECT_THROW(work.wait(5), std::out_of_range);
}

// While the work holds the workers, the loops of its thread run on them among the tasks: each
// chunk once and committed in order with the results of one thread, worker numbers below the
// loop's count and distinct at once, an early end by the commit and an exception after the
// chunks before it; a loop within a chunk, and one of another thread, on threads of their own.
TEST(BackgroundWork, LoopsOfItsThreadRunOnItsWorkers) {
  BackgroundWork work(8);
  ASSERT_EQ(work.workers(), 7);
  std::vector<double> queued(64, 0.0);
  for (std::size_t k = 0; k < queued.size(); ++k) work.add([&, k] { queued[k] = TaskResult(k); });
  const auto sums = [](int threads, std::size_t chunks) {
    std::vector<double> slot(chunks, 0.0), total;
    std::vector<std::atomic<int>> inUse(static_cast<std::size_t>(WorkerCount(chunks, threads)));
    std::atomic<bool> clash{false};
    ParallelChunks(
        chunks, threads,
        [&](std::size_t c, int w) {
          if (w < 0 || static_cast<std::size_t>(w) >= inUse.size() || inUse[static_cast<std::size_t>(w)].fetch_add(1) != 0)
            clash = true;
          slot[c] = TaskResult(c);
          if (w >= 0 && static_cast<std::size_t>(w) < inUse.size()) inUse[static_cast<std::size_t>(w)].fetch_sub(1);
        },
        [&](std::size_t c) {
          total.push_back(slot[c]);
          return true;
        });
    EXPECT_FALSE(clash.load());
    return total;
  };
  for (const std::size_t chunks : {1u, 5u, 40u, 200u})
    for (const int threads : {2, 3, 8}) EXPECT_EQ(sums(threads, chunks), sums(1, chunks)) << chunks << " " << threads;

  std::size_t committed = 0;
  EXPECT_EQ(ParallelChunks(50, 8, [](std::size_t, int) {}, [&](std::size_t c) { return ++committed, c < 9; }), 10u);
  EXPECT_EQ(committed, 10u);
  std::vector<int> before(100, 0);
  EXPECT_THROW(ParallelChunks(
                   100, 8,
                   [](std::size_t c, int) {
                     if (c == 30) throw std::runtime_error("failed");
                   },
                   [&](std::size_t c) {
                     before[c] = 1;
                     return true;
                   }),
               std::runtime_error);
  for (std::size_t c = 0; c < 30; ++c) EXPECT_EQ(before[c], 1) << c;

  std::vector<double> nested(12, 0.0);
  ParallelChunks(
      12, 8,
      [&](std::size_t c, int) {
        std::vector<double> inner(8, 0.0);
        double s = 0.0;
        ParallelChunks(
            8, 4, [&](std::size_t k, int) { inner[k] = TaskResult(c * 8 + k); },
            [&](std::size_t k) {
              s += inner[k];
              return true;
            });
        nested[c] = s;
      },
      [](std::size_t) { return true; });
  std::vector<double> other;
  std::thread elsewhere([&] { other = sums(4, 30); });
  elsewhere.join();
  EXPECT_EQ(other, sums(1, 30));
  for (std::size_t c = 0; c < nested.size(); ++c) {
    double s = 0.0;
    for (std::size_t k = 0; k < 8; ++k) s += TaskResult(c * 8 + k);
    EXPECT_EQ(nested[c], s) << c;
  }
  work.waitAll();
  for (std::size_t k = 0; k < queued.size(); ++k) EXPECT_EQ(queued[k], TaskResult(k)) << k;
}

}  // namespace
