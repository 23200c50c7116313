/*
 * Runs indexed work on short-lived threads that draw the next index from a shared counter, so slow
 * bodies do not hold up a fixed share. The first exception ends the handing out and is rethrown
 * after the joins.
 */
#include "analysis/parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "base/index.h"

namespace tovel {

// hardware_concurrency may return 0 when the count is unknown.
int AnalysisThreads() { return std::max(1, static_cast<int>(std::thread::hardware_concurrency())); }

void ParallelFor(int count, int threads, const std::function<void(int)>& body) {
  const int n = std::max(1, std::min(threads, count));
  if (n == 1) {
    for (int k = 0; k < count; ++k) body(k);
    return;
  }
  std::atomic<int> next{0};
  std::atomic<bool> failed{false};
  std::exception_ptr error;
  std::mutex errorMutex;
  const auto work = [&]() {
    for (;;) {
      const int k = next.fetch_add(1);
      // After a failure the indices not yet started are dropped, while bodies already running
      // finish.
      if (k >= count || failed.load()) return;
      try {
        body(k);
      } catch (...) {
        std::lock_guard<std::mutex> lock(errorMutex);
        if (!error) error = std::current_exception();
        failed = true;
      }
    }
  };
  std::vector<std::thread> pool;
  pool.reserve(At(n - 1));
  for (int t = 1; t < n; ++t) pool.emplace_back(work);
  work();
  for (std::thread& t : pool) t.join();
  if (error) std::rethrow_exception(error);
}

}  // namespace tovel
