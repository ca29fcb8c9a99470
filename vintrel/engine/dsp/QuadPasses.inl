// The engine's four-lane passes, included twice by QuadPasses.cpp inside a namespace that names
// the four-lane type Quad: PairedQuad (SSE2), and AvxQuad in code compiled for AVX. Every lane
// goes through the operations of the scalar steps in their order, so both give the same bits.

// The kit's e^x, on Quad.
#include "shared/dsp/maths/PortableMathsKernel.inl"

// Two filter sections of both channels side by side: lanes 0 and 1 the first section, lanes 2
// and 3 the second, which works two samples behind it, so that a step of the pair takes the
// first section's output of two steps before and the two recursions overlap.
struct BiquadQuad
{
    Quad b0, b1, b2, a1, a2, x1, x2, y1, y2;

    static BiquadQuad of (const BiquadSection& first, const BiquadSection& second) noexcept
    {
        const auto pair = [] (double a, double b) { return Quad::fromPairs (both (a), both (b)); };
        return { pair (first.b0, second.b0), pair (first.b1, second.b1), pair (first.b2, second.b2),
                 pair (first.a1, second.a1), pair (first.a2, second.a2),
                 Quad::fromPairs (first.x1, second.x1), Quad::fromPairs (first.x2, second.x2),
                 Quad::fromPairs (first.y1, second.y1), Quad::fromPairs (first.y2, second.y2) };
    }

    void copyMemoriesTo (BiquadSection& first, BiquadSection& second) const noexcept
    {
        first.x1 = x1.lowPair(), first.x2 = x2.lowPair(), first.y1 = y1.lowPair(), first.y2 = y2.lowPair();
        second.x1 = x1.highPair(), second.x2 = x2.highPair(), second.y1 = y1.highPair(), second.y2 = y2.highPair();
    }

    // BiquadSection::processUnflushed in each lane.
    Quad processUnflushed (Quad x) noexcept
    {
        const auto y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2 + Quad::broadcast (BiquadSection::antiDenormalOffset);
        x2 = x1;
        x1 = x;
        y2 = y1;
        y1 = y;
        return y;
    }
};

// Two lowpass sections of both channels side by side, as BiquadQuad.
struct LowpassQuad
{
    Quad buf0, buf1;

    static LowpassQuad of (const LowpassSection& first, const LowpassSection& second) noexcept
    {
        return { Quad::fromPairs (first.buf0, second.buf0), Quad::fromPairs (first.buf1, second.buf1) };
    }

    void copyMemoriesTo (LowpassSection& first, LowpassSection& second) const noexcept
    {
        first.buf0 = buf0.lowPair(), first.buf1 = buf1.lowPair();
        second.buf0 = buf0.highPair(), second.buf1 = buf1.highPair();
    }

    // LowpassSection::processWithoutFeedback in each lane.
    Quad processWithoutFeedback (Quad input, Quad coefficient, Quad antiDenormal) noexcept
    {
        buf0 = buf0 + coefficient * (input - buf0) + antiDenormal;
        buf1 = buf1 + coefficient * (buf0 - buf1);
        return buf1;
    }
};

