#pragma once

#include "ReferenceRider.h"

// Halcory's processor around the step-by-step engine: the controls as the host sets them, the
// block's preparation, the slewed block peak, and an Auto Detect measurement turned back into a
// NoiseSens value at the block's end.
class ReferenceRiderProcessor
{
public:
    // The host's parameter indices.
    enum Control { enable, main, amp, ratio, sens, mute, numControls };

    // The host sets a control to a normalised value.
    void set (Control control, float normalised);
    float value (Control control) const { return values[control]; }

    void prepareToPlay (double sampleRate);

    // One block in place at the rate the host runs; right is null for a mono layout. Returns
    // whether the block's end wrote a measured NoiseSens to "dbSens", telling the host. Where
    // levelled is given, it receives each sample's levelled signal of the first channel and, in
    // stereo, of the second (numSamples each, the second after the first). Where ratioReadings is
    // given, it holds RATIO as read for each sample, in place of the control's value.
    bool processBlock (double* left, double* right, int numSamples, double sampleRate, double* levelled = nullptr,
                       const float* ratioReadings = nullptr);

    // OUTPUT's and PreAmp's linear gains for a control value.
    static double outputGainFor (float main);
    static double preGainFor (float amp);

    // Off: the rider's gain as it is, even where a levelled sample then passes full scale.
    void holdLevelledCeiling (bool holds) { rider.holdsLevelledCeiling = holds; }

    // The editor's Auto Detect key.
    void requestAutoDetect() { rider.autoDetectRequested = true; }

    bool autoDetectRequested() const { return rider.autoDetectRequested; }
    bool signalDetected() const { return rider.signalDetected; }
    bool preAmpPeak = false;
    double smoothedPeak = 0; // the block peak as slewed sample by sample

private:
    bool isOn (Control control) const { return values[control] >= 0.5f; }

    ReferenceRider rider;
    float values[numControls] = { 1.0f, 0.7f, 0.0f, 0.8f, 0.6f, 0.0f };
    double preparedRate = 0;
};
