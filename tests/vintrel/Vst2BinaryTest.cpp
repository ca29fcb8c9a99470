// The built Vintrel.so as a plain VST2 host meets it (support/Vst2Harness.h): the identity its VST3
// replaces, the texts, the chunk, the layouts and the audio path. Also run under AddressSanitizer.
#include "support/Vst2Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace
{
using namespace testing_support;

// What a fresh instance's chunk holds, compared byte for byte, so spacing, attribute order and
// digits all count. The odd dbOutput is the float nearest 0.995 written out at double precision.
constexpr auto freshSettingsXml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" "
                                  "dbMain=\"0.0\" dbWarmth=\"0.0\" dbOutput=\"0.9950000047683716\" dbMonitor=\"0\" "
                                  "isDecibel=\"0\"/>";

// Passes itself to its base as the template argument, which lets the base read modulePath at
// compile time. The tests below work through the effect record of the loaded binary.
class VintrelVst2Binary : public Vst2Binary<VintrelVst2Binary>
{
public:
    static constexpr const char* modulePath = VINTREL_VST2_PATH;
};
} // namespace

// Loads the module itself rather than through the fixture, so a missing export is reported as
// such, with the loader's message.
TEST (VintrelVst2Module, ExportsTheEntryPointUnderBothNames)
{
    Vst2Module module (VINTREL_VST2_PATH);
    ASSERT_NE (module.symbol ("VSTPluginMain"), nullptr) << module.error();
    EXPECT_NE (module.symbol ("main"), nullptr);
}

// "L7cz" is the VST2 identifier the VST3's class identifiers derive from, so that hosts take the
// one for the other.
TEST_F (VintrelVst2Binary, EffectRecordCarriesTheIdentityTheVst3Replaces)
{
    EXPECT_EQ (effect->magic, 0x56737450); // 'VstP'
    EXPECT_EQ (effect->numPrograms, 1);
    // The same five that the next test names; their order there is the index that setParameter and
    // getParameter take.
    EXPECT_EQ (effect->numParams, 5);
    EXPECT_EQ (effect->numInputs, 2);
    EXPECT_EQ (effect->numOutputs, 2);
    // Editor, replacing, program chunks, no sound in stop (no tail), double replacing.
    EXPECT_EQ (effect->flags, 0x1231);
    EXPECT_EQ (effect->initialDelay, 0);
    EXPECT_EQ (effect->uniqueID, 0x4c37637a); // "L7cz"
    // The same number the dispatcher gives for effGetVendorVersion in the next test.
    EXPECT_EQ (effect->version, 0x10007);
}

TEST_F (VintrelVst2Binary, DispatcherAnswersWithTheIdentityAndTheParameters)
{
    EXPECT_EQ (text (Vst2::effGetEffectName), "Vintrel");
    EXPECT_EQ (text (Vst2::effGetProductString), "Vintrel");
    EXPECT_EQ (text (Vst2::effGetVendorString), "KAVER-AUDIO");
    EXPECT_EQ (dispatch (Vst2::effGetVendorVersion), 0x10007);
    EXPECT_EQ (dispatch (Vst2::effGetPlugCategory), Vst2::kPlugCategEffect);
    EXPECT_EQ (dispatch (Vst2::effGetTailSize), 0);
    EXPECT_EQ (dispatch (Vst2::effGetNumMidiInputChannels), 0);

    struct Parameter
    {
        const char* name;
        float value;
        const char* display;
    };
    // In index order, on which the other tests rely: 1 is Level, 2 Warmth, 3 Output, 4 Monitor.
    // Output shows "1.00" because 0.995 as a float lies just above 0.995 and the text has two
    // decimals.
    const Parameter parameters[] = {
        { "Enable", 1.0f, "On" }, { "Level", 0.0f, "0.00" }, { "Warmth", 0.0f, "0.00" },
        { "Output", 0.995f, "1.00" }, { "Monitor", 0.0f, "Off" },
    };
    for (int index = 0; index < 5; ++index)
    {
        const auto& expected = parameters[index];
        EXPECT_EQ (text (Vst2::effGetParamName, index), expected.name);
        EXPECT_FLOAT_EQ (effect->getParameter (effect, index), expected.value) << expected.name;
        EXPECT_EQ (text (Vst2::effGetParamDisplay, index), expected.display) << expected.name;
    }
}