// Equaliser, band split and drive, the equaliser without its flushes and the split without its
// feedback term (see CDSP::processChunk). The six sections run as three pairs, each a step behind
// the one before: in step i the low boost takes sample i, the presence cut i - 2, the low band's
// sections i - 3 and i - 5, the middle band's i - 6 and i - 8. The first and last steps, where
// not every section has a sample, take the sections one at a time. Where an equaliser result
// turns out infinite or NaN, or larger than largestQuickSplitLevel, the engine stays as it was
// and the answer is false.
//
// At a drive of exactly 1 (Level 0) the bands are stored without the drive's products, each of
// which would give its band's own bits.
template <typename Sample, bool unitDrive>
bool filterQuicklyAtDrive (CDSP& engine, ChunkWork& work, const Sample* inLeft, const Sample* inRight, int numSamples) noexcept
{
    auto lowBoost = engine.eq[0], presenceCut = engine.eq[1];
    auto low1 = engine.split[0], low2 = engine.split[1], middle1 = engine.split[2], middle2 = engine.split[3];
    const auto lowCoefficient = both (work.lowSplit), middleCoefficient = both (work.middleSplit);
    const auto offset = both (engine.antiDenormal);
    const auto driven = [drive = both (work.drive)] (DoublePair band)
    {
        if constexpr (unitDrive)
            return band;
        else
            return band * drive;
    };

    const auto noteBoosted = [&work] (int i, DoublePair boosted) { work.boosted[i] = boosted; };
    // The sizes of the equalised samples, summed as they are made: the total tells whether any is
    // too large for the split without its feedback term, or infinite or NaN.
    auto equalisedSizeTotal = DoublePair {};
    const auto noteEqualised = [&] (int i, DoublePair equalised)
    {
        work.equalised[i] = equalised;
        equalisedSizeTotal += magnitude (equalised);
    };
    const auto noteLowBand = [&] (int i, DoublePair lowBand)
    {
        work.band[CDSP::low][i] = driven (lowBand);
        work.aboveLow[i] = work.equalised[i] - lowBand;
    };
    const auto noteMiddleBand = [&] (int i, DoublePair middleBand)
    {
        work.band[CDSP::middle][i] = driven (middleBand);
        work.band[CDSP::high][i] = driven (work.aboveLow[i] - middleBand);
    };

    // One section at a time, from the sample it stands at up to `end`.
    enum Section { boost, cut, lowFirst, lowSecond, middleFirst, middleSecond, numSections };
    int taken[numSections] = {};
    const auto takeUpTo = [&] (Section section, int end)
    {
        for (int i = taken[section]; i < end; ++i)
        {
            switch (section)
            {
                case boost: noteBoosted (i, lowBoost.processUnflushed (flushToNormal (inputPair (inLeft[i], inRight[i])))); break;
                case cut: noteEqualised (i, presenceCut.processUnflushed (work.boosted[i])); break;
                case lowFirst: work.lowHalf[i] = low1.processWithoutFeedback (work.equalised[i], lowCoefficient, offset); break;
                case lowSecond: noteLowBand (i, low2.processWithoutFeedback (work.lowHalf[i], lowCoefficient, offset)); break;
                case middleFirst: work.middleHalf[i] = middle1.processWithoutFeedback (work.aboveLow[i], middleCoefficient, offset); break;
                case middleSecond: noteMiddleBand (i, middle2.processWithoutFeedback (work.middleHalf[i], middleCoefficient, offset)); break;
                case numSections: break;
            }
        }
        taken[section] = std::max (taken[section], end);
    };

    constexpr int lag = 8; // how far the middle band's second section works behind the low boost
    if (numSamples > lag)
    {
        const int behind[numSections] = { 0, 2, 3, 5, 6, 8 };
        for (int section = boost; section < numSections; ++section)
            takeUpTo (static_cast<Section> (section), lag - behind[section]);

        auto equaliser = BiquadQuad::of (lowBoost, presenceCut);
        auto lowSplit = LowpassQuad::of (low1, low2);
        auto middleSplit = LowpassQuad::of (middle1, middle2);
        const auto lowCoefficients = Quad::broadcast (work.lowSplit);
        const auto middleCoefficients = Quad::broadcast (work.middleSplit);
        const auto offsets = Quad::broadcast (engine.antiDenormal);

        // The second sections take the first sections' outputs of two steps before, the middle
        // band's first section the low band's result of the step before.
        for (int i = lag; i < numSamples; ++i)
        {
            const auto equalised = equaliser.processUnflushed (
                Quad::fromPairs (flushToNormal (inputPair (inLeft[i], inRight[i])), equaliser.y2.lowPair()));
            noteEqualised (i - 2, equalised.highPair());

            const auto low = lowSplit.processWithoutFeedback (Quad::fromPairs (equaliser.y2.highPair(), work.lowHalf[i - 5]),
                                                              lowCoefficients, offsets);
            const auto lowBand = low.highPair();
            work.lowHalf[i - 3] = low.lowPair();
            work.band[CDSP::low][i - 5] = driven (lowBand);
            work.aboveLow[i - 5] = work.equalised[i - 5] - lowBand;

            const auto middle = middleSplit.processWithoutFeedback (
                Quad::fromPairs (work.aboveLow[i - 6], work.middleHalf[i - 8]), middleCoefficients, offsets);
            const auto middleBand = middle.highPair();
            work.middleHalf[i - 6] = middle.lowPair();
            work.band[CDSP::middle][i - 8] = driven (middleBand);
            work.band[CDSP::high][i - 8] = driven (work.aboveLow[i - 8] - middleBand);
        }

        // Only the presence cut's last two steps, taken one at a time, read the boosted samples
        // back: the low boost's memories hold them.
        work.boosted[numSamples - 1] = equaliser.y1.lowPair();
        work.boosted[numSamples - 2] = equaliser.y2.lowPair();
        equaliser.copyMemoriesTo (lowBoost, presenceCut);
        lowSplit.copyMemoriesTo (low1, low2);
        middleSplit.copyMemoriesTo (middle1, middle2);
        for (int section = boost; section < numSections; ++section)
            taken[section] = numSamples - behind[section];
    }

    for (int section = boost; section < numSections; ++section)
        takeUpTo (static_cast<Section> (section), numSamples);

    // Without this test an equaliser result that overflows would stay in its memories, where the
    // exact way flushes it. The low boost's results need no test of their own: the presence cut's
    // b0 is positive and finite, so an infinite or NaN boosted sample makes its equalised sample
    // infinite or NaN. A total above the level of sizes each below it only sends the chunk the exact way.
    if (laneBits (equalisedSizeTotal <= largestQuickSplitLevel) != 3)
        return false;

    engine.eq[0] = lowBoost;
    engine.eq[1] = presenceCut;
    engine.split[0] = low1;
    engine.split[1] = low2;
    engine.split[2] = middle1;
    engine.split[3] = middle2;
    return true;
}

