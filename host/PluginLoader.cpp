/*
 * Turns a plug-in path into a running instance in two steps: the extension and a format's own
 * check pick the format, whose scan gives a description, and the format manager builds an instance
 * from that. Loading chains both steps, while a kept description can go straight to the second.
 * Failures found on the way are thrown as HostError.
 */
#include "PluginLoader.h"

#include "HostError.h"
#include "clap/ClapPluginFormat.h"

namespace host
{
PluginLoader::PluginLoader()
{
    juce::addDefaultFormatsToManager (formats);
    formats.addFormat (std::make_unique<ClapPluginFormat>());
}

juce::AudioPluginFormat& PluginLoader::formatFor (const juce::File& plugin)
{
    // exists() accepts directories too, which a VST3 bundle is.
    if (! plugin.exists())
        throw HostError ("no such file: " + plugin.getFullPathName().toStdString());

    // Any other extension, or none, counts as VST2: "synth.so" looks for "VST", and if no such
    // format is registered the loop below matches nothing and the final throw reports it.
    const auto wantedFormat = plugin.hasFileExtension ("vst3")   ? "VST3"
                            : plugin.hasFileExtension ("clap") ? ClapPluginFormat::formatName
                                                               : "VST";
    for (auto* format : formats.getFormats())
        if (format->getName() == wantedFormat && format->fileMightContainThisPluginType (plugin.getFullPathName()))
            return *format;

    throw HostError ("not a VST3 bundle, CLAP or VST2 plug-in: " + plugin.getFullPathName().toStdString());
}

juce::PluginDescription PluginLoader::describe (const juce::File& plugin)
{
    auto& format = formatFor (plugin);
    juce::OwnedArray<juce::PluginDescription> found;
    format.findAllTypesForFile (found, plugin.getFullPathName());

    if (found.isEmpty())
        throw HostError ("no plug-in could be loaded from " + plugin.getFullPathName().toStdString());

    // Only the first plug-in of a file holding several is used, copied out before the array
    // deletes its own.
    return *found.getFirst();
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::load (const juce::File& plugin, double sampleRate, int blockSize)
{
    return instantiate (describe (plugin), sampleRate, blockSize);
}

std::unique_ptr<juce::AudioPluginInstance> PluginLoader::instantiate (const juce::PluginDescription& description,
                                                                      double sampleRate, int blockSize)
{
    juce::String error;
    auto instance = formats.createPluginInstance (description, sampleRate, blockSize, error);

    if (instance == nullptr)
        throw HostError ("could not instantiate " + description.fileOrIdentifier.toStdString() + ": "
                         + error.toStdString());

    return instance;
}
} // namespace host
