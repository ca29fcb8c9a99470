#pragma once

namespace kaver
{
// e^x and log10 x of our own, within 1 unit in the last place and with the same bits on every
// x86-64 processor and C library, for signal paths that call them per sample. Each comes in a
// scalar form and in SSE2 and AVX2 forms that work on arrays; all give the same bits (the
// polynomials are fitted by scripts/fit-exp-log10).
struct PortableMaths
{
    enum class Instructions
    {
        scalar,
        sse2,
        avx2
    };

    // AVX2 where the processor and the system support it, otherwise SSE2 (scalar off x86).
    static Instructions fastest() noexcept;

    // Whether this processor and this build can run the given form.
    static bool canRun (Instructions instructions) noexcept;

    // e^x. From expLowest to expHighest (the whole normal range of the result) within 1 unit in
    // the last place; below it 0, above it the largest double, NaN for NaN.
    static double exp (double x) noexcept;
    static void exp (const double* x, double* result, int count, Instructions instructions) noexcept;

    // e^x rounded to the nearest double (the bits of a correctly rounding C library), from
    // expLowest to expHighest; outside, as exp. Far slower than exp: for gains made once per
    // control change that scale every sample, where a last-bit difference would follow the
    // signal up to any level (bands far above full scale cancel in their sum down to those bits).
    static double nearestExp (double x) noexcept;

    // log10 x. For every positive normal x within 1 unit in the last place; above (+inf) the
    // log10 of the largest double, below (0, subnormals, negatives) that of the smallest normal,
    // NaN for NaN.
    static double log10 (double x) noexcept;
    static void log10 (const double* x, double* result, int count, Instructions instructions) noexcept;

    static constexpr double expLowest = -708.39;  // e^x is still a normal double
    static constexpr double expHighest = 709.78;  // e^x is still finite

    // Within this, e^x may take expOfModerate (here, or in code that includes
    // PortableMathsKernel.inl), which gives the same bits in fewer steps.
    static constexpr double moderateExpReach = 708.0;

    // The bits of exp for |x| <= moderateExpReach; other arguments give no defined result.
    static void expOfModerate (const double* x, double* result, int count, Instructions instructions) noexcept;
};
} // namespace kaver
