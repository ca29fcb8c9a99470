#pragma once

#include <cstdint>

namespace vintrel
{
// Rows of premultiplied ARGB pixels laid over ARGB pixels with the arithmetic of JUCE's software
// renderer, so that a row blended here comes out exactly as one run of a picture that JUCE draws
// at the opacity (out of 255): each channel becomes min (255, source + destination * (256 - source
// alpha) / 256, rounded down), the source first scaled by (opacity + 1) / 256 for the run's first
// pixel and by the level (255 * (opacity + 1)) / 256 for the others, where that level is below 254,
// each rounded down. Four pixels at a time with SSE2, eight with AVX2.
void blendRow (std::uint32_t* destination, const std::uint32_t* source, int count, std::uint8_t opacity);

// The ways a row can be blended, each with the same result: one pixel at a time, four with SSE2,
// eight with AVX2.
enum class BlendingPath
{
    scalar,
    sse2,
    avx2
};

const char* nameOf (BlendingPath path);

// Whether this build holds the path (SSE2 where the compiler targets it, AVX2 with GCC on x86).
bool isBuilt (BlendingPath path);

// What a processor offers the wider paths.
struct ProcessorFeatures
{
    bool sse2 = false;
    bool avx2 = false;
};

// This processor's, asked once.
ProcessorFeatures thisProcessor();

// Whether the path is built and the processor has its instructions.
bool runsOn (BlendingPath path, ProcessorFeatures processor);

// The widest path that runs on the processor; blendRow takes it for this one.
BlendingPath widestPathFor (ProcessorFeatures processor);

// blendRow along the path asked for, where it runs on this processor, otherwise along the widest
// that does; returns the path that ran.
BlendingPath blendRowOn (BlendingPath path, std::uint32_t* destination, const std::uint32_t* source, int count,
                         std::uint8_t opacity);
} // namespace vintrel
