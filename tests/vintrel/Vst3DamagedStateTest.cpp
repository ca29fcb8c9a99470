// Damaged component states handed to the built Vintrel.vst3 through JUCE's VST3 hosting, as a host
// does when it opens a damaged project: the plug-in keeps its settings and goes on working. Sound
// states in every layout the VST3 client reads still load.
#include "host/PluginLoader.h"
#include "host/SavedState.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>

namespace
{
const juce::File vintrelBundle { VINTREL_VST3_PATH };

constexpr int numSettings = 5;
using Settings = std::array<float, numSettings>;
constexpr Settings heldSettings { 1.0f, 0.25f, 0.5f, 0.75f, 0.0f };
constexpr Settings savedSettings { 0.0f, 0.731f, 0.125f, 0.5f, 1.0f };

// Where the layers of a component state keep their sizes: "VstW" and its header length, the
// "CcnK" bank with its chunk size, and at the chunk's end JUCE's private data, its size and magic.
constexpr size_t vstwHeaderSize = host::SavedState::vstwHeaderSize;
constexpr size_t bankChunkSizeOffset = vstwHeaderSize + 156;
constexpr size_t chunkOffset = vstwHeaderSize + host::SavedState::bankHeaderSize;
constexpr size_t privateDataTrailerSize = 8 + 15; // the size as int64, then "JUCEPrivateData"

void putBigEndian (juce::MemoryBlock& block, size_t offset, std::uint32_t value)
{
    for (size_t index = 0; index < 4; ++index)
        block[offset + index] = static_cast<char> ((value >> (24 - 8 * index)) & 0xff);
}

void putLittleEndian (juce::MemoryBlock& block, size_t offset, std::uint64_t value, size_t numBytes)
{
    for (size_t index = 0; index < numBytes; ++index)
        block[offset + index] = static_cast<char> ((value >> (8 * index)) & 0xff);
}

juce::MemoryBlock slice (const juce::MemoryBlock& block, size_t offset, size_t size)
{
    return { static_cast<const char*> (block.getData()) + offset, size };
}

// The component state with JUCE's private data replaced, every size field made to match.
juce::MemoryBlock withPrivateData (const juce::MemoryBlock& component, const juce::MemoryBlock& processorBlob,
                                   const juce::MemoryBlock& privateData)
{
    juce::MemoryOutputStream out;
    out.write (component.getData(), chunkOffset);
    out.write (processorBlob.getData(), processorBlob.getSize());
    out.writeInt64 (0);
    out << privateData;
    out.writeInt64 (static_cast<juce::int64> (privateData.getSize()));
    out << "JUCEPrivateData";

    auto state = out.getMemoryBlock();
    const auto chunkSize = static_cast<std::uint32_t> (state.getSize() - chunkOffset);
    putBigEndian (state, vstwHeaderSize + 4, host::SavedState::bankHeaderSize - 8 + chunkSize);
    putBigEndian (state, bankChunkSizeOffset, chunkSize);
    return state;
}

juce::MemoryBlock withVstwLength (const juce::MemoryBlock& component, std::uint32_t length)
{
    auto state = component;
    putBigEndian (state, 4, length);
    return state;
}

// A .vstpreset file as some hosts hand it over: a header, the component state, a list naming it.
juce::MemoryBlock presetFileAround (const juce::MemoryBlock& component)
{
    constexpr int headerSize = 48;
    juce::MemoryOutputStream out;
    out << "VST3";
    out.writeInt (1);
    out << "5653544C37637A76696E7472656C0000"; // the component's class id in ASCII
    out.writeInt64 (headerSize + static_cast<juce::int64> (component.getSize()));
    out << component;
    out << "List";
    out.writeInt (1);
    out << "Comp";
    out.writeInt64 (headerSize);
    out.writeInt64 (static_cast<juce::int64> (component.getSize()));
    return out.getMemoryBlock();
}

// JUCE's private data: a ValueTree named "JUCEPrivateData", then what the case writes after it.
juce::MemoryBlock privateTree (const std::function<void (juce::MemoryOutputStream&)>& writeRest)
{
    juce::MemoryOutputStream out;
    out.writeString ("JUCEPrivateData");
    writeRest (out);
    return out.getMemoryBlock();
}

class Vst3DamagedState : public ::testing::Test
{
protected:
    void SetUp() override
    {
        instance = loader.load (vintrelBundle, 44100, 512);
        apply (savedSettings);
        hostState = hostStateOf (*instance);
        savedComponent = *host::SavedState::componentStateFromVst3HostState (hostState);
        processorBlob = host::SavedState::parseBankChunk (savedComponent)->chunk;
        processorBlob.setSize (processorBlob.getSize() - privateDataSize() - 8 - privateDataTrailerSize);

        apply (heldSettings);
        heldComponent = componentState();
    }

