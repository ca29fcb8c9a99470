#include "ZoomSetting.h"

#include <algorithm>
#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kaver
{
namespace
{
    // Longer than any choice written out; a larger file is not ours, or damaged.
    constexpr int longestSetting = 16;

    const Zoom* choiceFor (float scale)
    {
        const auto found = std::find_if (zoomChoices.begin(), zoomChoices.end(),
                                         [scale] (const Zoom& zoom) { return zoom.scale == scale; });
        return found == zoomChoices.end() ? nullptr : &*found;
    }

    // A file descriptor closed when it goes.
    struct OpenFile
    {
        explicit OpenFile (int descriptorToClose) : descriptor (descriptorToClose) {}
        ~OpenFile()
        {
            if (descriptor >= 0)
                ::close (descriptor);
        }
        OpenFile (const OpenFile&) = delete;
        OpenFile& operator= (const OpenFile&) = delete;

        const int descriptor;
    };

    // Where the setting's text really lives: the file itself, or the file a symlink in its place
    // names (a dotfiles folder), one step only, so that a chain or loop of links is never followed.
    juce::File placeOfText (const juce::File& file)
    {
        return file.isSymbolicLink() ? file.getLinkedTarget() : file;
    }

    // Opened without following a link and without waiting: a pipe or a device in the file's
    // place answers at once and is then refused, as anything but a regular file is.
    int openRegularFileToRead (const juce::File& place)
    {
        const auto descriptor =
            ::open (place.getFullPathName().toRawUTF8(), O_RDONLY | O_NONBLOCK | O_NOFOLLOW | O_CLOEXEC);
        struct stat status {};
        if (descriptor >= 0 && (::fstat (descriptor, &status) != 0 || ! S_ISREG (status.st_mode)))
        {
            ::close (descriptor);
            return -1;
        }
        return descriptor;
    }

    bool holdsSomethingElse (const juce::File& place)
    {
        struct stat status {};
        return ::lstat (place.getFullPathName().toRawUTF8(), &status) == 0 && ! S_ISREG (status.st_mode);
    }

    bool writeWhole (int descriptor, const std::string& text)
    {
        for (size_t written = 0; written < text.size();)
        {
            const auto now = ::write (descriptor, text.data() + written, text.size() - written);
            if (now < 0 && errno == EINTR)
                continue;
            if (now <= 0)
                return false;
            written += static_cast<size_t> (now);
        }
        return true;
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
    const OpenFile opened (openRegularFileToRead (placeOfText (file)));
    if (opened.descriptor < 0)
        return 1.0f;

    // One byte more than the longest setting tells a file that is too long.
    char bytes[longestSetting + 1];
    ssize_t length = 0;
    do
        length = ::read (opened.descriptor, bytes, sizeof (bytes));
    while (length < 0 && errno == EINTR);
    if (length <= 0 || length > longestSetting)
        return 1.0f;

    // A plain decimal number, as written or typed by hand ("2", "2.0", "1.50").
    const auto text = juce::String::fromUTF8 (bytes, static_cast<int> (length)).trim();
    const auto isPlainNumber = text.isNotEmpty() && text.containsOnly ("0123456789.")
                            && text.indexOfChar ('.') == text.lastIndexOfChar ('.');
    const auto* choice = isPlainNumber ? choiceFor (text.getFloatValue()) : nullptr;
    return choice != nullptr ? choice->scale : 1.0f;
}

bool ZoomSetting::write (float scale) const
{
    // Whatever else stands at the text's place (a folder, a pipe, a further link) is not ours to
    // replace.
    const auto place = placeOfText (file);
    if (choiceFor (scale) == nullptr || holdsSomethingElse (place) || ! place.getParentDirectory().createDirectory())
        return false;

    // Written beside its place and moved over it, so that another window reading at the same time
    // sees the old choice or the new one, never half a file. A write that fails removes what it
    // made, once: nothing here waits and tries again on the window's thread.
    const auto hiddenName =
        "." + place.getFileName() + "." + juce::String::toHexString (juce::Random::getSystemRandom().nextInt());
    const auto temporary = place.getSiblingFile (hiddenName);
    const auto temporaryPath = temporary.getFullPathName().toRawUTF8();
    const auto descriptor = ::open (temporaryPath, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
    if (descriptor < 0)
        return false;

    const auto written = writeWhole (descriptor, juce::String (scale).toStdString() + "\n");
    const auto closed = ::close (descriptor) == 0;
    if (written && closed && ::rename (temporaryPath, place.getFullPathName().toRawUTF8()) == 0)
        return true;
    ::unlink (temporaryPath);
    return false;
}
} // namespace kaver
