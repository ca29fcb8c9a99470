#pragma once

#include "ChunkWork.h"

#include <type_traits>

namespace vintrel
{
class CDSP;

// The engine's passes over a chunk that work on four lanes at a time: the filters, two sections of
// both channels per four lanes, and the band detectors, the three bands side by side. They come in
// two forms from one source (QuadPasses.inl): on SSE2 pairs, which every x86-64 processor has, and
// on AVX registers, which most have. Both give the same bits.
struct QuadPasses
{
    enum class Instructions
    {
        sse2,
        avx
    };

    // The form for these instructions; without AVX in the build, the SSE2 one.
    static const QuadPasses& forInstructions (Instructions instructions) noexcept;

    // AVX where the processor and the system support it, otherwise SSE2.
    static Instructions fastest() noexcept;

    // The passes that take the host's samples in and hand them back, in the host's sample type:
    // each sample is widened to double on the way in and rounded to Sample on the way out.
    template <typename Sample>
    struct Ends
    {
        // Equaliser, band split and drive into work.band; false, with the engine as it was, where
        // the shortcuts do not hold (see CDSP::processChunk).
        bool (*filterQuickly) (CDSP& engine, ChunkWork& work, const Sample* inLeft, const Sample* inRight,
                               int numSamples) noexcept;

        // Envelopes, band compressors, the sum of the bands and the output stage.
        void (*envelopePass) (CDSP& engine, ChunkWork& work, Sample* outLeft, Sample* outRight, int numSamples,
                              bool isMono) noexcept;
    };

    Ends<double> doubles;
    Ends<float> floats;

    template <typename Sample>
    const Ends<Sample>& ends() const noexcept
    {
        if constexpr (std::is_same_v<Sample, float>)
            return floats;
        else
            return doubles;
    }

    // Peaks, window sums and the samples whose release needs working out.
    void (*windowPass) (CDSP& engine, ChunkWork& work, int numSamples) noexcept;

    // The releases of the samples the window pass noted, and their coefficients.
    void (*releasePass) (CDSP& engine, ChunkWork& work) noexcept;
};
} // namespace vintrel
