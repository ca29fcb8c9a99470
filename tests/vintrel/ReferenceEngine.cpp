/*
 * Takes one sample per channel through two equaliser filters, a split into three bands, drive and
 * compression per band, then a limiter and the output gain. Both channels share one detector per
 * band and one limiter reduction, so a loud left also turns down the right. Filter memories,
 * envelopes and windows of squared peaks carry over between calls, so samples must arrive in
 * order. Crossing the low-rate line discards all of them.
 */
#include "ReferenceEngine.h"

#include <algorithm>
#include <cmath>

namespace
{
const double ln10 = 2.302585092994046;

double flush (double v) { return std::isnormal (v) ? v : 0.0; }

// Peak filter of g dB, stored as b0, b1, b2, a1, a2 with a0 divided out. A cut puts the gain into
// d, a boost into n; at 0 dB they are equal and the signal passes unchanged. The float steps must
// stay float, since widening earlier would change the last bits.
void design (double g, double tanArgument, float q, double coefficients[5])
{
    const float k = tanf (static_cast<float> (tanArgument));
    const float v = exp10f (static_cast<float> (g / 20));
    double d, n;
    if (g < 0)
    {
        d = static_cast<double> (k / (q * v));
        n = static_cast<double> (k / q);
    }
    else
    {
        d = static_cast<double> (k / q);
        n = static_cast<double> (k * v / q);
    }
    const double k2 = static_cast<double> (k * k);
    const double a0 = 1 + d + k2;
    coefficients[0] = (1 + n + k2) / a0;
    coefficients[1] = 2 * (k2 - 1) / a0;
    coefficients[2] = (1 - n + k2) / a0;
    coefficients[3] = 2 * (k2 - 1) / a0;
    coefficients[4] = (1 - d + k2) / a0;
}

double lowpass (double& buf0, double& buf1, double u, double f)
{
    const double q = 0;
    const double fb = q + q / (1 - f);
    buf0 = buf0 + f * ((u - buf0) + fb * (buf0 - buf1)) + 1e-24;
    buf1 = buf1 + f * (buf0 - buf1);
    return buf1;
}

double gainComputer (double x)
{
    // The knee spans -0.105 to -0.095 dB; above it 100 dB more input gives 1 dB more output. An
    // input of 4.9 dB gives -0.1 + 5 / 100 = -0.05.
    const double t = -0.1, r = 100, w = 0.01;
    double y = x;
    if (2 * (x - t) < -w)
        y = x;
    else if (2 * std::abs (x - t) <= w)
        y = x + (1 / r - 1) * std::pow (x - t + w / 2, 2) / (2 * w);
    else if (2 * (x - t) > w)
        y = t + (x - t) / r;
    return flush (y);
}
} // namespace

