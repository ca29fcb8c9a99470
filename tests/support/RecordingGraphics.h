#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

#include <vector>

namespace kaver::testing
{
// A graphics context that draws nothing and remembers what was asked of it, in order: images
// with their full transform and opacity, fills with their fill type and area, and lines. Paint a
// component or a look into it through a juce::Graphics and assert what went where.
class RecordingGraphics : public juce::LowLevelGraphicsContext
{
public:
    enum class Kind
    {
        image,
        fillRect,
        fillPath,
        line
    };

    struct Call
    {
        Kind kind;
        juce::Image image;              // image: what was drawn; fills: the fill's image, if any
        juce::AffineTransform transform; // from the drawn thing's own space to the context's
        juce::Rectangle<float> area;     // fills and lines: the area in the context's space
        juce::Colour colour;             // fills and lines with a colour
        float opacity;
        juce::Graphics::ResamplingQuality quality;

        float x() const noexcept { return transform.getTranslationX(); }
        float y() const noexcept { return transform.getTranslationY(); }
    };

    explicit RecordingGraphics (juce::Rectangle<int> clip = { 0, 0, 4096, 4096 });

    const std::vector<Call>& getCalls() const noexcept { return calls; }
    std::vector<Call> images() const;
    void clear() { calls.clear(); }

    bool isVectorDevice() const override { return false; }
    void setOrigin (juce::Point<int> origin) override;
    void addTransform (const juce::AffineTransform& transform) override;
    float getPhysicalPixelScaleFactor() const override { return 1.0f; }
    bool clipToRectangle (const juce::Rectangle<int>& area) override;
    bool clipToRectangleList (const juce::RectangleList<int>& areas) override;
    void excludeClipRectangle (const juce::Rectangle<int>&) override {}
    void clipToPath (const juce::Path&, const juce::AffineTransform&) override {}
    void clipToImageAlpha (const juce::Image&, const juce::AffineTransform&) override {}
    bool clipRegionIntersects (const juce::Rectangle<int>& area) override;
    juce::Rectangle<int> getClipBounds() const override;
    bool isClipEmpty() const override;
    void saveState() override;
    void restoreState() override;
    void beginTransparencyLayer (float opacity) override;
    void endTransparencyLayer() override;
    void setFill (const juce::FillType& fill) override { current().fill = fill; }
    void setOpacity (float opacity) override { current().opacity = opacity; }
    void setInterpolationQuality (juce::Graphics::ResamplingQuality quality) override { current().quality = quality; }
    void fillRect (const juce::Rectangle<int>& area, bool) override { fillRect (area.toFloat()); }
    void fillRect (const juce::Rectangle<float>& area) override;
    void fillRectList (const juce::RectangleList<float>& areas) override;
    void fillPath (const juce::Path& path, const juce::AffineTransform& transform) override;
    void drawImage (const juce::Image& image, const juce::AffineTransform& transform) override;
    void drawLine (const juce::Line<float>& line) override;
    void setFont (const juce::Font& font) override { current().font = font; }
    const juce::Font& getFont() override { return current().font; }
    void drawGlyphs (juce::Span<const uint16_t>, juce::Span<const juce::Point<float>>, const juce::AffineTransform&) override {}
    std::unique_ptr<juce::ImageType> getPreferredImageTypeForTemporaryImages() const override
    {
        return std::make_unique<juce::SoftwareImageType>();
    }
    uint64_t getFrameId() const override { return 0; }

private:
    struct State
    {
        juce::AffineTransform transform;
        juce::Rectangle<float> clip; // in the context's space
        juce::FillType fill;
        float opacity = 1.0f;
        juce::Graphics::ResamplingQuality quality = juce::Graphics::mediumResamplingQuality;
        juce::Font font { juce::FontOptions {} };
    };

    State& current() { return states.back(); }
    const State& current() const { return states.back(); }
    void record (Kind kind, const juce::Image& image, const juce::AffineTransform& transform,
                 juce::Rectangle<float> area);

    std::vector<State> states;
    std::vector<Call> calls;
};

// True when both images have the same size and the same pixels (a frame cut from a strip
// compares equal to the same frame cut again).
bool samePixels (const juce::Image& a, const juce::Image& b);

// The frame of a vertical strip of equal frames.
juce::Image stripFrame (const juce::Image& strip, int frameCount, int frame);
} // namespace kaver::testing
