// Both built VST2 binaries as a plain VST2 host meets them (support/Vst2Harness.h): the identity,
// the texts, the chunk, the layouts and the audio path. One table row per plug-in holds what
// differs between them. Also run under AddressSanitizer.
#include "support/Vst2Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

namespace
{
using namespace testing_support;

struct Vst2Parameter
{
    const char* name;
    float defaultValue;
    const char* display;
};

// A tone played until the plug-in has settled, and the sample peak it must then give.
struct SettledTone
{
    std::vector<std::pair<int, float>> settings; // parameter index -> value, set before playing
    double amplitude, frequencyHz;
    int firstMeasuredBlock; // of 100 blocks of 256 samples
    double peakAbove, peakAtMost;
};

struct Vst2Plugin
{
    const char* name;
    const char* modulePath;
    int uniqueId;
    int version;
    std::vector<Vst2Parameter> parameters;
    const char* freshSettingsXml;
    std::vector<std::pair<int, float>> changedSettings;
    const char* changedSettingsXml;
    struct
    {
        const char* xml;
        std::vector<float> values; // of every parameter once it is loaded
    } anotherInstance;
    SettledTone settledTone;
};

const Vst2Plugin vintrel{
    "Vintrel",
    VINTREL_VST2_PATH,
    0x4c37637a, // "L7cz", the identifier the VST3's class identifiers derive from
    0x10007,
    { { "Enable", 1.0f, "On" },
      { "Level", 0.0f, "0.00" },
      { "Warmth", 0.0f, "0.00" },
      { "Output", 0.995f, "1.00" },
      { "Monitor", 0.0f, "Off" } },
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" dbMain=\"0.0\" dbWarmth=\"0.0\" "
    "dbOutput=\"0.9950000047683716\" dbMonitor=\"0\" isDecibel=\"0\"/>",
    { { 1, 0.25f }, { 4, 1.0f } },
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" dbMain=\"0.25\" dbWarmth=\"0.0\" "
    "dbOutput=\"0.9950000047683716\" dbMonitor=\"1\" isDecibel=\"0\"/>",
    { R"(<MYPLUGINSETTINGS dbEnable="1" dbMain="0.5" dbWarmth="0.125" dbOutput="0.75" dbMonitor="0" isDecibel="1"/>)",
      { 1.0f, 0.5f, 0.125f, 0.75f, 0.0f } },
    // -6 dBFS at 440 Hz with +18 dB of drive: louder, and held at the limiter's ceiling.
    { { { 1, 1.0f } }, 0.5, 440.0, 50, 0.6, 1.0 },
};

const Vst2Plugin halcory{
    "Halcory",
    HALCORY_VST2_PATH,
    0x54696275, // "Tibu"
    0x10201,
    { { "Enable", 1.0f, "On" },
      { "Main", 0.7f, "0.70" },
      { "Amp", 0.0f, "0.00" },
      { "Ratio", 0.8f, "0.80" },
      { "Sens", 0.6f, "0.60" },
      { "Mute", 0.0f, "Off" } },
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" dbMain=\"0.699999988079071\" "
    "dbAmp=\"0.0\" dbRatio=\"0.800000011920929\" dbSens=\"0.6000000238418579\" dbMute=\"0\"/>",
    { { 0, 0.0f }, { 1, 0.25f }, { 5, 1.0f } },
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"0\" dbMain=\"0.25\" dbAmp=\"0.0\" "
    "dbRatio=\"0.800000011920929\" dbSens=\"0.6000000238418579\" dbMute=\"1\"/>",
    { R"(<MYPLUGINSETTINGS dbEnable="1" dbMain="0.5" dbAmp="0.25" dbRatio="0.125" dbSens="0.75" dbMute="0"/>)",
      { 1.0f, 0.5f, 0.25f, 0.125f, 0.75f, 0.0f } },
    // 750 Hz at -20 dBFS, a voice-band tone well above the noise threshold: levelled well above
    // what went in, and below full scale.
    { {}, 0.1, 750.0, 99, 0.3, 1.0 },
};

class PluginVst2Binary : public Vst2Binary<Vst2Plugin>
{
protected:
    const Vst2Plugin& plugin() const { return *GetParam(); }

    void setParameters (const std::vector<std::pair<int, float>>& settings)
    {
        for (const auto& [index, value] : settings)
            effect->setParameter (effect, index, value);
    }
};

std::string pluginName (const testing::TestParamInfo<const Vst2Plugin*>& info)
{
    return info.param->name;
}
} // namespace

INSTANTIATE_TEST_SUITE_P (BothPlugins, PluginVst2Binary, testing::Values (&vintrel, &halcory), pluginName);

