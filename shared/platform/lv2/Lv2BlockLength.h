#pragma once

#include <cstdint>
#include <optional>

namespace kaver
{
// The largest block a host names in its maxBlockLength option, where JUCE's LV2 client finds none.
// Some hosts label the option atom:Int (32 bits) yet store a 64-bit integer in it and say so in its
// size; this reads that integer. Anything else, and lengths outside 1 ... 2^31 - 1, give none.
std::optional<std::int64_t> readWideIntBlockLength (const void* value, std::uint32_t sizeInBytes, std::uint32_t type,
                                                    std::uint32_t intType);
} // namespace kaver
