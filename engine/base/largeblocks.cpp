#include "base/largeblocks.h"

#include <cstdlib>
#include <new>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace tovel {

#ifdef __linux__

namespace {

// The size of a huge page on the machines the engine runs on: a block starts on one and
// fills whole ones.
constexpr std::size_t kHugePage = std::size_t{2} << 20;

}  // namespace

void LargeBlockRelease::operator()(double* block) const { std::free(block); }

LargeBlock AllocateLargeBlock(std::size_t n) {
  const std::size_t bytes = (n * sizeof(double) + kHugePage - 1) / kHugePage * kHugePage;
  void* block = std::aligned_alloc(kHugePage, bytes);
  if (!block) return LargeBlock();
  // Advice only: without huge pages the block is ordinary memory.
  madvise(block, bytes, MADV_HUGEPAGE);
  return LargeBlock(static_cast<double*>(block));
}

#else

void LargeBlockRelease::operator()(double* block) const { delete[] block; }

LargeBlock AllocateLargeBlock(std::size_t n) { return LargeBlock(new (std::nothrow) double[n]); }

#endif

}  // namespace tovel
