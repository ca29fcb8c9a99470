#pragma once

#include <juce_core/juce_core.h>

#include <array>

namespace kaver
{
// The zooms a user can choose for a window whose host states no display scale, with the texts
// the menu shows.
struct Zoom
{
    float scale;
    const char* text;
};

inline constexpr std::array<Zoom, 4> zoomChoices{{{1.0f, "100 %"}, {1.25f, "125 %"}, {1.5f, "150 %"}, {2.0f, "200 %"}}};

// The user's zoom for one plug-in on this machine, kept in a small file of its own in the user's
// configuration folder (on Linux $XDG_CONFIG_HOME or ~/.config, on macOS ~/Library/Application
// Support), apart from the session state the host saves. The file holds the scale as text ("1.5");
// a file that is missing, unreadable, too long or holds anything but one of the choices means
// 100 %, so that a damaged file can never stop the window from opening. A symlink in the file's
// place (a dotfiles folder) is read and written through and stays a link; anything else there
// that is not a regular file (a folder, a pipe, a further link) is neither waited for nor replaced.
class ZoomSetting
{
public:
    explicit ZoomSetting (juce::File settingsFile) : file (std::move (settingsFile)) {}

    // <configuration folder>/KAVER-AUDIO/<productName>.zoom
    static ZoomSetting forProduct (const juce::String& productName);

    float read() const;

    // Keeps one of the choices (anything else is ignored); false where the file cannot be written,
    // which leaves the window at the chosen zoom for as long as it is open. A write that fails
    // leaves the file as it was and nothing beside it, and is not tried again.
    bool write (float scale) const;

    const juce::File& getFile() const noexcept { return file; }

private:
    juce::File file;
};
} // namespace kaver
