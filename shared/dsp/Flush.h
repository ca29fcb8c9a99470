#pragma once

#include <cmath>

namespace kaver
{
// Zero, subnormal, infinite and NaN values become 0: the engines keep only normal numbers in
// their recursive state, so a stray NaN or a decaying tail cannot linger or slow the processor.
inline double flushToNormal (double value) noexcept
{
    return std::isnormal (value) ? value : 0.0;
}
} // namespace kaver
