// Large blocks of the engine's own memory (the rows of the influence cache), and the one place
// where the engine advises the kernel on them: on Linux it asks for huge pages
// (madvise MADV_HUGEPAGE, which the usual "madvise" setting of transparent huge pages needs),
// so that touching a fresh block costs one fault per 2 MB instead of one per 4 kB page.
// Elsewhere a block is plain memory.
#pragma once

#include <cstddef>
#include <memory>

namespace tovel {

struct LargeBlockRelease {
  void operator()(double* block) const;
};
using LargeBlock = std::unique_ptr<double[], LargeBlockRelease>;

// A block of n doubles (not cleared); null when the memory cannot be had.
LargeBlock AllocateLargeBlock(std::size_t n);

}  // namespace tovel