TEST_P (PluginVst2Binary, ExportsTheEntryPointUnderBothNames)
{
    EXPECT_NE (module().symbol ("VSTPluginMain"), nullptr);
    EXPECT_NE (module().symbol ("main"), nullptr);
}

TEST_P (PluginVst2Binary, EffectRecordCarriesTheIdentity)
{
    EXPECT_EQ (effect->magic, 0x56737450); // 'VstP'
    EXPECT_EQ (effect->numPrograms, 1);
    EXPECT_EQ (effect->numParams, static_cast<int> (plugin().parameters.size()));
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    // Editor, replacing, program chunks, no sound in stop (no tail), double replacing.
    EXPECT_EQ (effect->flags, 0x1231);
    EXPECT_EQ (effect->initialDelay, 0);
    EXPECT_EQ (effect->uniqueID, plugin().uniqueId);
    EXPECT_EQ (effect->version, plugin().version);
}

TEST_P (PluginVst2Binary, DispatcherAnswersWithTheIdentityAndTheParameters)
{
    EXPECT_EQ (text (Vst2::effGetEffectName), plugin().name);
    EXPECT_EQ (text (Vst2::effGetProductString), plugin().name);
    EXPECT_EQ (text (Vst2::effGetVendorString), "KAVER-AUDIO");
    EXPECT_EQ (dispatch (Vst2::effGetVendorVersion), plugin().version);
    EXPECT_EQ (dispatch (Vst2::effGetPlugCategory), Vst2::kPlugCategEffect);
    EXPECT_EQ (dispatch (Vst2::effGetVstVersion), 2400);
    EXPECT_EQ (dispatch (Vst2::effGetTailSize), 0);
    EXPECT_EQ (dispatch (Vst2::effGetNumMidiInputChannels), 0);
    EXPECT_EQ (dispatch (Vst2::effGetNumMidiOutputChannels), 0);
    EXPECT_EQ (text (Vst2::effGetProgramName), "Default");
    EXPECT_EQ (text (Vst2::effGetProgramNameIndexed, 0), "Default");
    EXPECT_EQ (dispatch (Vst2::effGetProgram), 0);

    for (int index = 0; index < static_cast<int> (plugin().parameters.size()); ++index)
    {
        const auto& expected = plugin().parameters[static_cast<size_t> (index)];
        EXPECT_EQ (text (Vst2::effGetParamName, index), expected.name);
        EXPECT_FLOAT_EQ (effect->getParameter (effect, index), expected.defaultValue) << expected.name;
        EXPECT_EQ (text (Vst2::effGetParamDisplay, index), expected.display) << expected.name;
    }
}

TEST_P (PluginVst2Binary, CapabilitiesAreThoseOfAnEffectWithoutMidi)
{
    const std::pair<const char*, int> answers[] = {
        { "receiveVstEvents", -1 },      { "receiveVstMidiEvent", -1 },
        { "receiveVstMidiEvents", -1 },  { "sendVstEvents", -1 },
        { "sendVstMidiEvent", -1 },      { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 },     { "conformsToWindowRules", 1 },
        { "supportsViewDpiScaling", 1 }, { "bypass", 1 },
        { "openCloseAnyThread", -1 },    { "MPE", 0 },
    };
    for (const auto& [capability, answer] : answers)
    {
        char query[64] = {};
        std::strncpy (query, capability, sizeof (query) - 1);
        EXPECT_EQ (dispatch (Vst2::effCanDo, 0, 0, query), answer) << capability;
    }
}

TEST_P (PluginVst2Binary, BankAndProgramChunksAreTheStateBlob)
{
    const auto fresh = binaryXml (plugin().freshSettingsXml);
    EXPECT_EQ (chunk (0), fresh);
    EXPECT_EQ (chunk (1), fresh);

    setParameters (plugin().changedSettings);
    const auto changed = binaryXml (plugin().changedSettingsXml);
    EXPECT_EQ (chunk (0), changed);
    EXPECT_EQ (chunk (1), changed);
}

// What a damaged project can hold, in forms JUCE's XML parser mishandles: a settings text nested
// far deeper than it can descend on the stack; one that ends inside a multi-byte character, which
// it steps over by its first byte into the memory past the text (the AddressSanitizer run sees such
// a read); one with a processing instruction inside the element, which it rolls back to for ever;
// and a chunk too short to hold the binary wrapper's header.
TEST_P (PluginVst2Binary, DamagedChunksLeaveTheSettingsAsTheyWere)
{
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "<a>";
    auto cutInsideACharacter = binaryXml ("<MYPLUGINSETTINGS dbMain=\"0.25\xf0");
    cutInsideACharacter.pop_back(); // no zero byte: the text ends where the chunk does
    const auto instructionInside = binaryXml (R"(<MYPLUGINSETTINGS dbMain="0.25"><?x?> text</MYPLUGINSETTINGS>)");

    effect->setParameter (effect, 2, 0.5f);
    const auto before = chunk (0);
    for (const auto& damaged :
         { binaryXml (deep), cutInsideACharacter, instructionInside, std::vector<char>{ 'V', 'C' } })
    {
        setChunk (damaged, 0);
        EXPECT_EQ (chunk (0), before);
    }
}