TEST_F (VintrelVst2Binary, BankAndProgramChunksAreTheStateBlob)
{
    // Index 0 asks for the bank and 1 for the program. With a single program both hold the same
    // settings.
    const auto fresh = binaryXml (freshSettingsXml);
    EXPECT_EQ (chunk (0), fresh);
    EXPECT_EQ (chunk (1), fresh);

    // Level is stored as dbMain and Monitor as dbMonitor; the other attributes must stay as they
    // were. 0.25 is exact in binary, so it is written without trailing digits.
    effect->setParameter (effect, 1, 0.25f);
    effect->setParameter (effect, 4, 1.0f);
    const auto changed = binaryXml ("<?xml version=\"1.0\" encoding=\"UTF-8\"?> <MYPLUGINSETTINGS dbEnable=\"1\" "
                                    "dbMain=\"0.25\" dbWarmth=\"0.0\" dbOutput=\"0.9950000047683716\" dbMonitor=\"1\" "
                                    "isDecibel=\"0\"/>");
    EXPECT_EQ (chunk (0), changed);

    // Each value checked below differs from what the instance holds by now (0.25, 0.0, 0.995 and
    // 1.0), so a chunk that was ignored would fail on all four. This text also has no XML
    // declaration, unlike the ones the plugin writes.
    auto fromAnotherInstance = binaryXml (R"(<MYPLUGINSETTINGS dbEnable="1" dbMain="0.5" dbWarmth="0.125" dbOutput="0.75" dbMonitor="0" isDecibel="1"/>)");
    setChunk (fromAnotherInstance, 0);
    EXPECT_FLOAT_EQ (effect->getParameter (effect, 1), 0.5f);
    EXPECT_FLOAT_EQ (effect->getParameter (effect, 2), 0.125f);
    EXPECT_FLOAT_EQ (effect->getParameter (effect, 3), 0.75f);
    EXPECT_FLOAT_EQ (effect->getParameter (effect, 4), 0.0f);
}

// The damaged texts of Halcory's test, in Vintrel's chunk: nested too deep for JUCE's parser, cut
// inside a multi-byte character, a processing instruction inside the element.
TEST_F (VintrelVst2Binary, DamagedChunksLeaveTheSettingsAsTheyWere)
{
    // 100000 opening tags, none of them closed.
    std::string deep;
    for (int level = 0; level < 100000; ++level)
        deep += "<a>";
    // 0xf0 begins a four-byte UTF-8 character, so a reader that took it at its word would look for
    // three more bytes beyond the end of the chunk.
    auto cutInsideACharacter = binaryXml ("<MYPLUGINSETTINGS dbMain=\"0.25\xf0");
    cutInsideACharacter.pop_back(); // no zero byte: the text ends where the chunk does
    const auto instructionInside = binaryXml (R"(<MYPLUGINSETTINGS dbMain="0.25"><?x?> text</MYPLUGINSETTINGS>)");

    // Warmth is moved off its default so that falling back to defaults shows up as a change. Level
    // stays at 0.0, so taking over the 0.25 from two of the damaged texts shows up too.
    effect->setParameter (effect, 2, 0.5f);
    const auto before = chunk (0);
    // The last one is two bytes, too short to hold any settings text. All four go to the same
    // instance, so each must also leave it able to answer with its chunk.
    for (const auto& damaged : { binaryXml (deep), cutInsideACharacter, instructionInside, std::vector<char> { 'V', 'C' } })
    {
        setChunk (damaged, 0);
        EXPECT_EQ (chunk (0), before);
    }
}

TEST_F (VintrelVst2Binary, AcceptsMonoAndStereoOnly)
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
        // VST2 passes the input arrangement as a pointer inside the integer argument and the
        // output arrangement through the pointer argument. The answer is 1 for accepted and 0 for
        // refused.
        EXPECT_EQ (dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&input), &output),
                   c.accepted ? 1 : 0)
            << c.what;
    }
}

