/*
 * Gives the maths kernels a two-lane number type for SSE2, which x86-64 processors have as
 * standard. Kernels are templates that see only these operators and free functions, so the names
 * and meanings must match the other lane types. Comparisons yield masks, and select turns masks
 * into values without a branch, since the two lanes may need different answers.
 */
#pragma once

#include <cstdint>
#include <emmintrin.h>

namespace kaver
{
// Two doubles in an SSE2 register, with ScalarLanes' operations lane by lane.
struct Sse2Lanes
{
    static constexpr int count = 2;

    __m128d value;

    // Each lane is all ones or all zeros, which select relies on.
    struct Mask
    {
        __m128d bits;
    };

    static Sse2Lanes broadcast (double v) noexcept { return { _mm_set1_pd (v) }; }
    // Unaligned access, so callers may pass an array from any element.
    static Sse2Lanes load (const double* source) noexcept { return { _mm_loadu_pd (source) }; }
    void store (double* target) const noexcept { _mm_storeu_pd (target, value); }

    static Sse2Lanes fromBits (std::uint64_t bits) noexcept
    {
        return { _mm_castsi128_pd (_mm_set1_epi64x (static_cast<long long> (bits))) };
    }
};

inline Sse2Lanes operator+ (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_add_pd (a.value, b.value) }; }
inline Sse2Lanes operator- (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_sub_pd (a.value, b.value) }; }
inline Sse2Lanes operator* (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_mul_pd (a.value, b.value) }; }
inline Sse2Lanes operator/ (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_div_pd (a.value, b.value) }; }

// As with C++'s operators, a lane holding NaN compares false.
inline Sse2Lanes::Mask operator< (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_cmplt_pd (a.value, b.value) }; }
inline Sse2Lanes::Mask operator> (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_cmpgt_pd (a.value, b.value) }; }
inline Sse2Lanes::Mask operator<= (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_cmple_pd (a.value, b.value) }; }
inline Sse2Lanes::Mask operator>= (Sse2Lanes a, Sse2Lanes b) noexcept { return { _mm_cmpge_pd (a.value, b.value) }; }
inline Sse2Lanes::Mask operator& (Sse2Lanes::Mask a, Sse2Lanes::Mask b) noexcept { return { _mm_and_pd (a.bits, b.bits) }; }

inline Sse2Lanes select (Sse2Lanes::Mask mask, Sse2Lanes a, Sse2Lanes b) noexcept
{
    // SSE2 has no blend instruction, so the mask keeps a's bits and its complement keeps b's.
    return { _mm_or_pd (_mm_and_pd (mask.bits, a.value), _mm_andnot_pd (mask.bits, b.value)) };
}

inline Sse2Lanes bitsAnd (Sse2Lanes a, std::uint64_t bits) noexcept
{
    return { _mm_and_pd (a.value, Sse2Lanes::fromBits (bits).value) };
}

inline Sse2Lanes bitsOr (Sse2Lanes a, std::uint64_t bits) noexcept
{
    return { _mm_or_pd (a.value, Sse2Lanes::fromBits (bits).value) };
}

inline Sse2Lanes bitsShiftedUp52 (Sse2Lanes a) noexcept
{
    return { _mm_castsi128_pd (_mm_slli_epi64 (_mm_castpd_si128 (a.value), 52)) };
}

inline Sse2Lanes bitsShiftedDown52 (Sse2Lanes a) noexcept
{
    // A logical shift within each lane: zeros come in from the top and nothing crosses over. The
    // pattern of 1.0 becomes the integer 1023, its biased exponent.
    return { _mm_castsi128_pd (_mm_srli_epi64 (_mm_castpd_si128 (a.value), 52)) };
}
} // namespace kaver
