/*
 * Takes a saved plug-in state apart layer by layer and puts it together again. Reading goes from
 * the outside in: the host's XML yields a component state, a bank yields its chunk, and what is
 * left is tried as the processor's own XML. A layer that does not match gives an empty result
 * instead of an exception, so findProcessorXml can try one after another. PluginStateBytes pairs
 * the same functions to take the plug-in's bytes out of a wrapper and put changed ones back.
 */
#include "SavedState.h"

namespace host
{
namespace
{
    constexpr char binaryXmlMagic[] = { 'V', 'C', '2', '!' };

    // The caller must have checked that four bytes lie at the offset.
    std::uint32_t readBigEndian (const juce::MemoryBlock& block, size_t offset)
    {
        return juce::ByteOrder::bigEndianInt (static_cast<const char*> (block.getData()) + offset);
    }

    // Overwrites four bytes in place; the block must already reach past them, since copyFrom does
    // not grow it.
    void writeBigEndian (juce::MemoryBlock& block, size_t offset, std::uint32_t value)
    {
        const auto bigEndian = juce::ByteOrder::swapIfLittleEndian (value);
        block.copyFrom (&bigEndian, static_cast<int> (offset), sizeof (bigEndian));
    }

    bool startsWith (const juce::MemoryBlock& block, const char* text, size_t length)
    {
        // The size is tested first, so a block shorter than the text is never read past its end.
        return block.getSize() >= length && std::memcmp (block.getData(), text, length) == 0;
    }
} // namespace

std::optional<juce::MemoryBlock> SavedState::componentStateFromVst3HostState (const juce::MemoryBlock& hostState)
{
    const auto xml = parseBinaryXml (hostState);
    if (xml == nullptr || ! xml->hasTagName ("VST3PluginState"))
        return std::nullopt;

    const auto* component = xml->getChildByName ("IComponent");
    if (component == nullptr)
        return std::nullopt;

    juce::MemoryBlock state;
    if (! state.fromBase64Encoding (component->getAllSubText()))
        return std::nullopt;
    return state;
}

juce::MemoryBlock SavedState::vst3HostStateWithComponentState (const juce::MemoryBlock& hostState,
                                                               const juce::MemoryBlock& componentState)
{
    auto xml = parseBinaryXml (hostState);
    if (xml == nullptr)
        xml = std::make_unique<juce::XmlElement> ("VST3PluginState");

    // componentStateFromVst3HostState reads the first IComponent child, so an old one left in
    // place would hide the new one. Other children stay as they were.
    xml->deleteAllChildElementsWithTagName ("IComponent");
    xml->createNewChildElement ("IComponent")->addTextElement (componentState.toBase64Encoding());

    juce::MemoryBlock result;
    juce::AudioProcessor::copyXmlToBinary (*xml, result);
    return result;
}

// Whatever followed the old chunk is dropped. A 1000-byte chunk puts 1152 (160 - 8 + 1000) at
// offset 4 and 1000 at offset 156.
juce::MemoryBlock SavedState::vst2BankWithChunk (const juce::MemoryBlock& bank, const juce::MemoryBlock& chunk)
{
    jassert (bank.getSize() >= bankHeaderSize);
    juce::MemoryBlock result (bank.getData(), bankHeaderSize);
    const auto chunkSize = static_cast<std::uint32_t> (chunk.getSize());
    // The bank's byte count leaves out its first two fields; the chunk's size ends the header.
    writeBigEndian (result, 4, bankHeaderSize - 8 + chunkSize);
    writeBigEndian (result, bankHeaderSize - 4, chunkSize);
    result.append (chunk.getData(), chunk.getSize());
    return result;
}

std::optional<BankChunk> SavedState::parseBankChunk (const juce::MemoryBlock& state)
{
    // A VST3 component state wraps the bank in a "VstW" header; a VST2 host stores the bare bank.
    BankChunk bank;
    size_t bankOffset = 0;
    if (startsWith (state, "VstW", 4) && state.getSize() >= vstwHeaderSize)
    {
        bank.headerVersion = readBigEndian (state, 8);
        bank.bypass = readBigEndian (state, 12);
        bankOffset = vstwHeaderSize;
    }

    // 160 for a bare bank, 176 inside a "VstW" header. The size check below keeps the memcmp and
    // all header reads inside the block.
    const auto chunkOffset = bankOffset + bankHeaderSize;
    if (state.getSize() < chunkOffset
        || std::memcmp (static_cast<const char*> (state.getData()) + bankOffset, "CcnK", 4) != 0)
        return std::nullopt;

    bank.chunkMagic = readBigEndian (state, bankOffset);
    bank.byteSize = readBigEndian (state, bankOffset + 4);
    bank.fxMagic = readBigEndian (state, bankOffset + 8);
    bank.version = readBigEndian (state, bankOffset + 12);
    bank.fxId = readBigEndian (state, bankOffset + 16);
    bank.fxVersion = readBigEndian (state, bankOffset + 20);
    bank.numPrograms = readBigEndian (state, bankOffset + 24);

    const auto chunkSize = static_cast<size_t> (readBigEndian (state, chunkOffset - 4));
    const auto available = state.getSize() - chunkOffset;
    // The declared size may exceed the bytes present, so it is clamped: with 40 bytes after the
    // header, a declared 100 gives a 40-byte chunk and nothing trailing, a declared 30 leaves 10
    // trailing.
    const auto size = std::min (chunkSize, available);
    bank.chunk.append (static_cast<const char*> (state.getData()) + chunkOffset, size);
    bank.trailingData.append (static_cast<const char*> (state.getData()) + chunkOffset + size, available - size);
    return bank;
}

std::unique_ptr<juce::XmlElement> SavedState::parseBinaryXml (const juce::MemoryBlock& blob)
{
    if (! startsWith (blob, binaryXmlMagic, sizeof (binaryXmlMagic)))
        return nullptr;
    return juce::AudioProcessor::getXmlFromBinary (blob.getData(), static_cast<int> (blob.getSize()));
}

std::unique_ptr<juce::XmlElement> SavedState::findProcessorXml (const juce::MemoryBlock& state)
{
    // A component state may itself be a bank, so it goes through the same steps again.
    if (auto component = componentStateFromVst3HostState (state))
        return findProcessorXml (*component);

    // Once a bank is recognised, its chunk decides: if that holds no XML the result is null.
    if (auto bank = parseBankChunk (state))
        return parseBinaryXml (bank->chunk);

    return parseBinaryXml (state);
}

PluginStateBytes::Wrapper PluginStateBytes::wrapperOf (const juce::File& plugin)
{
    return plugin.hasFileExtension ("vst3") ? Wrapper::vst3HostState
         : plugin.hasFileExtension ("clap") ? Wrapper::none
                                            : Wrapper::vst2Bank;
}

// An empty block means that the wrapper could not be unpacked or held nothing.
juce::MemoryBlock PluginStateBytes::pluginBytes() const
{
    switch (wrapper)
    {
        case Wrapper::vst3HostState:
            return SavedState::componentStateFromVst3HostState (hostState).value_or (juce::MemoryBlock());
        case Wrapper::vst2Bank:
            if (const auto bank = SavedState::parseBankChunk (hostState))
                return bank->chunk;
            return {};
        case Wrapper::none:
            break;
    }
    return hostState;
}

juce::MemoryBlock PluginStateBytes::hostStateWith (const juce::MemoryBlock& bytes) const
{
    switch (wrapper)
    {
        case Wrapper::vst3HostState:
            return SavedState::vst3HostStateWithComponentState (hostState, bytes);
        case Wrapper::vst2Bank:
            return SavedState::vst2BankWithChunk (hostState, bytes);
        case Wrapper::none:
            break;
    }
    return bytes;
}

juce::String SavedState::toHex (const juce::MemoryBlock& block)
{
    // A group size of 1 puts a space between bytes: "VC2!" becomes 56 43 32 21.
    return juce::String::toHexString (block.getData(), static_cast<int> (block.getSize()), 1);
}
} // namespace host
