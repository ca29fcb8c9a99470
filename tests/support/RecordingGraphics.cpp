/*
 * Keeps a stack of drawing states and turns each drawing request into a recorded call instead of
 * pixels. Transforms, clips, fills and opacity change the top state, and saving or restoring
 * pushes or pops a copy of it. A recorded call takes its paint settings from the top state at that
 * moment, with its geometry already mapped to the context's space. The clip answers queries but
 * does not filter what is recorded. Two image helpers compare pixels and cut frames from a strip.
 */
#include "RecordingGraphics.h"

namespace kaver::testing
{
RecordingGraphics::RecordingGraphics (juce::Rectangle<int> clip)
{
    // The bottom state must exist before anything else runs, since current() reads the back of the
    // stack.
    states.emplace_back();
    states.back().clip = clip.toFloat();
}

std::vector<RecordingGraphics::Call> RecordingGraphics::images() const
{
    std::vector<Call> drawn;
    for (const auto& call : calls)
        if (call.kind == Kind::image)
            drawn.push_back (call);
    return drawn;
}

void RecordingGraphics::setOrigin (juce::Point<int> origin)
{
    addTransform (juce::AffineTransform::translation (origin.toFloat()));
}

void RecordingGraphics::addTransform (const juce::AffineTransform& transform)
{
    // The newest transform applies first. After an origin of (10, 0) and then a scale of 2, the
    // point (5, 0) becomes (10, 0) and ends at (20, 0).
    current().transform = transform.followedBy (current().transform);
}

bool RecordingGraphics::clipToRectangle (const juce::Rectangle<int>& area)
{
    current().clip = current().clip.getIntersection (area.toFloat().transformedBy (current().transform));
    return ! isClipEmpty();
}

bool RecordingGraphics::clipToRectangleList (const juce::RectangleList<int>& areas)
{
    // The list shrinks to its bounding box, so gaps between its rectangles still count as inside
    // the clip.
    return clipToRectangle (areas.getBounds());
}

bool RecordingGraphics::clipRegionIntersects (const juce::Rectangle<int>& area)
{
    return current().clip.intersects (area.toFloat().transformedBy (current().transform));
}

juce::Rectangle<int> RecordingGraphics::getClipBounds() const
{
    // The clip is stored in the context's space, so it is mapped back to the caller's coordinates
    // and rounded outwards to whole pixels.
    return current().clip.transformedBy (current().transform.inverted()).getSmallestIntegerContainer();
}

bool RecordingGraphics::isClipEmpty() const
{
    return current().clip.isEmpty();
}

void RecordingGraphics::saveState()
{
    states.push_back (current());
}

void RecordingGraphics::restoreState()
{
    // An unmatched restore leaves the bottom state in place, which keeps current() valid.
    if (states.size() > 1)
        states.pop_back();
}

void RecordingGraphics::beginTransparencyLayer (float opacity)
{
    saveState();
    // Layers multiply: 0.5 inside 0.5 records 0.25. The saved copy brings the old opacity back
    // when the layer ends.
    current().opacity *= opacity;
}

void RecordingGraphics::endTransparencyLayer()
{
    restoreState();
}

void RecordingGraphics::record (Kind kind, const juce::Image& image, const juce::AffineTransform& transform,
                                juce::Rectangle<float> area)
{
    const auto& state = current();
    calls.push_back ({ kind, image, transform, area, state.fill.colour, state.opacity, state.quality });
}

void RecordingGraphics::fillRect (const juce::Rectangle<float>& area)
{
    const auto& fill = current().fill;
    record (Kind::fillRect, fill.image, fill.transform.followedBy (current().transform),
            area.transformedBy (current().transform));
}

void RecordingGraphics::fillRectList (const juce::RectangleList<float>& areas)
{
    // Each rectangle becomes a call of its own, in list order.
    for (const auto& area : areas)
        fillRect (area);
}

void RecordingGraphics::fillPath (const juce::Path& path, const juce::AffineTransform& transform)
{
    const auto toContext = transform.followedBy (current().transform);
    record (Kind::fillPath, current().fill.image, toContext, path.getBoundsTransformed (toContext));
}

void RecordingGraphics::drawImage (const juce::Image& image, const juce::AffineTransform& transform)
{
    const auto toContext = transform.followedBy (current().transform);
    record (Kind::image, image, toContext, image.getBounds().toFloat().transformedBy (toContext));
}

void RecordingGraphics::drawLine (const juce::Line<float>& line)
{
    const auto start = line.getStart().transformedBy (current().transform);
    const auto end = line.getEnd().transformedBy (current().transform);
    // The area is the box spanned by the two end points, without any thickness, so a horizontal
    // line has a height of zero.
    record (Kind::line, {}, current().transform, juce::Rectangle<float> (start, end));
}

bool samePixels (const juce::Image& a, const juce::Image& b)
{
    if (a.getWidth() != b.getWidth() || a.getHeight() != b.getHeight())
        return false;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
            if (a.getPixelAt (x, y) != b.getPixelAt (x, y))
                return false;
    return true;
}

juce::Image stripFrame (const juce::Image& strip, int frameCount, int frame)
{
    // Frames count from 0 at the top, and frameCount must not be 0. A strip 100 high with 4 frames
    // gives a height of 25, so frame 2 starts at 50.
    const auto height = strip.getHeight() / frameCount;
    return strip.getClippedImage ({ 0, frame * height, strip.getWidth(), height });
}
} // namespace kaver::testing