void ReferenceEngine::process (double inLeft, double inRight, double* outLeft, double* outRight, double fs,
                               double main, double warmth, double output, double monitor, bool isMono)
{
    // Below 12940 Hz the split coefficients take the form 1 - e^(-k / fs); a change of rate across
    // that line starts from a fresh engine.
    const bool lowRate = fs < 12940;
    if (lowRate != atLowRate)
    {
        *this = ReferenceEngine();
        // Set after the reset, which puts the flag back to false; otherwise every low-rate sample
        // would start afresh.
        atLowRate = lowRate;
    }

    const double mainGain = std::exp (main * 18 / 20 * ln10);
    const double outGain = std::exp ((output * 20 - 20) / 20 * ln10);

    double coefficients[2][5];
    design (6 * warmth, 251.32741228718345 / fs, 2.7469885f, coefficients[0]);
    design (-6 * warmth, 6283.185307179586 / fs, 14.43604f, coefficients[1]);

    const double in[2] = { flush (inLeft), flush (inRight) };
    double a[2], b[2], c[2];
    const double f1 = lowRate ? 1 - std::exp (-11600 / fs) : 11600 / fs;
    const double f2 = lowRate ? 1 - std::exp (-25880 / fs) : 25880 / fs;

    for (int ch = 0; ch < 2; ++ch)
    {
        double x = in[ch];
        for (int s = 0; s < 2; ++s)
        {
            auto& bq = eq[ch][s];
            const double* k = coefficients[s];
            double y = k[0] * x + k[1] * bq.x1 + k[2] * bq.x2 - k[3] * bq.y1 - k[4] * bq.y2 + static_cast<double> (1e-20f);
            y = flush (y);
            bq.x2 = flush (bq.x1);
            bq.x1 = x;
            bq.y2 = flush (bq.y1);
            bq.y1 = y;
            x = y;
        }
        const double e = x;
        const double lowBand = lowpass (split[ch][1].buf0, split[ch][1].buf1,
                                        lowpass (split[ch][0].buf0, split[ch][0].buf1, e, f1), f1);
        // Each later band is taken from what the low-pass before it left over, so before the gain
        // the three add up to e apart from rounding.
        const double h = e - lowBand;
        const double middleBand = lowpass (split[ch][3].buf0, split[ch][3].buf1,
                                           lowpass (split[ch][2].buf0, split[ch][2].buf1, h, f2), f2);
        a[ch] = lowBand * mainGain;
        b[ch] = middleBand * mainGain;
        c[ch] = (h - middleBand) * mainGain;
    }

    double* bandsL[3] = { &a[0], &b[0], &c[0] };
    double* bandsR[3] = { &a[1], &b[1], &c[1] };
    // In mono the right input still counts here, so the caller passes the left sample twice.
    double peak[3];
    for (int band = 0; band < 3; ++band)
        peak[band] = std::max (std::abs (*bandsL[band]), std::abs (*bandsR[band]));

    const int n = static_cast<int> (0.3 * fs);
    // windowSampleRate starts at 0, so the first call also allocates. The index restarts too, as
    // it could lie beyond a shorter window.
    if (fs != windowSampleRate)
    {
        windowSampleRate = fs;
        for (int band = 0; band < 3; ++band)
        {
            window[band].assign (static_cast<size_t> (n), 0.0);
            windowSum[band] = 0;
        }
        windowIndex = 0;
    }

    double rms[3];
    for (int band = 0; band < 3; ++band)
    {
        // Swaps the oldest square for the newest. Rounding could push the difference below zero,
        // and the square root could then give NaN, hence the max.
        windowSum[band] = std::max (0.0, windowSum[band] - window[band][static_cast<size_t> (windowIndex)]) + peak[band] * peak[band];
        window[band][static_cast<size_t> (windowIndex)] = peak[band] * peak[band];
        rms[band] = std::sqrt (windowSum[band] / n);
    }
    windowIndex = windowIndex + 1 == n ? 0 : windowIndex + 1;

    const double k[3] = { 153, 399, 449 };
    const double eps = 0.00001;
    double release[3];
    const double att = std::exp (-4.605170185988091 / (0.001 * fs));
    for (int band = 0; band < 3; ++band)
    {
        // A peak above the window's RMS shortens the release: in band 0, RMS 0.1 and peak 0.4 give
        // about 1 + 153 / 4 = 39.25. Otherwise, silence included, it is the full 154.
        release[band] = peak[band] + eps < rms[band] + eps ? 1 + k[band]
                                                            : 1 + k[band] * (rms[band] + eps) / (peak[band] + eps);
        const double rel = std::exp (-4.605170185988091 / (0.001 * release[band] * fs));
        const double v = envelope[band];
        const double coefficient = v < peak[band] ? att : rel;
        const double next = peak[band] + coefficient * (v - peak[band]);
        if (band == 0)
            meterLevel = next;
        envelope[band] = next + 0.00001;
    }

    for (int band = 0; band < 3; ++band)
    {
        const double w = envelope[band];
        // Above 1.0 the excess is divided by 30: an envelope of 4 gives (1 + 0.1) / 4 = 0.275.
        const double g = w > 1.0 ? (1 + (w - 1) / 30) / w : 1;
        *bandsL[band] *= g;
        if (! isMono)
            *bandsR[band] *= g;
    }

    double s[2];
    for (int ch = 0; ch < 2; ++ch)
        s[ch] = flush ((a[ch] + b[ch]) + c[ch]);

    double x[2], gr[2];
    for (int ch = 0; ch < (isMono ? 1 : 2); ++ch)
    {
        x[ch] = flush (s[ch] != 0 ? 20 * std::log10 (std::abs (s[ch])) : -160);
        gr[ch] = x[ch] - gainComputer (x[ch]);
    }
    // gr[1] is unset in mono. In stereo the channel needing more reduction decides for both.
    const double reduction = isMono ? gr[0] : std::max (gr[0], gr[1]);

    const double releaseMs = 0.0189 * release[0];
    // Compared before memoSampleRate is overwritten; a new rate invalidates both coefficients even
    // when their times are unchanged.
    const bool rateChanged = memoSampleRate != fs;
    memoSampleRate = fs;
    if (memoAttackMs != 0.001 || rateChanged)
    {
        memoAttackMs = 0.001;
        memoAttack = std::exp (-1000 / (0.001 * fs));
    }
    if (memoReleaseMs != releaseMs || rateChanged)
    {
        memoReleaseMs = releaseMs;
        memoRelease = std::exp (-1000 / (releaseMs * fs));
    }

    double o[2] = {};
    for (int ch = 0; ch < (isMono ? 1 : 2); ++ch)
    {
        double p = flush (limiterP[ch]);
        double sm = flush (limiterS[ch]);
        // p jumps to a larger reduction at once and falls back at the release rate; sm then
        // smooths it.
        p = std::max (reduction, memoRelease * p + (1 - memoRelease) * reduction);
        sm = memoAttack * sm + (1 - memoAttack) * p;
        limiterP[ch] = flush (p);
        limiterS[ch] = flush (sm);
        o[ch] = s[ch] * std::exp (limiterS[ch] / -20 * ln10);
        o[ch] = monitor != 0 ? o[ch] / mainGain : o[ch] * outGain;
    }
    // Clears the right limiter so that it starts from no reduction if stereo follows.
    if (isMono)
        limiterP[1] = limiterS[1] = 0;

    *outLeft = o[0];
    if (! isMono)
        *outRight = o[1];
}
