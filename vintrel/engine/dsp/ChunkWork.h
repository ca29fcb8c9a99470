#pragma once

#include "DoublePair.h"
#include "ListedSamples.h"

namespace vintrel
{
// Four doubles in memory, aligned for one four-lane load: the band detectors' values for the low,
// middle and high band in lanes 0, 1 and 2 (lane 3 repeats the high band).
struct alignas (32) FourLanes
{
    static constexpr int count = 4;
    double lane[count];
};

// What the passes over one chunk of samples hand each other, and the constants they work with.
// Each DoublePair holds the left and the right channel.
struct ChunkWork
{
    static constexpr int length = 256;

    // From the sample rate and the controls, set before each chunk.
    double sampleRate = 0, lowSplit = 0, middleSplit = 0, drive = 0;
    double attackCoefficient = 0;
    FourLanes longestReleaseCoefficient {};
    double stageGain = 0; // the output trim or, monitoring, the drive divided back out
    bool isMonitoring = false;

    // The filters' results, and what one filter section hands the next.
    DoublePair boosted[length], equalised[length], lowHalf[length], aboveLow[length], middleHalf[length];
    DoublePair band[3][length]; // after the drive: low, middle, high

    FourLanes peak[length], windowSum[length], releaseCoefficient[length];
    FourLanes releaseExponent[length]; // of the samples in releaseWork, in their order
    DoublePair lowBandLevels[length]; // peak and RMS level of the low band, each + epsilon
    DoublePair sum[length]; // the compressed bands added and flushed
    DoublePair largestSum;  // the largest magnitude of each channel's sums
    double reductionDb[length]; // the limiter's linked gain reduction
    double limiterRelease[length];
    DoublePair smoothedReductionDb[length];
    double mathsArgument[2 * length], mathsResult[2 * length]; // for the e^x and log10 x of an array

    ListedSamples<length> releaseWork; // samples with a peak that may lie above its RMS level
    ListedSamples<length> lowReleaseWork; // low band releases shorter than the longest
    ListedSamples<length> loudWork;       // sums at the limiter's knee or above
};
} // namespace vintrel
