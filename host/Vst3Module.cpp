/*
 * Loads a bundle's shared object and keeps it open around its factory. Construction goes from
 * dlopen through the optional ModuleEntry to GetPluginFactory, and close() undoes those steps in
 * reverse. Whatever comes from the factory has to be released before this object goes, because its
 * code is unmapped then.
 */
#include "Vst3Module.h"

#include "HostError.h"

#include <dlfcn.h>

namespace host
{
namespace
{
    using GetFactoryFunction = Steinberg::IPluginFactory* (*)();
    using ModuleEntryFunction = bool (*)(void*);
    using ModuleExitFunction = bool (*)();

    juce::String bundleArchitectureFolder()
    {
#if defined(__x86_64__)
        return "x86_64-linux";
#elif defined(__aarch64__)
        return "aarch64-linux";
#else
        return "i386-linux";
#endif
    }
} // namespace

// On x86-64, Foo.vst3 gives Foo.vst3/Contents/x86_64-linux/Foo.so; the file need not exist.
juce::File Vst3Module::moduleInBundle (const juce::File& bundle)
{
    return bundle.getChildFile ("Contents")
        .getChildFile (bundleArchitectureFolder())
        .getChildFile (bundle.getFileNameWithoutExtension() + ".so");
}

Vst3Module::Vst3Module (const juce::File& bundle)
{
    const auto module = moduleInBundle (bundle);
    const auto path = module.getFullPathName().toStdString();
    if (! module.existsAsFile())
        throw HostError ("no VST3 module in " + bundle.getFullPathName().toStdString());

    handle = dlopen (path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (handle == nullptr)
        throw HostError ("cannot open " + path + ": " + dlerror());

    // ModuleEntry may be absent; ModuleExit is called later only if this returned true.
    if (auto entry = reinterpret_cast<ModuleEntryFunction> (dlsym (handle, "ModuleEntry")))
        entered = entry (handle);

    const auto getFactory = reinterpret_cast<GetFactoryFunction> (dlsym (handle, "GetPluginFactory"));
    pluginFactory = getFactory != nullptr ? getFactory() : nullptr;
    if (pluginFactory == nullptr)
    {
        // The destructor does not run for an object whose constructor throws, so the module is
        // closed here.
        close();
        throw HostError (getFactory == nullptr ? "not a VST3 module (no GetPluginFactory): " + path
                                               : "the module returned no factory: " + path);
    }
}

Vst3Module::~Vst3Module()
{
    close();
}

// The order matters: release() and ModuleExit are code in the module, so dlclose comes last.
// Resetting each member makes a second call harmless.
void Vst3Module::close() noexcept
{
    if (pluginFactory != nullptr)
        pluginFactory->release();
    pluginFactory = nullptr;

    if (entered)
        if (auto exitModule = reinterpret_cast<ModuleExitFunction> (dlsym (handle, "ModuleExit")))
            exitModule();
    entered = false;

    if (handle != nullptr)
        dlclose (handle);
    handle = nullptr;
}
} // namespace host
