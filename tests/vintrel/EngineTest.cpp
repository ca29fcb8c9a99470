#include "ReferenceBound.h"
#include "ReferenceEngine.h"

#include "vintrel/Controls.h"
#include "vintrel/engine/DSP.h"
#include "vintrel/engine/dsp/LimiterGainComputer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iostream>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

using vintrel::CDSP;

namespace
{
struct Controls
{
    double main = 0, warmth = 0, output = 1, monitor = 0;
};

struct StereoOut
{
    double left = 0, right = 0;
};

StereoOut step (CDSP& engine, double left, double right, double sampleRate, const Controls& controls, bool isMono = false)
{
    StereoOut out;
    engine.DoProcess (left, right, &out.left, &out.right, sampleRate, controls.main, controls.warmth,
                      controls.output, controls.monitor, isMono);
    return out;
}

bool sameBits (double a, double b)
{
    return std::memcmp (&a, &b, sizeof (double)) == 0;
}

double sine (double frequency, int index, double sampleRate, double amplitude)
{
    return amplitude * std::sin (2.0 * M_PI * frequency * index / sampleRate);
}
} // namespace

namespace
{
// What one stretch of the comparison with the step-by-step version plays.
enum class Material
{
    music,          // tones and noise, different in both channels
    silence,
    overload,       // music three times over full scale
    dc,             // a steady level: band peaks settle on their own RMS level
    nearThreshold,  // a tone hovering around the limiter's knee
    nonFinite,      // music strewn with NaN, infinities, subnormals, -0 and huge numbers
    nearLargest,    // music with now and then a sample near the largest double
};

enum class Automation
{
    steps,       // controls move every few hundred samples, as drawn automation would
    everySample, // every control, the monitor switch included, changes at every sample
    // as steps, with Warmth at 0 but for every tenth step, so that it leaves 0 and comes back
    // anywhere in a block or a chunk
    warmthFromZero,
    defaults, // the plug-in's defaults throughout: Level and Warmth at 0, Output at 0.995
};

// What the difference from the step-by-step version is measured against.
enum class Bound
{
    fullScale, // referenceBound of full scale
    // referenceBound of the largest band envelope: at the rates just above 12940 Hz the middle
    // band's sections run at the edge of stability and their bands reach 10^14, which cancel in
    // the sum, so that a difference of one unit in the last place in any gain or coefficient
    // shows far above 1e-12 of full scale
    bandLevel,
};

struct Segment
{
    double sampleRate;
    int samples;
    bool isMono;
    Material material;
    Automation automation;
    double preparedMidway; // a rate prepared in the middle, as a host's prepareToPlay may; 0 for none
    Bound bound = Bound::fullScale;
};

class StepByStepComparison
{
public:
    explicit StepByStepComparison (vintrel::QuadPasses::Instructions instructions) { engine.instructions = instructions; }

    const LargestDifference& largestDifference (Bound bound) const { return largest[static_cast<int> (bound)]; }

    void play (const Segment& segment)
    {
        for (int i = 0; i < segment.samples; ++i, ++sampleIndex)
        {
            moveControls (segment.automation);
            const auto [left, right] = material (segment.material, segment.sampleRate);
            inLeft.push_back (left);
            inRight.push_back (segment.isMono ? left : right);
            controls.push_back (current);
        }

        const auto half = segment.samples / 2;
        feed (segment, 0, half);
        if (segment.preparedMidway > 0)
            engine.prepareWindows (segment.preparedMidway);
        feed (segment, half, segment.samples);

        inLeft.clear();
        inRight.clear();
        controls.clear();
        largestBandLevel = 0;
    }

