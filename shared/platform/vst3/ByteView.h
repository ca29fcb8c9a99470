#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace kaver
{
// A read-only window on a saved state's bytes. Every read names an offset and a length, and the
// caller asks `has` first: nothing here reads outside the window.
struct ByteView
{
    const unsigned char* data = nullptr;
    std::size_t size = 0;

    bool has (std::size_t offset, std::size_t count) const noexcept { return offset <= size && count <= size - offset; }

    ByteView slice (std::size_t offset, std::size_t count) const noexcept { return {data + offset, count}; }

    bool startsWith (const char (&magic)[5]) const noexcept { return has (0, 4) && std::memcmp (data, magic, 4) == 0; }

    bool endsWith (const char* text, std::size_t length) const noexcept
    {
        return size >= length && std::memcmp (data + size - length, text, length) == 0;
    }

    std::uint32_t bigEndian32 (std::size_t offset) const noexcept
    {
        return (std::uint32_t{data[offset]} << 24) | (std::uint32_t{data[offset + 1]} << 16) |
               (std::uint32_t{data[offset + 2]} << 8) | std::uint32_t{data[offset + 3]};
    }

    std::uint64_t littleEndian (std::size_t offset, std::size_t numBytes) const noexcept
    {
        std::uint64_t value = 0;
        for (auto index = numBytes; index-- > 0;)
            value = (value << 8) | data[offset + index];
        return value;
    }

    // JUCE decodes UTF-8 up to an end pointer but finishes a multi-byte sequence begun before it,
    // peeking at up to three bytes past the end. True when the window's last `tailLength` bytes,
    // decoded that way, would read past the window.
    bool utf8DecodingRunsPastEnd (std::size_t tailLength) const noexcept
    {
        auto position = size - (tailLength < size ? tailLength : size);
        while (position < size)
        {
            const auto lead = data[position++];
            int continuationBytes = 0;
            for (unsigned bit = 0x40; (lead & 0x80) != 0 && (lead & bit) != 0 && bit > 0x8; bit >>= 1)
                ++continuationBytes;

            for (; continuationBytes > 0; --continuationBytes)
            {
                if (position == size)
                    return true;
                if ((data[position] & 0xc0) != 0x80)
                    break;
                ++position;
            }
        }
        return false;
    }
};
} // namespace kaver
