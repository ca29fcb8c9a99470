/*
 * Carries four-lane arithmetic on two two-lane registers, so that pass code written once against
 * the name Quad compiles for SSE2 as well as for AVX. Values come in through load, broadcast or
 * fromPairs, go through the free operators and leave through store, lane or the pair accessors.
 * Comparisons give a Mask, which select turns into a choice per lane and laneBits into an integer.
 * A change to an operation's result here needs the same change in AvxQuad, or the two forms stop
 * giving the same bits.
 */
#pragma once

#include "DoublePair.h"

namespace vintrel
{
// Four doubles as two DoublePairs, worked on lane by lane: the engine's four-lane passes on
// processors without AVX, where each operation takes two SSE2 instructions. AvxQuad has the same
// operations in one register.
struct PairedQuad
{
    DoublePair low, high; // lanes 0 and 1, lanes 2 and 3

    // A lane is all ones where its comparison held and all zeros elsewhere, so masks combine with
    // a plain bitwise and.
    struct Mask
    {
        DoublePairBits low, high;
    };

    static PairedQuad fromPairs (DoublePair low, DoublePair high) noexcept { return { low, high }; }
    static PairedQuad broadcast (double value) noexcept { return { both (value), both (value) }; }
    // Reads one double at a time and needs no 32-byte alignment, but AvxQuad::load does, so arrays
    // for shared pass code must have it.
    static PairedQuad load (const double* lanes) noexcept
    {
        return { DoublePair { lanes[0], lanes[1] }, DoublePair { lanes[2], lanes[3] } };
    }

    void store (double* lanes) const noexcept
    {
        lanes[0] = low[0];
        lanes[1] = low[1];
        lanes[2] = high[0];
        lanes[3] = high[1];
    }

    double lane (int index) const noexcept { return index < 2 ? low[index] : high[index - 2]; }
    DoublePair lowPair() const noexcept { return low; }
    DoublePair highPair() const noexcept { return high; }
};

inline PairedQuad operator+ (PairedQuad a, PairedQuad b) noexcept { return { a.low + b.low, a.high + b.high }; }
inline PairedQuad operator- (PairedQuad a, PairedQuad b) noexcept { return { a.low - b.low, a.high - b.high }; }
inline PairedQuad operator* (PairedQuad a, PairedQuad b) noexcept { return { a.low * b.low, a.high * b.high }; }
inline PairedQuad operator/ (PairedQuad a, PairedQuad b) noexcept { return { a.low / b.low, a.high / b.high }; }
inline PairedQuad::Mask operator< (PairedQuad a, PairedQuad b) noexcept { return { a.low < b.low, a.high < b.high }; }
inline PairedQuad::Mask operator> (PairedQuad a, PairedQuad b) noexcept { return { a.low > b.low, a.high > b.high }; }

inline PairedQuad::Mask operator<= (PairedQuad a, PairedQuad b) noexcept { return { a.low <= b.low, a.high <= b.high }; }
inline PairedQuad::Mask operator>= (PairedQuad a, PairedQuad b) noexcept { return { a.low >= b.low, a.high >= b.high }; }

inline PairedQuad::Mask operator& (PairedQuad::Mask a, PairedQuad::Mask b) noexcept
{
    return { a.low & b.low, a.high & b.high };
}

// True where a lane is NaN, unlike the ordered comparisons above, which are false there.
inline PairedQuad::Mask operator!= (PairedQuad a, PairedQuad b) noexcept
{
    return { a.low != b.low, a.high != b.high };
}

// Per lane: a where the mask is set, otherwise b.
inline PairedQuad select (PairedQuad::Mask mask, PairedQuad a, PairedQuad b) noexcept
{
    return { mask.low ? a.low : b.low, mask.high ? a.high : b.high };
}

// Bit i stands for lane i: with lanes 1 and 2 set, the halves give 2 and 1, and 2 | (1 << 2) is 6.
inline int laneBits (PairedQuad::Mask mask) noexcept
{
    return laneBits (mask.low) | (laneBits (mask.high) << 2);
}

inline PairedQuad magnitude (PairedQuad value) noexcept
{
    return { magnitude (value.low), magnitude (value.high) };
}

// The order of the arguments matters: a lane with a NaN in either gives a's value.
inline PairedQuad laneMax (PairedQuad a, PairedQuad b) noexcept
{
    return { laneMax (a.low, b.low), laneMax (a.high, b.high) };
}

inline PairedQuad squareRoot (PairedQuad value) noexcept
{
    return { squareRoot (value.low), squareRoot (value.high) };
}

// The bit patterns as 64-bit integers, for the kit's e^x (shared/dsp/maths/PortableMathsKernel.inl).
inline PairedQuad bitsAnd (PairedQuad value, std::uint64_t bits) noexcept
{
    const auto mask = (DoublePairWord) { bits, bits };
    return { (DoublePair) ((DoublePairWord) value.low & mask), (DoublePair) ((DoublePairWord) value.high & mask) };
}

inline PairedQuad bitsOr (PairedQuad value, std::uint64_t bits) noexcept
{
    const auto mask = (DoublePairWord) { bits, bits };
    return { (DoublePair) ((DoublePairWord) value.low | mask), (DoublePair) ((DoublePairWord) value.high | mask) };
}

// Moves an integer in the low bits up to the exponent field: 1023 becomes the bits of 1.0.
inline PairedQuad bitsShiftedUp52 (PairedQuad value) noexcept
{
    return { (DoublePair) ((DoublePairWord) value.low << 52), (DoublePair) ((DoublePairWord) value.high << 52) };
}

// The unsigned lanes bring in zeros from the top, so the sign bit lands in bit 11: 1.0 gives 1023,
// -1.0 gives 3071.
inline PairedQuad bitsShiftedDown52 (PairedQuad value) noexcept
{
    return { (DoublePair) ((DoublePairWord) value.low >> 52), (DoublePair) ((DoublePairWord) value.high >> 52) };
}
} // namespace vintrel
