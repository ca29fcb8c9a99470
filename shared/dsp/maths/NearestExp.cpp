#include "PortableMaths.h"

#include "PortableMathsCoefficients.h"

#include <cmath>

namespace kaver
{
namespace
{
    // A value as an unevaluated sum high + low with |low| <= half a unit in the last place of
    // high: about 106 bits, from plain IEEE operations (no fused multiply-add, see
    // kaver_exact_math), so that every processor and C library gives the same bits.
    struct DoubleDouble
    {
        double high, low;
    };

    DoubleDouble quickTwoSum (double larger, double smaller) noexcept
    {
        const double sum = larger + smaller;
        return {sum, smaller - (sum - larger)};
    }

    DoubleDouble twoSum (double a, double b) noexcept
    {
        const double sum = a + b;
        const double bPart = sum - a;
        return {sum, (a - (sum - bPart)) + (b - bPart)};
    }

    // Dekker's product: each factor split into halves of 26 bits, whose products are exact.
    DoubleDouble twoProduct (double a, double b) noexcept
    {
        const auto split = [] (double v)
        {
            const double scaled = 134217729.0 * v; // 2^27 + 1
            const double high = scaled - (scaled - v);
            return DoubleDouble { high, v - high };
        };
        const auto [aHigh, aLow] = split (a);
        const auto [bHigh, bLow] = split (b);
        const double product = a * b;
        return {product, ((aHigh * bHigh - product) + aHigh * bLow + aLow * bHigh) + aLow * bLow};
    }

    DoubleDouble operator+ (DoubleDouble a, DoubleDouble b) noexcept
    {
        const auto sum = twoSum (a.high, b.high);
        return quickTwoSum (sum.high, sum.low + (a.low + b.low));
    }

    DoubleDouble operator* (DoubleDouble a, DoubleDouble b) noexcept
    {
        const auto product = twoProduct (a.high, b.high);
        return quickTwoSum (product.high, product.low + (a.high * b.low + a.low * b.high));
    }

    DoubleDouble operator/ (DoubleDouble a, double divisor) noexcept
    {
        const double first = a.high / divisor;
        const auto back = twoProduct (first, divisor);
        const double second = (((a.high - back.high) - back.low) + a.low) / divisor;
        return quickTwoSum (first, second);
    }

    // ln 2 in three parts; the first two have trailing zeros enough that their products with a
    // whole k of at most 11 bits are exact.
    constexpr double ln2First = portableMathsCoefficients::ln2High;
    constexpr double ln2Second = portableMathsCoefficients::ln2Low;
    constexpr double ln2Third = 0x1.f97b57a079a19p-103; // ln 2 - ln2First - ln2Second, rounded

    // e^r is taken as (e^(r / 2^8))^(2^8): for |r / 2^8| <= ln 2 / 2^9 ten Taylor terms reach
    // 2^-115, and the eight squarings leave the error near 2^-98, far below what the rounding needs.
    constexpr int halvings = 8;
    constexpr int taylorTerms = 10;
} // namespace

double PortableMaths::nearestExp (double x) noexcept
{
    if (! (x >= expLowest && x <= expHighest))
        return exp (x);

    // x = k ln2 + r, with r carried as a double-double.
    const double k = std::nearbyint (x * portableMathsCoefficients::log2e);
    const double first = x - k * ln2First; // exact: k ln2First is exact and close to x
    const auto reduced = DoubleDouble { first, 0.0 } + twoProduct (-k, ln2Second) + DoubleDouble { -k * ln2Third, 0.0 };

    // e^s = 1 + s (1 + s/2 (1 + s/3 (...))), from the innermost term out, for s = r / 2^8 (exact).
    const auto small = DoubleDouble { std::ldexp (reduced.high, -halvings), std::ldexp (reduced.low, -halvings) };
    auto sum = DoubleDouble { 1.0, 0.0 };
    for (int n = taylorTerms; n >= 1; --n)
        sum = DoubleDouble { 1.0, 0.0 } + (small * sum) / static_cast<double> (n);
    for (int i = 0; i < halvings; ++i)
        sum = sum * sum;

    // The double nearest high + low is high; 2^k scales it exactly while the result is normal.
    return std::ldexp (sum.high, static_cast<int> (k));
}
} // namespace kaver