    size_t privateDataSize() const
    {
        return static_cast<size_t> (juce::ByteOrder::littleEndianInt64 (
            static_cast<const char*> (savedComponent.getData()) + savedComponent.getSize() - privateDataTrailerSize));
    }

    void apply (const Settings& settings)
    {
        for (int index = 0; index < numSettings; ++index)
            instance->getParameters()[index]->setValue (settings[static_cast<size_t> (index)]);
    }

    static juce::MemoryBlock hostStateOf (juce::AudioPluginInstance& plugin)
    {
        juce::MemoryBlock state;
        plugin.getStateInformation (state);
        return state;
    }

    juce::MemoryBlock componentState()
    {
        return *host::SavedState::componentStateFromVst3HostState (hostStateOf (*instance));
    }

    void loadComponentState (const juce::MemoryBlock& component)
    {
        const auto state = host::SavedState::vst3HostStateWithComponentState (hostState, component);
        instance->setStateInformation (state.getData(), static_cast<int> (state.getSize()));
    }

    void expectSettings (const Settings& expected, const std::string& what)
    {
        for (int index = 0; index < numSettings; ++index)
            EXPECT_FLOAT_EQ (instance->getParameters()[index]->getValue(), expected[static_cast<size_t> (index)])
                << what << ", parameter " << index;
    }

    void expectIgnored (const juce::MemoryBlock& damaged, const std::string& what)
    {
        loadComponentState (damaged);
        expectSettings (heldSettings, what);
        EXPECT_EQ (componentState(), heldComponent) << what;
    }

    host::PluginLoader loader;
    std::unique_ptr<juce::AudioPluginInstance> instance;
    juce::MemoryBlock hostState, savedComponent, processorBlob, heldComponent;
};
} // namespace

TEST_F (Vst3DamagedState, EveryTruncatedCopyLeavesTheSettingsAsTheyWere)
{
    for (size_t length = 1; length < savedComponent.getSize(); ++length)
        expectIgnored (slice (savedComponent, 0, length), "cut to " + std::to_string (length) + " bytes");

    loadComponentState (savedComponent);
    expectSettings (savedSettings, "the whole state");
}

