#pragma once

#include <juce_core/juce_core.h>

#include <set>
#include <vector>

/**
    The arithmetic behind the EQ and filter graphs: the magnitude (dB) and phase lag (radians)
    of one graph type's filters at a list of frequencies, and the sum of all types limited to the
    displayed range. Free of any component, so that it can be checked and timed on its own.

    The inputs are the graph control's rounded display values and raw values of one graph type
    (12 parameter columns of 32 bands) and, for the custom FIR, its coefficient block (32-bit
    big-endian floats). Every count that comes from a file or a device (band count, slope, the
    length of a coefficient block) is limited before it indexes a table; the first time a value
    is limited the scratch's owner logs it, once per kind of fault.

    Phases of every type, FIR included, are stored as the phase lag (the negative of the
    argument of the transfer function), the convention of the graph's phase axis.

    Message thread or any single thread: nothing here is shared between calls except the
    scratch that the caller owns.
*/
namespace XFilterResponse
{
    static constexpr int C_numColumns = 12;
    static constexpr int C_numBands = 32;

    /** Largest number of FIR coefficients the scratch holds (custom data beyond it is cut). */
    static constexpr int C_firRegisterSize = 4102;

    /** The band values of one graph type, as the graph control keeps them. The graphic EQ
        writes the centre frequency it uses into column 1 of rounded (the thumbs read it). */
    struct XGraphTypeValues
    {
        int type = 0;
        int bandCount = 0;
        double (*rounded)[C_numBands] = nullptr;             ///< [12][32]
        const juce::int32 (*raw)[C_numBands] = nullptr;      ///< [12][32]
        const juce::MemoryBlock* customFIR = nullptr;        ///< type 9: the block of band 0
    };

    /** What one graph computes with: the FIR coefficient register and the faults already
        reported. One per graph widget; never shared. */
    struct XScratch
    {
        XScratch() : firCoefficients ((size_t) C_firRegisterSize, 0.0f) {}

        std::vector<float> firCoefficients;
        std::set<juce::String> reported;
        juce::String logPrefix { "XGUIControlGraphComponent->xplotIndividualGraph: " };

        /** Logs text at level 1 the first time it is reported through this scratch. */
        void xreportOnce (const juce::String& text);
    };

    /** f_i = 20 * 10^(i / D), D = trunc(n / 3), for i below n (D of 0 counts as 1). */
    void XfillFrequencyGrid (double* frequencies, int n);

    /** The effective band count of a type for a stored count: the type's table maximum when
        the count exceeds it, else at least the type's table minimum. */
    int XeffectiveBandCount (int type, int bandCount);

    /** The response of one graph type at n frequencies into magnitude (dB) and phase (lag, in
        radians); either may be null. Both are cleared first. */
    void XcomputeGraphType (const XGraphTypeValues& values, XScratch& scratch, const double* frequencies, int n,
                            double* magnitude, double* phase);

    /** The final curves: the per-type arrays of the present types added point by point (copied
        when only one is present), the magnitude limited to [minGain, maxGain] and the phase to
        +-3.1416 (single precision). Absent types and null arrays are left out. */
    void XcombineGraphs (const bool present[10], const double* const magnitudes[10], const double* const phases[10],
                         int n, double maxGain, double minGain, double* finalMagnitude, double* finalPhase);

    /** Designs the type-8 FIR crossover of band 0 into coefficients; answers the tap count. */
    int XdesignCrossover (const XGraphTypeValues& values, XScratch& scratch);

    /** Copies the type-9 custom coefficients into the scratch; answers the number of terms. */
    int XloadCustomFIR (const XGraphTypeValues& values, XScratch& scratch);

    /** H = sum of h[k] e^(-j w k) over taps coefficients, at w = trunc(f) * 2 pi / 48000, by a
        rotating twiddle (re-seeded every 256 terms); magnitude in dB (-80 for a zero sum) and
        phase lag. */
    void XevaluateFIR (const float* h, int taps, double frequency, double& magnitude, double& phase);
}
