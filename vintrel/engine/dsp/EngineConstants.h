#pragma once

namespace vintrel
{
// The numbers of Vintrel's band detectors and compressors, shared by the engine and its
// four-lane passes.
constexpr double envelopeOffset = 0.00001; // added to every stored envelope
constexpr double peakEpsilon = 0.00001;
constexpr double maximumReleaseMs[3] = { 153.0, 399.0, 449.0 }; // low, middle, high
constexpr double compressionRatio = 30.0;

// The largest level of the equalised signal and of the split's memories at which the split may
// leave out its feedback term. With coefficients of at most 2 a section's memories grow per
// sample by at most twice its input, so over a run of up to 256 samples (each of the eight
// memories in a row up to 2^9 times the one before) none passes 2^72 times this level, and every
// difference stays far below overflow.
constexpr double largestQuickSplitLevel = 0x1p900;
constexpr int longestQuickSplitRun = 256;
} // namespace vintrel
