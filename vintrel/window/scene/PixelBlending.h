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

// The same, at most `pixelsAtATime` pixels a step: 1, 4 (SSE2) or 8 (AVX2), where the build and
// the processor have the width, otherwise the widest narrower one. blendRow takes the widest.
void blendRowAtWidth (int pixelsAtATime, std::uint32_t* destination, const std::uint32_t* source, int count,
                      std::uint8_t opacity);
} // namespace vintrel
