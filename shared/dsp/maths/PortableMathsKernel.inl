// e^x and log10 x on any lanes type (ScalarLanes, Sse2Lanes, Avx2Lanes, or a signal path's own
// with the same operations), included once per instruction set inside a namespace of its own:
// by PortableMaths.cpp, and by code that takes e^x within its own vector loops. Each lane goes
// through the same IEEE operations in the same order whatever the type, so every form gives the
// same bits; a file that includes it must be built with -ffp-contract=off and without
// -ffast-math (kaver_exact_math), so that the compiler neither fuses nor reorders them.

namespace coefficients = kaver::portableMathsCoefficients;

// Estrin's scheme: neighbouring terms paired with x, the pairs paired with x^2, and so on, so that
// the chain of dependent steps grows with the logarithm of the degree rather than with the degree.
template <typename Lanes, size_t size>
[[gnu::always_inline]] inline Lanes polynomial (Lanes x, const double (&lowestOrderFirst)[size]) noexcept
{
    Lanes terms[size];
    for (size_t i = 0; i < size; ++i)
        terms[i] = Lanes::broadcast (lowestOrderFirst[i]);

    auto power = x;
    for (size_t count = size; count > 1; count = (count + 1) / 2)
    {
        for (size_t i = 0; i < count / 2; ++i)
            terms[i] = terms[2 * i] + terms[2 * i + 1] * power;
        if (count % 2 != 0)
            terms[count / 2] = terms[count - 1];
        power = power * power;
    }
    return terms[0];
}

// 2^k for a whole k of -1022 ... 1023, made in the exponent field: k + 1023 added to 1.5 * 2^52
// lands in the low bits, which the shift moves up.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes powerOfTwo (Lanes k) noexcept
{
    return bitsShiftedUp52 (k + Lanes::broadcast (0x1.8p52 + 1023));
}

// x = k ln2 + r with k the whole number nearest x / ln2 (|r| <= ln2 / 2), and e^r, for
// |x| <= 709.78. r is taken as hi - lo so that it keeps the bits k ln2 cancels; e^r = 1 + r +
// r^2 (1/2 + r P(r)), added up from the small end.
template <typename Lanes>
struct ReducedExp
{
    Lanes k, eToR;
};

template <typename Lanes>
[[gnu::always_inline]] inline ReducedExp<Lanes> reducedExp (Lanes x) noexcept
{
    const auto roundingShift = Lanes::broadcast (0x1.8p52);
    const auto k = (x * Lanes::broadcast (coefficients::log2e) + roundingShift) - roundingShift;
    const auto hi = x - k * Lanes::broadcast (coefficients::ln2High);
    const auto lo = k * Lanes::broadcast (coefficients::ln2Low);
    const auto r = hi - lo;
    const auto tail = (r * r) * (Lanes::broadcast (0.5) + r * polynomial (r, coefficients::expTail));
    return { k, Lanes::broadcast (1.0) + (hi - (lo - tail)) };
}

// e^x = 2^k e^r. 2^k is applied in two halves so that neither leaves the normal range.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes expLanes (Lanes x) noexcept
{
    const auto lowest = Lanes::broadcast (kaver::PortableMaths::expLowest);
    const auto highest = Lanes::broadcast (kaver::PortableMaths::expHighest);
    const auto inRange = (x >= lowest) & (x <= highest);
    const auto [k, eToR] = reducedExp (select (inRange, x, Lanes::broadcast (0.0)));

    const auto roundingShift = Lanes::broadcast (0x1.8p52);
    const auto firstHalf = (k * Lanes::broadcast (0.5) + roundingShift) - roundingShift;
    const auto value = (eToR * powerOfTwo (firstHalf)) * powerOfTwo (k - firstHalf);

    const auto outside = select (x < lowest, Lanes::broadcast (0.0), select (x > highest, Lanes::broadcast (DBL_MAX), x));
    return select (inRange, value, outside);
}

