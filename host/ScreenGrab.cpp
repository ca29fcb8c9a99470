/*
 * Copies an area of the X root window into a JUCE image, and uses that to tell when a window has
 * really been drawn. waitUntilDrawn takes a capture, counts its distinct colours and lets messages
 * run between attempts. Each capture opens and closes its own display connection, and failures
 * surface as HostError.
 */
#include "ScreenGrab.h"

#include "HostError.h"
#include "MessagePump.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>
#include <unordered_set>

namespace host::ScreenGrab
{
namespace
{
// Xlib's default handler ends the process. With this one, a failed XGetImage comes back to capture
// as null instead.
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

// XDestroyImage is a macro, so it needs a function of ours to be a deleter.
struct ImageDeleter
{
    void operator() (XImage* image) const { XDestroyImage (image); }
};

constexpr int drawnPollIntervalMs = 50;

// The bare screen shows at most two colours, an empty window one; anything drawn far more.
constexpr size_t fewestColoursOfAPicture = 64;

// Stops at the 64th colour, so only a plain area costs a full scan.
bool showsAPicture (const juce::Image& shot)
{
    std::unordered_set<juce::uint32> colours;
    for (int y = 0; y < shot.getHeight(); ++y)
        for (int x = 0; x < shot.getWidth(); ++x)
        {
            colours.insert (shot.getPixelAt (x, y).getARGB());
            if (colours.size() >= fewestColoursOfAPicture)
                return true;
        }
    return false;
}

// Counts the zero bits below a channel's mask: 0xff00 gives 8. A zero mask gives 0, where the loop
// would otherwise never end.
int channelShift (unsigned long mask)
{
    int shift = 0;
    while (mask != 0 && (mask & 1) == 0)
    {
        mask >>= 1;
        ++shift;
    }
    return shift;
}
} // namespace

void initialiseForThreads()
{
    XInitThreads();
    XSetErrorHandler (ignoreXError);
}

juce::Image capture (juce::Rectangle<int> screenArea)
{
    const std::unique_ptr<Display, decltype (&XCloseDisplay)> display (XOpenDisplay (nullptr), XCloseDisplay);
    if (display == nullptr)
        throw HostError ("no X display to take a screenshot from (is DISPLAY set?)");

    XSync (display.get(), False);
    const std::unique_ptr<XImage, ImageDeleter> pixels (
        XGetImage (display.get(), DefaultRootWindow (display.get()), screenArea.getX(), screenArea.getY(),
                   static_cast<unsigned int> (screenArea.getWidth()), static_cast<unsigned int> (screenArea.getHeight()),
                   AllPlanes, ZPixmap));
    if (pixels == nullptr)
        throw HostError ("the X display refused the screenshot");

    const auto redShift = channelShift (pixels->red_mask);
    const auto greenShift = channelShift (pixels->green_mask);
    const auto blueShift = channelShift (pixels->blue_mask);

    juce::Image image (juce::Image::RGB, screenArea.getWidth(), screenArea.getHeight(), false);
    for (int y = 0; y < screenArea.getHeight(); ++y)
        for (int x = 0; x < screenArea.getWidth(); ++x)
        {
            // With a red mask of 0xff0000, pixel 0x336699 gives (0x330000 >> 16) = 0x33 for red.
            const auto pixel = XGetPixel (pixels.get(), x, y);
            image.setPixelAt (x, y,
                              juce::Colour (static_cast<juce::uint8> ((pixel & pixels->red_mask) >> redShift),
                                            static_cast<juce::uint8> ((pixel & pixels->green_mask) >> greenShift),
                                            static_cast<juce::uint8> ((pixel & pixels->blue_mask) >> blueShift)));
        }
    return image;
}

bool waitUntilDrawn (const juce::Component& window, int limitMs)
{
    // A negative limit counts as zero. The screen is looked at before the deadline is, so even
    // then there is one attempt.
    const auto deadline = juce::Time::getMillisecondCounter() + static_cast<juce::uint32> (juce::jmax (0, limitMs));
    while (! window.isShowing() || ! showsAPicture (capture (window.getScreenBounds())))
    {
        if (juce::Time::getMillisecondCounter() >= deadline)
            return false;
        runMessagesFor (drawnPollIntervalMs);
    }
    return true;
}
} // namespace host::ScreenGrab
