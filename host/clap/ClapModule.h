#pragma once

#include <clap/clap.h>

#include <juce_core/juce_core.h>

#include <memory>
#include <string>
#include <vector>

namespace host
{
// A loaded .clap file: its entry point initialised once for as long as any instance or
// description of it lives, and deinitialised and unloaded with the last of them. Main thread only.
class ClapModule
{
public:
    // Loads the file, or throws HostError saying why not.
    static std::shared_ptr<ClapModule> open (const juce::File& file);
    ~ClapModule();

    const clap_plugin_factory& factory() const noexcept { return *pluginFactory; }
    std::vector<const clap_plugin_descriptor*> descriptors() const;
    const juce::File& file() const noexcept { return path; }

private:
    ClapModule (const juce::File& file, void* library, const clap_plugin_entry& entry);

    juce::File path;
    void* library = nullptr;
    const clap_plugin_entry& entry;
    const clap_plugin_factory* pluginFactory = nullptr;
};
} // namespace host
