#include "Vst3StateCheck.h"

#include "ByteView.h"
#include "ValueTreeCheck.h"

namespace kaver
{
namespace
{
    // "VstW", its length, version and bypass: the bank reader takes these 16 bytes and ignores the
    // length.
    constexpr std::size_t vstwHeaderSize = 16;

    // A VST2 bank of a chunk ("CcnK" ... "FBCh"): seven 32-bit fields, from version 1 on a program
    // number and 124 reserved bytes, then the chunk's size (big-endian) and the chunk. Banks of
    // programs ("FxBk") are never ours; their reader sizes its tables by the counts in the bank.
    constexpr std::size_t bankFxMagicOffset = 8;
    constexpr std::size_t bankVersionOffset = 12;
    constexpr std::size_t bankChunkSizeOffset = 156;
    constexpr std::size_t versionZeroBankChunkSizeOffset = 28;

    // JUCE ends a chunk with its private data: a zero int64, the data, its size as int64, the magic.
    constexpr char privateDataMagic[] = "JUCEPrivateData";
    constexpr std::size_t privateDataMagicLength = sizeof (privateDataMagic) - 1;
    constexpr std::size_t int64Size = 8;

    // The chunk as JUCE's setStateInformation splits it before handing the front to the processor.
    bool isReadableChunk (ByteView chunk) noexcept
    {
        if (chunk.size < privateDataMagicLength + int64Size)
            return true; // too short for JUCE to look for its private data
        if (! chunk.endsWith (privateDataMagic, privateDataMagicLength))
            return true; // no private data: all of it is the processor's

        const auto sizeFieldOffset = chunk.size - privateDataMagicLength - int64Size;
        const auto privateDataSize = chunk.littleEndian (sizeFieldOffset, int64Size);
        if (sizeFieldOffset < int64Size || privateDataSize > sizeFieldOffset - int64Size)
            return false;

        return privateDataSize == 0
            || isReadableValueTree (chunk.slice (sizeFieldOffset - privateDataSize, privateDataSize));
    }

    bool isReadableBank (ByteView bank) noexcept
    {
        if (! bank.has (0, bankVersionOffset + 4) || ! bank.startsWith ("CcnK")
            || ! bank.slice (bankFxMagicOffset, 4).startsWith ("FBCh"))
            return false;

        const auto version = static_cast<std::int32_t> (bank.bigEndian32 (bankVersionOffset));
        const auto chunkSizeOffset = version >= 1 ? bankChunkSizeOffset : versionZeroBankChunkSizeOffset;
        if (! bank.has (chunkSizeOffset, 4))
            return false;

        const std::size_t chunkSize = bank.bigEndian32 (chunkSizeOffset);
        const auto chunkOffset = chunkSizeOffset + 4;
        return chunkSize > 0 && bank.has (chunkOffset, chunkSize) && isReadableChunk (bank.slice (chunkOffset, chunkSize));
    }
} // namespace

bool isReadableVst3State (const void* data, int sizeInBytes) noexcept
{
    if (sizeInBytes < 0 || (data == nullptr && sizeInBytes > 0))
        return false;

    const ByteView state { static_cast<const unsigned char*> (data), static_cast<std::size_t> (sizeInBytes) };
    if (state.startsWith ("VstW"))
        return state.has (0, vstwHeaderSize) && isReadableBank (state.slice (vstwHeaderSize, state.size - vstwHeaderSize));
    if (state.startsWith ("CcnK"))
        return isReadableBank (state);
    return isReadableChunk (state);
}
} // namespace kaver