TEST_F (Vst3DamagedState, DamagedLayersLeaveTheSettingsAsTheyWere)
{
    const auto privateSizeOffset = savedComponent.getSize() - privateDataTrailerSize;
    const auto chunkSize = savedComponent.getSize() - chunkOffset;
    struct Case
    {
        const char* what;
        std::function<void (juce::MemoryBlock&)> damage;
    };
    const Case cases[] = {
        { "bank magic damaged", [] (auto& s) { s[vstwHeaderSize + 3] = 'X'; } },
        { "a bank of programs, not of a chunk", [] (auto& s) { s[vstwHeaderSize + 9] = 'x'; } },
        { "chunk size negative", [] (auto& s) { putBigEndian (s, bankChunkSizeOffset, 0x80000000); } },
        { "chunk size zero", [] (auto& s) { putBigEndian (s, bankChunkSizeOffset, 0); } },
        // A bank of version 0 has its chunk size right after the program count: here 4 GB, which
        // the bank reader would allocate before finding the state too short.
        { "a version 0 bank asking for gigabytes",
          [] (auto& s)
          {
              putBigEndian (s, vstwHeaderSize + 12, 0);
              putBigEndian (s, vstwHeaderSize + 28, 0xfffffff0);
          } },
        { "chunk size one byte past the end",
          [chunkSize] (auto& s) { putBigEndian (s, bankChunkSizeOffset, static_cast<std::uint32_t> (chunkSize + 1)); } },
        { "private data larger than the chunk",
          [privateSizeOffset] (auto& s) { putLittleEndian (s, privateSizeOffset, 0x7fffffff00, 8); } },
        { "private data one byte larger than the chunk",
          [privateSizeOffset, chunkSize] (auto& s)
          { putLittleEndian (s, privateSizeOffset, chunkSize - privateDataTrailerSize - 8 + 1, 8); } },
    };

    for (const auto& c : cases)
    {
        auto damaged = savedComponent;
        c.damage (damaged);
        expectIgnored (damaged, c.what);
    }
}

TEST_F (Vst3DamagedState, PrivateDataAskingForTooMuchLeavesTheSettingsAsTheyWere)
{
    constexpr int billion = 1000000000;
    struct Case
    {
        const char* what;
        std::function<void (juce::MemoryOutputStream&)> writeRest;
    };
    const Case cases[] = {
        { "a billion properties", [] (auto& out) { out.writeCompressedInt (billion); } },
        { "a billion children",
          [] (auto& out)
          {
              out.writeCompressedInt (0);
              out.writeCompressedInt (billion);
          } },
        { "an array of a billion values",
          [] (auto& out)
          {
              out.writeCompressedInt (1);
              out.writeString ("Bypass");
              out.writeCompressedInt (6);
              out.writeByte (7);
              out.writeCompressedInt (billion);
          } },
        { "a gigabyte of binary data",
          [] (auto& out)
          {
              out.writeCompressedInt (1);
              out.writeString ("Bypass");
              out.writeCompressedInt (billion);
              out.writeByte (8);
          } },
        // JUCE reads the bypass switch from a text by stepping through it, a character's first byte
        // telling how many follow: here, past the text's end.
        { "a text value that is not UTF-8",
          [] (auto& out)
          {
              out.writeCompressedInt (1);
              out.writeString ("Bypass");
              out.writeCompressedInt (2);
              out.writeByte (5);
              out.writeByte (static_cast<char> (0xf0));
              out.writeCompressedInt (0);
          } },
        { "children nested a hundred thousand deep",
          [] (auto& out)
          {
              for (int level = 0; level < 100000; ++level)
              {
                  out.writeCompressedInt (0);
                  out.writeCompressedInt (1);
                  out.writeString ("child");
              }
          } },
    };

    for (const auto& c : cases)
        expectIgnored (withPrivateData (savedComponent, processorBlob, privateTree (c.writeRest)), c.what);
}

// Hosts hand over the component state inside a .vstpreset file, never the file itself; a whole
// file reaches the processor as it is, which takes it for a foreign state, intact or damaged.
TEST_F (Vst3DamagedState, PresetFilesHandedWholeLeaveTheSettingsAsTheyWere)
{
    const auto preset = presetFileAround (savedComponent);
    const auto listOffset = preset.getSize() - 28;
    struct Case
    {
        const char* what;
        std::function<void (juce::MemoryBlock&)> damage;
    };
    const Case cases[] = {
        { "intact", [] (auto&) {} },
        { "list offset past the end", [] (auto& p) { putLittleEndian (p, 40, 0x7ffffff0, 4); } },
        { "list offset negative", [] (auto& p) { putLittleEndian (p, 40, 0xfffffff0, 4); } },
        { "more entries than the file holds", [listOffset] (auto& p) { putLittleEndian (p, listOffset + 4, 2, 4); } },
        { "component data past the end",
          [listOffset] (auto& p) { putLittleEndian (p, listOffset + 20, 0x7fffffffffffffff, 8); } },
        { "component data at a negative offset",
          [listOffset] (auto& p) { putLittleEndian (p, listOffset + 12, 0xffffffffffffff00, 8); } },
    };

    for (const auto& c : cases)
    {
        auto damaged = preset;
        c.damage (damaged);
        expectIgnored (damaged, c.what);
    }
}

