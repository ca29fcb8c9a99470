#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

namespace kaver
{
// The update-notice badge: a red disc with a white exclamation mark in the button's top-left
// 24 x 24 pixels, whatever image, size or mouse state the button has. Base is the deliverable's
// own look-and-feel root.
template <typename Base>
class CustomLookAndFeel_NoticationBtn : public Base
{
public:
    void drawImageButton (juce::Graphics& g, juce::Image*, int, int, int, int, const juce::Colour&, float,
                          juce::ImageButton&) override
    {
        g.setImageResamplingQuality (juce::Graphics::lowResamplingQuality);
        g.setColour (juce::Colours::red);
        g.fillEllipse (0.0f, 0.0f, 24.0f, 24.0f);

        juce::Path mark;
        mark.addRectangle (10.0f, 4.0f, 4.0f, 10.0f);
        mark.addRectangle (10.0f, 17.0f, 4.0f, 4.0f);
        g.setColour (juce::Colours::white);
        g.fillPath (mark);
    }
};
} // namespace kaver
