#include "ValueTreeCheck.h"

#include <optional>

namespace kaver
{
namespace
{
    // The value markers of JUCE's var stream format.
    enum VarMarker : unsigned char
    {
        intMarker = 1,
        boolTrueMarker = 2,
        boolFalseMarker = 3,
        doubleMarker = 4,
        stringMarker = 5,
        int64Marker = 6,
        arrayMarker = 7,
        binaryMarker = 8
    };

    // JUCE's own private data is one level deep; this leaves room and keeps the recursion short.
    constexpr int maximumDepth = 32;

    enum class Name
    {
        empty, // JUCE ends a tree here, or skips the property
        ascii, // read on
        unreadable
    };

    // Reads the bytes in the order JUCE's reader does. Where JUCE would read past the end (and
    // get zeros), the walk fails: a complete tree never needs that.
    class TreeWalker
    {
    public:
        explicit TreeWalker (ByteView bytesToRead) noexcept : bytes (bytesToRead) {}

        // False when the tree is unreadable; `isValid` tells whether JUCE got a tree at all.
        bool walkTree (int depth, bool& isValid) noexcept
        {
            isValid = false;
            const auto type = readName();
            if (type != Name::ascii)
                return type == Name::empty;
            isValid = true;

            const auto numProperties = readCompressedInt();
            if (!numProperties || *numProperties > static_cast<long long> (remaining()))
                return false;
            if (*numProperties < 0)
                return true; // JUCE stops reading this tree here

            for (long long index = 0; index < *numProperties; ++index)
            {
                const auto name = readName();
                if (name == Name::unreadable || (name == Name::ascii && !walkVar (depth)))
                    return false;
            }

            const auto numChildren = readCompressedInt();
            if (!numChildren || *numChildren > static_cast<long long> (remaining()))
                return false;

            for (long long index = 0; index < *numChildren; ++index)
            {
                bool childIsValid = false;
                if (depth >= maximumDepth || !walkTree (depth + 1, childIsValid))
                    return false;
                if (!childIsValid)
                    return true; // JUCE stops at the first child without a type
            }
            return true;
        }

    private:
        std::size_t remaining() const noexcept { return bytes.size - position; }

        // JUCE's compressed integer: a size byte (bit 7 the sign), then up to four bytes, little-endian.
        std::optional<long long> readCompressedInt() noexcept
        {
            if (remaining() < 1)
                return std::nullopt;
            const auto sizeByte = bytes.data[position++];
            const std::size_t numBytes = sizeByte & 0x7fu;
            if (numBytes > 4)
                return 0; // JUCE reads no further bytes and takes 0
            if (remaining() < numBytes)
                return std::nullopt;

            const auto magnitude = static_cast<long long> (bytes.littleEndian (position, numBytes));
            position += numBytes;
            const auto value = static_cast<long long> (static_cast<std::int32_t> (magnitude));
            return (sizeByte & 0x80u) != 0 ? -value : value;
        }

        Name readName() noexcept
        {
            if (remaining() < 1)
                return Name::unreadable;
            if (bytes.data[position] == 0)
            {
                ++position;
                return Name::empty;
            }

            for (; position < bytes.size; ++position)
            {
                if (bytes.data[position] == 0)
                {
                    ++position;
                    return Name::ascii;
                }
                if (bytes.data[position] >= 0x80)
                    return Name::unreadable;
            }
            return Name::unreadable;
        }

        // A value: its size (marker and payload), the marker, the payload. JUCE reads the payload by
        // the marker, so the size must agree with it for JUCE to stay where this walk is.
        bool walkVar (int depth) noexcept
        {
            const auto numBytes = readCompressedInt();
            if (!numBytes || *numBytes > static_cast<long long> (remaining()))
                return false;
            if (*numBytes <= 0)
                return true; // a void value, nothing follows

            const auto body = bytes.slice (position, static_cast<std::size_t> (*numBytes));
            position += body.size;
            const auto payload = body.slice (1, body.size - 1);

            switch (body.data[0])
            {
            case intMarker:
                return payload.size == 4;
            case int64Marker:
            case doubleMarker:
                return payload.size == 8;
            case boolTrueMarker:
            case boolFalseMarker:
                return payload.size == 0;
            case stringMarker:
                return !payload.utf8DecodingRunsPastEnd (payload.size);
            case arrayMarker:
                return depth < maximumDepth && walkArray (payload, depth + 1);
            case binaryMarker:
            default:
                return true; // JUCE takes or skips exactly the payload
            }
        }

        static bool walkArray (ByteView payload, int depth) noexcept
        {
            TreeWalker elements (payload);
            const auto count = elements.readCompressedInt();
            if (!count || *count > static_cast<long long> (elements.remaining()))
                return false;
            for (long long index = 0; index < *count; ++index)
                if (!elements.walkVar (depth))
                    return false;
            return elements.remaining() == 0;
        }

        ByteView bytes;
        std::size_t position = 0;
    };
} // namespace

bool isReadableValueTree (ByteView bytes) noexcept
{
    bool isValid = false;
    return TreeWalker (bytes).walkTree (0, isValid);
}
} // namespace kaver
