#pragma once

#include "dsp/BandDetector.h"
#include "dsp/BiquadSection.h"
#include "dsp/ChunkWork.h"
#include "dsp/DoublePair.h"
#include "dsp/LowpassSection.h"
#include "dsp/QuadPasses.h"
#include "shared/dsp/PreparedBuffer.h"
#include "shared/dsp/maths/PortableMaths.h"

#include <limits>

namespace vintrel
{
// Vintrel's signal path: warmth equaliser, three-band split, drive, stereo-linked band
// compressors, output limiter at -0.1 dB and the output stage.
//
// Every sample is computed as on its own, with the controls of that very sample; its e^x and
// log10 x are the kit's (kaver::PortableMaths), within 1 unit in the last place of the exact
// values (the drive and output gains rounded to the nearest), so the output lies within 1e-12 of
// full scale of the same steps with the C library's functions, and has the same bits on every
// x86-64 processor and C library. The samples are
// taken in stretches of equal controls: the gains and the equaliser's coefficients are made once
// per stretch, the coefficients that depend on the rate once per rate. A stretch goes through its
// chunks pass by pass (ChunkWork holds what they hand each other): the filters (equaliser, band
// split and drive, two sections of both channels in four lanes), the band windows, the releases
// that may not be the longest with their coefficients, the envelopes with the band compressors
// and the output stage (the three bands in four lanes), and the limiter where it has work. The
// four-lane passes run on AVX where the processor has it, otherwise on SSE2 (QuadPasses). Work
// whose result is known is skipped: flushes that cannot change a value, the split's feedback
// term while it is a zero, a release that is certainly the longest, a gain of exactly 1.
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

    // numSamples sample pairs that share one set of controls. The outputs may be the inputs. With
    // isMono only outLeft is written (the caller passes the same input twice).
    void processStretch (const double* inLeft, const double* inRight, double* outLeft, double* outRight,
                         int numSamples, double sampleRate, const Controls& controls, bool isMono) noexcept;

    // The same on a host's single-precision samples: each is widened to double on the way in and
    // rounded to float on the way out, so the result is the double one rounded to float.
    void processStretch (const float* inLeft, const float* inRight, float* outLeft, float* outRight,
                         int numSamples, double sampleRate, const Controls& controls, bool isMono) noexcept;

    // The same with controls[i] for sample i.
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

    // The four-lane passes' instructions: the fastest the processor has. Tests also take the
    // others; each gives the same bits.
    QuadPasses::Instructions instructions = QuadPasses::fastest();

    // The instructions of the kit's e^x and log10 x, which the engine calls an array at a time:
    // the fastest the processor has, and again each gives the same bits.
    kaver::PortableMaths::Instructions mathsInstructions = kaver::PortableMaths::fastest();

private:
    static constexpr double unset = std::numeric_limits<double>::quiet_NaN();

    // What the sample rate alone gives; NaN marks "not computed yet".
    struct RateConstants
    {
        double sampleRate = unset;
        double longestReleaseCoefficient[numBands] = {}; // for a release of 1 + maximum
        double limiterAttackCoefficient = 0, longestLimiterReleaseCoefficient = 0;
    };

    // The controls the current gains and equaliser coefficients were made for.
    struct ControlConstants
    {
        double main = unset, mainGain = 0;
        double output = unset, outputGain = 0;
        double warmth = unset, equaliserSampleRate = unset;
    };

    void updateRate (double sampleRate) noexcept;
    void applyControls (const Controls& controls, double sampleRate) noexcept;
    void startAfresh() noexcept;
    void rebuildWindows (double sampleRate);
    template <typename Sample>
    void processSamples (const Sample* inLeft, const Sample* inRight, Sample* outLeft, Sample* outRight,
                         int numSamples, double sampleRate, const Controls& controls, bool isMono) noexcept;
    template <typename Sample>
    void processChunk (const Sample* inLeft, const Sample* inRight, Sample* outLeft, Sample* outRight,
                       int numSamples, bool isMono) noexcept;

    bool splitCanSkipFeedback (int numSamples) const noexcept;
    template <typename Sample>
    void equaliseExactly (const Sample* inLeft, const Sample* inRight, int numSamples) noexcept;
    void splitExactly (int numSamples) noexcept;
    bool limiterAtRest (bool isMono) const noexcept;
    void limiterReductions (int numSamples, bool isMono) noexcept;
    template <typename Sample>
    void limiterPass (Sample* outLeft, Sample* outRight, int numSamples, bool isMono, bool anyLoud) noexcept;

    RateConstants rate;
    ControlConstants controlConstants;
    bool splitAtLowRate = false; // the split's coefficients take their low-rate form
    kaver::PreparedBuffer preparedWindows[numBands];
    ChunkWork work {};
};
} // namespace vintrel
