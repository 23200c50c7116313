// Work shared out to threads within one phase. Every index is done exactly once by one
// thread, so results that are written per index do not depend on the number of threads.
#pragma once

#include <functional>

namespace tovel {

// The number of threads the analyses use: the hardware's, at least 1.
int AnalysisThreads();

// body(k) for k = 0 .. count-1 on up to `threads` threads (the calling thread among them),
// indices handed out in increasing order as threads become free. An exception thrown by a
// body is rethrown in the calling thread once all threads have stopped.
void ParallelFor(int count, int threads, const std::function<void(int)>& body);

}  // namespace tovel
