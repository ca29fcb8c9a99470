#include "WavChunks.h"

namespace host
{
namespace
{
    constexpr int riffHeaderSize = 12; // "RIFF" or "RF64", the size, "WAVE"
    constexpr int chunkHeaderSize = 8; // the type, the size (little-endian)

    bool isWaveHeader (const char* header)
    {
        return (std::memcmp (header, "RIFF", 4) == 0 || std::memcmp (header, "RF64", 4) == 0)
            && std::memcmp (header + 8, "WAVE", 4) == 0;
    }
} // namespace

juce::String WavChunks::findChunkLongerThanTheStream (juce::InputStream& stream)
{
    const auto start = stream.getPosition();
    const auto streamEnd = stream.getTotalLength();
    juce::String found;

    char header[riffHeaderSize];
    if (stream.read (header, riffHeaderSize) == riffHeaderSize && isWaveHeader (header))
    {
        // The reader goes on while it has not passed the RIFF size (RF64 keeps its sizes in "ds64")
        // and has bytes left, reading a chunk that starts just before that end in full.
        const auto riffEnd = std::memcmp (header, "RIFF", 4) == 0
                               ? start + chunkHeaderSize + juce::ByteOrder::littleEndianInt (header + 4)
                               : streamEnd;

        for (auto offset = start + riffHeaderSize; offset < std::min (riffEnd, streamEnd);)
        {
            char chunkHeader[chunkHeaderSize];
            stream.setPosition (offset);
            if (stream.read (chunkHeader, chunkHeaderSize) != chunkHeaderSize)
                break; // the reader takes a size of 0 there

            const auto size = static_cast<juce::int64> (juce::ByteOrder::littleEndianInt (chunkHeader + 4));
            const auto chunkEnd = offset + chunkHeaderSize + size;
            if (chunkEnd > streamEnd)
            {
                if (std::memcmp (chunkHeader, "data", 4) != 0)
                    found = juce::String (chunkHeader, 4);
                break;
            }
            offset = chunkEnd + (size & 1);
        }
    }

    stream.setPosition (start);
    return found;
}
} // namespace host
