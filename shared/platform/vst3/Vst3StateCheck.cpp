#include "Vst3StateCheck.h"

#include "ByteView.h"
#include "ValueTreeCheck.h"

namespace kaver
{
namespace
{
    // "VstW", the header's length after its first 8 bytes (big-endian), version, bypass.
    constexpr std::size_t vstwMinimumSize = 8;
    constexpr std::size_t vstwLengthOffset = 4;

    // A VST2 bank ("CcnK" ... "FBCh"): seven 32-bit fields, 128 reserved bytes, the chunk's size
    // (big-endian), then the chunk.
    constexpr std::size_t bankFxMagicOffset = 8;
    constexpr std::size_t bankChunkSizeOffset = 156;
    constexpr std::size_t bankChunkOffset = 160;

    // A .vstpreset file: a 48-byte header ending in the offset of the chunk list (little-endian),
    // the list "List" with an entry count, then 20-byte entries: an id, a 64-bit offset and size.
    constexpr std::size_t presetHeaderSize = 48;
    constexpr std::size_t presetListOffsetField = 40;
    constexpr std::size_t presetListHeaderSize = 8;
    constexpr std::size_t presetEntrySize = 20;

    // JUCE ends a chunk with its private data: a zero int64, the data, its size as int64, the magic.
    constexpr char privateDataMagic[] = "JUCEPrivateData";
    constexpr std::size_t privateDataMagicLength = sizeof (privateDataMagic) - 1;
    constexpr std::size_t int64Size = 8;

    // The chunk as JUCE's setStateInformation splits it before handing the front to the processor.
    bool isReadableChunk (ByteView chunk) noexcept
    {
        if (chunk.size < privateDataMagicLength + int64Size)
            return true; // too short for JUCE to look for its private data
        if (chunk.utf8DecodingRunsPastEnd (privateDataMagicLength))
            return false;
        if (!chunk.endsWith (privateDataMagic, privateDataMagicLength))
            return true; // no private data: all of it is the processor's

        const auto sizeFieldOffset = chunk.size - privateDataMagicLength - int64Size;
        const auto privateDataSize = chunk.littleEndian (sizeFieldOffset, int64Size);
        if (sizeFieldOffset < int64Size || privateDataSize > sizeFieldOffset - int64Size)
            return false;

        return privateDataSize == 0 ||
               isReadableValueTree (chunk.slice (sizeFieldOffset - privateDataSize, privateDataSize));
    }

    bool isReadableBank (ByteView bank) noexcept
    {
        if (!bank.has (0, bankChunkOffset) || !bank.startsWith ("CcnK") ||
            !bank.slice (bankFxMagicOffset, 4).startsWith ("FBCh"))
            return false;

        const std::size_t chunkSize = bank.bigEndian32 (bankChunkSizeOffset);
        return chunkSize <= bank.size - bankChunkOffset && isReadableChunk (bank.slice (bankChunkOffset, chunkSize));
    }

    bool isReadableVstwBlock (ByteView block) noexcept
    {
        if (!block.has (0, vstwMinimumSize) || !block.startsWith ("VstW"))
            return false;

        const auto headerLength = std::size_t{block.bigEndian32 (vstwLengthOffset)} + vstwMinimumSize;
        return headerLength <= block.size && isReadableBank (block.slice (headerLength, block.size - headerLength));
    }

    bool isReadablePresetFile (ByteView file) noexcept
    {
        if (file.size < presetHeaderSize)
            return isReadableChunk (file); // JUCE hands it to the processor as it is

        const auto listOffset = file.littleEndian (presetListOffsetField, 4);
        if (!file.has (listOffset, presetListHeaderSize) || !file.slice (listOffset, 4).startsWith ("List"))
            return false;

        const auto entryCount = static_cast<std::int32_t> (file.littleEndian (listOffset + 4, 4));
        const auto entriesOffset = listOffset + presetListHeaderSize;
        if (entryCount > 0 && static_cast<std::size_t> (entryCount) > (file.size - entriesOffset) / presetEntrySize)
            return false;

        for (std::int32_t index = 0; index < entryCount; ++index)
        {
            const auto entry =
                file.slice (entriesOffset + presetEntrySize * static_cast<std::size_t> (index), presetEntrySize);
            if (!entry.startsWith ("Comp"))
                continue;

            const auto chunkOffset = entry.littleEndian (4, int64Size);
            const auto chunkSize = entry.littleEndian (12, int64Size);
            if (!file.has (chunkOffset, chunkSize) || !isReadableVstwBlock (file.slice (chunkOffset, chunkSize)))
                return false;
        }
        return true;
    }
} // namespace

bool isReadableVst3State (const void* data, int sizeInBytes) noexcept
{
    if (sizeInBytes < 0 || (data == nullptr && sizeInBytes > 0))
        return false;

    const ByteView state{static_cast<const unsigned char*> (data), static_cast<std::size_t> (sizeInBytes)};
    if (state.startsWith ("VstW"))
        return isReadableVstwBlock (state);
    if (state.startsWith ("CcnK"))
        return isReadableBank (state);
    if (state.startsWith ("VST3"))
        return isReadablePresetFile (state);
    return isReadableChunk (state);
}
} // namespace kaver
