// Eight UTF-16 units tested at once, so that the searches and the line-end
// passes over a large skin text skip what cannot matter a block at a time.
// SSE2 where the compiler targets it (both x86_64 builds do), a plain loop
// elsewhere; both give the same masks.
#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace unit_blocks {

inline constexpr std::size_t kUnits = 8;

// A mask holds bit 2k for unit k: SSE2's byte mask, one bit kept per unit.
// Two blocks' masks fit one, the second shifted by 16.
using Mask = std::uint32_t;
inline constexpr Mask kEvenBits = 0x5555;

// Finds the units k of a block with (block[k] | orMask) == unit. An orMask
// of 0x20 over a lowercase letter matches both letter cases and nothing
// else. Set up once, outside the loop that uses it.
class Probe {
 public:
  Probe() : Probe(0) {}
  explicit Probe(char16_t unit, char16_t orMask = 0)
#if defined(__SSE2__)
      : unit_(_mm_set1_epi16(static_cast<short>(unit))),
        orMask_(_mm_set1_epi16(static_cast<short>(orMask))) {
  }
#else
      : unit_(unit), orMask_(orMask) {
  }
#endif

  Mask In(const char16_t* block) const {
#if defined(__SSE2__)
    const __m128i units =
        _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(block)), orMask_);
    return static_cast<Mask>(_mm_movemask_epi8(_mm_cmpeq_epi16(units, unit_))) & kEvenBits;
#else
    Mask mask = 0;
    for (std::size_t k = 0; k < kUnits; ++k) {
      if (static_cast<char16_t>(block[k] | orMask_) == unit_) mask |= Mask{1} << (2 * k);
    }
    return mask;
#endif
  }

 private:
#if defined(__SSE2__)
  __m128i unit_;
  __m128i orMask_;
#else
  char16_t unit_;
  char16_t orMask_;
#endif
};

// The first unit a mask names; the mask must not be 0.
inline std::size_t First(Mask mask) { return static_cast<std::size_t>(std::countr_zero(mask)) / 2; }

// The mask without the first unit it names.
inline Mask WithoutFirst(Mask mask) { return mask & (mask - 1); }

}  // namespace unit_blocks
