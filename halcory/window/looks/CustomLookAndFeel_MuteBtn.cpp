/*
 * Replaces JUCE's tick box with a picture at the button's origin; the box geometry and hover state
 * are ignored, only `ticked` counts.
 */
#include "CustomLookAndFeel_MuteBtn.h"

#include "halcory/window/Pictures.h"

namespace halcory
{
void CustomLookAndFeel_MuteBtn::drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float,
                                             bool ticked, bool, bool, bool)
{
    g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
    if (ticked)
        kaver::drawPictureAt (g, picture (Pictures::muteKeyLit), 0, 0);
}
} // namespace halcory
