#pragma once

#include <vector>

// Halcory's engine written out step by step, every coefficient computed afresh for every sample
// from the rate it belongs to, and nothing kept between samples that the algorithm does not keep.
// The engine under test must give the same bits.
class ReferenceRider
{
public:
    // prepareToPlay: from now on the smoothers' times count at this rate.
    void prepare (double sampleRate);

    // A block starts: the detector chains are designed for the block's rate (the second chain only
    // for a stereo input; in mono it keeps its last design) and the voice latch is cleared.
    void startBlock (double sampleRate, bool secondChain);

    void process (double inLeft, double inRight, double* outLeft, double* outRight, double sampleRate, double peakLevel,
                  double outputGain, double threshold, bool mute, double ratio, bool isMono);

    // The one-pole coefficient that covers 99 % of a step in timeMs at sampleRate.
    static double timeCoefficient (double timeMs, double sampleRate);

    bool autoDetectRequested = false;
    bool autoDetectDone = false;
    double detectedThreshold = 0;
    bool signalDetected = false;

    // Off, the rider's gain is used as it is, even where a sample then passes full scale: what the
    // tests measure the full-scale hold's changes against.
    bool holdsLevelledCeiling = true;
    // The last sample's levelled signal (gain times input times output gain, before the cross-fade).
    double levelledLeft = 0, levelledRight = 0;

private:
    struct SectionMemory
    {
        double x1 = 0, x2 = 0, y1 = 0, y2 = 0;
    };

    double runChain (int chain, double input);

    double preparedRate = 0;
    bool chainDesigned[2] = {}; // a chain never designed has all its coefficients 0
    double designedRate[2] = {};
    SectionMemory memory[2][4];
    double envelope = 0;
    double autoGain = 0;
    double voiceMix = 0;
    double ceilingFactor = 1; // lowers the rider's gain where a sample would pass full scale
    std::vector<double> history;
    double historySampleRate = 0;
    int historyIndex = 0;
};
