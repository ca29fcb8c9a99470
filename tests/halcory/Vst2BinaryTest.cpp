// The built Halcory.so as a plain VST2 host meets it (support/Vst2Harness.h); also run under
// AddressSanitizer.
#include "support/Vst2Harness.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <map>
#include <string>
#include <vector>

namespace
{
using namespace testing_support;

// Compared byte for byte once wrapped by binaryXml, so attribute order, spacing and digits all
// count. The long decimals are single-precision values written out as doubles: 0.7f becomes
// 0.699999988079071, 0.8f becomes 0.800000011920929. Writing 0.7 here would break the chunk test.
constexpr auto freshSettingsXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" "
                                  "dbMain=\"0.699999988079071\" dbAmp=\"0.0\" dbRatio=\"0.800000011920929\" "
                                  "dbSens=\"0.6000000238418579\" dbMute=\"0\"/>";

// Passing the class to its own base template lets the base name modulePath without a virtual call.
// GoogleTest builds a new fixture object for each TEST_F, and the tests below count on starting
// from the default settings.
class HalcoryVst2Binary : public Vst2Binary<HalcoryVst2Binary>
{
public:
    static constexpr const char* modulePath = HALCORY_VST2_PATH;
};
} // namespace

TEST (HalcoryVst2Module, ExportsTheEntryPointUnderBothNames)
{
    // Loads the module without the fixture, so a missing export is reported here by itself. The
    // first check is an ASSERT because it also prints the loader's error, which is the useful text
    // when the library did not load at all.
    Vst2Module module (HALCORY_VST2_PATH);
    ASSERT_NE (module.symbol ("VSTPluginMain"), nullptr) << module.error();
    // Older hosts look the entry point up under this name.
    EXPECT_NE (module.symbol ("main"), nullptr);
}

TEST_F (HalcoryVst2Binary, EffectRecordCarriesTheIdentity)
{
    EXPECT_EQ (effect->magic, 0x56737450); // 'VstP'
    EXPECT_EQ (effect->numPrograms, 1);
    EXPECT_EQ (effect->numParams, 6);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    // Editor, replacing, program chunks, no sound in stop (no tail), double replacing.
    EXPECT_EQ (effect->flags, 0x1231);
    EXPECT_EQ (effect->initialDelay, 0);
    EXPECT_EQ (effect->uniqueID, 0x54696275); // "Tibu"
    // The same number must come back from effGetVendorVersion in the next test, so a version
    // change touches both.
    EXPECT_EQ (effect->version, 0x10201);
}

TEST_F (HalcoryVst2Binary, DispatcherAnswersWithTheIdentity)
{
    EXPECT_EQ (text (Vst2::effGetEffectName), "Halcory");
    EXPECT_EQ (text (Vst2::effGetProductString), "Halcory");
    EXPECT_EQ (text (Vst2::effGetVendorString), "KAVER-AUDIO");
    EXPECT_EQ (dispatch (Vst2::effGetVendorVersion), 0x10201);
    EXPECT_EQ (dispatch (Vst2::effGetPlugCategory), Vst2::kPlugCategEffect);
    // The literal pins the number that crosses the binary boundary; the check above would still
    // pass if the header's constant were wrong.
    EXPECT_EQ (dispatch (Vst2::effGetPlugCategory), 1);
    // VST 2.4 in the interface's own notation.
    EXPECT_EQ (dispatch (Vst2::effGetVstVersion), 2400);
    EXPECT_EQ (dispatch (Vst2::effGetTailSize), 0);
    EXPECT_EQ (dispatch (Vst2::effGetNumMidiInputChannels), 0);
    EXPECT_EQ (dispatch (Vst2::effGetNumMidiOutputChannels), 0);
    EXPECT_EQ (text (Vst2::effGetProgramName), "Default");
    EXPECT_EQ (text (Vst2::effGetProgramNameIndexed, 0), "Default");
    EXPECT_EQ (dispatch (Vst2::effGetProgram), 0);

    // Position is the parameter index, shared by both arrays and by the bare numbers in later
    // tests: 0 is Enable, 1 is Main, 5 is Mute. The defaults must agree with freshSettingsXml.
    const char* const names[] = { "Enable", "Main", "Amp", "Ratio", "Sens", "Mute" };
    const float defaults[] = { 1.0f, 0.7f, 0.0f, 0.8f, 0.6f, 0.0f };
    for (int index = 0; index < 6; ++index)
    {
        EXPECT_EQ (text (Vst2::effGetParamName, index), names[index]);
        // Tolerates a few units in the last place, unlike the exact comparisons further down,
        // which use values such as 0.5 and 0.25 that a float holds exactly.
        EXPECT_FLOAT_EQ (effect->getParameter (effect, index), defaults[index]) << names[index];
    }
}

