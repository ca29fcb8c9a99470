#pragma once

// Four doubles in an AVX register, with ScalarLanes' operations lane by lane; the shifts of the
// bit patterns need AVX2. Only for code compiled for AVX2 (PortableMaths.cpp): everything here
// carries the target itself, and the target names no FMA, so no multiply-add can be fused.

#include <cstdint>
#include <immintrin.h>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace kaver
{
struct Avx2Lanes
{
    static constexpr int count = 4;

    __m256d value;

    struct Mask
    {
        __m256d bits;
    };

    static Avx2Lanes broadcast (double v) noexcept { return { _mm256_set1_pd (v) }; }
    static Avx2Lanes load (const double* source) noexcept { return { _mm256_loadu_pd (source) }; }
    void store (double* target) const noexcept { _mm256_storeu_pd (target, value); }

    static Avx2Lanes fromBits (std::uint64_t bits) noexcept
    {
        return { _mm256_castsi256_pd (_mm256_set1_epi64x (static_cast<long long> (bits))) };
    }
};

inline Avx2Lanes operator+ (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_add_pd (a.value, b.value) }; }
inline Avx2Lanes operator- (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_sub_pd (a.value, b.value) }; }
inline Avx2Lanes operator* (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_mul_pd (a.value, b.value) }; }
inline Avx2Lanes operator/ (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_div_pd (a.value, b.value) }; }

// The ordered, quiet comparisons of C++'s operators: false where a lane is NaN.
inline Avx2Lanes::Mask operator< (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_LT_OQ) }; }
inline Avx2Lanes::Mask operator> (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_GT_OQ) }; }
inline Avx2Lanes::Mask operator<= (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_LE_OQ) }; }
inline Avx2Lanes::Mask operator>= (Avx2Lanes a, Avx2Lanes b) noexcept { return { _mm256_cmp_pd (a.value, b.value, _CMP_GE_OQ) }; }
inline Avx2Lanes::Mask operator& (Avx2Lanes::Mask a, Avx2Lanes::Mask b) noexcept { return { _mm256_and_pd (a.bits, b.bits) }; }

inline Avx2Lanes select (Avx2Lanes::Mask mask, Avx2Lanes a, Avx2Lanes b) noexcept
{
    return { _mm256_blendv_pd (b.value, a.value, mask.bits) };
}

inline Avx2Lanes bitsAnd (Avx2Lanes a, std::uint64_t bits) noexcept
{
    return { _mm256_and_pd (a.value, Avx2Lanes::fromBits (bits).value) };
}

inline Avx2Lanes bitsOr (Avx2Lanes a, std::uint64_t bits) noexcept
{
    return { _mm256_or_pd (a.value, Avx2Lanes::fromBits (bits).value) };
}

inline Avx2Lanes bitsShiftedUp52 (Avx2Lanes a) noexcept
{
    return { _mm256_castsi256_pd (_mm256_slli_epi64 (_mm256_castpd_si256 (a.value), 52)) };
}

inline Avx2Lanes bitsShiftedDown52 (Avx2Lanes a) noexcept
{
    return { _mm256_castsi256_pd (_mm256_srli_epi64 (_mm256_castpd_si256 (a.value), 52)) };
}
} // namespace kaver

#pragma GCC pop_options
