#pragma once

#include "dsp/DetectorSectionPair.h"
#include "dsp/LevelledCeiling.h"
#include "shared/dsp/PreparedBuffer.h"

#include <atomic>
#include <optional>
#include <vector>

namespace halcory
{
// Halcory's signal path, a block or one sample pair per call. The block's peak after the pre-gain,
// slewed over 0.8 ms, caps the automatic gain. A 500 Hz ... 1 kHz detector per channel drives a
// peak envelope; while it stands above the noise threshold the output cross-fades from the
// pre-amplified input to that input raised by an automatic gain (capped by RATIO and by the block
// peak, and lowered where a sample would still pass full scale) and the output gain. The last
// half second of envelope values feeds Auto Detect.
class CDSP
{
public:
    CDSP() = default;

    // The controls the processor reads once per block, as linear gains and a linear threshold.
    struct BlockControls
    {
        double preGain = 1, outputGain = 1, threshold = 0;
        bool mute = false;
    };

    // A block starts at sampleRate: the detector is designed for it (the second chain only for
    // stereo), the voice lamp goes dark until a sample of it hears a voice, and the block's peak
    // after the pre-gain is measured over both channels and lights the PreAmp lamp. right is null
    // for a mono input.
    void startBlock (const double* left, const double* right, int numSamples, double sampleRate,
                     const BlockControls& controls) noexcept;

    // The next numSamples of the block started, in place, with ratio the raw 0 ... 1 RATIO value
    // for all of them; right is null for a mono input, and then only left is written.
    void processStretch (double* left, double* right, int numSamples, double ratio) noexcept;

    // inLeft and inRight are already pre-amplified; peakLevel is the slewed block peak, ratio the
    // raw 0 ... 1 RATIO value. With isMono only outLeft is written (the caller passes the same
    // sample twice).
    void DoProcess (double inLeft, double inRight, double* outLeft, double* outRight, double sampleRate,
                    double peakLevel, double outputGain, double threshold, bool mute, double ratio,
                    bool isMono) noexcept;

    // The smoothers' coefficients (and the peak slew's) for a sample rate; no state is reset.
    void setTimeCoefficients (double sampleRate) noexcept;

    // Makes the history for a sample rate ahead of the audio thread. The engine switches to it at
    // its first sample at that rate, exactly where it would otherwise make it itself.
    void prepareHistory (double sampleRate);

    // The detector's coefficients for a block; the second chain's only for stereo, so in mono it
    // keeps whatever it had last.
    void designDetectorFilters (double sampleRate, bool secondChain) noexcept;

    // From the window's thread: the next sample measures the noise of the last half second.
    void requestAutoDetect() noexcept { autoDetectRequested.store (true, std::memory_order_relaxed); }

    // For the window's thread: a voice has been heard since the block started.
    bool isVoiceDetected() const noexcept { return signalDetected.load (std::memory_order_relaxed); }

    // For the window's thread: the last processed block's pre-amplified peak passed -12 dBFS.
    bool isPreAmpPeaking() const noexcept { return preAmpPeak.load (std::memory_order_relaxed); }

    // A finished Auto Detect measurement as a linear threshold, handed over once.
    std::optional<double> takeAutoDetectMeasurement() noexcept;

    static constexpr int sectionsPerChain = 4;

    // History entries for a rate: half a second, at least one.
    static int historyLengthFor (double sampleRate) noexcept;

    // Engine state, public so that the tests can follow it sample by sample; the processor and the
    // window use the operations above.
    int historyLength = 0;
    std::vector<double> history; // envelope values of the last half second, a ring
    double historySampleRate = 0;
    double voiceMix = 0; // 0: the pre-amplified input, 1: the levelled signal
    double envelope = 0; // detector envelope, linear
    double autoGain = 0; // smoothed automatic gain, linear
    LevelledCeiling ceiling; // keeps each levelled sample at or below full scale
    int historyIndex = 0;

    // Low-pass 0, 1 and high-pass 2, 3; chain one in lane 0 (left), chain two in lane 1 (right).
    DetectorSectionPair sections[sectionsPerChain];

    std::atomic<bool> autoDetectRequested { false }; // set by the editor, taken by the next sample
    bool autoDetectDone = false;                     // a measurement waits for the processor
    double detectedThreshold = 0;                    // three times the mean envelope, linear
    std::atomic<bool> signalDetected { false };      // voice heard since the block started
    std::atomic<bool> preAmpPeak { false };          // the last block's pre-amplified peak passed 0.25

    BlockControls blockControls;
    double blockSampleRate = 0;
    double blockPeak = 0;    // the block's largest pre-amplified sample magnitude
    double smoothedPeak = 0; // the block peak as the gain sees it, slewed sample by sample

    double envAttackCoef = 0, envReleaseCoef = 0;
    double mixRiseCoef = 0, mixFallCoef = 0;
    double gainUpCoef = 0, gainDownCoef = 0;
    double peakSlewCoef = 0;

private:
    // The controls of one sample that hold for a whole stretch.
    struct StepControls
    {
        double gainCap, outputGain, threshold;
        double envelopeCoefs[2]; // release, attack: picked by a comparison rather than a branch
    };

    template <bool isMono, bool mute>
    void step (double inLeft, double inRight, double* outLeft, double* outRight, double peakLevel,
               const StepControls& controls, double* historyData, bool& voice) noexcept;

    template <bool isMono, bool mute>
    void processSamples (double* __restrict left, double* __restrict right, int numSamples, double ratio) noexcept;

    void makeHistory (double sampleRate);
    void measureNoise() noexcept;

    kaver::PreparedBuffer preparedHistory;
};
} // namespace halcory
