/*
 * Draws the monitor switch by copying one of two frames stacked in a strip, the upper while ticked
 * and the lower while not, at the strip's own size whatever bounds are passed in.
 */
#include "CustomLookAndFeel_MonitorBtn.h"

#include "vintrel/window/Pictures.h"
#include "shared/gui/CachedPicture.h"

namespace vintrel
{
void CustomLookAndFeel_MonitorBtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                                bool ticked, bool, bool, bool)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    const auto strip = picture (Pictures::monitorSwitchStrip);
    const auto width = strip.getWidth();
    const auto height = strip.getHeight() / 2;
    kaver::drawPicturePart (g, strip, { 0, 0, width, height }, { 0, ticked ? 0 : height, width, height });
}
} // namespace vintrel
