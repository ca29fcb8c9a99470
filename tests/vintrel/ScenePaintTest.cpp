// Vintrel's paint keeps its still layers as images and composes the areas where the scene moves;
// here it is held against the renderer drawing every layer itself, and a window that has lived
// through changes against a freshly opened one.
#include "SceneDraws.h"
#include "support/HeldMakerSite.h"
#include "support/RecordingGraphics.h"

#include "vintrel/window/PluginEditor.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ostream>

using vintrel::VintrelAudioProcessor;
using vintrel::VintrelAudioProcessorEditor;

namespace
{
juce::int64 testNow = 0;

juce::int64 testClock()
{
    return testNow;
}

// A time at which the window's first draws let a shooting star be born and light some of the
// skyline's windows but not all.
juce::int64 timeWithAStarAndSomeLitWindows()
{
    auto now = vintrel::testing::firstBirthTimeFrom (1'700'000'000'000);
    while (true)
    {
        const auto lights = vintrel::testing::windowLightsAt (now);
        const auto lit = std::count (lights.begin(), lights.end(), true);
        if (lit > 0 && lit < 4)
            return now;
        now = vintrel::testing::firstBirthTimeFrom (now + 1);
    }
}

// Where two pictures of the same size differ, and by how much at most in any channel (of 255).
struct Difference
{
    int largest = 0;
    int pixels = 0;
    juce::Rectangle<int> bounds;
};

void PrintTo (const Difference& d, std::ostream* out)
{
    *out << d.pixels << " pixels differ, by at most " << d.largest << " of 255, within " << d.bounds.toString();
}

Difference differenceOf (const juce::Image& a, const juce::Image& b)
{
    Difference difference;
    for (int y = 0; y < a.getHeight(); ++y)
        for (int x = 0; x < a.getWidth(); ++x)
        {
            const auto p = a.getPixelAt (x, y), q = b.getPixelAt (x, y);
            const auto largest = juce::jmax (std::abs (p.getRed() - q.getRed()), std::abs (p.getGreen() - q.getGreen()),
                                             std::abs (p.getBlue() - q.getBlue()));
            if (largest == 0)
                continue;
            difference.largest = juce::jmax (difference.largest, largest);
            ++difference.pixels;
            difference.bounds = difference.bounds.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                                            : difference.bounds.getUnion ({ x, y, 1, 1 });
        }
    return difference;
}

struct Settings
{
    const char* label;
    float main, warmth, output;
    bool enabled, monitoring, decibels;
    int afterOpeningMs;
};

class VintrelScenePaint : public ::testing::Test
{
protected:
    ~VintrelScenePaint() override { makerSite.answer(); }

    void apply (const Settings& s)
    {
        processor.mainParameter->setValueNotifyingHost (s.main);
        processor.warmthParameter->setValueNotifyingHost (s.warmth);
        processor.outputParameter->setValueNotifyingHost (s.output);
        processor.enableParameter->setValueNotifyingHost (s.enabled ? 1.0f : 0.0f);
        processor.monitorParameter->setValueNotifyingHost (s.monitoring ? 1.0f : 0.0f);
        processor.isDecibel = s.decibels;
    }

    std::unique_ptr<VintrelAudioProcessorEditor> openWindow()
    {
        auto editor = std::make_unique<VintrelAudioProcessorEditor> (processor, testClock);
        editor->timerCallback();
        return editor;
    }

