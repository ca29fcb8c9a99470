#include "ZoomSetting.h"

#include <algorithm>

#include <sys/stat.h>

namespace kaver
{
namespace
{
    // Longer than any choice written out; a larger file is not ours, or damaged.
    constexpr juce::int64 longestSetting = 16;

    const Zoom* choiceFor (float scale)
    {
        const auto found = std::find_if (zoomChoices.begin(), zoomChoices.end(),
                                         [scale] (const Zoom& zoom) { return zoom.scale == scale; });
        return found == zoomChoices.end() ? nullptr : &*found;
    }

    // Only a regular file is read: a pipe or a device in its place could keep the window from ever
// opening.
bool isRegularFile (const juce::File& file)
{
    struct stat status {};
    return ::stat (file.getFullPathName().toRawUTF8(), &status) == 0 && S_ISREG (status.st_mode);
}

} // namespace

// The user's configuration folder: on Linux $XDG_CONFIG_HOME where it names an absolute path, as
// the desktop's base directories say, otherwise ~/.config; on macOS ~/Library/Application Support.
static juce::File userConfigurationFolder()
{
#if JUCE_MAC
    return juce::File ("~/Library/Application Support");
#else
    const auto fromEnvironment = juce::SystemStats::getEnvironmentVariable ("XDG_CONFIG_HOME", {});
    if (juce::File::isAbsolutePath (fromEnvironment))
        return juce::File (fromEnvironment);
    return juce::File ("~/.config");
#endif
}

ZoomSetting ZoomSetting::forProduct (const juce::String& productName)
{
    return ZoomSetting (userConfigurationFolder().getChildFile ("KAVER-AUDIO").getChildFile (productName + ".zoom"));
}

float ZoomSetting::read() const
{
    if (! isRegularFile (file) || file.getSize() > longestSetting)
        return 1.0f;

    // A plain decimal number, as written or typed by hand ("2", "2.0", "1.50"); empty where the
    // file cannot be read.
    const auto text = file.loadFileAsString().trim();
    const auto isPlainNumber = text.isNotEmpty() && text.containsOnly ("0123456789.")
                            && text.indexOfChar ('.') == text.lastIndexOfChar ('.');
    const auto* choice = isPlainNumber ? choiceFor (text.getFloatValue()) : nullptr;
    return choice != nullptr ? choice->scale : 1.0f;
}

bool ZoomSetting::write (float scale) const
{
    // Whatever else stands at the file's place (a folder, a pipe) is not ours to replace.
    const auto takenByAnother = file.exists() && ! isRegularFile (file);
    if (choiceFor (scale) == nullptr || takenByAnother || ! file.getParentDirectory().createDirectory())
        return false;

    // Written beside the file and moved over it, so that another window reading at the same time
    // sees the old choice or the new one, never half a file.
    juce::TemporaryFile temporary (file);
    if (! temporary.getFile().replaceWithText (juce::String (scale) + "\n", false, false, "\n"))
        return false;
    return temporary.overwriteTargetFileWithTemporary();
}
} // namespace kaver