TEST_P (PluginVst2Binary, SpeakerArrangementsAsHostsSetAndGetThem)
{
    struct Case
    {
        const char* what;
        int inType, inChannels, outType, outChannels;
        bool accepted;
    };
    const Case cases[] = {
        { "mono", Vst2::kSpeakerArrMono, 1, Vst2::kSpeakerArrMono, 1, true },
        { "stereo", Vst2::kSpeakerArrStereo, 2, Vst2::kSpeakerArrStereo, 2, true },
        { "mono to stereo", Vst2::kSpeakerArrMono, 1, Vst2::kSpeakerArrStereo, 2, false },
        { "stereo to mono", Vst2::kSpeakerArrStereo, 2, Vst2::kSpeakerArrMono, 1, false },
    };

    for (const auto& c : cases)
    {
        auto input = speakerArrangement (c.inType, c.inChannels);
        auto output = speakerArrangement (c.outType, c.outChannels);
        EXPECT_EQ (dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&input), &output),
                   c.accepted ? 1 : 0)
            << c.what;

        Vst2::VstSpeakerArrangement* currentInput = nullptr;
        Vst2::VstSpeakerArrangement* currentOutput = nullptr;
        ASSERT_EQ (dispatch (Vst2::effGetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&currentInput),
                             &currentOutput),
                   1);
        ASSERT_NE (currentInput, nullptr);
        ASSERT_NE (currentOutput, nullptr);

        if (c.accepted)
        {
            EXPECT_EQ (currentInput->type, c.inType) << c.what;
            EXPECT_EQ (currentOutput->type, c.outType) << c.what;
            ASSERT_EQ (currentInput->numChannels, c.inChannels) << c.what;
            ASSERT_EQ (currentOutput->numChannels, c.outChannels) << c.what;
            // Left and right are the speaker types that fst gives real numbers for.
            if (c.inChannels == 2)
            {
                EXPECT_EQ (currentInput->speakers[0].type, Vst2::kSpeakerL);
                EXPECT_EQ (currentOutput->speakers[1].type, Vst2::kSpeakerR);
            }
        }
        else
        {
            EXPECT_EQ (currentInput->numChannels, currentOutput->numChannels)
                << c.what << ": the last accepted layout stays";
        }
    }
}

// Hosts hand the plug-in a pin-properties structure of 128 bytes, 48 of them reserved at the end.
// "Output L" fills the 8-byte short label, and the plug-in writes its terminating zero into the
// reserved bytes: the structure must reach that far, and nothing past it may be written.
TEST_P (PluginVst2Binary, PinPropertiesStayInsideTheStructureHostsAllocate)
{
    struct GuardedPinProperties
    {
        Vst2::VstPinProperties properties;
        unsigned char guard[64];
    };
    struct Case
    {
        int opcode, pin;
        const char* label;
    };
    const Case cases[] = {
        { Vst2::effGetInputProperties, 0, "Input L" },
        { Vst2::effGetInputProperties, 1, "Input R" },
        { Vst2::effGetOutputProperties, 0, "Output L" },
        { Vst2::effGetOutputProperties, 1, "Output R" },
    };

    for (const auto& c : cases)
    {
        GuardedPinProperties pin;
        std::memset (&pin, 0xab, sizeof (pin));
        ASSERT_EQ (dispatch (c.opcode, c.pin, 0, &pin.properties), 1) << c.label;

        EXPECT_STREQ (pin.properties.label, c.label);
        EXPECT_EQ (std::string (pin.properties.shortLabel, strnlen (pin.properties.shortLabel, 8)),
                   std::string (c.label).substr (0, 8));
        EXPECT_TRUE (
            std::all_of (std::begin (pin.guard), std::end (pin.guard), [] (auto byte) { return byte == 0xab; }))
            << c.label << ": written past the pin properties";
    }
}

