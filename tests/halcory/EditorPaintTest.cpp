// What the editor's own paint draws over its background, recorded without a screen: the
// read-outs and OUTPUT sign after a timer tick, the lamps and their per-paint fade, the held
// Auto Detect key, and the power-off panel.
#include "PaintedPictures.h"

#include "halcory/window/PluginEditor.h"

#include <gtest/gtest.h>

using halcory::HalcoryAudioProcessor;
using halcory::HalcoryAudioProcessorEditor;

namespace
{
using halcory::testing::Glyph;
using kaver::testing::RecordingGraphics;

// Paints the editor into a recording context and checks which pictures were drawn, where and at
// what opacity. Parameter values reach the drawing only through timerCallback, while the lamp
// flags are read at the paint itself, so tests tick after setting a parameter but not after
// changing a flag. Painting also advances the lamps' fade, which makes the number of paints part
// of each lamp test. The enumerators index getParameters() and must keep its order.
enum ParameterIndex { enableIndex, mainIndex, ampIndex, ratioIndex, sensIndex, muteIndex };

class EditorPaint : public ::testing::Test
{
protected:
    void set (int index, float value) { processor.getParameters()[index]->setValueNotifyingHost (value); }

    // Paints the editor's own layer (not its controls) after whatever the timer last pulled.
    std::vector<RecordingGraphics::Call> paint()
    {
        RecordingGraphics context;
        juce::Graphics g (context);
        editor.paint (g);
        return context.images();
    }

    // The tick comes first because the read-outs and the power state show what the timer last
    // pulled, not the parameter's present value.
    std::vector<RecordingGraphics::Call> tickAndPaint()
    {
        editor.timerCallback();
        return paint();
    }

    // The opacities of the LED row and the peak lamp in one paint (-1: not drawn).
    std::pair<float, float> lampOpacities()
    {
        // Both opacities come from one paint; a second paint for the other lamp would find it one
        // fade step further on.
        const auto images = paint();
        const auto opacityOf = [&images] (const juce::Image& picture)
        {
            for (const auto& call : images)
                if (call.image == picture)
                    return call.opacity;
            // Distinct from 0, which means drawn but fully transparent. The fade test relies on
            // this, as it expects 0 and not -1 at rest.
            return -1.0f;
        };
        return { opacityOf (kaver::cachedPicture (halcory::Pictures::signalLedsLit).getStandard()), opacityOf (kaver::cachedPicture (halcory::Pictures::peakLamp).getStandard()) };
    }

    void lightLamps (bool lit)
    {
        processor.dsp.signalDetected = lit;
        processor.dsp.preAmpPeak = lit;
    }

    // Finds the key by a point inside its bounds, so it relies on the editor being visible.
    juce::Button& autoDetectKey()
    {
        return *dynamic_cast<juce::Button*> (editor.getComponentAt (186, 332));
    }

    // Declared before the editor, which refers to it, and so destroyed after it.
    HalcoryAudioProcessor processor;
    HalcoryAudioProcessorEditor editor { processor };

