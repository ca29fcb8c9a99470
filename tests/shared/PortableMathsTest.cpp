#include "shared/dsp/maths/PortableMaths.h"
#include "shared/dsp/maths/PortableMathsCoefficients.h"
#include "shared/dsp/maths/ScalarLanes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <iostream>
#include <limits>
#include <random>
#include <string>
#include <vector>

using kaver::PortableMaths;

namespace kernel
{
#include "shared/dsp/maths/PortableMathsKernel.inl"
} // namespace kernel

namespace
{
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double notANumber = std::numeric_limits<double>::quiet_NaN();

// The error of a result in units in the last place of the exact value (long double: 11 more bits).
long double ulpError (double result, long double exact)
{
    if (exact == 0)
        return result == 0 ? 0 : std::numeric_limits<long double>::infinity();
    const auto unit = std::ldexp (1.0L, std::max (std::ilogb (exact), DBL_MIN_EXP - 1) - (DBL_MANT_DIG - 1));
    return std::abs (static_cast<long double> (result) - exact) / unit;
}

// Arguments over [low, high]: evenly spaced, and as many again drawn at random, evenly or, for a
// range over many octaves, evenly in the exponent.
enum class Spread
{
    linear,
    octaves
};

struct Range
{
    const char* what;
    double low, high;
    Spread spread;
};

std::vector<double> argumentsOver (const Range& range, int count)
{
    std::vector<double> arguments;
    std::mt19937_64 random (20270104);
    const auto at = [&range] (double unit)
    {
        if (range.spread == Spread::linear)
            return range.low + (range.high - range.low) * unit;
        // A range of negative numbers runs over the octaves of their magnitudes.
        const auto sign = range.high < 0 ? -1.0 : 1.0;
        const auto from = std::log2 (sign * range.low), to = std::log2 (sign * range.high);
        return sign * std::exp2 (from + (to - from) * unit);
    };
    std::uniform_real_distribution<double> unit (0.0, 1.0);
    for (int i = 0; i <= count; ++i)
        arguments.push_back (std::clamp (at (static_cast<double> (i) / count), range.low, range.high));
    for (int i = 0; i < count; ++i)
        arguments.push_back (std::clamp (at (unit (random)), range.low, range.high));
    return arguments;
}

struct LargestError
{
    long double ulps = 0;
    double at = 0;

    void note (double x, double result, long double exact)
    {
        const auto error = ulpError (result, exact);
        if (! (error <= ulps))
            ulps = error, at = x;
    }
};

bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof a) == 0;
}

std::string nameOf (PortableMaths::Instructions instructions)
{
    switch (instructions)
    {
        case PortableMaths::Instructions::scalar: return "scalar";
        case PortableMaths::Instructions::sse2: return "SSE2";
        case PortableMaths::Instructions::avx2: return "AVX2";
    }
    return "?";
}
} // namespace

// Within 1 unit in the last place over every argument Vintrel's engine can pass (e^x of the
// release and limiter coefficients and of the limiter's gain, log10 of the levels at its knee),
// and over the whole range where the result is a normal double.
TEST (PortableMaths, ExpIsWithinOneUnitInTheLastPlace)
{
    const Range ranges[] = {
        { "release coefficients", -0.5757, 0.0, Spread::linear },
        { "limiter coefficients", -125.0, 0.0, Spread::linear },
        { "limiter gains", -702.7, 0.0, Spread::linear },
        { "near 0, below", -1.0, -0x1p-70, Spread::octaves },
        { "near 0, above", 0x1p-70, 1.0, Spread::octaves },
        { "normal results", PortableMaths::expLowest, PortableMaths::expHighest, Spread::linear },
    };

    for (const auto& range : ranges)
    {
        LargestError largest;
        for (const auto x : argumentsOver (range, 1000000))
            largest.note (x, PortableMaths::exp (x), std::exp (static_cast<long double> (x)));
        std::cout << "e^x, " << range.what << ": largest error " << static_cast<double> (largest.ulps) << " ulp at "
                  << largest.at << "\n";
        EXPECT_LE (largest.ulps, 1.0L) << range.what << ", at " << largest.at;
    }
}

