// Any bytes as the state a CLAP host hands a built .clap (of this tree) when it opens a project:
// the state extension's load, through kaver-host's CLAP hosting. Whatever the plug-in keeps of
// them, every parameter stays within its range, and the state it then saves settles: loaded into
// another instance and saved, then loaded and saved once more, it stays byte for byte. (One reload
// may move a value to the nearest step of 0.001: a fresh "Output" of 0.995 does.)
#include "host/clap/ClapModule.h"
#include "host/clap/ClapPluginInstance.h"

#include <cstdio>
#include <cstdlib>

namespace
{
struct LoadedPlugins
{
    LoadedPlugins()
        : module (host::ClapModule::open (juce::File (CLAP_PATH))), loaded (module, *module->descriptors().at (0)),
          reloaded (module, *module->descriptors().at (0))
    {
    }

    juce::ScopedJuceInitialiser_GUI juceRunning;
    std::shared_ptr<host::ClapModule> module;
    host::ClapPluginInstance loaded, reloaded;
};

juce::MemoryBlock stateOf (juce::AudioProcessor& plugin)
{
    juce::MemoryBlock state;
    plugin.getStateInformation (state);
    return state;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput (const std::uint8_t* data, std::size_t size)
{
    static LoadedPlugins plugins;
    plugins.loaded.setStateInformation (data, static_cast<int> (size));
    for (const auto* parameter : plugins.loaded.getParameters())
        if (const auto value = parameter->getValue(); !(value >= 0.0f && value <= 1.0f))
        {
            std::fprintf (stderr, "a parameter holds %.9g\n", static_cast<double> (value));
            std::abort();
        }

    const auto reload = [] (const juce::MemoryBlock& state)
    {
        plugins.reloaded.setStateInformation (state.getData(), static_cast<int> (state.getSize()));
        return stateOf (plugins.reloaded);
    };
    const auto reloaded = reload (stateOf (plugins.loaded));
    if (reload (reloaded) != reloaded)
    {
        std::fprintf (stderr, "the state saved after these bytes does not settle when loaded again\n");
        std::abort();
    }
    return 0;
}
