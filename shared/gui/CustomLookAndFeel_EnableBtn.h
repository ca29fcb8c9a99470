#pragma once

#include "ScaledPicture.h"

#include <juce_gui_basics/juce_gui_basics.h>

namespace kaver
{
// The enable switch: one frame of a two-frame strip (off on top, on below) at the component's
// top-left corner, unscaled. Hover, press and the enabled state do not change the picture.
template <typename Base, ScaledPicture (*strip)()>
class CustomLookAndFeel_EnableBtn : public Base
{
public:
    void drawTickBox (juce::Graphics& g, juce::Component&, float, float, float, float, bool ticked, bool, bool,
                      bool) override
    {
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        const auto frames = strip();
        const auto width = frames.getWidth();
        const auto height = frames.getHeight() / 2;
        drawPicturePart (g, frames, { 0, 0, width, height }, { 0, ticked ? height : 0, width, height });
    }
};
} // namespace kaver