    void prepareWindows (double sampleRate) { engine.prepareWindows (sampleRate); }

private:
    // Blocks of many sizes, so that runs are cut anywhere and odd counts occur.
    void feed (const Segment& segment, int begin, int end)
    {
        static constexpr int blockSizes[] = { 1, 3, 128, 129, 64, 2, 500, 127, 1000, 7, 256, 5 };

        for (int start = begin; start < end;)
        {
            const auto length = std::min (blockSizes[blockIndex++ % std::size (blockSizes)], end - start);
            const auto at = static_cast<size_t> (start);

            std::vector<double> expectedLeft (static_cast<size_t> (length), -7.0), expectedRight = expectedLeft;
            for (size_t i = 0; i < expectedLeft.size(); ++i)
            {
                const auto& c = controls[at + i];
                reference.process (inLeft[at + i], inRight[at + i], &expectedLeft[i], &expectedRight[i],
                                   segment.sampleRate, c.main, c.warmth, c.output, c.monitor, segment.isMono);
            }

            std::vector<double> actualLeft (expectedLeft.size(), -7.0), actualRight = actualLeft;
            engine.processBlock (&inLeft[at], &inRight[at], actualLeft.data(), actualRight.data(), length,
                                 segment.sampleRate, &controls[at], segment.isMono);

            for (const auto& band : engine.bands)
                largestBandLevel = std::max (largestBandLevel, band.envelope);
            const auto level = segment.bound == Bound::bandLevel ? largestBandLevel : 1.0;
            auto& largestHere = largest[static_cast<int> (segment.bound)];
            for (size_t i = 0; i < expectedLeft.size(); ++i)
            {
                ASSERT_TRUE (withinReferenceBound (actualLeft[i], expectedLeft[i], level)
                             && withinReferenceBound (actualRight[i], expectedRight[i], level))
                    << "sample " << sampleIndex - segment.samples + start + static_cast<int> (i) << ": "
                    << expectedLeft[i] << ", " << expectedRight[i] << " vs " << actualLeft[i] << ", " << actualRight[i];
                largestHere.note (actualLeft[i], expectedLeft[i], level);
                largestHere.note (actualRight[i], expectedRight[i], level);
            }
            // The meter reads a level, as large as the input makes it: the bound is a part of it.
            ASSERT_TRUE (withinReferenceBound (engine.meterLevel, reference.meterLevel, level))
                << "after sample " << sampleIndex - segment.samples + start + length - 1 << ": "
                << reference.meterLevel << " vs " << engine.meterLevel;
            start += length;
        }
    }

    void moveControls (Automation automation)
    {
        if (automation == Automation::defaults)
        {
            current = { 0.0, 0.0, 0.995, 0.0 };
            return;
        }

        if (automation == Automation::everySample)
        {
            current = { unit (random), unit (random), unit (random), unit (random) < 0.5 ? 1.0 : 0.0 };
            return;
        }

        // In steps of 0.001, as the parameters move; the monitor on every fifth step.
        if (sampleIndex % 731 == 0)
        {
            const auto step = [this] { return std::round (unit (random) * 1000) / 1000; };
            current = { step(), step(), step(), sampleIndex % (731 * 5) == 0 ? 1.0 : 0.0 };
            if (automation == Automation::warmthFromZero && sampleIndex % (731 * 10) != 731 * 9)
                current.warmth = 0;
        }
    }

    std::pair<double, double> material (Material kind, double sampleRate)
    {
        const auto music = [&]
        {
            return std::pair { sine (97.0, sampleIndex, sampleRate, 0.6) + 0.3 * noise (random),
                               sine (3100.0, sampleIndex, sampleRate, 0.9) + 0.1 * noise (random) };
        };

        switch (kind)
        {
            case Material::music:
                return music();
            case Material::silence:
                return { 0.0, 0.0 };
            case Material::overload:
            {
                const auto [left, right] = music();
                return { 3.0 * left, 3.0 * right };
            }
            case Material::dc:
            {
                // Long enough at each level for the window to fill with the same peak.
                constexpr double levels[] = { 0.5, 1e-6, 0.99, 2.0, 0.25 };
                const auto level = levels[(sampleIndex / 20000) % std::size (levels)];
                return { level, level };
            }
            case Material::nearThreshold:
            {
                const auto level = 0.975 + 0.01 * sine (0.7, sampleIndex, sampleRate, 1.0);
                return { sine (50.0, sampleIndex, sampleRate, level), sine (50.0, sampleIndex, sampleRate, 0.99 * level) };
            }
            case Material::nonFinite:
            {
                constexpr double poison[] = { std::numeric_limits<double>::quiet_NaN(),
                                              std::numeric_limits<double>::infinity(),
                                              -std::numeric_limits<double>::infinity(),
                                              std::numeric_limits<double>::denorm_min(),
                                              -std::numeric_limits<double>::min() / 4,
                                              -0.0,
                                              1e200,
                                              -1e300 };
                auto [left, right] = music();
                if (sampleIndex % 97 == 0)
                    left = poison[(sampleIndex / 97) % std::size (poison)];
                if (sampleIndex % 89 == 0)
                    right = poison[(sampleIndex / 89) % std::size (poison)];
                return { left, right };
            }
            case Material::nearLargest:
            {
                // Large enough that the equaliser's products overflow once the sample reaches its
                // memories (results the exact way flushes), rare enough that its ringing dies away.
                constexpr double largestDouble = std::numeric_limits<double>::max();
                constexpr double huge[] = { largestDouble, -0.6 * largestDouble };
                auto [left, right] = music();
                if (sampleIndex % 30011 == 20000)
                    left = huge[(sampleIndex / 30011) % std::size (huge)];
                if (sampleIndex % 40009 == 30000)
                    right = huge[(sampleIndex / 40009) % std::size (huge)];
                return { left, right };
            }
        }
        return { 0.0, 0.0 };
    }

