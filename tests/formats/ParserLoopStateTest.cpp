// Saved settings on which JUCE's XML parser once looped for ever, handed to every built binary
// where a damaged project hands them over: as a VST3's component state, as a VST2's chunk, as a
// CLAP's state and as an LV2 state. Each load returns at once (ctest stops these cases after a
// minute) and leaves the plug-in exactly as it was.
#include "host/PluginLoader.h"
#include "host/SavedState.h"
#include "support/Lv2Host.h"
#include "support/StateBlobs.h"

#include <gtest/gtest.h>

namespace
{
const juce::File corpus { FUZZ_CORPUS_PATH };

// Settings away from the defaults, so that a value a damaged text managed to load would show.
float heldValue (int parameterIndex)
{
    return parameterIndex == 0 ? 1.0f : 0.25f + 0.125f * static_cast<float> (parameterIndex % 4);
}

struct Binary
{
    const char* what;
    const char* path;
    const char* stateFuzzer; // whose seed corpus keeps the texts
};

struct Lv2Build
{
    const char* what;
    const char* bundle;
    const char* uri;
    const char* stateFuzzer;
    std::vector<const char*> parameterIds;
};
} // namespace

TEST (StatesThatHungTheParser, LeaveEveryVst3Vst2AndClapBinaryAsItWas)
{
    const Binary binaries[] = {
        { "Vintrel.vst3", VINTREL_VST3_PATH, "vintrel_state_fuzzer" },
        { "Halcory.vst3", HALCORY_VST3_PATH, "halcory_state_fuzzer" },
        { "Halcory.so", HALCORY_VST2_PATH, "halcory_state_fuzzer" },
        { "Vintrel.so", VINTREL_VST2_PATH, "vintrel_state_fuzzer" },
        { "Vintrel.clap", VINTREL_CLAP_PATH, "vintrel_state_fuzzer" },
        { "Halcory.clap", HALCORY_CLAP_PATH, "halcory_state_fuzzer" },
    };

    host::PluginLoader loader;
    for (const auto& binary : binaries)
    {
        const auto plugin = loader.load (juce::File (binary.path), 44100, 512);
        for (int index = 0; index < plugin->getParameters().size(); ++index)
            plugin->getParameters()[index]->setValue (heldValue (index));
        const host::PluginStateBytes held { testing_support::stateOf (*plugin),
                                            host::PluginStateBytes::wrapperOf (juce::File (binary.path)) };

        for (const auto& [name, bytes] : testing_support::parserLoopStates (corpus.getChildFile (binary.stateFuzzer)))
        {
            testing_support::loadState (*plugin, held.hostStateWith (bytes));
            EXPECT_EQ (testing_support::stateOf (*plugin), held.hostState) << binary.what << ", " << name;
        }
    }
}

TEST (StatesThatHungTheParser, LeaveEveryLv2PluginAsItWas)
{
    const Lv2Build builds[] = {
        { "Vintrel.lv2", VINTREL_LV2_PATH, "https://www.kaver-audio.com/plugins/vintrel", "vintrel_state_fuzzer",
          { "dbEnable", "dbMain", "dbWarmth", "dbOutput", "dbMonitor" } },
        { "Halcory.lv2", HALCORY_LV2_PATH, "https://www.kaver-audio.com/plugins/halcory", "halcory_state_fuzzer",
          { "dbEnable", "dbMain", "dbAmp", "dbRatio", "dbSens", "dbMute" } },
    };

    for (const auto& build : builds)
    {
        testing_support::Lv2Host plugin (build.bundle, build.uri, 44100, 64);
        for (size_t index = 0; index < build.parameterIds.size(); ++index)
            plugin.setParameter (build.parameterIds[index], heldValue (static_cast<int> (index)));
        std::vector<std::vector<float>> silence (2, std::vector<float> (64));
        plugin.process (silence, 64);

        // The plug-in keeps its settings blob in one text property, which a damaged session spoils.
        const auto held = plugin.saveState();
        ASSERT_EQ (held.size(), 1u) << build.what;
        for (const auto& [name, bytes] : testing_support::parserLoopStates (corpus.getChildFile (build.stateFuzzer)))
        {
            auto damaged = held;
            damaged.begin()->second.value = bytes.toBase64Encoding().toStdString() + '\0';
            plugin.restoreState (damaged);
            EXPECT_EQ (plugin.saveState(), held) << build.what << ", " << name;
        }
    }
}