// The processor's own text, in forms JUCE's XML parser mishandles: nested far deeper than it can
// descend on the stack, and with a processing instruction inside the element, which it would
// roll back to for ever.
TEST_F (Vst3DamagedState, SettingsTextsTheXmlParserMishandlesLeaveTheSettingsAsTheyWere)
{
    const auto deep = juce::String::repeatedString ("<a>", 100000);
    expectIgnored (testing_support::binaryXml (deep), "nested 100000 deep");
    expectIgnored (testing_support::binaryXml ("<MYPLUGINSETTINGS dbMain=\"0.25\"><?x?> text</MYPLUGINSETTINGS>"),
                   "a processing instruction inside the element");
}

// Texts on which JUCE's XML parser once looped for ever, as the processor's blob inside the bank
// the plug-in saves, JUCE's private data after it: the load returns at once (ctest stops these
// cases after a minute) and changes nothing.
using StatesThatHungTheParser = Vst3DamagedState;
TEST_F (StatesThatHungTheParser, InsideTheSavedBankLeaveTheSettingsAsTheyWere)
{
    const auto privateDataOffset = savedComponent.getSize() - privateDataTrailerSize - privateDataSize();
    const auto privateData = slice (savedComponent, privateDataOffset, privateDataSize());
    const juce::File corpus { FUZZ_CORPUS_PATH };
    for (const auto& [name, blob] : testing_support::parserLoopStates (corpus.getChildFile ("vintrel_state_fuzzer")))
        expectIgnored (withPrivateData (savedComponent, blob, privateData), name.toStdString());
}

TEST_F (Vst3DamagedState, SoundStatesInEveryLayoutLoad)
{
    const auto bank = slice (savedComponent, vstwHeaderSize, savedComponent.getSize() - vstwHeaderSize);
    const auto chunk = slice (savedComponent, chunkOffset, savedComponent.getSize() - chunkOffset);
    juce::MemoryBlock bankWithTrailingBytes (savedComponent);
    bankWithTrailingBytes.append ("\0\0\0\0", 4);

    const auto handWrittenPrivateData = privateTree (
        [] (auto& out)
        {
            out.writeCompressedInt (1);
            out.writeString ("Bypass");
            juce::var (false).writeToStream (out);
            out.writeCompressedInt (0);
        });

    struct Case
    {
        const char* what;
        juce::MemoryBlock state;
    };
    const Case cases[] = {
        { "as the plug-in saves it", savedComponent },
        { "a VST2 host's bank", bank },
        { "the chunk alone", chunk },
        { "the processor's own blob", processorBlob },
        // The VST2 bank reader takes the "VstW" header as 16 bytes and ignores the length in it.
        { "a VstW header claiming more than the state", withVstwLength (savedComponent, 0x7ffffff0) },
        { "a VstW header length that is negative", withVstwLength (savedComponent, 0xfffffff0) },
        { "followed by bytes the bank does not count", bankWithTrailingBytes },
        { "with JUCE's private data written by hand", withPrivateData (savedComponent, processorBlob, handWrittenPrivateData) },
    };

    for (const auto& c : cases)
    {
        apply (heldSettings);
        loadComponentState (c.state);
        expectSettings (savedSettings, c.what);
    }
}
