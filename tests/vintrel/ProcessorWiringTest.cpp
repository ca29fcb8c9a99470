#include "ReferenceBound.h"
#include "ReferenceEngine.h"
#include "support/StateBlobs.h"
#include "support/SteppedControl.h"

#include "vintrel/PluginProcessor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

using vintrel::VintrelAudioProcessor;

using namespace testing_support;

namespace
{
struct Controls
{
    float main, warmth, output; // as the host sets them, normalised
};

// Distinct channels, loud enough for the band compressors and the limiter: a low tone and noise
// on the left, a high tone and a beat on the right.
std::pair<double, double> material (int index, std::mt19937& random)
{
    std::uniform_real_distribution<double> noise (-1.0, 1.0);
    const auto t = static_cast<double> (index);
    return { 0.6 * std::sin (0.013 * t) + 0.2 * noise (random),
             0.8 * std::sin (0.41 * t) * std::sin (0.0007 * t) + 0.05 * noise (random) };
}
} // namespace

template <typename Sample>
class VintrelProcessorWiring : public ::testing::Test
{
};
using SamplePrecisions = ::testing::Types<double, float>;
TYPED_TEST_SUITE (VintrelProcessorWiring, SamplePrecisions);

// The processor hands the engine each channel, the Monitor switch and every control: compared
// with the step-by-step engine fed what the host set, in mono and in stereo with different left
// and right, with Monitor off and on, over blocks of many sizes, within referenceBound. A
// single-precision host's samples are widened on the way in and the double result is rounded on
// the way out.
TYPED_TEST (VintrelProcessorWiring, FeedsTheEngineBothChannelsMonitorAndEveryControl)
{
    using Sample = TypeParam;
    const Controls controlSets[] = { { 0.0f, 0.0f, 0.995f }, { 1.0f, 0.5f, 0.3f }, { 0.62f, 1.0f, 0.0f },
                                     { 0.3337f, 0.25f, 0.8f } };
    constexpr int blockSizes[] = { 1, 512, 129, 7, 1000, 64, 2048, 300 };

    for (const int numChannels : { 1, 2 })
        for (const bool monitor : { false, true })
            for (const auto& controls : controlSets)
            {
                const auto what = std::string (numChannels == 1 ? "mono" : "stereo") + (monitor ? ", Monitor on" : "")
                                + ", Level " + std::to_string (controls.main) + ", Warmth "
                                + std::to_string (controls.warmth) + ", Output " + std::to_string (controls.output);

                VintrelAudioProcessor processor;
                prepareProcessor (processor, numChannels, 44100, 2048);
                processor.mainParameter->setValueNotifyingHost (controls.main);
                processor.warmthParameter->setValueNotifyingHost (controls.warmth);
                processor.outputParameter->setValueNotifyingHost (controls.output);
                processor.monitorParameter->setValueNotifyingHost (monitor ? 1.0f : 0.0f);

                const auto held = [] (float normalised)
                { return static_cast<double> (SteppedControl::heldAfterHostSets (normalised)); };
                ReferenceEngine reference;
                std::mt19937 random (5);
                juce::MidiBuffer midi;
                int index = 0;

                for (const auto blockSize : blockSizes)
                {
                    juce::AudioBuffer<Sample> buffer (numChannels, blockSize);
                    std::vector<double> expectedLeft (static_cast<size_t> (blockSize)), expectedRight = expectedLeft;
                    for (int i = 0; i < blockSize; ++i, ++index)
                    {
                        const auto [materialLeft, materialRight] = material (index, random);
                        const auto left = static_cast<Sample> (materialLeft), right = static_cast<Sample> (materialRight);
                        buffer.setSample (0, i, left);
                        if (numChannels == 2)
                            buffer.setSample (1, i, right);

                        double referenceLeft, referenceRight;
                        reference.process (left, numChannels == 2 ? right : left, &referenceLeft, &referenceRight, 44100,
                                           held (controls.main), held (controls.warmth), held (controls.output),
                                           monitor ? 1.0 : 0.0, numChannels == 1);
                        const auto at = static_cast<size_t> (i);
                        expectedLeft[at] = referenceLeft;
                        expectedRight[at] = referenceRight;
                    }

                    processor.processBlock (buffer, midi);

                    for (int i = 0; i < blockSize; ++i)
                    {
                        const auto at = static_cast<size_t> (i);
                        ASSERT_TRUE (withinReferenceBound (buffer.getSample (0, i), expectedLeft[at]))
                            << what << ", left " << i;
                        if (numChannels == 2)
                        {
                            ASSERT_TRUE (withinReferenceBound (buffer.getSample (1, i), expectedRight[at]))
                                << what << ", right " << i;
                        }
                    }
                    ASSERT_TRUE (withinReferenceBound (processor.meterLevel.load(), reference.meterLevel)) << what;
                }
            }
}
