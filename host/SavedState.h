#pragma once

#include <juce_audio_processors/juce_audio_processors.h>

#include <optional>

namespace host
{
// Unpacks the layers of a hosted plug-in's saved state:
//  - the host-side state JUCE's VST3 hosting returns: a binary XML blob "VST3PluginState" whose
//    "IComponent" child carries the component state;
//  - a VST2 opaque-chunk bank (a 160-byte "CcnK"/"FBCh" header, then the chunk), as a VST2 host
//    stores it, or inside a "VstW" header as the component state of a VST3 that replaces a VST2;
//  - a processor's own binary XML blob ("VC2!", length, text, zero byte).
struct BankChunk
{
    std::uint32_t headerVersion = 0, bypass = 0; // from the "VstW" header, when there is one
    std::uint32_t chunkMagic = 0, byteSize = 0, fxMagic = 0, version = 0;
    std::uint32_t fxId = 0, fxVersion = 0, numPrograms = 0;
    juce::MemoryBlock chunk;          // the processor's state (JUCE's client appends its own data to it)
    juce::MemoryBlock trailingData;   // anything after the chunk
};

struct SavedState
{
    static constexpr int vstwHeaderSize = 16;
    static constexpr int bankHeaderSize = 160;

    static std::optional<juce::MemoryBlock> componentStateFromVst3HostState (const juce::MemoryBlock& hostState);
    static juce::MemoryBlock vst3HostStateWithComponentState (const juce::MemoryBlock& hostState,
                                                              const juce::MemoryBlock& componentState);
    static std::optional<BankChunk> parseBankChunk (const juce::MemoryBlock& state);
    // A bare VST2 bank (as parseBankChunk reads it) with its header kept and its chunk replaced.
    static juce::MemoryBlock vst2BankWithChunk (const juce::MemoryBlock& bank, const juce::MemoryBlock& chunk);
    static std::unique_ptr<juce::XmlElement> parseBinaryXml (const juce::MemoryBlock& blob);

    // The processor's own XML, found in whichever layer the state carries it; empty when none.
    static std::unique_ptr<juce::XmlElement> findProcessorXml (const juce::MemoryBlock& state);

    static juce::String toHex (const juce::MemoryBlock& block);
};

// The bytes a damaged project would hand the plug-in itself, inside an intact host-side wrapper:
// for a VST3 the component's state, for a VST2 the chunk of the bank (what effSetChunk carries),
// for a CLAP the whole state (the state extension's stream carries the plug-in's bytes as they are).
// The wrappers are JUCE's hosting formats, which the plug-in never sees.
struct PluginStateBytes
{
    enum class Wrapper
    {
        vst3HostState,
        vst2Bank,
        none
    };

    // The wrapper of the states a plug-in file's format keeps: by its extension.
    static Wrapper wrapperOf (const juce::File& plugin);

    juce::MemoryBlock hostState;
    Wrapper wrapper;

    juce::MemoryBlock pluginBytes() const;
    juce::MemoryBlock hostStateWith (const juce::MemoryBlock& bytes) const;
};
} // namespace host
