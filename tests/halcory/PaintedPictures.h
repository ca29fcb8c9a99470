#pragma once

#include "support/RecordingGraphics.h"

#include "halcory/window/Pictures.h"

#include <ostream>
#include <vector>

namespace halcory::testing
{
// A digit cell of Halcory's strip as it was drawn.
struct Glyph
{
    int x, y, digit;
    bool operator== (const Glyph& other) const { return x == other.x && y == other.y && digit == other.digit; }
};

inline void PrintTo (const Glyph& glyph, std::ostream* out)
{
    *out << glyph.digit << " at (" << glyph.x << ", " << glyph.y << ")";
}

// Everything the component and its children draw, images only.
inline std::vector<kaver::testing::RecordingGraphics::Call> imagesPainted (juce::Component& component)
{
    kaver::testing::RecordingGraphics context;
    juce::Graphics g (context);
    component.paintEntireComponent (g, false);
    return context.images();
}

// The frame of a vertical strip of equal frames that the image shows, or -1.
inline int frameShown (const juce::Image& image, const juce::Image& strip, int frameCount)
{
    for (int frame = 0; frame < frameCount; ++frame)
        if (kaver::testing::samePixels (image, kaver::testing::stripFrame (strip, frameCount, frame)))
            return frame;
    return -1;
}

// The digits among the drawn images, in drawing order; only those with the top edge y if y >= 0.
inline std::vector<Glyph> digitsDrawn (const std::vector<kaver::testing::RecordingGraphics::Call>& images, int y = -1)
{
    const auto strip = kaver::cachedPicture (halcory::Pictures::digitStrip).getStandard();
    std::vector<Glyph> glyphs;
    for (const auto& call : images)
    {
        const auto digit = frameShown (call.image, strip, 10);
        if (digit >= 0 && (y < 0 || static_cast<int> (call.y()) == y))
            glyphs.push_back ({ static_cast<int> (call.x()), static_cast<int> (call.y()), digit });
    }
    return glyphs;
}
} // namespace halcory::testing