// Rounded to the nearest double, as a correctly rounding C library gives it, over the drive and
// output gains Vintrel's engine makes (18 dB up, 20 dB down) and the whole range of normal
// results. The long double result has 11 bits more, one unit of which is the margin.
TEST (PortableMaths, NearestExpRoundsToTheNearestDouble)
{
    const Range ranges[] = {
        { "drive gains", 0.0, 18.0 / 20 * 2.302585092994046, Spread::linear },
        { "output gains", -2.302585092994046, 0.0, Spread::linear },
        { "normal results", PortableMaths::expLowest, PortableMaths::expHighest, Spread::linear },
    };

    for (const auto& range : ranges)
    {
        LargestError largest;
        for (const auto x : argumentsOver (range, 300000))
            largest.note (x, PortableMaths::nearestExp (x), std::exp (static_cast<long double> (x)));
        std::cout << "nearest e^x, " << range.what << ": largest error " << static_cast<double> (largest.ulps)
                  << " ulp at " << largest.at << "\n";
        EXPECT_LE (largest.ulps, 0.5L + 0x1p-11L) << range.what << ", at " << largest.at;
    }

    for (const auto x : { 0.0, -0.0, 1e-300, -708.4, -1e300, -infinity, 709.79, infinity })
        EXPECT_TRUE (sameBits (PortableMaths::nearestExp (x), PortableMaths::exp (x))) << x;
    EXPECT_TRUE (std::isnan (PortableMaths::nearestExp (notANumber)));
}

TEST (PortableMaths, Log10IsWithinOneUnitInTheLastPlace)
{
    const Range ranges[] = {
        { "levels at the limiter's knee", 0.98, 4.0, Spread::linear },
        { "around 1", 0.5, 2.0, Spread::linear },
        { "every level the engine can reach", 0.98, DBL_MAX, Spread::octaves },
        { "every positive normal", DBL_MIN, DBL_MAX, Spread::octaves },
    };

    for (const auto& range : ranges)
    {
        LargestError largest;
        for (const auto x : argumentsOver (range, 1000000))
            largest.note (x, PortableMaths::log10 (x), std::log10 (static_cast<long double> (x)));
        std::cout << "log10 x, " << range.what << ": largest error " << static_cast<double> (largest.ulps)
                  << " ulp at " << largest.at << "\n";
        EXPECT_LE (largest.ulps, 1.0L) << range.what << ", at " << largest.at;
    }
}

// Where the exact result is a simple number the results are exact, and outside the ranges they
// are the stated values: nothing infinite, NaN only for NaN.
TEST (PortableMaths, ExactPointsAndArgumentsOutsideTheRange)
{
    struct Case
    {
        double (*function) (double) noexcept;
        const char* name;
        double x, expected;
    };
    const Case cases[] = {
        { PortableMaths::exp, "exp", 0.0, 1.0 },
        { PortableMaths::exp, "exp", -0.0, 1.0 },
        { PortableMaths::exp, "exp", -0x1p-60, 1.0 },
        { PortableMaths::exp, "exp", -0x1p-54, 1.0 }, // within 2^-54 of 0, 1 + x rounds to 1
        { PortableMaths::exp, "exp", 0x1p-54, 1.0 },
        { PortableMaths::exp, "exp", -DBL_TRUE_MIN, 1.0 },
        { PortableMaths::exp, "exp", 1e-300, 1.0 },
        { PortableMaths::exp, "exp", -708.4, 0.0 },
        { PortableMaths::exp, "exp", -1e300, 0.0 },
        { PortableMaths::exp, "exp", -infinity, 0.0 },
        { PortableMaths::exp, "exp", 709.79, DBL_MAX },
        { PortableMaths::exp, "exp", infinity, DBL_MAX },
        { PortableMaths::log10, "log10", 1.0, 0.0 },
        { PortableMaths::log10, "log10", 0.0, std::log10 (DBL_MIN) },
        { PortableMaths::log10, "log10", -0.0, std::log10 (DBL_MIN) },
        { PortableMaths::log10, "log10", DBL_TRUE_MIN, std::log10 (DBL_MIN) },
        { PortableMaths::log10, "log10", -1.0, std::log10 (DBL_MIN) },
        { PortableMaths::log10, "log10", -infinity, std::log10 (DBL_MIN) },
        { PortableMaths::log10, "log10", infinity, std::log10 (DBL_MAX) },
    };

    for (const auto& c : cases)
        EXPECT_TRUE (sameBits (c.function (c.x), c.expected)) << c.name << " (" << c.x << ") = " << c.function (c.x);

    EXPECT_TRUE (std::isnan (PortableMaths::exp (notANumber)));
    EXPECT_TRUE (std::isnan (PortableMaths::log10 (notANumber)));
}

