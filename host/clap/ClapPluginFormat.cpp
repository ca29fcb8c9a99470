/*
 * Finds .clap files, turns the plug-ins in them into JUCE descriptions, and makes instances from
 * such descriptions. A file can hold several plug-ins, so scanning puts both the path and a hash
 * of the CLAP id into each description, and creation opens the path again and looks for the same
 * hash. A HostError raised on the way is swallowed by scanning, while creation passes its text to
 * the callback.
 */
#include "ClapPluginFormat.h"

#include "ClapModule.h"
#include "ClapPluginInstance.h"
#include "host/HostError.h"

namespace host
{
void ClapPluginFormat::findAllTypesForFile (juce::OwnedArray<juce::PluginDescription>& results,
                                            const juce::String& path)
{
    if (!fileMightContainThisPluginType (path))
        return;
    try
    {
        const auto module = ClapModule::open (juce::File (path));
        for (const auto* descriptor : module->descriptors())
        {
            // The channel counts come from an instance, as the ports are the plug-in's to tell.
            const ClapPluginInstance instance (module, *descriptor);
            results.add (new juce::PluginDescription (ClapPluginInstance::describe (
                *module, *descriptor, instance.getTotalNumInputChannels(), instance.getTotalNumOutputChannels())));
        }
    }
    catch (const HostError&)
    {
        // Not loadable: no types, as for a damaged file of the other formats.
    }
}

bool ClapPluginFormat::fileMightContainThisPluginType (const juce::String& path)
{
    // Decided without loading anything; a directory with the right extension does not pass, as
    // existsAsFile wants a file.
    const juce::File file (path);
    return file.hasFileExtension ("clap") && file.existsAsFile();
}

juce::String ClapPluginFormat::getNameOfPluginFromIdentifier (const juce::String& path)
{
    return juce::File (path).getFileNameWithoutExtension();
}

bool ClapPluginFormat::doesPluginStillExist (const juce::PluginDescription& description)
{
    return juce::File (description.fileOrIdentifier).existsAsFile();
}

juce::StringArray ClapPluginFormat::searchPathsForPlugins (const juce::FileSearchPath& directories, bool recursive,
                                                           bool)
{
    // Directories are searched in the order given, and a file reachable through two of them is
    // listed twice.
    juce::StringArray found;
    for (int index = 0; index < directories.getNumPaths(); ++index)
        for (const auto& entry :
             juce::RangedDirectoryIterator (directories[index], recursive, "*.clap", juce::File::findFiles))
            found.add (entry.getFile().getFullPathName());
    return found;
}

juce::FileSearchPath ClapPluginFormat::getDefaultLocationsToSearch()
{
    return juce::FileSearchPath ("~/.clap;/usr/lib/clap");
}

// The callback runs before this returns. The sample rate and block size go unused, as the instance
// is activated only by a later prepareToPlay.
void ClapPluginFormat::createPluginInstance (const juce::PluginDescription& description, double, int,
                                             PluginCreationCallback callback)
{
    try
    {
        const auto module = ClapModule::open (juce::File (description.fileOrIdentifier));
        for (const auto* descriptor : module->descriptors())
            if (ClapPluginInstance::uniqueIdOf (descriptor->id) == description.uniqueId)
            {
                callback (std::make_unique<ClapPluginInstance> (module, *descriptor), {});
                return;
            }
        // Reached when the file loads but has no plug-in with this id, for instance after another
        // build replaced it.
        callback (nullptr, "the CLAP file has no plug-in " + description.name);
    }
    catch (const HostError& error)
    {
        callback (nullptr, error.what());
    }
}
} // namespace host