// filterQuicklyAtDrive in the form for the chunk's drive.
template <typename Sample>
bool filterQuickly (CDSP& engine, ChunkWork& work, const Sample* inLeft, const Sample* inRight, int numSamples) noexcept
{
    return work.drive == 1.0 ? filterQuicklyAtDrive<Sample, true> (engine, work, inLeft, inRight, numSamples)
                             : filterQuicklyAtDrive<Sample, false> (engine, work, inLeft, inRight, numSamples);
}

// The bands' four lanes of one sample, from their left and right channels: low, middle, high and
// the high band again. Inlined: a call for each channel of each sample cost more than its work.
inline __attribute__ ((always_inline)) Quad bandLanes (const ChunkWork& work, int i, int channel) noexcept
{
    const auto low = work.band[CDSP::low][i], middle = work.band[CDSP::middle][i], high = work.band[CDSP::high][i];
    return Quad::fromPairs (DoublePair { low[channel], middle[channel] }, both (high[channel]));
}

// Linked peaks and the running sums of their squares over the last 300 ms, the three bands side
// by side. A band takes its longest release unless its peak may lie above its RMS level; the
// samples with such a band are noted for the release pass.
//
// Whether a peak certainly lies below the RMS level of its window sum is told without a square
// root: a^2 < windowSum * (margin / length) + epsilon^2 * margin, with a = peak + epsilon,
// implies a < sqrt (windowSum / length) + epsilon (leaving out the cross term of the square), and
// the margin of 2^-30 covers every rounding of both sides, of 1 / length and the product the
// release pass takes for the division, of the square root and of the sums with epsilon, which
// are each within 2^-53.
void windowPass (CDSP& engine, ChunkWork& work, int numSamples) noexcept
{
    constexpr double margin = 1.0 - 0x1p-30;
    auto& bands = engine.bands;
    const auto windowSize = bands[0].window.size();
    const auto sumFactor = Quad::broadcast (margin / static_cast<double> (windowSize));
    const auto epsilonTerm = Quad::broadcast (peakEpsilon * peakEpsilon * margin);
    const auto epsilon = Quad::broadcast (peakEpsilon);
    const auto longestCoefficient = Quad::load (work.longestReleaseCoefficient.lane);
    auto* lowWindow = bands[CDSP::low].window.data();
    auto* middleWindow = bands[CDSP::middle].window.data();
    auto* highWindow = bands[CDSP::high].window.data();

    auto sum = Quad::fromPairs (DoublePair { bands[CDSP::low].windowSum, bands[CDSP::middle].windowSum },
                                both (bands[CDSP::high].windowSum));
    ListedSamples<ChunkWork::length>::Writer releaseWork (work.releaseWork);
    auto index = static_cast<size_t> (engine.windowIndex);

    for (int i = 0; i < numSamples; ++i)
    {
        // The larger magnitude of the two channels, as std::max (left, right).
        const auto peak = laneMax (magnitude (bandLanes (work, i, 0)), magnitude (bandLanes (work, i, 1)));
        const auto square = peak * peak;
        const auto oldest = Quad::fromPairs (DoublePair { lowWindow[index], middleWindow[index] }, both (highWindow[index]));
        sum = laneMax (Quad::broadcast (0.0), sum - oldest) + square;
        lowWindow[index] = square.lane (0);
        middleWindow[index] = square.lane (1);
        highWindow[index] = square.lane (2);
        if (++index >= windowSize)
            index = 0;

        peak.store (work.peak[i].lane);
        sum.store (work.windowSum[i].lane);
        longestCoefficient.store (work.releaseCoefficient[i].lane);

        const auto a = peak + epsilon;
        releaseWork.note (i, (laneBits (a * a < sum * sumFactor + epsilonTerm) & 7) != 7);
    }

    bands[CDSP::low].windowSum = sum.lane (0);
    bands[CDSP::middle].windowSum = sum.lane (1);
    bands[CDSP::high].windowSum = sum.lane (2);
    engine.windowIndex = static_cast<int> (index);
}