    CDSP engine;
    ReferenceEngine reference;
    LargestDifference largest[2]; // for each Bound
    double largestBandLevel = 0;
    std::mt19937 random { 1234 };
    std::uniform_real_distribution<double> unit { 0.0, 1.0 };
    std::uniform_real_distribution<double> noise { -1.0, 1.0 };
    CDSP::Controls current;
    int sampleIndex = 0;
    size_t blockIndex = 0;
    std::vector<double> inLeft, inRight;
    std::vector<CDSP::Controls> controls;
};
} // namespace

namespace
{
// Every stretch of material through the engine and the step-by-step version side by side, the
// engine's four-lane passes on the given instructions.
void compareWithTheStepByStepVersion (vintrel::QuadPasses::Instructions instructions)
{
    constexpr auto music = Material::music, silence = Material::silence, overload = Material::overload,
                   dc = Material::dc, nearThreshold = Material::nearThreshold, nonFinite = Material::nonFinite,
                   nearLargest = Material::nearLargest;
    constexpr auto steps = Automation::steps, everySample = Automation::everySample,
                   warmthFromZero = Automation::warmthFromZero, defaults = Automation::defaults;
    const Segment segments[] = {
        { 44100, 60000, false, music, steps, 88200 },       { 48000, 50000, false, overload, everySample, 48000 },
        { 48000, 20000, true, music, everySample, 0 },      { 48000, 100000, false, dc, steps, 0 },
        { 8000, 20000, false, music, steps, 0 },            { 11025, 20000, false, nearThreshold, everySample, 44100 },
        { 12000, 15000, true, overload, steps, 12000 },     { 12940, 20000, false, music, steps, 0, Bound::bandLevel },
        { 44100, 30000, false, silence, steps, 96000 },     { 44100, 60000, false, nearThreshold, steps, 0 },
        { 44100, 30000, true, nonFinite, everySample, 0 },  { 96000, 40000, false, nonFinite, steps, 0 },
        { 96000, 20000, false, silence, everySample, 0 },   { 44100, 120000, false, nearLargest, steps, 0 },
    };
    // From a new engine at Warmth 0, as a plug-in starts at its defaults. There the equaliser's
    // coefficients are the identity, but its recursion still rounds: on a steady level it rests up
    // to about 1e-12 away from its input, and after loud passages the band windows' square roots
    // magnify last-bit differences of quiet bands, so samples merely passed on would leave the bound.
    const Segment fromWarmthZero[] = {
        { 44100, 60000, false, music, warmthFromZero, 0 },   { 48000, 60000, false, silence, warmthFromZero, 0 },
        { 48000, 100000, false, dc, warmthFromZero, 0 },     { 192000, 100000, false, music, warmthFromZero, 0 },
        { 96000, 30000, true, overload, warmthFromZero, 0 }, { 384000, 100000, false, silence, warmthFromZero, 0 },
        { 8000, 20000, false, music, warmthFromZero, 0 },
    };
    // Huge numbers from a new engine at Warmth 0: bands far above full scale that cancel in their
    // sum leave a remainder of their last bits, which the limiter brings back near full scale, so
    // the drive gain must have the step-by-step version's bits.
    const Segment hugeFromWarmthZero[] = { { 44100, 40000, false, nonFinite, warmthFromZero, 0 } };
    // At the defaults, where most users leave it: a drive of exactly 1, and after overload the
    // limiter's reductions releasing for seconds.
    const Segment atDefaults[] = {
        { 44100, 60000, false, music, defaults, 0 },      { 48000, 60000, false, overload, defaults, 0 },
        { 44100, 30000, true, nonFinite, defaults, 0 },   { 96000, 100000, false, dc, defaults, 0 },
        { 44100, 100000, false, silence, defaults, 0 },   { 44100, 120000, false, nearLargest, defaults, 0 },
    };

    for (const auto& table : { std::vector (std::begin (segments), std::end (segments)),
                               std::vector (std::begin (fromWarmthZero), std::end (fromWarmthZero)),
                               std::vector (std::begin (hugeFromWarmthZero), std::end (hugeFromWarmthZero)),
                               std::vector (std::begin (atDefaults), std::end (atDefaults)) })
    {
        StepByStepComparison comparison (instructions);
        for (size_t i = 0; i < table.size(); ++i)
        {
            comparison.play (table[i]);
            if (i + 1 < table.size())
                comparison.prepareWindows (table[i + 1].sampleRate);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        const auto& fullScale = comparison.largestDifference (Bound::fullScale);
        std::cout << "largest difference from the step-by-step version: " << fullScale.withinFullScale
                  << " of full scale; above it " << fullScale.aboveFullScale << " of the sample; at 12940 Hz "
                  << comparison.largestDifference (Bound::bandLevel).aboveFullScale << " of the band level\n";
    }
}
} // namespace

// The engine takes the samples pass by pass, keeps coefficients and gains between samples, skips
// work whose result it knows and takes the kit's e^x and log10 x; the version that computes
// everything afresh for every sample with the C library's must give the same output within
// referenceBound, through blocks of any size, automation down to every sample, rate changes
// (down to the low rates where the band split takes its other form), silence, steady levels,
// overload, non-finite input and mono, and at the plug-in's defaults throughout. Windows are prepared ahead as a host's prepareToPlay does:
// for the rate that comes next, and for one that is never played.
TEST (VintrelEngine, MatchesTheStepByStepVersionWithinItsBound)
{
    compareWithTheStepByStepVersion (vintrel::QuadPasses::fastest());
}

// The passes' SSE2 form, which processors without AVX take, does as well.
TEST (VintrelEngine, Sse2PassesMatchTheStepByStepVersionWithinItsBound)
{
    compareWithTheStepByStepVersion (vintrel::QuadPasses::Instructions::sse2);
}

// The kit's e^x and log10 x give the same bits in each of their forms, so a render does not depend
// on the processor: the engine on each form the processor can run, of the maths and of the
// four-lane passes (which take the kit's e^x on their own lanes), gives the output of the scalar
// maths with the SSE2 passes bit for bit, loud enough that the releases, the limiter's gains and
// its logarithms all work, in stereo and in mono. The forms it cannot run are named.
TEST (VintrelEngine, EveryFormOfTheMathsGivesTheSameBits)
{
    using kaver::PortableMaths;
    using vintrel::QuadPasses;
    constexpr double sampleRate = 48000;
    constexpr int blockSize = 512, numBlocks = 60;

    const auto render = [] (QuadPasses::Instructions passes, PortableMaths::Instructions maths, bool isMono)
    {
        CDSP engine;
        engine.instructions = passes;
        engine.mathsInstructions = maths;
        std::mt19937 random (11);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        std::vector<double> output;
        for (int block = 0, index = 0; block < numBlocks; ++block)
        {
            std::vector<double> left, right, outLeft (blockSize), outRight (blockSize);
            for (int i = 0; i < blockSize; ++i, ++index)
            {
                const auto swell = 1.5 * sine (0.5, index, sampleRate, 1.0);
                left.push_back (swell * sine (97, index, sampleRate, 1.0) + 0.2 * noise (random));
                right.push_back (isMono ? left.back() : swell * sine (3100, index, sampleRate, 0.8));
            }
            const CDSP::Controls controls { 0.6, 0.3, block % 2 == 0 ? 0.995 : 0.7, block % 7 == 3 ? 1.0 : 0.0 };
            engine.processStretch (left.data(), right.data(), outLeft.data(), outRight.data(), blockSize, sampleRate,
                                   controls, isMono);
            output.insert (output.end(), outLeft.begin(), outLeft.end());
            if (! isMono)
                output.insert (output.end(), outRight.begin(), outRight.end());
            output.push_back (engine.meterLevel);
        }
        return output;
    };

    struct Form
    {
        QuadPasses::Instructions passes;
        PortableMaths::Instructions maths;
        const char* name;
    };
    const Form forms[] = {
        { QuadPasses::Instructions::sse2, PortableMaths::Instructions::sse2, "SSE2 passes, SSE2 maths" },
        { QuadPasses::Instructions::sse2, PortableMaths::Instructions::avx2, "SSE2 passes, AVX2 maths" },
        { QuadPasses::Instructions::avx, PortableMaths::Instructions::scalar, "AVX passes, scalar maths" },
        { QuadPasses::Instructions::avx, PortableMaths::Instructions::avx2, "AVX passes, AVX2 maths" },
    };

    std::vector<const char*> notRun;
    for (const bool isMono : { false, true })
    {
        const auto expected = render (QuadPasses::Instructions::sse2, PortableMaths::Instructions::scalar, isMono);
        for (const auto& form : forms)
        {
            const bool passesRun = form.passes == QuadPasses::Instructions::sse2 || QuadPasses::fastest() == QuadPasses::Instructions::avx;
            if (! passesRun || ! PortableMaths::canRun (form.maths))
            {
                if (! isMono)
                    notRun.push_back (form.name);
                continue;
            }
            const auto actual = render (form.passes, form.maths, isMono);
            ASSERT_EQ (actual.size(), expected.size());
            for (size_t i = 0; i < expected.size(); ++i)
                ASSERT_TRUE (sameBits (actual[i], expected[i]))
                    << form.name << (isMono ? ", mono" : ", stereo") << ", value " << i << ": " << actual[i] << " vs "
                    << expected[i];
        }
    }
    for (const auto* name : notRun)
        std::cout << "not run: " << name << ", which this processor or build lacks\n";
}

// A chunk that the quick filters take until a huge sample late in it overflows their bounds goes
// the exact way from its start: the band windows the quick filters stepped meanwhile are put back
// first, so the samples before the huge one come out as the step-by-step version has them.
TEST (VintrelEngine, ChunkTooLoudForTheQuickFiltersIsRedoneFromItsStart)
{
    constexpr double sampleRate = 44100;
    constexpr int blockSize = 256, numBlocks = 80, hugeAt = 200; // the windows fill in 52 blocks
    const CDSP::Controls controls { 0.6, 0.3, 0.995, 0.0 };

    for (const auto instructions : { vintrel::QuadPasses::fastest(), vintrel::QuadPasses::Instructions::sse2 })
    {
        CDSP engine;
        engine.instructions = instructions;
        ReferenceEngine reference;
        int index = 0;

        for (int block = 0; block < numBlocks; ++block)
        {
            const bool isLast = block == numBlocks - 1;
            std::vector<double> inLeft, inRight;
            for (int i = 0; i < blockSize; ++i, ++index)
            {
                inLeft.push_back (isLast && i == hugeAt ? 1e300 : sine (97.0, index, sampleRate, 0.8));
                inRight.push_back (sine (3100.0, index, sampleRate, 0.7) * sine (2.0, index, sampleRate, 1.0));
            }

            std::vector<double> outLeft (blockSize), outRight (blockSize);
            engine.processStretch (inLeft.data(), inRight.data(), outLeft.data(), outRight.data(), blockSize,
                                   sampleRate, controls, false);

            for (int i = 0; i < (isLast ? hugeAt : blockSize); ++i)
            {
                const auto at = static_cast<size_t> (i);
                double expectedLeft, expectedRight;
                reference.process (inLeft[at], inRight[at], &expectedLeft, &expectedRight, sampleRate, controls.main,
                                   controls.warmth, controls.output, controls.monitor, false);
                ASSERT_TRUE (withinReferenceBound (outLeft[at], expectedLeft)
                             && withinReferenceBound (outRight[at], expectedRight))
                    << "block " << block << ", sample " << i;
            }
        }
    }
}

// Below 12940 Hz the band split as tuned would turn unstable; at every rate a host may choose the
// output stays finite and the split still separates low from high.
TEST (VintrelEngine, EveryRateFrom8kTo384kGivesFiniteAudioAndStillSplitsTheBands)
{
    const double rates[] = { 8000, 11025, 12000, 12939, 12940, 16000, 22050, 32000, 44100,
                             48000, 88200, 96000, 176400, 192000, 352800, 384000 };

    for (const auto rate : rates)
    {
        // Loud, bright and driven: noise over full scale with a tone near the top of the band. The
        // limiter holds the output near full scale (100:1, and an attack that is no longer instant
        // at the highest rates, let a loud peak a little past it), and the last tenth of a second
        // still sounds.
        CDSP loud;
        std::mt19937 random (7);
        std::uniform_real_distribution<double> noise (-1.0, 1.0);
        double loudest = 0, sumOfSquaresAtTheEnd = 0;
        const auto samples = static_cast<int> (0.5 * rate);
        const auto endSamples = static_cast<int> (0.1 * rate);
        for (int i = 0; i < samples; ++i)
        {
            const auto x = 2.0 * noise (random) + sine (0.45 * rate, i, rate, 1.0);
            const auto out = step (loud, x, -x, rate, { 1.0, 1.0, 1.0, i > samples / 2 ? 1.0 : 0.0 });
            ASSERT_TRUE (std::isfinite (out.left) && std::isfinite (out.right)) << rate << " Hz, sample " << i;
            ASSERT_TRUE (std::isfinite (loud.meterLevel)) << rate << " Hz, sample " << i;
            loudest = std::max ({ loudest, std::abs (out.left), std::abs (out.right) });
            if (i >= samples - endSamples)
                sumOfSquaresAtTheEnd += out.left * out.left;
        }
        EXPECT_LT (loudest, 1.5) << rate << " Hz";
        EXPECT_GT (std::sqrt (sumOfSquaresAtTheEnd / endSamples), 0.01) << rate << " Hz: not silent";

        // The low band, which drives the meter, holds a 200 Hz tone; where the split takes its
        // low-rate form it still keeps most of 3 kHz out.
        const auto meterFor = [rate] (double frequency)
        {
            CDSP engine;
            double largest = 0;
            for (int i = 0; i < static_cast<int> (0.3 * rate); ++i)
            {
                const auto x = sine (frequency, i, rate, 0.5);
                step (engine, x, x, rate, {});
                largest = std::max (largest, engine.meterLevel);
            }
            return largest;
        };
        EXPECT_GT (meterFor (200), 0.45) << rate << " Hz";
        if (rate < 12940)
        {
            EXPECT_LT (meterFor (3000), 0.15) << rate << " Hz";
        }
    }
}

// Whatever the engine went through at a low rate, it leaves nothing behind: back at a usual rate
// it gives the bits a fresh engine gives, and the same holds the other way round.
TEST (VintrelEngine, CrossingTheLowRateLineStartsAfresh)
{
    struct Case { double before, after; };
    const Case cases[] = { { 8000, 48000 }, { 11025, 44100 }, { 12000, 12940 }, { 48000, 8000 }, { 96000, 12939 } };

    for (const auto& c : cases)
    {
        CDSP travelled, fresh;
        const Controls controls { 0.8, 0.6, 0.9, 0 };
        for (int i = 0; i < static_cast<int> (0.5 * c.before); ++i)
        {
            const auto x = 1.5 * sine (440, i, c.before, 1.0) + 0.5 * sine (0.4 * c.before, i, c.before, 1.0);
            step (travelled, x, 0.5 * x, c.before, controls);
        }

        int differingSamples = 0;
        double largestDeviation = 0;
        for (int i = 0; i < static_cast<int> (0.5 * c.after); ++i)
        {
            const auto x = sine (1000, i, c.after, 0.9);
            const auto expected = step (fresh, x, 0.5 * x, c.after, controls);
            const auto actual = step (travelled, x, 0.5 * x, c.after, controls);
            if (! sameBits (expected.left, actual.left) || ! sameBits (expected.right, actual.right))
            {
                ++differingSamples;
                largestDeviation = std::max ({ largestDeviation, std::abs (expected.left - actual.left),
                                               std::abs (expected.right - actual.right) });
            }
        }
        EXPECT_EQ (differingSamples, 0) << c.before << " Hz then " << c.after << " Hz: largest deviation "
                                        << largestDeviation;
    }
}

TEST (VintrelEngine, LimiterGainComputerFollowsItsCurve)
{
    struct Case { double levelDb, expectedDb; };
    const Case cases[] = {
        { -0.2, -0.2 },         // below the knee: untouched
        { -0.105, -0.105 },     // the knee's lower edge
        { -0.1, -0.1012375 },   // inside the knee
        { -0.095, -0.09995 },   // the knee's upper edge
        { 0.8, -0.091 },        // above: 100:1
        { -160.0, -160.0 },
    };
    // Two levels at a time, each next to every part of the curve.
    for (const auto& first : cases)
        for (const auto& second : cases)
        {
            const auto outputDb = vintrel::LimiterGainComputer::outputLevelDb (vintrel::DoublePair { first.levelDb, second.levelDb });
            for (const auto& [c, lane] : { std::pair { first, 0 }, std::pair { second, 1 } })
            {
                EXPECT_NEAR (outputDb[lane], c.expectedDb, 1e-12) << c.levelDb << " in lane " << lane;
                EXPECT_GE (c.levelDb - outputDb[lane], 0.0);
            }
        }
}

TEST (VintrelEngine, LoneFullScaleSampleAfterSilenceIsLimitedWithinTheSameSample)
{
    CDSP engine;
    for (int i = 0; i < 4410; ++i)
        step (engine, 0, 0, 44100, {});

    const auto out = step (engine, 1.0, 1.0, 44100, {});
    EXPECT_NEAR (out.left, std::pow (10.0, -0.099 / 20.0), 1e-4);
    EXPECT_NEAR (out.left, 0.98867, 1e-5);
    EXPECT_EQ (out.left, out.right);
}

// The 0.00001 added to every stored envelope settles at 0.00001 / (1 - c) with the 154 ms release.
TEST (VintrelEngine, SilenceAndDcSettleWhereTheEnvelopeOffsetPutsThem)
{
    struct Case { double sampleRate, meterOnSilence, meterAboveDc; };
    const Case cases[] = { { 44100, 0.0147, 0.0148 }, { 48000, 0.0160, 0.0161 } };

    for (const auto& c : cases)
    {
        const auto release = std::exp (-4.605170185988091 / (0.154 * c.sampleRate));
        const auto seconds = [&c] (double s) { return static_cast<int> (s * c.sampleRate); };

        CDSP silent;
        StereoOut out;
        for (int i = 0; i < seconds (2.0); ++i)
            out = step (silent, 0, 0, c.sampleRate, {});
        EXPECT_NEAR (silent.meterLevel, 0.00001 * release / (1 - release), 1e-9);
        EXPECT_NEAR (silent.meterLevel, c.meterOnSilence, 1e-4);
        EXPECT_NE (out.left, 0.0) << "the offsets leave a tiny constant, not exact zeros";
        EXPECT_LT (std::abs (out.left), 1e-15);

        CDSP dc;
        for (int i = 0; i < seconds (2.0); ++i)
            out = step (dc, 0.5, 0.5, c.sampleRate, {});
        EXPECT_NEAR (dc.bands[CDSP::low].envelope, 0.5 + 0.00001 / (1 - release), 1e-6);
        EXPECT_NEAR (dc.meterLevel - 0.5, c.meterAboveDc, 2e-4);
        EXPECT_NEAR (out.left, 0.5, 1e-9);
    }
}

TEST (VintrelEngine, BandCompressorStartsJustBelowFullScaleOnSteadyInputAt48k)
{
    const auto settle = [] (double level)
    {
        CDSP engine;
        StereoOut out;
        for (int i = 0; i < 96000; ++i)
            out = step (engine, level, level, 48000, {});
        return out.left;
    };

    EXPECT_NEAR (settle (0.98), 0.98, 1e-9);              // envelope 0.996: below the threshold
    const auto compressed = settle (0.99);                 // envelope about 1.006: compressed 30:1
    const auto envelope = 0.99 + 0.00001 / (1 - std::exp (-4.605170185988091 / (0.154 * 48000)));
    EXPECT_NEAR (compressed, 0.99 * (1 + (envelope - 1) / 30) / envelope, 1e-6);
}

TEST (VintrelEngine, WarmthZeroMainZeroIsTransparentBelowTheThresholds)
{
    CDSP engine;
    double largestError = 0;
    for (int i = 0; i < 44100; ++i)
    {
        const auto left = sine (440, i, 44100, 0.5);
        const auto right = sine (5000, i, 44100, 0.25);
        const auto out = step (engine, left, right, 44100, {});
        largestError = std::max ({ largestError, std::abs (out.left - left), std::abs (out.right - right) });
    }
    EXPECT_LT (largestError, 1e-12);
}

// The drive and the trim are what the window's read-outs say they are: a quiet tone, below every
// threshold, comes out raised by the decibels Level shows in its decibel unit and by those Output
// shows.
TEST (VintrelEngine, DriveAndTrimAreTheDecibelsTheReadoutsShow)
{
    struct GainCase
    {
        double main, output;
    };
    const GainCase cases[] = { { 0.0, 1.0 }, { 1.0, 1.0 }, { 0.5, 1.0 }, { 0.0, 0.0 },
                               { 0.0, 0.5 }, { 0.6, 0.8 }, { 1.0, 0.0 } };
    for (const auto& c : cases)
    {
        namespace controls = vintrel::controls;
        const auto decibels = controls::mainInDecibels.inUnits (c.main) + controls::output.readout.inUnits (c.output);
        const auto gain = std::pow (10.0, decibels / 20);
        CDSP engine;
        double largestError = 0;
        for (int i = 0; i < 48000; ++i)
        {
            const auto x = sine (440, i, 48000, 0.05);
            const auto out = step (engine, x, -x, 48000, { c.main, 0.0, c.output, 0.0 });
            largestError = std::max ({ largestError, std::abs (out.left - gain * x), std::abs (out.right + gain * x) });
        }
        EXPECT_LT (largestError, 1e-12) << "Level " << c.main << ", Output " << c.output << ": " << decibels << " dB";
    }
}

TEST (VintrelEngine, NonFiniteInputsCountAsSilenceAndLeaveNoTrace)
{
    const double poison[] = { std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                              -std::numeric_limits<double>::infinity(), std::numeric_limits<double>::denorm_min() };
    for (const auto bad : poison)
    {
        CDSP clean, poisoned;
        const Controls controls { 0.7, 0.5, 0.9, 0 };
        for (int i = 0; i < 20000; ++i)
        {
            const auto x = sine (220, i, 48000, 0.8);
            const auto expected = step (clean, i == 5000 ? 0.0 : x, i == 5000 ? 0.0 : x, 48000, controls);
            const auto actual = step (poisoned, i == 5000 ? bad : x, i == 5000 ? bad : x, 48000, controls);
            ASSERT_TRUE (std::isfinite (actual.left));
            ASSERT_TRUE (sameBits (expected.left, actual.left)) << "sample " << i;
            ASSERT_TRUE (sameBits (expected.right, actual.right)) << "sample " << i;
        }
    }
}

TEST (VintrelEngine, MonoWritesOnlyTheLeftOutputAndKeepsTheRightLimiterAtRest)
{
    CDSP engine;
    for (int i = 0; i < 10000; ++i)
    {
        const auto x = 2.0 * sine (60, i, 44100, 1.0);
        double left = 0, right = 12345.0;
        engine.DoProcess (x, x, &left, &right, 44100, 1.0, 0.3, 1.0, 0.0, true);
        ASSERT_EQ (right, 12345.0);
    }
    EXPECT_GT (engine.limiterState[0].smoothedReductionDb, 0.0);
    EXPECT_EQ (engine.limiterState[1].smoothedReductionDb, 0.0);
    EXPECT_EQ (engine.limiterState[1].releasePeakDb, 0.0);
}

TEST (VintrelEngine, MonitorDividesTheDriveOutAndIgnoresTheTrim)
{
    CDSP trimmed, monitorLow, monitorHigh;
    const auto mainGain = std::pow (10.0, 18.0 / 20.0);
    for (int i = 0; i < 20000; ++i)
    {
        const auto x = sine (1000, i, 48000, 0.3);
        const auto plain = step (trimmed, x, x, 48000, { 1.0, 0.2, 1.0, 0.0 });
        const auto low = step (monitorLow, x, x, 48000, { 1.0, 0.2, 0.0, 1.0 });
        const auto high = step (monitorHigh, x, x, 48000, { 1.0, 0.2, 1.0, 1.0 });
        ASSERT_TRUE (sameBits (low.left, high.left));
        ASSERT_NEAR (high.left, plain.left / mainGain, 1e-12);
    }
}

TEST (VintrelEngine, RateChangeRebuildsTheWindowsEmpty)
{
    CDSP engine;
    for (int i = 0; i < 30000; ++i)
        step (engine, 0.5, 0.5, 48000, {});
    EXPECT_EQ (engine.bands[CDSP::low].window.size(), 14400u);
    EXPECT_GT (engine.bands[CDSP::low].windowSum, 0.0);
    const auto envelopeBefore = engine.bands[CDSP::low].envelope;

    step (engine, 0.0, 0.0, 44100, {});
    for (const auto& band : engine.bands)
    {
        EXPECT_EQ (band.window.size(), 13230u);
        EXPECT_EQ (band.windowSum, band.window[0]) << "the sum restarts from the one sample written";
    }
    EXPECT_EQ (engine.windowIndex, 1);
    EXPECT_EQ (engine.windowSampleRate, 44100.0);
    EXPECT_LT (engine.bands[CDSP::low].envelope, envelopeBefore) << "the envelope carries on, it is not reset";
    EXPECT_GT (engine.bands[CDSP::low].envelope, 0.4);
}

TEST (VintrelEngine, PreparingWindowsAheadGivesTheSameResult)
{
    CDSP prepared, lazy;
    prepared.prepareWindows (48000);
    for (int i = 0; i < 20000; ++i)
    {
        const auto x = sine (300, i, 48000, 0.9);
        const auto a = step (prepared, x, -x, 48000, { 0.5, 0.5, 0.5, 0 });
        const auto b = step (lazy, x, -x, 48000, { 0.5, 0.5, 0.5, 0 });
        ASSERT_TRUE (sameBits (a.left, b.left) && sameBits (a.right, b.right)) << i;
    }
}

// A host may prepare a rate it then never plays; the windows and their history stay as they are.
TEST (VintrelEngine, PreparingARateThatIsNeverPlayedKeepsTheWindows)
{
    CDSP prepared, untouched;
    const Controls controls { 0.6, 0.3, 0.8, 0 };
    for (int i = 0; i < 40000; ++i)
    {
        if (i == 20000)
            prepared.prepareWindows (96000);

        const auto x = sine (90, i, 44100, 0.9) * (i % 9000 < 4500 ? 1.0 : 0.1);
        const auto a = step (prepared, x, x, 44100, controls);
        const auto b = step (untouched, x, x, 44100, controls);
        ASSERT_TRUE (sameBits (a.left, b.left) && sameBits (a.right, b.right)) << "sample " << i;
    }
    EXPECT_EQ (prepared.bands[CDSP::low].window.size(), 13230u);
}
