#include "LoudnessMeter.h"

#include "AudioFileReader.h"
#include "HostError.h"

#include <ebur128.h>

#include <cmath>
#include <limits>
#include <mutex>
#include <shared_mutex>

namespace host
{
namespace
{
    constexpr double stepsPerSecond = 10.0;
    constexpr int framesPerRead = 65536;

    // ebur128_init rewrites tables of the library's own that all its other calls read: a state is
    // made only while no other is in use.
    std::shared_mutex libraryTables;

    double decibels (double linear) { return 20.0 * std::log10 (linear); }
} // namespace

struct LoudnessMeter::State
{
    ebur128_state* meter = nullptr;

    ~State() { ebur128_destroy (&meter); }
};

LoudnessMeter::LoudnessMeter (int numChannels, double sampleRate)
    : state (std::make_unique<State>()), framesPerStep (std::max (1, juce::roundToInt (sampleRate / stepsPerSecond))),
      maxMomentaryLufs (-std::numeric_limits<double>::infinity()),
      maxShortTermLufs (-std::numeric_limits<double>::infinity())
{
    if (numChannels > 0 && sampleRate >= 1)
    {
        const std::unique_lock lock (libraryTables);
        state->meter = ebur128_init (static_cast<unsigned int> (numChannels),
                                     static_cast<unsigned long> (std::lround (sampleRate)),
                                     EBUR128_MODE_I | EBUR128_MODE_LRA | EBUR128_MODE_TRUE_PEAK);
    }
    if (state->meter == nullptr)
        throw HostError ("cannot measure the loudness of " + std::to_string (numChannels) + " channels at "
                         + juce::String (sampleRate).toStdString() + " Hz");

    // libebur128 reads 1 to 6 channels as L R C LFE Ls Rs (4 as L R Ls Rs, 5 as L R C Ls Rs) and
    // leaves out every channel past the sixth: 7.1 in the WAV order puts its rear pair fifth and
    // sixth and its side pair last, which counts beside the listener as the 5.1 surrounds do.
    if (numChannels == 8)
    {
        const int sevenPointOne[] = { EBUR128_LEFT, EBUR128_RIGHT, EBUR128_CENTER, EBUR128_UNUSED,
                                      EBUR128_Mp135, EBUR128_Mm135, EBUR128_Mp090, EBUR128_Mm090 };
        for (unsigned int channel = 0; channel < 8; ++channel)
            ebur128_set_channel (state->meter, channel, sevenPointOne[channel]);
    }
}

LoudnessMeter::~LoudnessMeter() = default;

void LoudnessMeter::add (const juce::AudioBuffer<double>& audio, int numFrames)
{
    const auto numChannels = static_cast<int> (state->meter->channels);
    jassert (audio.getNumChannels() == numChannels && numFrames <= audio.getNumSamples());

    // Fed in steps of 100 ms, so that the momentary and short-term loudness are read at each step.
    for (int start = 0; start < numFrames;)
    {
        // Stops at the end of the piece or of the step, whichever comes first. With steps of 4800,
        // a piece of 65536 frames makes 13 steps and leaves 3136 frames, so the next call begins
        // with 1664. The readings thus do not depend on how the audio was cut up.
        const auto length = std::min (numFrames - start, framesPerStep - framesIntoStep);
        interleaved.resize (static_cast<size_t> (length * numChannels));
        for (int channel = 0; channel < numChannels; ++channel)
            for (int frame = 0; frame < length; ++frame)
                interleaved[static_cast<size_t> (frame * numChannels + channel)] =
                    audio.getSample (channel, start + frame);

        const std::shared_lock lock (libraryTables);
        if (ebur128_add_frames_double (state->meter, interleaved.data(), static_cast<size_t> (length))
            != EBUR128_SUCCESS)
            throw HostError ("out of memory measuring the loudness");

        start += length;
        framesIntoStep += length;
        if (framesIntoStep == framesPerStep)
        {
            // Both windows reach back over earlier steps, so they are read here without being
            // reset.
            framesIntoStep = 0;
            double momentary = 0, shortTerm = 0;
            ebur128_loudness_momentary (state->meter, &momentary);
            ebur128_loudness_shortterm (state->meter, &shortTerm);
            maxMomentaryLufs = std::max (maxMomentaryLufs, momentary);
            maxShortTermLufs = std::max (maxShortTermLufs, shortTerm);
        }
    }
}

LoudnessReport LoudnessMeter::report() const
{
    const std::shared_lock lock (libraryTables);
    auto* meter = state->meter;

    LoudnessReport report;
    ebur128_loudness_global (meter, &report.integratedLufs);
    if (ebur128_loudness_range (meter, &report.rangeLu) != EBUR128_SUCCESS)
        throw HostError ("out of memory measuring the loudness range");

    // The windows that end with the audio count too.
    double momentary = 0, shortTerm = 0;
    // Frames after the last full step have not been read by add: with steps of 4800, a total of
    // 5000 leaves 200. The maxima go into the report only, so the meter is unchanged and can take
    // more audio.
    ebur128_loudness_momentary (meter, &momentary);
    ebur128_loudness_shortterm (meter, &shortTerm);
    report.maxMomentaryLufs = std::max (maxMomentaryLufs, momentary);
    report.maxShortTermLufs = std::max (maxShortTermLufs, shortTerm);

    double samplePeak = 0, truePeak = 0;
    // The library keeps linear peaks per channel over everything fed so far. The loudest channel
    // counts, and the conversion to decibels follows once at the end.
    for (unsigned int channel = 0; channel < meter->channels; ++channel)
    {
        double peak = 0;
        ebur128_sample_peak (meter, channel, &peak);
        samplePeak = std::max (samplePeak, peak);
        ebur128_true_peak (meter, channel, &peak);
        truePeak = std::max (truePeak, peak);
    }
    // Silence leaves a peak of zero, which becomes minus infinity here, not a finite floor.
    report.samplePeakDbfs = decibels (samplePeak);
    report.truePeakDbtp = decibels (truePeak);
    return report;
}

LoudnessReport LoudnessMeter::measure (const juce::AudioBuffer<double>& audio, double sampleRate)
{
    LoudnessMeter meter (audio.getNumChannels(), sampleRate);
    meter.add (audio, audio.getNumSamples());
    return meter.report();
}

LoudnessReport LoudnessMeter::measure (AudioFileReader& reader)
{
    LoudnessMeter meter (reader.getNumChannels(), reader.getSampleRate());
    juce::AudioBuffer<double> piece (reader.getNumChannels(), framesPerRead);
    // One piece is reused for the whole file, so memory does not grow with its length, and `got`
    // keeps stale frames behind a short read out of the measurement.
    for (auto got = reader.read (piece); got > 0; got = reader.read (piece))
        meter.add (piece, got);
    return meter.report();
}
} // namespace host
