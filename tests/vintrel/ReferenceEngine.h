#pragma once

#include <vector>

// Vintrel's engine written out step by step, every coefficient computed afresh for every sample
// and nothing kept between samples that the algorithm does not keep, with the C library's e^x and
// log10 x. The engine under test must give the same output within referenceBound.
class ReferenceEngine
{
public:
    void process (double inLeft, double inRight, double* outLeft, double* outRight, double sampleRate,
                  double main, double warmth, double output, double monitor, bool isMono);

    double meterLevel = 0;

private:
    struct Biquad { double b0 = 0, b1 = 0, b2 = 0, a1 = 0, a2 = 0, x1 = 0, x2 = 0, y1 = 0, y2 = 0; };
    struct Lowpass { double buf0 = 0, buf1 = 0; };

    Biquad eq[2][2];
    Lowpass split[2][4];
    double envelope[3] = {};
    std::vector<double> window[3];
    double windowSum[3] = {};
    int windowIndex = 0;
    double windowSampleRate = 0;
    double limiterP[2] = {}, limiterS[2] = {};
    double memoAttackMs = 0, memoReleaseMs = 0, memoAttack = 0, memoRelease = 0, memoSampleRate = 0;
    bool atLowRate = false;
};