    // JUCE's getComponentAt finds nothing in an invisible component, so autoDetectKey() would
    // dereference null without this.
    void SetUp() override { editor.setVisible (true); }
};

struct OutputCase
{
    float main;
    std::vector<Glyph> digits;
    bool plus, minus;
};

TEST_F (EditorPaint, OutputReadoutAndItsSign)
{
    // The rows fit 15 * main - 12 dB: 0.7 gives -1.5 and 0.797 gives -0.045. Below 10 dB the tens
    // digit is left out, so two glyphs remain, and a value shown as 0.0 has neither sign.
    const OutputCase cases[] = {
        { 0.0f, { { 293, 507, 1 }, { 313, 507, 2 }, { 337, 507, 0 } }, false, true },  // -12.0 dB
        { 1.0f, { { 313, 507, 3 }, { 337, 507, 0 } }, true, false },                  // +3.0 dB
        { 0.7f, { { 313, 507, 1 }, { 337, 507, 5 } }, false, true },                  // -1.5 dB
        { 0.8f, { { 313, 507, 0 }, { 337, 507, 0 } }, false, false },                 // 1.8e-7 dB shows 0.0
        { 0.797f, { { 313, 507, 0 }, { 337, 507, 0 } }, false, false },               // -0.045 dB shows 0.0
    };
    for (const auto& output : cases)
    {
        SCOPED_TRACE (output.main);
        set (mainIndex, output.main);
        const auto images = tickAndPaint();

        EXPECT_EQ (halcory::testing::digitsDrawn (images, 507), output.digits);
        // Picture and position must both match; the minus sits 11 px lower than the plus.
        const auto drawnAt = [&images] (const juce::Image& picture, float x, float y)
        {
            return std::any_of (images.begin(), images.end(), [&] (const auto& call)
                                { return call.image == picture && call.x() == x && call.y() == y; });
        };
        EXPECT_EQ (drawnAt (kaver::cachedPicture (halcory::Pictures::outputPlusSign).getStandard(), 281, 506), output.plus);
        EXPECT_EQ (drawnAt (kaver::cachedPicture (halcory::Pictures::outputMinusSign).getStandard(), 281, 517), output.minus);
    }
}

TEST_F (EditorPaint, PreAmpAndNoiseSensReadouts)
{
    set (ampIndex, 0.5f);
    set (sensIndex, 0.456f); // 45.6 %: the whole part only, not rounded
    const auto images = tickAndPaint();

    // Both read-outs lie on the row at y 245, so one call returns the digits of both, PreAmp's
    // three first.
    const std::vector<Glyph> preAmpThenNoiseSens { { 36, 245, 1 }, { 56, 245, 2 }, { 80, 245, 0 }, // 12.0 dB
                                                   { 165, 245, 4 }, { 185, 245, 5 } };             // 45 %
    EXPECT_EQ (halcory::testing::digitsDrawn (images, 245), preAmpThenNoiseSens);
}

TEST_F (EditorPaint, LampsFadeOverPaintsOnceTheirFlagsDrop)
{
    editor.timerCallback();
    lightLamps (true);
    EXPECT_EQ (lampOpacities(), std::make_pair (1.0f, 1.0f));

    lightLamps (false);
    // Each pass is one paint and takes 0.35 off: 1.0, 0.65, 0.30, then 0 instead of -0.05. The
    // fourth pass shows that it stays there.
    for (const auto expected : { 0.65f, 0.30f, 0.0f, 0.0f })
    {
        const auto [leds, peak] = lampOpacities();
        EXPECT_NEAR (leds, expected, 1e-6f);
        EXPECT_NEAR (peak, expected, 1e-6f);
    }
}

TEST_F (EditorPaint, LampsKeepTheirLevelWhileThePowerIsOff)
{
    editor.timerCallback();
    lightLamps (true);
    // Brings both lamps to full level; without this paint there would be no fade to hold.
    paint();
    lightLamps (false);

    set (enableIndex, 0.0f);
    editor.timerCallback();
    // Three paints would bring a fading lamp to 0 if they counted with the power off.
    for (int i = 0; i < 3; ++i)
        paint();

    set (enableIndex, 1.0f);
    editor.timerCallback();
    // The first step down from 1.0, as though the paints in between had not happened. The next
    // call is another paint and so the next step.
    EXPECT_FLOAT_EQ (lampOpacities().first, 0.65f);
    EXPECT_FLOAT_EQ (lampOpacities().first, 0.30f);
}

TEST_F (EditorPaint, PowerOffShowsTheGreyPanelAndNothingOfTheOnBranch)
{
    // These values would give the power-on drawing a minus sign, digits and lit lamps, so a single
    // recorded picture proves that none of it ran.
    set (mainIndex, 0.0f);
    set (ampIndex, 0.5f);
    lightLamps (true);
    set (enableIndex, 0.0f);

    const auto images = tickAndPaint();
    // Stops the test here on a wrong count, before images[0] is read.
    ASSERT_EQ (images.size(), 1u);
    EXPECT_EQ (images[0].image, kaver::cachedPicture (halcory::Pictures::backgroundOff).getStandard());
    EXPECT_EQ (images[0].area, juce::Rectangle<float> (0, 0, 420, 572));
}

TEST_F (EditorPaint, HeldAutoDetectKeyIsDrawnWithThePowerOnOrOff)
{
    for (const float power : { 1.0f, 0.0f })
    {
        set (enableIndex, power);
        editor.timerCallback();
        const auto pressed = kaver::cachedPicture (halcory::Pictures::autoDetectKeyPressed).getStandard();

        // Sets the button's look directly, without a mouse press, so only the drawing is
        // exercised.
        autoDetectKey().setState (juce::Button::buttonDown);
        const auto held = paint();
        // A lower bound, because with the power on the read-outs are drawn as well.
        ASSERT_GE (held.size(), 2u);
        EXPECT_EQ (held[0].image, power > 0 ? kaver::cachedPicture (halcory::Pictures::backgroundOn).getStandard() : kaver::cachedPicture (halcory::Pictures::backgroundOff).getStandard());
        // The key comes straight after the background, whichever background that is.
        EXPECT_EQ (held[1].image, pressed);
        EXPECT_EQ (held[1].area, juce::Rectangle<float> (161, 313, 50, 39));

        autoDetectKey().setState (juce::Button::buttonNormal);
        const auto released = paint();
        EXPECT_TRUE (std::none_of (released.begin(), released.end(),
                                   [&pressed] (const auto& call) { return call.image == pressed; }));
    }
}
} // namespace