// Audio through both processing entry points in mono and stereo, so that AddressSanitizer sees the
// whole audio path of the binary, and a settled tone at the level the plug-in promises.
TEST_P (PluginVst2Binary, ProcessesAudioInMonoAndStereo)
{
    constexpr int blockSize = 256;
    constexpr int numBlocks = 100;
    constexpr double sampleRate = 44100.0;
    const auto& tone = plugin().settledTone;
    setParameters (tone.settings);

    for (const int numChannels : { 2, 1 })
    {
        const auto type = numChannels == 1 ? Vst2::kSpeakerArrMono : Vst2::kSpeakerArrStereo;
        auto input = speakerArrangement (type, numChannels);
        auto output = speakerArrangement (type, numChannels);
        ASSERT_EQ (dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&input), &output),
                   1);
        dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
        dispatch (Vst2::effSetBlockSize, 0, blockSize);

        for (const bool doublePrecision : { false, true })
        {
            dispatch (Vst2::effMainsChanged, 0, 0);
            dispatch (Vst2::effSetProcessPrecision, 0,
                      doublePrecision ? Vst2::kVstProcessPrecision64 : Vst2::kVstProcessPrecision32);
            dispatch (Vst2::effMainsChanged, 0, 1);

            std::vector<std::vector<float>> floats (2, std::vector<float> (blockSize));
            std::vector<std::vector<double>> doubles (2, std::vector<double> (blockSize));
            float* floatChannels[] = { floats[0].data(), floats[1].data() };
            double* doubleChannels[] = { doubles[0].data(), doubles[1].data() };

            double peak = 0;
            for (int block = 0; block < numBlocks; ++block)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    const auto sample =
                        tone.amplitude * std::sin (2 * M_PI * tone.frequencyHz * (block * blockSize + i) / sampleRate);
                    for (size_t channel = 0; channel < 2; ++channel)
                    {
                        floats[channel][static_cast<size_t> (i)] = static_cast<float> (sample);
                        doubles[channel][static_cast<size_t> (i)] = sample;
                    }
                }
                if (doublePrecision)
                    effect->processDoubleReplacing (effect, doubleChannels, doubleChannels, blockSize);
                else
                    effect->processReplacing (effect, floatChannels, floatChannels, blockSize);

                for (int i = 0; i < blockSize; ++i)
                {
                    const auto out = doublePrecision ? doubles[0][static_cast<size_t> (i)]
                                                     : static_cast<double> (floats[0][static_cast<size_t> (i)]);
                    ASSERT_TRUE (std::isfinite (out));
                    if (block >= tone.firstMeasuredBlock)
                        peak = std::max (peak, std::abs (out));
                }
            }
            EXPECT_GT (peak, tone.peakAbove) << numChannels << " channels, double " << doublePrecision;
            EXPECT_LE (peak, tone.peakAtMost) << numChannels << " channels, double " << doublePrecision;
        }
        dispatch (Vst2::effMainsChanged, 0, 0);
    }
}

// A project saved by another instance: every control takes the value it holds, those changed
// here since too.
TEST_P (PluginVst2Binary, AChunkFromAnotherInstanceSetsEveryControl)
{
    setParameters (plugin().changedSettings);
    setChunk (binaryXml (plugin().anotherInstance.xml), 0);
    for (size_t index = 0; index < plugin().parameters.size(); ++index)
        EXPECT_FLOAT_EQ (effect->getParameter (effect, static_cast<int> (index)),
                         plugin().anotherInstance.values[index])
            << plugin().parameters[index].name;
}

// Halcory's chunk tells its host only of the controls it changed (Vintrel's tells it of every one).
class HalcoryVst2Binary : public PluginVst2Binary
{
};
INSTANTIATE_TEST_SUITE_P (Halcory, HalcoryVst2Binary, testing::Values (&halcory), pluginName);

TEST_P (HalcoryVst2Binary, LoadingAChunkTellsTheHostOnlyWhatChanged)
{
    for (const int index : { 0, 1 })
    {
        hostLog = {};
        setChunk (
            binaryXml (
                R"(<MYPLUGINSETTINGS dbEnable="1" dbMain="0.5" dbAmp="0.0" dbRatio="0.8" dbSens="0.6" dbMute="0"/>)"),
            index);
        EXPECT_EQ (effect->getParameter (effect, 1), 0.5f);
        EXPECT_EQ (hostLog.automateCalls, index == 0 ? 1 : 0) << "chunk index " << index;

        setChunk (chunk (index), index);
        EXPECT_EQ (hostLog.automateCalls, index == 0 ? 1 : 0) << "a reload of the same values is silent";
    }

    hostLog = {};
    setChunk (binaryXml (R"(<MYPLUGINSETTINGS dbMain="0.25" dbMute="1"/>)"), 1);
    EXPECT_EQ (hostLog.automateCalls, 2);
    EXPECT_EQ (hostLog.automated[1], 0.25f);
    EXPECT_EQ (hostLog.automated[5], 1.0f);
}
