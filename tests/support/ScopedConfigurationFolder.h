#pragma once

#include <juce_core/juce_core.h>

#include <cstdlib>

namespace kaver::testing
{
// A configuration folder of the test's own (XDG_CONFIG_HOME) for as long as this object lives, so
// that what a window keeps there reaches neither the user's nor another test's.
class ScopedConfigurationFolder
{
public:
    ScopedConfigurationFolder()
    {
        folder.createDirectory();
        if (const auto* value = std::getenv ("XDG_CONFIG_HOME"))
            previous = juce::String::fromUTF8 (value), wasSet = true;
        ::setenv ("XDG_CONFIG_HOME", folder.getFullPathName().toRawUTF8(), 1);
    }

    ~ScopedConfigurationFolder()
    {
        if (wasSet)
            ::setenv ("XDG_CONFIG_HOME", previous.toRawUTF8(), 1);
        else
            ::unsetenv ("XDG_CONFIG_HOME");
        folder.deleteRecursively();
    }

    // The file a plug-in keeps its user's zoom in.
    juce::File zoomFileOf (const juce::String& productName) const
    {
        return folder.getChildFile ("KAVER-AUDIO").getChildFile (productName + ".zoom");
    }

    const juce::File folder = juce::File::createTempFile ("configuration");

private:
    juce::String previous;
    bool wasSet = false;
};
} // namespace kaver::testing