// The coefficients of the noted samples' releases (see kaver::smoothingCoefficient). A release
// is 1 ms .. 1 + maximum: short where the peak stands well above the RMS level, long for dense
// material. Its coefficient's exponent ln 0.01 / (release * fs / 1000), with release = 1 +
// maximum * (rms + epsilon) / (peak + epsilon), is made with one division, as c (peak + epsilon) /
// ((peak + epsilon) + maximum (rms + epsilon)) with c = ln 0.01 / (fs / 1000); the longest's is
// made as the engine makes it, so its exponential gives the bits of the longest coefficient the
// window pass set. The exponentials follow four at a time with the kit's e^x in a loop of their
// own, so that the steps of one sample's overlap with the next one's. The low band's levels are
// noted for the limiter where its release is not the longest.
void releasePass (CDSP& engine, ChunkWork& work) noexcept
{
    const auto perLength = Quad::broadcast (1.0 / static_cast<double> (engine.bands[0].window.size()));
    const auto epsilon = Quad::broadcast (peakEpsilon);
    const auto maximumMs = Quad::fromPairs (DoublePair { maximumReleaseMs[CDSP::low], maximumReleaseMs[CDSP::middle] },
                                            both (maximumReleaseMs[CDSP::high]));
    const auto perMs = Quad::broadcast (0.001), sampleRate = Quad::broadcast (work.sampleRate);
    const auto lnOnePercent = Quad::broadcast (kaver::lnOnePercent);
    const auto longestExponent = lnOnePercent / ((Quad::broadcast (1.0) + maximumMs) * perMs * sampleRate);
    const auto exponentPerShare = lnOnePercent / (perMs * sampleRate);
    // Releases of at least 1 ms keep the exponents above -708 at rates above 6.5 Hz; there
    // expOfModerate gives the bits of the engine's other exponentials.
    const auto lowestExponent = Quad::broadcast (-kaver::PortableMaths::moderateExpReach);
    ListedSamples<ChunkWork::length>::Writer lowReleaseWork (work.lowReleaseWork);

    int noted = 0;
    work.releaseWork.forEach ([&] (int i)
    {
        const auto peak = Quad::load (work.peak[i].lane) + epsilon;
        const auto rms = squareRoot (Quad::load (work.windowSum[i].lane) * perLength) + epsilon;
        const auto isLongest = peak < rms;
        const auto exponent = select (isLongest, longestExponent, exponentPerShare * peak / (peak + maximumMs * rms));
        laneMax (exponent, lowestExponent).store (work.releaseExponent[noted++].lane);

        work.lowBandLevels[i] = DoublePair { peak.lane (CDSP::low), rms.lane (CDSP::low) };
        lowReleaseWork.note (i, (laneBits (isLongest) & 1) == 0);
    });

    noted = 0;
    work.releaseWork.forEach ([&] (int i)
    {
        expOfModerate (Quad::load (work.releaseExponent[noted++].lane)).store (work.releaseCoefficient[i].lane);
    });
}