TEST_F (HalcoryVst2Binary, CapabilitiesAreThoseOfAnEffectWithoutMidi)
{
    // By VST2 convention 1 means yes, -1 means no and 0 means don't know, so "MPE" is a question
    // the plug-in leaves open rather than denies.
    const std::pair<const char*, int> answers[] = {
        { "receiveVstEvents", -1 }, { "receiveVstMidiEvent", -1 }, { "receiveVstMidiEvents", -1 },
        { "sendVstEvents", -1 },    { "sendVstMidiEvent", -1 },    { "sendVstMidiEvents", -1 },
        { "receiveVstTimeInfo", 1 }, { "conformsToWindowRules", 1 }, { "supportsViewDpiScaling", 1 },
        { "bypass", 1 },            { "openCloseAnyThread", -1 },  { "MPE", 0 },
    };
    for (const auto& [capability, answer] : answers)
    {
        // The dispatcher takes a non-const pointer, so the literal is copied to a writable buffer.
        // Zero filling and copying at most 63 characters keep it terminated; the longest query
        // here has 22.
        char query[64] = {};
        std::strncpy (query, capability, sizeof (query) - 1);
        EXPECT_EQ (dispatch (Vst2::effCanDo, 0, 0, query), answer) << capability;
    }
}

TEST_F (HalcoryVst2Binary, BankAndProgramChunksAreTheStateBlob)
{
    const auto fresh = binaryXml (freshSettingsXml);
    // Index 0 asks for the bank and 1 for the single program; with one program both must give the
    // same bytes.
    EXPECT_EQ (chunk (0), fresh);
    EXPECT_EQ (chunk (1), fresh);

    // Changes the first, second and last parameter and leaves three alone, so the expected text
    // shows both that edits arrive and that the rest keeps its long decimals. 0.25 is exact in
    // binary and therefore prints short.
    effect->setParameter (effect, 0, 0.0f);
    effect->setParameter (effect, 1, 0.25f);
    effect->setParameter (effect, 5, 1.0f);
    const auto changed = binaryXml ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"0\" "
                                    "dbMain=\"0.25\" dbAmp=\"0.0\" dbRatio=\"0.800000011920929\" "
                                    "dbSens=\"0.6000000238418579\" dbMute=\"1\"/>");
    EXPECT_EQ (chunk (0), changed);
    EXPECT_EQ (chunk (1), changed);
}

TEST_F (HalcoryVst2Binary, LoadingAChunkTellsTheHostOnlyWhatChanged)
{
    // The order matters because the second pass starts from what the first one loaded. Pass 0
    // moves Main from 0.7 to 0.5, which is one call; pass 1 loads the same text again, so nothing
    // differs and the count stays 0. The short "0.8" and "0.6" must count as equal to the stored
    // floats.
    for (const int index : { 0, 1 })
    {
        hostLog = {};
        setChunk (binaryXml (R"(<MYPLUGINSETTINGS dbEnable="1" dbMain="0.5" dbAmp="0.0" dbRatio="0.8" dbSens="0.6" dbMute="0"/>)"),
                  index);
        EXPECT_EQ (effect->getParameter (effect, 1), 0.5f);
        EXPECT_EQ (hostLog.automateCalls, index == 0 ? 1 : 0) << "chunk index " << index;

        // Feeds the plug-in its own state. The log is not cleared first, so the count must still
        // be the one from the load above.
        setChunk (chunk (index), index);
        EXPECT_EQ (hostLog.automateCalls, index == 0 ? 1 : 0) << "a reload of the same values is silent";
    }

    hostLog = {};
    // Main goes from 0.5 to 0.25 and Mute from 0 to 1, which makes two calls. The four attributes
    // left out must cause none.
    setChunk (binaryXml (R"(<MYPLUGINSETTINGS dbMain="0.25" dbMute="1"/>)"), 1);
    EXPECT_EQ (hostLog.automateCalls, 2);
    EXPECT_EQ (hostLog.automated[1], 0.25f);
    EXPECT_EQ (hostLog.automated[5], 1.0f);
}

