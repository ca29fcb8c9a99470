#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

namespace kaver
{
// Equal when the difference is at most the smallest normal number, or at most epsilon times the
// larger magnitude of the two; non-finite values compare exactly. (JUCE 7's own version scales by
// max (a, b) rather than the larger magnitude, which is wrong for negative values.)
template <typename Number>
bool approximatelyEqual (Number a, Number b) noexcept
{
    if (! (std::isfinite (a) && std::isfinite (b)))
        return a == b;

    const auto difference = std::abs (a - b);
    return difference <= std::numeric_limits<Number>::min()
        || difference <= std::numeric_limits<Number>::epsilon() * std::max (std::abs (a), std::abs (b));
}
} // namespace kaver