// A band gain for both channels; in mono the right channel is left as it is.
DoublePair channelGains (double gain, bool isMono) noexcept
{
    return DoublePair { gain, isMono ? 1.0 : gain };
}

// Both lanes of an output pair rounded to the host's type, as static_cast does each: for float in
// one conversion of the pair.
inline void storeOutput (DoublePair result, double& left, double& right) noexcept
{
    left = result[0];
    right = result[1];
}

inline void storeOutput (DoublePair result, float& left, float& right) noexcept
{
    using FloatPair = float __attribute__ ((vector_size (8)));
    const auto rounded = __builtin_convertvector (result, FloatPair);
    left = rounded[0];
    right = rounded[1];
}

// Envelopes and band compressors, the three bands side by side; then the bands are added back
// together and go out through the output stage. The chunk's largest sum tells whether the
// limiter has work, which then rewrites the samples it changes.
template <typename Sample>
void envelopePass (CDSP& engine, ChunkWork& work, Sample* outLeft, Sample* outRight, int numSamples, bool isMono) noexcept
{
    auto& bands = engine.bands;
    const auto attack = Quad::broadcast (work.attackCoefficient);
    const auto offset = Quad::broadcast (envelopeOffset);
    const auto fullScale = Quad::broadcast (1.0);
    const auto ratio = Quad::broadcast (compressionRatio);
    auto envelope = Quad::fromPairs (DoublePair { bands[CDSP::low].envelope, bands[CDSP::middle].envelope },
                                     both (bands[CDSP::high].envelope));
    auto lastLowEnvelope = engine.meterLevel;

    const auto stageGain = both (work.stageGain);
    auto largestSum = DoublePair {};

    // The loop in a form for each of mono and monitoring, which then cost no test per sample.
    const auto run = [&] (auto mono, auto monitoring)
    {
        for (int i = 0; i < numSamples; ++i)
        {
            // The envelopes mostly release: the attack's blend only where one rises.
            const auto peak = Quad::load (work.peak[i].lane);
            const auto rising = envelope < peak;
            auto coefficient = Quad::load (work.releaseCoefficient[i].lane);
            if (laneBits (rising) != 0)
                coefficient = select (rising, attack, coefficient);
            const auto next = peak + coefficient * (envelope - peak);
            lastLowEnvelope = next.lane (0);
            envelope = next + offset;

            // Above full scale a band is compressed 30:1 in linear amplitude.
            auto lowBand = work.band[CDSP::low][i], middleBand = work.band[CDSP::middle][i],
                 highBand = work.band[CDSP::high][i];
            const auto overFullScale = envelope > fullScale;
            if ((laneBits (overFullScale) & 7) != 0)
            {
                const auto gain =
                    select (overFullScale, (fullScale + (envelope - fullScale) / ratio) / envelope, fullScale);
                lowBand *= channelGains (gain.lane (0), decltype (mono)::value);
                middleBand *= channelGains (gain.lane (1), decltype (mono)::value);
                highBand *= channelGains (gain.lane (2), decltype (mono)::value);
            }

            const auto sum = flushToNormal ((lowBand + middleBand) + highBand);
            work.sum[i] = sum;
            largestSum = laneMax (largestSum, magnitude (sum));

            const auto result = decltype (monitoring)::value ? sum / stageGain : sum * stageGain;
            if constexpr (decltype (mono)::value)
                outLeft[i] = static_cast<Sample> (result[0]);
            else
                storeOutput (result, outLeft[i], outRight[i]);
        }
    };
    if (isMono)
        work.isMonitoring ? run (std::true_type {}, std::true_type {}) : run (std::true_type {}, std::false_type {});
    else
        work.isMonitoring ? run (std::false_type {}, std::true_type {}) : run (std::false_type {}, std::false_type {});

    bands[CDSP::low].envelope = envelope.lane (0);
    bands[CDSP::middle].envelope = envelope.lane (1);
    bands[CDSP::high].envelope = envelope.lane (2);
    engine.meterLevel = lastLowEnvelope;
    work.largestSum = largestSum;
}
