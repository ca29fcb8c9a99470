/*
 * Pushes a buffer through a processor in blocks and converts between the double samples outside
 * and the precision the processor runs in. prepare() must come before process() or processInto(),
 * with the same settings, since it fixes the layout and precision that the block loop relies on.
 * process() allocates an output and hands over to processInto(), and render() wraps the whole
 * sequence for a single pass.
 */
#include "Renderer.h"

#include "HostError.h"

namespace host
{
namespace
{
    template <typename Source, typename Target>
    void convert (const Source* source, Target* target, int numSamples) noexcept
    {
        for (int i = 0; i < numSamples; ++i)
            target[i] = static_cast<Target> (source[i]);
    }

    template <typename Sample>
    void renderBlocks (juce::AudioProcessor& processor, const juce::AudioBuffer<double>& input,
                       juce::AudioBuffer<double>& output, int blockSize, const Renderer::Progress& progress)
    {
        const auto numSamples = input.getNumSamples();
        // Processing is in place, so the block needs the larger of the two counts: a processor
        // with 1 input and 2 outputs gets 2 channels.
        const auto bufferChannels = juce::jmax (processor.getTotalNumInputChannels(), processor.getTotalNumOutputChannels());
        juce::AudioBuffer<Sample> block (bufferChannels, blockSize);
        juce::MidiBuffer midi;

        // The last block may be short: 1200 samples at a block size of 512 run as 512, 512 and
        // 176.
        for (int start = 0; start < numSamples; start += blockSize)
        {
            const auto length = juce::jmin (blockSize, numSamples - start);
            block.setSize (bufferChannels, length, false, false, true);
            // The block still holds the previous output, so channels that the input does not fill
            // would otherwise feed it back in.
            block.clear();

            // Whole channels through pointers, as a host's copies are: a loop of setSample calls
            // would cost more than some plug-ins' processing.
            for (int channel = 0; channel < juce::jmin (input.getNumChannels(), processor.getTotalNumInputChannels()); ++channel)
                convert (input.getReadPointer (channel, start), block.getWritePointer (channel), length);

            // The processor may leave events of its own in the buffer, and they must not return as
            // input to the next block.
            midi.clear();
            processor.processBlock (block, midi);

            for (int channel = 0; channel < juce::jmin (output.getNumChannels(), bufferChannels); ++channel)
                convert (block.getReadPointer (channel), output.getWritePointer (channel, start), length);

            if (progress)
                progress (start + length, numSamples);
        }
    }
} // namespace

void Renderer::configureLayout (juce::AudioProcessor& processor, int numChannels)
{
    // More than two channels become a discrete layout, which carries no speaker positions.
    const auto set = numChannels == 1 ? juce::AudioChannelSet::mono()
                   : numChannels == 2 ? juce::AudioChannelSet::stereo()
                                      : juce::AudioChannelSet::discreteChannels (numChannels);
    // Starting from the current layout leaves buses after the first, such as a sidechain, as they
    // are. A processor without input buses, such as a synthesiser, has just its output set.
    auto layout = processor.getBusesLayout();
    if (! layout.inputBuses.isEmpty())
        layout.inputBuses.getReference (0) = set;
    if (! layout.outputBuses.isEmpty())
        layout.outputBuses.getReference (0) = set;

    if (! processor.setBusesLayout (layout))
        throw HostError ("the plug-in does not accept " + std::to_string (numChannels) + "-channel audio");
}

void Renderer::prepare (juce::AudioProcessor& processor, int numChannels, const RenderSettings& settings)
{
    if (settings.blockSize < 1)
        throw HostError ("the block size must be at least 1");
    if (settings.doublePrecision && ! processor.supportsDoublePrecisionProcessing())
        throw HostError ("the plug-in does not process in double precision");

    // Layout, precision and rate are settled before prepareToPlay(), because a processor sizes its
    // internal buffers there from what it finds set.
    configureLayout (processor, numChannels);
    processor.setProcessingPrecision (settings.doublePrecision ? juce::AudioProcessor::doublePrecision
                                                               : juce::AudioProcessor::singlePrecision);
    processor.setRateAndBufferSizeDetails (settings.sampleRate, settings.blockSize);
    processor.prepareToPlay (settings.sampleRate, settings.blockSize);
}

void Renderer::processInto (juce::AudioProcessor& processor, const juce::AudioBuffer<double>& input,
                            juce::AudioBuffer<double>& output, const RenderSettings& settings, const Progress& progress)
{
    // The block loop writes at the input's positions, so a shorter output would be overrun.
    if (output.getNumSamples() < input.getNumSamples())
        throw HostError ("the output is shorter than the input");

    // The sample type has to agree with the precision given to prepare(), as each selects a
    // different processBlock() overload.
    if (settings.doublePrecision)
        renderBlocks<double> (processor, input, output, settings.blockSize, progress);
    else
        renderBlocks<float> (processor, input, output, settings.blockSize, progress);
}

juce::AudioBuffer<double> Renderer::process (juce::AudioProcessor& processor, const juce::AudioBuffer<double>& input,
                                             const RenderSettings& settings, const Progress& progress)
{
    // The channel count comes from the processor's current layout, so it is right only after
    // prepare().
    juce::AudioBuffer<double> output (processor.getTotalNumOutputChannels(), input.getNumSamples());
    output.clear();
    processInto (processor, input, output, settings, progress);
    return output;
}

juce::AudioBuffer<double> Renderer::render (juce::AudioProcessor& processor, const juce::AudioBuffer<double>& input,
                                            const RenderSettings& settings, const Progress& progress)
{
    // Preparing anew and releasing afterwards means consecutive calls do not continue one stream;
    // for audio in pieces, call prepare() once and process() per piece.
    prepare (processor, input.getNumChannels(), settings);
    auto output = process (processor, input, settings, progress);
    processor.releaseResources();
    return output;
}
} // namespace host
