#pragma once

// Four doubles in one AVX register, with the operations of PairedQuad. Only for code compiled for
// AVX (QuadPasses.cpp): everything here carries the target itself.

#include "DoublePair.h"

// GCC on x86 compiles the AVX form of the passes alongside the SSE2 one and picks one at run time;
// elsewhere only the SSE2 form exists.
#if defined(__GNUC__) && ! defined(__clang__) && (defined(__x86_64__) || defined(__i386__))
    #define VINTREL_AVX_PASSES 1
#else
    #define VINTREL_AVX_PASSES 0
#endif

#if VINTREL_AVX_PASSES

    #include <immintrin.h>

    #pragma GCC push_options
    #pragma GCC target("avx")

namespace vintrel
{
struct AvxQuad
{
    __m256d lanes;

    struct Mask
    {
        __m256d bits;
    };

    static AvxQuad fromPairs (DoublePair low, DoublePair high) noexcept
    {
        return { _mm256_insertf128_pd (_mm256_castpd128_pd256 (low), high, 1) };
    }

    static AvxQuad broadcast (double value) noexcept { return { _mm256_set1_pd (value) }; }
    static AvxQuad load (const double* lanes) noexcept { return { _mm256_load_pd (lanes) }; }
    void store (double* target) const noexcept { _mm256_store_pd (target, lanes); }

    double lane (int index) const noexcept { return lanes[index]; }
    DoublePair lowPair() const noexcept { return _mm256_castpd256_pd128 (lanes); }
    DoublePair highPair() const noexcept { return _mm256_extractf128_pd (lanes, 1); }
};

inline AvxQuad operator+ (AvxQuad a, AvxQuad b) noexcept { return { _mm256_add_pd (a.lanes, b.lanes) }; }
inline AvxQuad operator- (AvxQuad a, AvxQuad b) noexcept { return { _mm256_sub_pd (a.lanes, b.lanes) }; }
inline AvxQuad operator* (AvxQuad a, AvxQuad b) noexcept { return { _mm256_mul_pd (a.lanes, b.lanes) }; }
inline AvxQuad operator/ (AvxQuad a, AvxQuad b) noexcept { return { _mm256_div_pd (a.lanes, b.lanes) }; }

// The comparisons are the ordered, quiet ones of C++'s operators: false where a lane is NaN.
inline AvxQuad::Mask operator< (AvxQuad a, AvxQuad b) noexcept { return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_LT_OQ) }; }
inline AvxQuad::Mask operator> (AvxQuad a, AvxQuad b) noexcept { return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_GT_OQ) }; }

inline AvxQuad::Mask operator<= (AvxQuad a, AvxQuad b) noexcept { return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_LE_OQ) }; }
inline AvxQuad::Mask operator>= (AvxQuad a, AvxQuad b) noexcept { return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_GE_OQ) }; }
inline AvxQuad::Mask operator& (AvxQuad::Mask a, AvxQuad::Mask b) noexcept { return { _mm256_and_pd (a.bits, b.bits) }; }

// != is true where a lane is NaN, as in C++.
inline AvxQuad::Mask operator!= (AvxQuad a, AvxQuad b) noexcept
{
    return { _mm256_cmp_pd (a.lanes, b.lanes, _CMP_NEQ_UQ) };
}

inline AvxQuad select (AvxQuad::Mask mask, AvxQuad a, AvxQuad b) noexcept
{
    return { _mm256_or_pd (_mm256_and_pd (mask.bits, a.lanes), _mm256_andnot_pd (mask.bits, b.lanes)) };
}

inline int laneBits (AvxQuad::Mask mask) noexcept
{
    return _mm256_movemask_pd (mask.bits);
}

inline AvxQuad squareRoot (AvxQuad value) noexcept
{
    return { _mm256_sqrt_pd (value.lanes) };
}

// The bit patterns as 64-bit integers, for the kit's e^x (shared/dsp/maths/PortableMathsKernel.inl).
// AVX has no integer shifts of all four lanes: each half takes its own.
inline AvxQuad bitsAnd (AvxQuad value, std::uint64_t bits) noexcept
{
    return { _mm256_and_pd (value.lanes, _mm256_castsi256_pd (_mm256_set1_epi64x (static_cast<long long> (bits)))) };
}

inline AvxQuad bitsOr (AvxQuad value, std::uint64_t bits) noexcept
{
    return { _mm256_or_pd (value.lanes, _mm256_castsi256_pd (_mm256_set1_epi64x (static_cast<long long> (bits)))) };
}

template <typename Shift>
inline AvxQuad shiftedHalves (AvxQuad value, Shift shift) noexcept
{
    const auto low = _mm_castpd_si128 (_mm256_castpd256_pd128 (value.lanes));
    const auto high = _mm_castpd_si128 (_mm256_extractf128_pd (value.lanes, 1));
    return { _mm256_insertf128_pd (_mm256_castpd128_pd256 (_mm_castsi128_pd (shift (low))), _mm_castsi128_pd (shift (high)), 1) };
}

inline AvxQuad bitsShiftedUp52 (AvxQuad value) noexcept
{
    return shiftedHalves (value, [] (__m128i half) { return _mm_slli_epi64 (half, 52); });
}

inline AvxQuad bitsShiftedDown52 (AvxQuad value) noexcept
{
    return shiftedHalves (value, [] (__m128i half) { return _mm_srli_epi64 (half, 52); });
}

inline AvxQuad magnitude (AvxQuad value) noexcept
{
    return { _mm256_andnot_pd (_mm256_set1_pd (-0.0), value.lanes) };
}

// b where a < b, otherwise a, as std::max (a, b): vmaxpd gives its second operand where a lane
// is NaN or the two are equal.
inline AvxQuad laneMax (AvxQuad a, AvxQuad b) noexcept
{
    return { _mm256_max_pd (b.lanes, a.lanes) };
}
} // namespace vintrel

    #pragma GCC pop_options

#endif