// Code with arguments it knows to be moderate takes the shorter form, which must give the bits of
// the full one there.
TEST (PortableMaths, ExpOfModerateArgumentsGivesTheBitsOfExp)
{
    for (const auto x : argumentsOver ({ "", -PortableMaths::moderateExpReach, PortableMaths::moderateExpReach, Spread::linear }, 1000000))
    {
        const auto moderate = kernel::expOfModerate (kaver::ScalarLanes { x }).value;
        ASSERT_TRUE (sameBits (moderate, PortableMaths::exp (x))) << x << ": " << moderate << " vs " << PortableMaths::exp (x);
    }
}

// The forms give the same bits, so a render does not depend on the processor. Each form the
// processor can run is compared with the scalar one over arrays of every length up to a few
// registers (so that values land in every lane and in the padded tail) and over a long mixed array.
class PortableMathsForms : public ::testing::TestWithParam<PortableMaths::Instructions>
{
};

TEST_P (PortableMathsForms, GiveTheScalarFormsBitsInEveryLane)
{
    const auto instructions = GetParam();
    if (! PortableMaths::canRun (instructions))
        GTEST_SKIP() << "this processor or build cannot run the " << nameOf (instructions) << " form";

    std::vector<double> everyArgument = { 0.0, -0.0, 1.0, -1.0, DBL_MIN, DBL_MAX, DBL_TRUE_MIN, infinity, -infinity,
                                          notANumber, -708.39, 709.78, -708.4, 709.79, 0x1p-60, -0x1p-54, 0x1p-54,
                                          0.98, 10.0 };
    for (const auto& range : { Range { "", -710.0, 710.0, Spread::linear }, Range { "", -1.0, 0.0, Spread::linear },
                               Range { "", 1e-310, DBL_MAX, Spread::octaves } })
        for (const auto x : argumentsOver (range, 100000))
            everyArgument.push_back (x);

    // The shorter e^x only over the arguments it takes, where it must give exp's bits.
    constexpr auto reach = PortableMaths::moderateExpReach;
    std::vector<double> moderateArguments = { 0.0,     -0.0,     1.0,     -1.0,  DBL_TRUE_MIN,
                                              0x1p-60, -0x1p-54, 0x1p-54, -reach, reach };
    for (const auto& range : { Range { "", -reach, reach, Spread::linear }, Range { "", -1.0, 0.0, Spread::linear } })
        for (const auto x : argumentsOver (range, 100000))
            moderateArguments.push_back (x);

    struct Function
    {
        const char* name;
        double (*one) (double) noexcept;
        void (*array) (const double*, double*, int, PortableMaths::Instructions) noexcept;
        const std::vector<double>& arguments;
    };
    const Function functions[] = {
        { "exp", PortableMaths::exp, PortableMaths::exp, everyArgument },
        { "log10", PortableMaths::log10, PortableMaths::log10, everyArgument },
        { "expOfModerate", PortableMaths::exp, PortableMaths::expOfModerate, moderateArguments },
    };

    for (const auto& function : functions)
    {
        const auto& arguments = function.arguments;
        std::vector<int> lengths;
        for (int length = 0; length <= 9; ++length)
            lengths.push_back (length);
        lengths.push_back (static_cast<int> (arguments.size()));

        for (const auto length : lengths)
        {
            std::vector<double> results (arguments.size() + 1, -7.0);
            function.array (arguments.data(), results.data(), length, instructions);
            for (size_t i = 0; i < static_cast<size_t> (length); ++i)
                ASSERT_TRUE (sameBits (results[i], function.one (arguments[i])))
                    << nameOf (instructions) << " " << function.name << " (" << arguments[i] << "), value " << i
                    << " of " << length << ": " << results[i] << " vs " << function.one (arguments[i]);
            ASSERT_EQ (results[static_cast<size_t> (length)], -7.0) << "written past the end";
        }
    }
}

INSTANTIATE_TEST_SUITE_P (EveryForm, PortableMathsForms,
                          ::testing::Values (PortableMaths::Instructions::scalar, PortableMaths::Instructions::sse2,
                                             PortableMaths::Instructions::avx2),
                          [] (const auto& parameter) { return nameOf (parameter.param); });