// What a damaged project can hold, in forms JUCE's XML parser mishandles: a settings text nested
// far deeper than it can descend on the stack; one that ends inside a multi-byte character, which
// it steps over by its first byte into the memory past the text (the AddressSanitizer run sees such
// a read); one with a processing instruction inside the element, which it rolls back to for ever.
TEST_F (HalcoryVst2Binary, DamagedChunksLeaveTheSettingsAsTheyWere)
{
    // 300,000 characters of opening tags with no closing ones. A parser that calls itself for each
    // level would need 100,000 nested calls.
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "<a>";
    // 0xf0 announces a four-byte UTF-8 character, but none of the three bytes that should follow
    // are there.
    auto cutInsideACharacter = binaryXml ("<MYPLUGINSETTINGS dbMain=\"0.25\xf0");
    cutInsideACharacter.pop_back(); // no zero byte: the text ends where the chunk does

    // Baseline for all three cases, which run on the same instance. Two of the damaged texts carry
    // dbMain 0.25 while the current value is 0.7, so settings applied halfway before the text is
    // refused would show in the comparison.
    const auto before = chunk (0);
    const auto instructionInside = binaryXml (R"(<MYPLUGINSETTINGS dbMain="0.25"><?x?> text</MYPLUGINSETTINGS>)");

    // A parser that never finishes shows up as a test that does not return, not as a failed
    // expectation.
    for (const auto& damaged : { binaryXml (deep), cutInsideACharacter, instructionInside })
    {
        setChunk (damaged, 0);
        EXPECT_EQ (chunk (0), before);
    }
}

TEST_F (HalcoryVst2Binary, SpeakerArrangementsAsHostsSetAndGetThem)
{
    struct Case
    {
        const char* what;
        int inType, inChannels, outType, outChannels;
        bool accepted;
    };
    // Input and output must have the same layout. The refused cases come last, when stereo is
    // already in force, so there is an accepted layout for them to leave in place.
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
        // The input arrangement travels as an address in the integer value argument and the output
        // arrangement in the pointer argument.
        EXPECT_EQ (dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&input), &output),
                   c.accepted ? 1 : 0)
            << c.what;

        // Here the plug-in hands out pointers, so the test passes the address of each pointer.
        // Starting from null shows whether they were written. The structures are not the test's to
        // free.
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
            // Asserted rather than expected, because the speaker entries read next exist only if
            // the count is right.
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
            // Each refused request pairs one channel with two, so equal counts mean that it was
            // not taken over as asked.
            EXPECT_EQ (currentInput->numChannels, currentOutput->numChannels) << c.what << ": the last accepted layout stays";
        }
    }
}


