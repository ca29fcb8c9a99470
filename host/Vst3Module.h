#pragma once

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ipluginbase.h>

namespace host
{
// The shared object inside a .vst3 bundle, opened with dlopen and entered as a VST3 host does,
// with its plug-in factory. The factory is released, the module exited and closed with the object.
class Vst3Module
{
public:
    // Throws HostError when the bundle holds no module, or the module offers no factory.
    explicit Vst3Module (const juce::File& bundle);
    ~Vst3Module();

    Steinberg::IPluginFactory& factory() const noexcept { return *pluginFactory; }

    static juce::File moduleInBundle (const juce::File& bundle);

    Vst3Module (const Vst3Module&) = delete;
    Vst3Module& operator= (const Vst3Module&) = delete;

private:
    void close() noexcept;

    void* handle = nullptr;
    bool entered = false;
    Steinberg::IPluginFactory* pluginFactory = nullptr;
};
} // namespace host
