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

    ByteView slice (std::size_t offset, std::size_t count) const noexcept { return { data + offset, count }; }

    bool startsWith (const char (&magic)[5]) const noexcept { return has (0, 4) && std::memcmp (data, magic, 4) == 0; }

    bool endsWith (const char* text, std::size_t length) const noexcept
    {
        return size >= length && std::memcmp (data + size - length, text, length) == 0;
    }

    std::uint32_t bigEndian32 (std::size_t offset) const noexcept
    {
        return (std::uint32_t { data[offset] } << 24) | (std::uint32_t { data[offset + 1] } << 16)
             | (std::uint32_t { data[offset + 2] } << 8) | std::uint32_t { data[offset + 3] };
    }

    std::uint64_t littleEndian (std::size_t offset, std::size_t numBytes) const noexcept
    {
        std::uint64_t value = 0;
        for (auto index = numBytes; index-- > 0;)
            value = (value << 8) | data[offset + index];
        return value;
    }

    // JUCE steps over a character by its first byte alone; in text that is not UTF-8 such a step
    // can pass the end of the string.
    bool isUtf8() const noexcept
    {
        for (std::size_t position = 0; position < size;)
        {
            const auto lead = data[position++];
            const std::size_t continuationBytes = lead < 0x80 ? 0 : lead < 0xc0 ? 4 : lead < 0xe0 ? 1 : lead < 0xf0 ? 2 : lead < 0xf8 ? 3 : 4;
            if (continuationBytes > 3 || ! has (position, continuationBytes))
                return false;
            for (auto end = position + continuationBytes; position < end; ++position)
                if ((data[position] & 0xc0) != 0x80)
                    return false;
        }
        return true;
    }
};
} // namespace kaver
