#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

namespace host
{
// Level figures of a recording: sample peak and RMS over all channels in dBFS, and the
// integrated loudness in LUFS (K-weighted, gated at -70 LUFS and 10 LU below the ungated mean).
struct AudioStatistics
{
    double peakDb = 0, rmsDb = 0, loudnessLufs = 0;

    static AudioStatistics measure (const juce::AudioBuffer<double>& audio, double sampleRate);
    static double integratedLoudness (const juce::AudioBuffer<double>& audio, double sampleRate);
};
} // namespace host
