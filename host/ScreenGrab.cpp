#include "ScreenGrab.h"

#include "HostError.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <memory>

namespace host::ScreenGrab
{
namespace
{
int ignoreXError (Display*, XErrorEvent*)
{
    return 0;
}

// XDestroyImage is a macro, so it needs a function of ours to be a deleter.
struct ImageDeleter
{
    void operator() (XImage* image) const { XDestroyImage (image); }
};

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
            const auto pixel = XGetPixel (pixels.get(), x, y);
            image.setPixelAt (x, y,
                              juce::Colour (static_cast<juce::uint8> ((pixel & pixels->red_mask) >> redShift),
                                            static_cast<juce::uint8> ((pixel & pixels->green_mask) >> greenShift),
                                            static_cast<juce::uint8> ((pixel & pixels->blue_mask) >> blueShift)));
        }
    return image;
}
} // namespace host::ScreenGrab