// Audio through both processing entry points in mono and stereo, so that AddressSanitizer sees the
// whole audio path; a loud tone at full Level comes out held below full scale by the limiter.
TEST_F (VintrelVst2Binary, ProcessesAudioInMonoAndStereo)
{
    constexpr int blockSize = 256;
    constexpr double sampleRate = 44100.0;
    effect->setParameter (effect, 1, 1.0f); // +18 dB of drive

    // Both layouts run on one instance, so the second pass also covers changing the layout after
    // audio has been processed.
    for (const int numChannels : { 2, 1 })
    {
        const auto type = numChannels == 1 ? Vst2::kSpeakerArrMono : Vst2::kSpeakerArrStereo;
        auto input = speakerArrangement (type, numChannels);
        auto output = speakerArrangement (type, numChannels);
        // Stops the test if refused, as the audio below would otherwise run in another layout than
        // the one named.
        ASSERT_EQ (dispatch (Vst2::effSetSpeakerArrangement, 0, reinterpret_cast<Vst2::VstIntPtr> (&input), &output), 1);
        dispatch (Vst2::effSetSampleRate, 0, 0, nullptr, static_cast<float> (sampleRate));
        dispatch (Vst2::effSetBlockSize, 0, blockSize);

        for (const bool doublePrecision : { false, true })
        {
            // The precision is chosen while processing is off. On the second pass this call is
            // what stops it, as the first pass leaves it running.
            dispatch (Vst2::effMainsChanged, 0, 0);
            dispatch (Vst2::effSetProcessPrecision, 0,
                      doublePrecision ? Vst2::kVstProcessPrecision64 : Vst2::kVstProcessPrecision32);
            dispatch (Vst2::effMainsChanged, 0, 1);

            // Two channels are allocated and filled in mono as well, so both pointers handed over
            // stay valid whatever the layout.
            std::vector<std::vector<float>> floats (2, std::vector<float> (blockSize));
            std::vector<std::vector<double>> doubles (2, std::vector<double> (blockSize));
            float* floatChannels[] = { floats[0].data(), floats[1].data() };
            double* doubleChannels[] = { doubles[0].data(), doubles[1].data() };

            // The input peaks at 0.5, so audio passed through unchanged would miss the lower limit
            // of 0.6.
            double peak = 0;
            for (int block = 0; block < 100; ++block)
            {
                for (int i = 0; i < blockSize; ++i)
                {
                    // Counting samples across blocks keeps the tone's phase continuous; restarting
                    // it at every block would add a jump every 256 samples.
                    const auto sample = 0.5 * std::sin (2 * M_PI * 440 * (block * blockSize + i) / sampleRate);
                    for (size_t channel = 0; channel < 2; ++channel)
                    {
                        floats[channel][static_cast<size_t> (i)] = static_cast<float> (sample);
                        doubles[channel][static_cast<size_t> (i)] = sample;
                    }
                }
                // Input and output are the same buffers, so processing happens in place and
                // overwrites the tone. That is why it is written anew for each block.
                if (doublePrecision)
                    effect->processDoubleReplacing (effect, doubleChannels, doubleChannels, blockSize);
                else
                    effect->processReplacing (effect, floatChannels, floatChannels, blockSize);

                for (int i = 0; i < blockSize; ++i)
                {
                    const auto out = doublePrecision ? doubles[0][static_cast<size_t> (i)]
                                                     : static_cast<double> (floats[0][static_cast<size_t> (i)]);
                    // Needed before the peak is taken: std::max (peak, NaN) returns peak, so a NaN
                    // would otherwise go unnoticed.
                    ASSERT_TRUE (std::isfinite (out));
                    // Skips the first 50 blocks, 12800 samples or about 0.29 s, so that the
                    // start-up does not count towards the peak.
                    if (block >= 50)
                        peak = std::max (peak, std::abs (out));
                }
            }
            // Louder than the -6 dBFS that went in, and held at the limiter's ceiling.
            EXPECT_GT (peak, 0.6) << numChannels << " channels, double " << doublePrecision;
            EXPECT_LE (peak, 1.0) << numChannels << " channels, double " << doublePrecision;
        }
        // Turns processing off before the next layout is set.
        dispatch (Vst2::effMainsChanged, 0, 0);
    }
}
