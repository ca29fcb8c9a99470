#pragma once

#include <juce_audio_basics/juce_audio_basics.h>

#include <memory>
#include <vector>

namespace host
{
class AudioFileReader;

// The loudness of a recording as EBU R 128 measures it. Silence gives -inf throughout.
struct LoudnessReport
{
    double integratedLufs = 0;
    double rangeLu = 0;
    double maxMomentaryLufs = 0; // 400 ms windows, every 100 ms
    double maxShortTermLufs = 0; // 3 s windows, every 100 ms
    double samplePeakDbfs = 0;
    double truePeakDbtp = 0; // between the samples, from 4 times oversampling below 96 kHz
};

// Measures audio fed to it piece by piece through libebur128. Channels 1 and 2 count as left and
// right, 4 as L R Ls Rs, 5 as L R C Ls Rs, 6 as L R C LFE Ls Rs (the LFE left out) and 8 as 7.1 in
// the WAV order, L R C LFE, rear left and right, side left and right; the surrounds and the side
// pair weigh 1.5 dB more, as BS.1770 weighs channels beside the listener. The peaks are every
// channel's, the LFE's too.
class LoudnessMeter
{
public:
    // Throws HostError when libebur128 cannot measure this channel count or rate.
    LoudnessMeter (int numChannels, double sampleRate);
    ~LoudnessMeter();

    LoudnessMeter (const LoudnessMeter&) = delete;
    LoudnessMeter& operator= (const LoudnessMeter&) = delete;

    // The first `numFrames` frames of `audio`, which has the meter's channel count.
    void add (const juce::AudioBuffer<double>& audio, int numFrames);

    LoudnessReport report() const;

    static LoudnessReport measure (const juce::AudioBuffer<double>& audio, double sampleRate);
    // Every frame left in the file, piece by piece; throws HostError.
    static LoudnessReport measure (AudioFileReader& reader);

private:
    void addInterleaved (const double* frames, int numFrames);

    struct State;
    std::unique_ptr<State> state;
    int framesPerStep;
    int framesIntoStep = 0;
    double maxMomentaryLufs, maxShortTermLufs;
    std::vector<double> interleaved;
};
} // namespace host
