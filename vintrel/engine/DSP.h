#pragma once

#include "dsp/BandDetector.h"
#include "dsp/BiquadSection.h"
#include "dsp/DoublePair.h"
#include "dsp/ListedSamples.h"
#include "dsp/LowpassSection.h"
#include "shared/dsp/PreparedBuffer.h"

#include <limits>

namespace vintrel
{
// Vintrel's signal path: warmth equaliser, three-band split, drive, stereo-linked band
// compressors, output limiter at -0.1 dB and the output stage.
//
// Every sample goes through the same operations in the same order as when it is computed on its
// own, with the controls of that very sample, so the output is the same to the bit. The work is
// done in passes over runs of up to passLength samples: equaliser, band split, windows, release
// times and coefficients, envelopes, band compressors, limiter and output. Each pass is a short
// loop whose steps the CPU can overlap from sample to sample, instead of one long chain of
// divisions and library calls per sample. What depends only on the controls and the rate is kept
// until they change, and work whose result is known (a flush that cannot change a value, a
// coefficient or a gain that cannot differ from the usual one) is skipped.
//
// Below 12940 Hz the band split takes another form (BandSplitDesign), and a change of rate across
// that line starts the engine afresh: its memories from one form mean nothing to the other.
class CDSP
{
public:
    CDSP() = default;

    // The control values of one sample: main, warmth and output are 0 ... 1; monitor is tested
    // for non-zero.
    struct Controls
    {
        double main = 0, warmth = 0, output = 0, monitor = 0;
    };

    // numSamples sample pairs, with controls[i] for sample i. The outputs may be the inputs. With
    // isMono only outLeft is written (the caller passes the same input twice).
    void processBlock (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                       int numSamples, double sampleRate, const Controls* controls, bool isMono) noexcept;

    // One sample pair.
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

    // Longest run of samples taken pass by pass; longer blocks are taken in runs of this length.
    static constexpr int passLength = 128;

    struct LimiterChannel
    {
        double smoothedReductionDb = 0; // S
        double releasePeakDb = 0;       // P
    };

    // Engine state, public for inspection by tests. Each filter section holds both channels.
    BiquadSection eq[2];      // 0: low boost, 1: presence cut
    LowpassSection split[4];  // 0, 1: the low band; 2, 3: the middle band
    double antiDenormal = 1e-24;
    BandDetector bands[numBands];
    int windowIndex = 0;
    double windowSampleRate = 0;
    LimiterChannel limiterState[numChannels];

private:
    // What the controls and the rate last gave; NaN marks "not computed yet".
    struct ControlCache
    {
        static constexpr double unset = std::numeric_limits<double>::quiet_NaN();
        double main = unset, mainGain = 0;
        double output = unset, outputGain = 0;
        double warmth = unset, equaliserSampleRate = unset;
        double sampleRate = unset, lowSplit = 0, middleSplit = 0, attackCoefficient = 0;
        double longestReleaseCoefficient[numBands] = {}; // for a release of 1 + maximum
        double limiterAttackCoefficient = 0, longestLimiterReleaseCoefficient = 0;
    };

    // One run of at most passLength samples, pass after pass; each pass leaves its results in
    // `run` for the next.
    void processRun (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                     int numSamples, double sampleRate, const Controls* controls, bool isMono) noexcept;
    void updateRate (double sampleRate) noexcept;
    void gainPass (const Controls* controls, int numSamples) noexcept;
    void equaliserPass (const double* inLeft, const double* inRight, int numSamples, double sampleRate,
                        const Controls* controls) noexcept;
    void equaliseStretch (const double* inLeft, const double* inRight, int begin, int end) noexcept;
    void splitPass (int numSamples) noexcept;
    void windowPass (int numSamples) noexcept;
    void releasePass() noexcept;
    void releaseCoefficientPass (double sampleRate) noexcept;
    void envelopePass (int numSamples) noexcept;
    void compressorPass (int numSamples, bool isMono) noexcept;
    void limiterPass (int numSamples, double sampleRate, bool isMono) noexcept;
    void outputPass (double* outLeft, double* outRight, int numSamples, const Controls* controls,
                     bool isMono) noexcept;

    void updateEqualiser (double warmth, double sampleRate) noexcept;
    void startAfresh() noexcept;
    void rebuildWindows (double sampleRate);
    bool limiterAtRest (bool isMono) const noexcept;

    // Per-sample results handed from one pass to the next, and the samples noted for work.
    struct RunBuffers
    {
        double mainGain[passLength];
        double outputGain[passLength];
        DoublePair equalised[passLength];
        DoublePair band[numBands][passLength]; // after the drive
        double peak[numBands][passLength];
        double windowSum[numBands][passLength];
        double releaseMs[numBands][passLength];
        double releaseCoefficient[numBands][passLength];
        double envelope[numBands][passLength];
        double bandGain[numBands][passLength];
        DoublePair sum[passLength];            // the compressed bands added and flushed
        double log10Magnitude[passLength];
        double channelReductionDb[numChannels][passLength];
        double reductionDb[passLength];        // linked gain reduction
        double limiterRelease[passLength];
        DoublePair smoothedReductionDb[passLength];

        ListedSamples<passLength> releaseWork[numBands];     // peaks that may lie above the RMS level
        ListedSamples<passLength> coefficientWork[numBands]; // releases shorter than the longest
        ListedSamples<passLength> compressorWork[numBands];  // envelopes above full scale
        ListedSamples<passLength> levelWork[numChannels];    // sums at the limiter's knee or above
    };

    ControlCache cache;
    bool splitAtLowRate = false; // the split's coefficients take their low-rate form
    kaver::PreparedBuffer preparedWindows[numBands];
    RunBuffers run {};
};
} // namespace vintrel
