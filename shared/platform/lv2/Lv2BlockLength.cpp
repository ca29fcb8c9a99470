/*
 * Tests the option's type and exact size before touching its bytes, then copies the integer out
 * and checks its range.
 */
#include "Lv2BlockLength.h"

#include <cstring>
#include <limits>

namespace kaver
{
std::optional<std::int64_t> readWideIntBlockLength (const void* value, std::uint32_t sizeInBytes, std::uint32_t type,
                                                    std::uint32_t intType)
{
    if (value == nullptr || type != intType || sizeInBytes != sizeof (std::int64_t))
        return std::nullopt;

    std::int64_t length = 0;
    // Copied bytewise, since an untyped pointer promises no alignment for a 64-bit read.
    std::memcpy (&length, value, sizeof (length));
    if (length < 1 || length > std::numeric_limits<std::int32_t>::max())
        return std::nullopt;
    return length;
}
} // namespace kaver
