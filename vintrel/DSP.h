#pragma once

#include "dsp/BandDetector.h"
#include "dsp/BiquadSection.h"
#include "dsp/LowpassSection.h"
#include "shared/dsp/PreparedBuffer.h"

#include <limits>

namespace vintrel
{
// Vintrel's signal path, one sample pair per call: warmth equaliser, three-band split, drive,
// stereo-linked band compressors, output limiter at -0.1 dB and the output stage.
//
// Everything that depends only on the controls and the sample rate (equaliser coefficients,
// gains, split and attack coefficients) is kept until those change; the result is the same,
// bit for bit, as computing it afresh for every sample.
//
// Below 12940 Hz the band split takes another form (BandSplitDesign), and a change of rate across
// that line starts the engine afresh: its memories from one form mean nothing to the other.
class CDSP
{
public:
    CDSP() = default;

    // main, warmth and output are the 0 ... 1 control values; monitor is tested for non-zero.
    // With isMono only outLeft is written (the caller passes the same sample twice).
    void DoProcess (double inLeft, double inRight, double* outLeft, double* outRight,
                    double sampleRate, double main, double warmth, double output, double monitor,
                    bool isMono) noexcept;

    // Makes the band windows for a sample rate ahead of the audio thread. The windows in use keep
    // their history until the first sample at that rate, which takes the prepared ones over; the
    // result is the same as making them there.
    void prepareWindows (double sampleRate);

    double meterLevel = 0; // low band envelope after the drive, linear, 1.0 = band threshold

    static constexpr int numChannels = 2;
    static constexpr int numBands = 3;
    enum Band { low, middle, high };

    struct LimiterChannel
    {
        double smoothedReductionDb = 0; // S
        double releasePeakDb = 0;       // P
    };

    struct CoefficientMemo
    {
        double attackMs = 0, releaseMs = 0;
        double attackCoefficient = 0, releaseCoefficient = 0;
        double sampleRate = 0;
    };

    // Engine state, public for inspection by tests.
    BiquadSection eq[numChannels][2];
    LowpassSection split[numChannels][4];
    double antiDenormal = 1e-24;
    BandDetector bands[numBands];
    int windowIndex = 0;
    double windowSampleRate = 0;
    LimiterChannel limiterState[numChannels];
    CoefficientMemo coefficientMemo;

private:
    // What the controls and the rate last gave; NaN marks "not computed yet".
    struct ControlCache
    {
        static constexpr double unset = std::numeric_limits<double>::quiet_NaN();
        double main = unset, mainGain = 0;
        double output = unset, outputGain = 0;
        double warmth = unset, equaliserSampleRate = unset;
        double sampleRate = unset, lowSplit = 0, middleSplit = 0, attackCoefficient = 0;
    };

    void updateControls (double sampleRate, double main, double warmth, double output) noexcept;
    void startAfresh() noexcept;
    void rebuildWindows (double sampleRate);
    double limiterCoefficient (double timeMs, double sampleRate) const noexcept;
    void updateLimiterCoefficients (double releaseMs, double sampleRate) noexcept;

    ControlCache cache;
    bool splitAtLowRate = false; // the split's coefficients take their low-rate form
    kaver::PreparedBuffer preparedWindows[numBands];
};
} // namespace vintrel
