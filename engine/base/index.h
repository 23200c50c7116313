// Indexing of the engine's arrays. Records, control points and series terms are numbered as
// the engine numbers them: from 1 with slot 0 unused, or from 0 where a range starts at 0
// (series coefficients a(0..N)). Arrays are sized so that the number is the subscript, and
// At turns the signed number into the subscript: one conversion for the whole engine.
#pragma once

#include <concepts>
#include <cstddef>

namespace tovel {

template <std::integral T>
constexpr std::size_t At(T i) noexcept {
  return static_cast<std::size_t>(i);
}

}  // namespace tovel
