#pragma once

#include <juce_core/juce_core.h>

#include <pluginterfaces/base/ipluginbase.h>
#include <pluginterfaces/base/smartpointer.h>
#include <pluginterfaces/vst/ivstcomponent.h>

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

    // A new instance of a class the factory offers, or none.
    template <typename Interface>
    Steinberg::IPtr<Interface> createInstance (const Steinberg::TUID classId) const
    {
        void* instance = nullptr;
        if (pluginFactory->createInstance (classId, Interface::iid, &instance) != Steinberg::kResultOk || instance == nullptr)
            return {};
        return Steinberg::owned (static_cast<Interface*> (instance));
    }

    // A new instance of the first audio component class the factory lists, not yet initialised.
    Steinberg::IPtr<Steinberg::Vst::IComponent> createAudioComponent() const;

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