// Hosts hand the plug-in a pin-properties structure of 128 bytes, 48 of them reserved at the end.
// "Output L" fills the 8-byte short label, and the plug-in writes its terminating zero into the
// reserved bytes: the structure must reach that far, and nothing past it may be written.
TEST_F (HalcoryVst2Binary, PinPropertiesStayInsideTheStructureHostsAllocate)
{
    // The guard needs no alignment, so it starts directly after the properties and catches the
    // first byte written too far.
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
        // A nonzero fill means a string can end only where the plug-in wrote a zero, and an
        // untouched guard byte still reads 0xab.
        std::memset (&pin, 0xab, sizeof (pin));
        ASSERT_EQ (dispatch (c.opcode, c.pin, 0, &pin.properties), 1) << c.label;

        EXPECT_STREQ (pin.properties.label, c.label);
        // The length is capped at 8 because "Output L" leaves no room for a terminator inside the
        // field. "Input L" has 7 characters, so substr returns it whole.
        EXPECT_EQ (std::string (pin.properties.shortLabel, strnlen (pin.properties.shortLabel, 8)),
                   std::string (c.label).substr (0, 8));
        EXPECT_TRUE (std::all_of (std::begin (pin.guard), std::end (pin.guard), [] (auto byte) { return byte == 0xab; }))
            << c.label << ": written past the pin properties";
    }
}
// Runs audio through both processing entry points in mono and stereo, so that AddressSanitizer
// sees the whole audio path of the binary, and checks that the audio comes out levelled.
TEST_F (HalcoryVst2Binary, ProcessesAudioInMonoAndStereo)
{
    constexpr int blockSize = 256;
    constexpr double sampleRate = 44100.0;

    // Layout, sample rate and block size are set while processing is off: the last call of each
    // pass switches it off before the next layout is requested.
    for (const int numChannels : { 2, 1 })
    {
        const auto type = numChannels == 1 ? Vst2::kSpeakerArrMono : Vst2::kSpeakerArrStereo;
        auto input = speakerArrangement (type, numChannels);
        auto output = speakerArrangement (type, numChannels);
        ASSERT_EQ (dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&input), &output), 1);
        dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
        dispatch (Vst2::effSetBlockSize, 0, blockSize);

        for (const bool doublePrecision : { false, true })
        {
            // The second precision is chosen after a pass that left processing on, so it is
            // switched off first and on again once the precision is set.
            dispatch (Vst2::effMainsChanged, 0, 0);
            dispatch (Vst2::effSetProcessPrecision, 0,
                      doublePrecision ? Vst2::kVstProcessPrecision64 : Vst2::kVstProcessPrecision32);
            dispatch (Vst2::effMainsChanged, 0, 1);

            // Two channels are allocated even for mono, so both pointers in the arrays below are
            // valid in either layout.
            std::vector<std::vector<float>> floats (2, std::vector<float> (blockSize));
            std::vector<std::vector<double>> doubles (2, std::vector<double> (blockSize));
            float* floatChannels[] = { floats[0].data(), floats[1].data() };
            double* doubleChannels[] = { doubles[0].data(), doubles[1].data() };

            double lastPeak = 0;
            // 100 blocks of 256 samples are 25,600 samples, about 0.58 seconds, which gives the
            // level time to settle before it is judged.
            for (int block = 0; block < 100; ++block)
            {
                // Processing is in place, so the buffers hold the previous output and must be
                // refilled for every block. Counting the phase from block * blockSize + i keeps
                // the tone continuous across block borders.
                for (int i = 0; i < blockSize; ++i)
                {
                    // 750 Hz at -20 dBFS: a voice-band tone well above the noise threshold.
                    const auto sample = 0.1 * std::sin (2 * M_PI * 750 * (block * blockSize + i) / sampleRate);
                    for (int channel = 0; channel < 2; ++channel)
                    {
                        floats[static_cast<size_t> (channel)][static_cast<size_t> (i)] = static_cast<float> (sample);
                        doubles[static_cast<size_t> (channel)][static_cast<size_t> (i)] = sample;
                    }
                }

                if (doublePrecision)
                    effect->processDoubleReplacing (effect, doubleChannels, doubleChannels, blockSize);
                else
                    effect->processReplacing (effect, floatChannels, floatChannels, blockSize);

                // Cleared per block, so after the loop it holds the peak of the last block alone
                // and the settling phase does not count.
                lastPeak = 0;
                for (int i = 0; i < blockSize; ++i)
                    lastPeak = std::max (lastPeak, doublePrecision ? std::abs (doubles[0][static_cast<size_t> (i)])
                                                                   : std::abs (static_cast<double> (floats[0][static_cast<size_t> (i)])));
            }

            // Levelled: well above the -20 dBFS that went in, and below full scale.
            EXPECT_GT (lastPeak, 0.3) << numChannels << " channels, double " << doublePrecision;
            // The tone went in with a peak of 0.1, so the pair of limits asks for a gain of more
            // than 3 and at most 10.
            EXPECT_LE (lastPeak, 1.0) << numChannels << " channels, double " << doublePrecision;
        }
        dispatch (Vst2::effMainsChanged, 0, 0);
    }
}