// e^x for |x| <= PortableMaths::moderateExpReach only, where 2^k is a normal double and scales
// e^r exactly in one step: the bits of expLanes, with fewer steps. Other arguments give no
// defined result (NaN stays NaN).
template <typename Lanes>
[[gnu::always_inline]] inline Lanes expOfModerate (Lanes x) noexcept
{
    const auto [k, eToR] = reducedExp (x);
    return eToR * powerOfTwo (k);
}

// log10 x = k log10 2 + log (1 + f) / ln10 for x = 2^k (1 + f), sqrt(1/2) <= 1 + f < sqrt(2), with
// log (1 + f) = f - f^2/2 + s (f^2/2 + s^2 Q(s^2)) and s = f / (2 + f). f - f^2/2 is split into a
// high part of 21 bits and the rest, so that its product with the high part of 1 / ln10 and of
// k log10 2 is exact and only the small terms round.
template <typename Lanes>
[[gnu::always_inline]] inline Lanes log10Lanes (Lanes x) noexcept
{
    const auto inRange = (x >= Lanes::broadcast (DBL_MIN)) & (x <= Lanes::broadcast (DBL_MAX));
    const auto reduced = select (inRange, x, Lanes::broadcast (1.0));

    // The biased exponent, read as a double through the low bits of 2^52.
    const auto twoTo52 = Lanes::broadcast (0x1p52);
    const auto biasedExponent = bitsOr (bitsShiftedDown52 (reduced), 0x4330000000000000) - twoTo52;
    const auto mantissa = bitsOr (bitsAnd (reduced, 0x000fffffffffffff), 0x3ff0000000000000);
    const auto aboveSqrt2 = mantissa > Lanes::broadcast (coefficients::sqrt2);
    const auto m = select (aboveSqrt2, mantissa * Lanes::broadcast (0.5), mantissa);
    const auto k = select (aboveSqrt2, biasedExponent - Lanes::broadcast (1022.0), biasedExponent - Lanes::broadcast (1023.0));

    const auto f = m - Lanes::broadcast (1.0);
    const auto halfSquare = Lanes::broadcast (0.5) * f * f;
    const auto s = f / (Lanes::broadcast (2.0) + f);
    const auto z = s * s;
    const auto hi = bitsAnd (f - halfSquare, 0xffffffff00000000);
    const auto lo = ((f - hi) - halfSquare) + s * (halfSquare + z * polynomial (z, coefficients::logTail));

    const auto inverseLn10High = Lanes::broadcast (coefficients::inverseLn10High);
    const auto highTerm = hi * inverseLn10High;
    const auto wholeTerm = k * Lanes::broadcast (coefficients::log10Of2High);
    const auto sum = wholeTerm + highTerm;
    const auto smallTerms = ((lo + hi) * Lanes::broadcast (coefficients::inverseLn10Low) + lo * inverseLn10High)
                            + k * Lanes::broadcast (coefficients::log10Of2Low) + ((wholeTerm - sum) + highTerm);
    const auto value = smallTerms + sum;

    const auto outside = select (x > Lanes::broadcast (DBL_MAX), Lanes::broadcast (coefficients::log10OfLargest),
                                 select (x < Lanes::broadcast (DBL_MIN), Lanes::broadcast (coefficients::log10OfSmallestNormal), x));
    return select (inRange, value, outside);
}

// function over count values; the last few, fewer than a register holds, go through it padded
// with ones, so that every value takes the same instructions wherever it lies in the array.
template <typename Lanes, Lanes (*function) (Lanes) noexcept>
void overArray (const double* x, double* result, int count) noexcept
{
    int i = 0;
    for (; i + Lanes::count <= count; i += Lanes::count)
        function (Lanes::load (x + i)).store (result + i);

    if (i < count)
    {
        double padded[Lanes::count], results[Lanes::count];
        std::fill_n (padded, Lanes::count, 1.0);
        std::copy (x + i, x + count, padded);
        function (Lanes::load (padded)).store (results);
        std::copy (results, results + (count - i), result + i);
    }
}
