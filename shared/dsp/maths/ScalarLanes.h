#pragma once

#include <cstdint>
#include <cstring>

namespace kaver
{
// One double, with the operations the maths kernels take (see PortableMathsKernel.inl): every
// processor and compiler has this form, and the vector forms give the same bits lane by lane.
struct ScalarLanes
{
    static constexpr int count = 1;

    double value;

    struct Mask
    {
        bool set;
    };

    static ScalarLanes broadcast (double v) noexcept { return { v }; }
    static ScalarLanes load (const double* source) noexcept { return { *source }; }
    void store (double* target) const noexcept { *target = value; }

    static ScalarLanes fromBits (std::uint64_t bits) noexcept
    {
        double v;
        std::memcpy (&v, &bits, sizeof v);
        return { v };
    }

    std::uint64_t bits() const noexcept
    {
        std::uint64_t b;
        std::memcpy (&b, &value, sizeof b);
        return b;
    }
};

inline ScalarLanes operator+ (ScalarLanes a, ScalarLanes b) noexcept { return { a.value + b.value }; }
inline ScalarLanes operator- (ScalarLanes a, ScalarLanes b) noexcept { return { a.value - b.value }; }
inline ScalarLanes operator* (ScalarLanes a, ScalarLanes b) noexcept { return { a.value * b.value }; }
inline ScalarLanes operator/ (ScalarLanes a, ScalarLanes b) noexcept { return { a.value / b.value }; }

// Ordered comparisons: false where either side is NaN.
inline ScalarLanes::Mask operator< (ScalarLanes a, ScalarLanes b) noexcept { return { a.value < b.value }; }
inline ScalarLanes::Mask operator> (ScalarLanes a, ScalarLanes b) noexcept { return { a.value > b.value }; }
inline ScalarLanes::Mask operator<= (ScalarLanes a, ScalarLanes b) noexcept { return { a.value <= b.value }; }
inline ScalarLanes::Mask operator>= (ScalarLanes a, ScalarLanes b) noexcept { return { a.value >= b.value }; }
inline ScalarLanes::Mask operator& (ScalarLanes::Mask a, ScalarLanes::Mask b) noexcept { return { a.set && b.set }; }

inline ScalarLanes select (ScalarLanes::Mask mask, ScalarLanes a, ScalarLanes b) noexcept
{
    return mask.set ? a : b;
}

inline ScalarLanes bitsAnd (ScalarLanes a, std::uint64_t bits) noexcept
{
    return ScalarLanes::fromBits (a.bits() & bits);
}

inline ScalarLanes bitsOr (ScalarLanes a, std::uint64_t bits) noexcept
{
    return ScalarLanes::fromBits (a.bits() | bits);
}

// The bit pattern moved by 52 places, as a 64-bit integer: the exponent field to the bottom and
// back.
inline ScalarLanes bitsShiftedUp52 (ScalarLanes a) noexcept { return ScalarLanes::fromBits (a.bits() << 52); }
inline ScalarLanes bitsShiftedDown52 (ScalarLanes a) noexcept { return ScalarLanes::fromBits (a.bits() >> 52); }
} // namespace kaver