    kaver::testing::HeldMakerSite makerSite;
    VintrelAudioProcessor processor { makerSite.origin() };
};

// The editor's own paint (not its controls) on a screen of that many pixels per unit.
template <typename Paint>
juce::Image paintedAt (int pixelsPerUnit, Paint&& paint)
{
    juce::Image screen (juce::Image::RGB, 350 * pixelsPerUnit, 600 * pixelsPerUnit, true);
    juce::Graphics g (screen);
    g.addTransform (juce::AffineTransform::scale (static_cast<float> (pixelsPerUnit)));
    paint (g);
    return screen;
}

const Settings settingsToPaint[] = {
    { "defaults, just opened", 0.0f, 0.0f, 0.995f, true, false, false, 0 },
    { "halfway, 0.6 s in", 0.5f, 0.5f, 0.5f, true, false, false, 600 },
    { "all up in decibels, 1 s in", 1.0f, 1.0f, 1.0f, true, false, true, 1000 },
    { "monitoring, glows faint, 875 ms in", 0.62f, 0.25f, 0.75f, true, true, false, 875 },
    { "disabled, 40 s in", 0.35f, 0.6f, 0.2f, false, false, true, 40000 },
};

// The window as the renderer draws it from scratch: every layer of the scene one after the other,
// then every control drawn whole over it, the level control's bar and ball included.
juce::Image layerByLayerWithControlsAt (int pixelsPerUnit, VintrelAudioProcessorEditor& editor)
{
    for (auto* control : editor.getChildren())
        if (control->getName() == "Level")
            dynamic_cast<vintrel::CustomLookAndFeel&> (control->getLookAndFeel()).leaveOut ({});
    auto screen = paintedAt (pixelsPerUnit, [&] (juce::Graphics& g)
    {
        editor.paintLayerByLayer (g);
        for (auto* control : editor.getChildren())
            if (control->isVisible())
            {
                juce::Graphics::ScopedSaveState atTheControl (g);
                g.reduceClipRegion (control->getBounds());
                g.setOrigin (control->getPosition());
                control->paintEntireComponent (g, false);
            }
    });
    editor.resized(); // the look leaves out again what the scene composes
    return screen;
}

// Keeping the still layers as images, and composing the level control's bar and ball into the
// moving areas, changes only the rounding of their blend: by at most 2 of 255 in a channel, at
// 100 % and at 200 %.
TEST_F (VintrelScenePaint, KeptAndComposedLayersShowWhatTheRendererDrawsLayerByLayer)
{
    const auto opened = timeWithAStarAndSomeLitWindows();
    for (const auto pixelsPerUnit : { 1, 2 })
        for (const auto& settings : settingsToPaint)
        {
            SCOPED_TRACE (std::string (settings.label) + " at " + std::to_string (100 * pixelsPerUnit) + " %");
            testNow = opened;
            apply (settings);
            const auto editor = openWindow();
            testNow = opened + settings.afterOpeningMs;
            editor->timerCallback();

            const auto composed = paintedAt (pixelsPerUnit, [&] (juce::Graphics& g) { editor->paintEntireComponent (g, false); });
            const auto layerByLayer = layerByLayerWithControlsAt (pixelsPerUnit, *editor);
            const auto difference = differenceOf (composed, layerByLayer);
            EXPECT_LE (difference.largest, 2) << ::testing::PrintToString (difference);
        }
}

// A window kept open through every change paints what a window opened afresh at that moment
// paints, controls included: a layer kept as an image that is not drawn anew when what it shows
// changes fails this.
TEST_F (VintrelScenePaint, AWindowThroughChangesPaintsAsAFreshOneAt200Percent)
{
    testNow = timeWithAStarAndSomeLitWindows();
    const Settings changes[] = {
        { "level up", 0.7f, 0.0f, 0.995f, true, false, false, 0 },
        { "meter hidden", 0.7f, 0.0f, 0.995f, false, false, false, 0 },
        { "meter shown", 0.7f, 0.0f, 0.995f, true, false, false, 0 },
        { "monitoring on", 0.7f, 0.0f, 0.995f, true, true, false, 0 },
        { "monitoring off", 0.7f, 0.0f, 0.995f, true, false, false, 0 },
        { "decibels on", 0.7f, 0.0f, 0.995f, true, false, true, 0 },
        { "decibels off", 0.7f, 0.0f, 0.995f, true, false, false, 0 },
        { "warmth up", 0.7f, 0.8f, 0.995f, true, false, false, 0 },
        { "output down", 0.7f, 0.8f, 0.3f, true, false, false, 0 },
    };
    const auto snapshot = [] (VintrelAudioProcessorEditor& editor)
    { return editor.createComponentSnapshot (editor.getLocalBounds(), true, 2.0f); };

    const auto longLived = openWindow();
    snapshot (*longLived);
    for (const auto& change : changes)
    {
        SCOPED_TRACE (change.label);
        apply (change);
        longLived->timerCallback();
        const auto kept = snapshot (*longLived);
        const auto fresh = openWindow();
        EXPECT_EQ (differenceOf (kept, snapshot (*fresh)).pixels, 0)
            << ::testing::PrintToString (differenceOf (kept, snapshot (*fresh)));
    }
}
} // namespace
