/*
 * Loads CLAP libraries and shares each one among the instances made from it. Opening a path
 * returns its live module, or loads the library, checks and initialises its entry, and builds a
 * module that fetches the plug-in factory. The map holds weak pointers, so the library is unloaded
 * when the last owner lets go.
 */
#include "ClapModule.h"

#include "host/HostError.h"

#include <dlfcn.h>
#include <map>

namespace host
{
namespace
{
    // One module per file, shared by every instance made from it: CLAP asks that a file's entry
    // is initialised once, not once per instance.
    std::map<juce::String, std::weak_ptr<ClapModule>>& openModules()
    {
        static std::map<juce::String, std::weak_ptr<ClapModule>> modules;
        return modules;
    }
} // namespace

std::shared_ptr<ClapModule> ClapModule::open (const juce::File& file)
{
    const auto path = file.getFullPathName();
    // A new path gets an empty entry here, whose lock gives null. If loading then fails, the entry
    // stays empty and the next open tries again.
    if (auto existing = openModules()[path].lock())
        return existing;

    auto* library = dlopen (path.toRawUTF8(), RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr)
        throw HostError ("cannot load " + path.toStdString() + ": " + dlerror());

    const auto* entry = static_cast<const clap_plugin_entry*> (dlsym (library, "clap_entry"));
    if (entry == nullptr || !clap_version_is_compatible (entry->clap_version) || entry->init == nullptr)
    {
        dlclose (library);
        throw HostError ("not a CLAP plug-in this host can load: " + path.toStdString());
    }
    if (!entry->init (path.toRawUTF8()))
    {
        // A refused init is not paired with deinit; only the library is closed.
        dlclose (library);
        throw HostError ("the CLAP plug-in refused to initialise: " + path.toStdString());
    }

    std::shared_ptr<ClapModule> module (new ClapModule (file, library, *entry));
    openModules()[path] = module;
    return module;
}

ClapModule::ClapModule (const juce::File& file, void* libraryToKeep, const clap_plugin_entry& pluginEntry)
    : path (file), library (libraryToKeep), entry (pluginEntry)
{
    pluginFactory = static_cast<const clap_plugin_factory*> (entry.get_factory (CLAP_PLUGIN_FACTORY_ID));
    if (pluginFactory == nullptr)
    {
        // The destructor does not run when a constructor throws, so init and dlopen are undone
        // here.
        entry.deinit();
        dlclose (library);
        throw HostError ("the CLAP plug-in has no plug-in factory: " + path.getFullPathName().toStdString());
    }
}

ClapModule::~ClapModule()
{
    openModules().erase (path.getFullPathName());
    // The deinit code lives in the library, so it must run before dlclose.
    entry.deinit();
    dlclose (library);
}

std::vector<const clap_plugin_descriptor*> ClapModule::descriptors() const
{
    std::vector<const clap_plugin_descriptor*> found;
    const auto count = pluginFactory->get_plugin_count (pluginFactory);
    // Descriptors without an id or with an incompatible version are skipped. The pointers belong
    // to the plug-in, so they must not be used after the module is gone.
    for (uint32_t index = 0; index < count; ++index)
        if (const auto* descriptor = pluginFactory->get_plugin_descriptor (pluginFactory, index);
            descriptor != nullptr && descriptor->id != nullptr && clap_version_is_compatible (descriptor->clap_version))
            found.push_back (descriptor);
    return found;
}
} // namespace host
