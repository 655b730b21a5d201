#include "gui/controls/graph/XFilterResponse.h"

#include "foundation/XLogger.h"
#include "model/dsp/modules/XDSPModuleComponent.h"
#include "model/identities/parameter/XControlGraphID.h"

#include <cmath>
#include <complex>

namespace XFilterResponse
{
namespace
{
    using Complex = std::complex<double>;

    /** One second-order section, normalised: H = (b0 + b1 z^-1 + b2 z^-2) / (1 + a1 z^-1 + a2 z^-2). */
    struct XSection
    {
        double b0 = 1.0, b1 = 0.0, b2 = 0.0, a1 = 0.0, a2 = 0.0;
    };

    // Bilinear-transformed low-pass prototypes with the cut-off at a quarter of the sampling
    // rate, orders 1 to 8: up to four sections (c0, c1, c2, c3) per order, with
    // N(z) = 1 + c3 z^-1 + c2 z^-2 and D(z) = 1 - c1 z^-1 - c0 z^-2; an odd order starts with a
    // first-order section. The whole prototype is g * product of N / D.
    const double C_butCoefBiquad[8][4][4] =
    {
        { { 0, 0, 0, 1 } },
        { { -0.1715728753, 0, 1, 2 } },
        { { 0, 0, 0, 0.9999935536 }, { -0.3333333333, 0, 1.000006446, 2.000006446 } },
        { { -0.0395661299, 0, 1.000220933, 2.000220909 }, { -0.4464626922, 0, 0.9997791157, 1.999779091 } },
        { { 0, 0, 0, 0.9990911503 }, { -0.105572809, 0, 1.001472837, 2.001472009 }, { -0.527864045, 0, 0.999437668, 1.999436841 } },
        { { -0.01733238012, 0, 1.005479988, 2.00547 }, { -0.1715728753, 0, 0.9999944887, 1.999984543 },
          { -0.5887907065, 0, 0.9945553604, 1.994545457 } },
        { { 0, 0, 0, 1.007374291 }, { -0.0520950836, 0, 1.009181434, 2.009127279 }, { -0.2319141135, 0, 0.9967182135, 1.996664556 },
          { -0.635963806, 0, 0.9868871418, 1.986833874 } },
        { { -0.009700556535, 0, 1.00014639, 2.000268296 }, { -0.09201921046, 0, 1.01573592, 2.015611913 },
          { -0.2857021545, 0, 0.9998536234, 1.999731739 }, { -0.6735136777, 0, 0.9845078704, 1.984388052 } },
    };

    const double C_butCoefGain[8] =
    {
        0.5, 0.29289321881345, 0.16666666666667, 0.09398085143379, 0.05278640450004, 0.02958822363866,
        0.01656529381997, 0.00926728558409
    };

    // Bessel, normalised to -3 dB at the cut-off.
    const double C_besCoefBiquad[8][4][4] =
    {
        { { 0, 0, 0, 1 } },
        { { -0.07179676972, 0, 1, 2 } },
        { { 0, 0.03007827187, 0, 1.000003879 }, { -0.1606227545, -0.03490952675, 0.9999961214, 1.999996121 } },
        { { -0.02227955669, 0.05836254017, 0.9999999867, 2.000000008 }, { -0.2348037335, -0.07049567021, 1.000000013, 1.999999992 } },
        { { 0, 0.03818330355, 0, 0.9993269048 }, { -0.06016006274, 0.04351669453, 1.001089534, 2.001089081 },
          { -0.2954563601, -0.1024791549, 0.9995844677, 1.999584015 } },
        { { -0.01160061056, 0.07528031736, 1.000006342, 2.00001695 }, { -0.1001958707, 0.02504569645, 1.003259141, 2.003248505 },
          { -0.345620029, -0.1305486102, 0.9967451253, 1.996734545 } },
        { { 0, 0.04194497687, 0, 0.9936289317 }, { -0.03240015044, 0.06714146699, 1.011647679, 2.011606081 },
          { -0.138547572, 0.005881484953, 1.002820097, 2.002778863 }, { -0.3877658228, -0.1551417511, 0.9920269103, 1.991986124 } },
        { { -0.007665168453, 0.08319248507, 1.000211427, 2.000333436 }, { -0.0569565405, 0.05600881542, 1.015744438, 2.015619793 },
          { -0.174164448, -0.01287740938, 0.9997886916, 1.999666674 }, { -0.4237074884, -0.1767908291, 0.9844995348, 1.984380097 } },
    };

    const double C_besCoefGain[8] =
    {
        0.5, 0.26794919243112, 0.14494659203348, 0.07863751918265, 0.04271674025391, 0.02321932371665,
        0.01262600649202, 0.00686731185442
    };

    /** The lowest FIR crossover frequency (Hz) for a tap count, indexed by trunc(taps / 50) - 1. */
    const int C_nFIRFreqLimit[83] =
    {
        2400, 1200, 800, 500, 400, 350, 335, 325, 265, 250, 210, 180, 170, 160, 155, 140, 135, 125, 115, 110, 105, 103,
        100, 97, 93, 90, 87, 86, 84, 82, 80, 78, 76, 74, 74, 74, 72, 72, 70, 68, 66, 64, 62, 60, 58, 56, 54, 52, 50,
        50, 48, 46, 44, 43, 41, 41, 40, 39, 38, 38, 38, 37, 36, 36, 35, 34, 33, 32, 32, 32, 30, 29, 29, 28, 28, 28,
        28, 28, 27, 26, 26, 26, 26
    };

    constexpr double C_piSingle = 3.1415998935699463;      // 3.1416 in single precision
    constexpr int C_maxSections = C_numBands > 8 ? C_numBands : 8;

    int xrawOf (const XGraphTypeValues& v, int column, int band)
    {
        return v.raw != nullptr ? (int) v.raw[column][band] : 0;
    }

    double xroundedOf (const XGraphTypeValues& v, int column, int band)
    {
        return v.rounded != nullptr ? v.rounded[column][band] : 0.0;
    }

    /** Octave bandwidth to quality factor. */
    double xqualityOf (double bandwidth)
    {
        return std::pow (2.0, bandwidth / 2.0) / (std::pow (2.0, bandwidth) - 1.0);
    }

    XSection xnormalised (double b0, double b1, double b2, double a0, double a1, double a2)
    {
        if (a0 == 0.0)
            return {};

        return { b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0 };
    }

    /** The IIR section of one band of types 0 to 4 and 7 (48 kHz). */
    XSection xbandSection (int type, double f, double gain, double bandwidth, double angle)
    {
        const double q = xqualityOf (bandwidth);
        const double a = std::pow (10.0, gain / 40.0);
        const double w0 = f * 1.309e-4;
        const double cw = std::cos (w0), sw = std::sin (w0);

        switch (type)
        {
            case 0: case 7:
            {
                const double k = std::tan (f * 6.545e-5);
                const double l = std::pow (10.0, gain / 20.0);
                const double p = juce::jmax (l, 1.0) * k / q;
                const double r = juce::jmax (1.0, 1.0 / l) * k / q;
                const double k2 = k * k;
                return xnormalised (1.0 + p + k2, 2.0 * (k2 - 1.0), 1.0 - p + k2, 1.0 + r + k2, 2.0 * (k2 - 1.0), 1.0 - r + k2);
            }
            case 1:
            {
                const double v = std::sqrt (a) / q;
                return xnormalised (a * ((a + 1) + (a - 1) * cw + v * sw), -2.0 * a * ((a - 1) + (a + 1) * cw),
                                    a * ((a + 1) + (a - 1) * cw - v * sw), (a + 1) - (a - 1) * cw + v * sw,
                                    2.0 * ((a - 1) - (a + 1) * cw), (a + 1) - (a - 1) * cw - v * sw);
            }
            case 2:
            {
                const double v = std::sqrt (a) / q;
                return xnormalised (a * ((a + 1) - (a - 1) * cw + v * sw), 2.0 * a * ((a - 1) - (a + 1) * cw),
                                    a * ((a + 1) - (a - 1) * cw - v * sw), (a + 1) + (a - 1) * cw + v * sw,
                                    -2.0 * ((a - 1) + (a + 1) * cw), (a + 1) + (a - 1) * cw - v * sw);
            }
            case 3:
            {
                // The angle is the phase shift at f; 0 would put the corner at infinity.
                const double t = std::tan (juce::jlimit (0.0, 179.9, angle) * 3.1416 / 360.0);
                const double corner = t > 0.0 ? juce::jlimit (20.0, 20000.0, f / t) : 20000.0;
                const double w = corner * 1.309e-4;
                const double c = -(std::cos (w) - std::sin (w) / std::tan ((w + 1.5708) / 2.0));
                return { c, 1.0, 0.0, c, 0.0 };
            }
            case 4:
            {
                const double k = f / 19200.0 + 0.001;
                double r = (std::log10 (q + 0.5) / 1.86) * k + (1.0 - k);
                r = juce::jmin (juce::jmax (r, 1.0 - k), 0.999999);
                return { r * r, -2.0 * r * cw, 1.0, -2.0 * r * cw, r * r };
            }
            default:
                return {};
        }
    }

    /** The section of one parametric EQ band of the given shape (the band's filter type: 0 bell,
        1 low shelf, 2 high shelf, 3 notch, 4 low pass, 5 high pass; anything else a bell), 48 kHz.
        The pass and notch shapes take their quality from the bandwidth and ignore the gain. */
    XSection xparametricBandSection (int shape, double f, double gain, double bandwidth)
    {
        switch (shape)
        {
            case 1:  return xbandSection (2, f, gain, bandwidth, 0.0);
            case 2:  return xbandSection (1, f, gain, bandwidth, 0.0);
            case 3: case 4: case 5:
            {
                const double w0 = f * 1.309e-4;
                const double cw = std::cos (w0);
                const double alpha = std::sin (w0) / (2.0 * xqualityOf (bandwidth));

                if (shape == 3)
                    return xnormalised (1.0, -2.0 * cw, 1.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);

                if (shape == 4)
                    return xnormalised ((1.0 - cw) / 2.0, 1.0 - cw, (1.0 - cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);

                return xnormalised ((1.0 + cw) / 2.0, -(1.0 + cw), (1.0 + cw) / 2.0, 1.0 + alpha, -2.0 * cw, 1.0 - alpha);
            }
            default: return xbandSection (0, f, gain, bandwidth, 0.0);
        }
    }

    /** A first-order prototype section (c3) with gain k through the low-pass transform. */
    XSection xfirstOrder (const double* c, double k, double alpha)
    {
        const double c3 = c[3];
        return { k * (1.0 - c3 * alpha), k * (c3 - alpha), 0.0, -alpha, 0.0 };
    }

    /** A second-order prototype section (c0, c1, c2, c3) with gain k through the transform. */
    XSection xsecondOrder (const double* c, double k, double alpha)
    {
        const double c0 = c[0], c1 = c[1], c2 = c[2], c3 = c[3], a2 = alpha * alpha;
        const double d0 = 1.0 + c1 * alpha - c0 * a2;

        if (d0 == 0.0)
            return {};

        return { k * (1.0 - c3 * alpha + c2 * a2) / d0, k * (c3 - 2.0 * alpha - 2.0 * c2 * alpha + c3 * a2) / d0,
                 k * (a2 - c3 * alpha + c2) / d0, -(2.0 * alpha + c1 + c1 * a2 - 2.0 * c0 * alpha) / d0,
                 (a2 + c1 * alpha - c0) / d0 };
    }

    /** The sections of a high-pass (type 5) or low-pass (type 6) filter at 96 kHz; answers
        their number (0: flat). */
    int xpassSections (const XGraphTypeValues& v, XScratch& scratch, XSection* sections)
    {
        int slope = xrawOf (v, 3, 0);
        const int family = xrawOf (v, 6, 0);

        if (family < 1)
            return 0;

        if (slope < 0 || slope > 7)
        {
            scratch.xreportOnce ("Slope " + juce::String (slope) + " of graph type " + juce::String (v.type)
                                 + " limited to 0 ... 7");
            slope = juce::jlimit (0, 7, slope);
        }

        const double f = juce::jlimit (20.0, 20000.0, xroundedOf (v, 1, 0));
        const double warped = v.type == 6 ? f : 48000.0 - f;
        const double theta = warped * 3.273e-5;
        const double alpha = std::sin (0.7854 - theta) / std::sin (0.7854 + theta);
        int count = 0;

        if (family == 2)
        {
            // Linkwitz-Riley: the Butterworth prototype of order h + 1, twice.
            const int h = slope / 2;
            const auto& table = C_butCoefBiquad[h];
            const double g = C_butCoefGain[h];

            for (int pass = 0; pass < 2; ++pass)
            {
                if (h % 2 == 0)
                    sections[count++] = xfirstOrder (table[0], g, alpha);

                if (h == 1)
                    sections[count++] = xsecondOrder (table[0], g, alpha);
                else if (h == 2)
                    sections[count++] = xsecondOrder (table[1], 1.0, alpha);
                else if (h == 3)
                {
                    sections[count++] = xsecondOrder (table[0], g, alpha);
                    sections[count++] = xsecondOrder (table[1], 1.0, alpha);
                }
            }
        }
        else
        {
            const bool bessel = family >= 3;
            const auto& table = bessel ? C_besCoefBiquad[slope] : C_butCoefBiquad[slope];
            const double g = bessel ? C_besCoefGain[slope] : C_butCoefGain[slope];

            if (slope % 2 == 0)
            {
                sections[count++] = xfirstOrder (table[0], g, alpha);

                for (int s = 1; s <= slope / 2; ++s)
                    sections[count++] = xsecondOrder (table[s], 1.0, alpha);
            }
            else
            {
                for (int s = 0; s < (slope + 1) / 2; ++s)
                    sections[count++] = xsecondOrder (table[s], s == 0 ? g : 1.0, alpha);
            }
        }

        if (v.type == 5)
            for (int s = 0; s < count; ++s)
            {
                sections[s].b1 = -sections[s].b1;
                sections[s].a1 = -sections[s].a1;
            }

        return count;
    }

    /** Adds the response of the sections at w (radians per sample) to magnitude and phase lag. */
    void xaddSections (const XSection* sections, int count, double w, double& magnitude, double& phase)
    {
        const Complex z (std::cos (w), std::sin (w));
        const Complex z2 = z * z;

        for (int s = 0; s < count; ++s)
        {
            const auto& c = sections[s];
            const Complex n = c.b0 * z2 + c.b1 * z + c.b2;
            const Complex d = z2 + c.a1 * z + c.a2;
            const double nn = std::norm (n), dd = std::norm (d);

            // A zero of the numerator on the circle is as deep as the display needs.
            magnitude += 20.0 * std::log10 (std::sqrt (juce::jmax (nn, 1.0e-30) / juce::jmax (dd, 1.0e-30)));
            // arg D - arg N as its principal value: the difference of the two arguments alone
            // jumps by a full turn wherever one of them crosses the negative real axis.
            phase += std::arg (d * std::conj (n));
        }
    }

    /** I0 by Abramowitz and Stegun 9.8.1 and 9.8.2. */
    float xbesselI0 (float x)
    {
        const float ax = std::abs (x);

        if (ax < 3.75f)
        {
            const float y = (x / 3.75f) * (x / 3.75f);
            return 1.0f + y * (3.5156229f + y * (3.0899424f + y * (1.2067492f + y * (0.2659732f + y * (0.0360768f + y * 0.0045813f)))));
        }

        const float y = 3.75f / ax;
        return (std::exp (ax) / std::sqrt (ax))
             * (0.39894228f + y * (0.01328592f + y * (0.00225319f + y * (-0.00157565f + y * (0.00916281f
                + y * (-0.02057706f + y * (0.02635537f + y * (-0.01647633f + y * 0.00392377f))))))));
    }

    int xtapsFor (const XGraphTypeValues& v)
    {
        const int p = XeffectiveBandCount (v.type, v.bandCount);
        return XDSPModuleComponent::C_firTapTable[juce::jlimit (1, XDSPModuleComponent::C_numFIRTapSettings, p) - 1];
    }
}

//==============================================================================
void XScratch::xreportOnce (const juce::String& text)
{
    if (reported.insert (text).second)
        XLogger::Xlog (XLogLevelError, logPrefix + text);
}

void XfillFrequencyGrid (double* frequencies, int n)
{
    const double d = juce::jmax (1, n / 3);

    for (int i = 0; i < n; ++i)
        frequencies[i] = 20.0 * std::pow (10.0, i / d);
}

int XeffectiveBandCount (int type, int bandCount)
{
    if (! juce::isPositiveAndBelow (type, XControlGraphID::C_numOfGraphTypes))
        return 0;

    const int most = juce::jmin ((int) XControlGraphID::C_maxNumOfBand[type], C_numBands);
    return bandCount > most ? most : juce::jmax (bandCount, (int) XControlGraphID::C_minNumOfBand[type]);
}

int XdesignCrossover (const XGraphTypeValues& v, XScratch& scratch)
{
    auto* h = scratch.firCoefficients.data();
    const int m = xtapsFor (v);
    const float c = (float) (m - 1) / 2.0f;
    const int half = m / 2;
    const int mode = (xrawOf (v, 7, 0) != 0 ? 1 : 0) + (xrawOf (v, 8, 0) != 0 ? 2 : 0);
    const int index = juce::jlimit (0, 82, m / 50 - 1);
    const int limit = C_nFIRFreqLimit[index];
    const float fH = (float) juce::jmax (xroundedOf (v, 9, 0), (double) limit);
    const float fL = (float) juce::jmax (xroundedOf (v, 10, 0), (double) (int) (limit * (0.5 + index * 0.5 / 80.0)));

    std::fill (h, h + C_firRegisterSize, 0.0f);

    if (mode == 0)
    {
        h[0] = 1.0f;
        return m;
    }

    // Kaiser window, beta 12.265; 4.0942792e-5 is 1 / I0(12.265).
    std::vector<float> w ((size_t) half + 1, 0.0f);
    w[0] = 4.0942792e-5f;

    for (int n = 1; n < juce::jmax (half, 2) && n <= half; ++n)
    {
        const float x = ((float) n - c) * 2.0f / (float) (m - 1);
        w[(size_t) n] = xbesselI0 (12.265f * std::sqrt (juce::jmax (0.0f, 1.0f - x * x))) * 4.0942792e-5f;
    }

    w[(size_t) half] = 1.0f;
    constexpr float pi = juce::MathConstants<float>::pi;

    if (mode == 1 || mode == 2)
    {
        const float b = 2.0f * (mode == 1 ? fH : fL) / 48000.0f;
        const float sign = mode == 1 ? -1.0f : 1.0f;

        for (int n = 0; n < half; ++n)
        {
            const float t = pi * ((float) n - c);
            h[n] = sign * w[(size_t) n] * std::sin (b * t) / t;
        }

        h[half] = mode == 1 ? 1.0f - b : b;
    }
    else if (fH < fL)
    {
        const float d = (fL - fH) / 48000.0f;
        h[0] = w[0] * d;

        for (int n = 1; n < half; ++n)
        {
            const float t = pi * ((float) n - c);
            h[n] = w[(size_t) n] * 2.0f * std::cos (t * (fH + fL) / 48000.0f) * std::sin (d * t) / t;
        }

        h[half] = 2.0f * d;
    }
    else
    {
        return m;   // an empty pass band: every coefficient 0
    }

    for (int n = 0; n < half; ++n)
        h[m - 1 - n] = h[n];

    return m;
}

int XloadCustomFIR (const XGraphTypeValues& v, XScratch& scratch)
{
    auto* h = scratch.firCoefficients.data();
    std::fill (h, h + C_firRegisterSize, 0.0f);

    if (v.customFIR != nullptr && ! v.customFIR->isEmpty())
    {
        const auto bytes = v.customFIR->getSize();
        auto words = (int) juce::jmin (bytes / 4, (size_t) C_firRegisterSize);

        if (bytes % 4 != 0)
            scratch.xreportOnce ("Custom FIR data of " + juce::String ((juce::int64) bytes)
                                 + " bytes is not a whole number of coefficients; the last "
                                 + juce::String ((int) (bytes % 4)) + " bytes are ignored");

        if (bytes / 4 > (size_t) C_firRegisterSize)
            scratch.xreportOnce ("Custom FIR data of " + juce::String ((juce::int64) (bytes / 4))
                                 + " coefficients limited to " + juce::String (C_firRegisterSize));

        auto* data = static_cast<const juce::uint8*> (v.customFIR->getData());

        for (int k = 0; k < words; ++k)
        {
            const auto word = juce::ByteOrder::bigEndianInt (data + 4 * k);
            float value;
            std::memcpy (&value, &word, sizeof (value));
            h[k] = std::isfinite (value) ? value : 0.0f;
        }
    }

    return juce::jmin (xtapsFor (v) + 1, C_firRegisterSize);
}

void XevaluateFIR (const float* h, int taps, double frequency, double& magnitude, double& phase)
{
    const double w = std::trunc (frequency) * 6.2831854820251465 / 48000.0;
    const Complex step (std::cos (w), -std::sin (w));
    double re = 0.0, im = 0.0;

    for (int start = 0; start < taps; start += 256)
    {
        // A fresh twiddle every 256 terms keeps the rounding of the rotation from building up.
        Complex z (std::cos (w * start), -std::sin (w * start));
        const int end = juce::jmin (taps, start + 256);

        for (int k = start; k < end; ++k)
        {
            re += h[k] * z.real();
            im += h[k] * z.imag();
            z *= step;
        }
    }

    const double power = re * re + im * im;
    magnitude = power > 0.0 ? (double) (float) (10.0 * std::log10 (power)) : -80.0;
    phase = -(double) (float) std::atan2 (im, re);
}

void XcomputeGraphType (const XGraphTypeValues& v, XScratch& scratch, const double* frequencies, int n,
                        double* magnitude, double* phase)
{
    if (n < 1)
        return;

    if (magnitude != nullptr)
        std::fill (magnitude, magnitude + n, 0.0);

    if (phase != nullptr)
        std::fill (phase, phase + n, 0.0);

    if (! juce::isPositiveAndBelow (v.type, 10) || frequencies == nullptr)
        return;

    const int most = juce::jmin ((int) XControlGraphID::C_maxNumOfBand[v.type], C_numBands);

    if (v.bandCount > most)
        scratch.xreportOnce ("Band count " + juce::String (v.bandCount) + " of graph type " + juce::String (v.type)
                             + " limited to " + juce::String (most));

    const int p = XeffectiveBandCount (v.type, v.bandCount);
    auto write = [&] (int i, double m, double ph)
    {
        if (magnitude != nullptr) magnitude[i] = m;
        if (phase != nullptr)     phase[i] = ph;
    };

    if (v.type == 8 || v.type == 9)
    {
        const int taps = v.type == 8 ? XdesignCrossover (v, scratch) : XloadCustomFIR (v, scratch);

        for (int i = 0; i < n; ++i)
        {
            double m = 0.0, ph = 0.0;
            XevaluateFIR (scratch.firCoefficients.data(), taps, frequencies[i], m, ph);
            write (i, m, ph);
        }

        return;
    }

    XSection sections[C_maxSections];
    int count = 0;
    double w0 = 6.545e-5;    // radians per sample per Hz at 96 kHz (types 5 and 6)

    if (v.type == 5 || v.type == 6)
    {
        if (xrawOf (v, 5, 0) == 1)
            return;

        count = xpassSections (v, scratch, sections);
    }
    else
    {
        w0 = 1.309e-4;       // 48 kHz
        double gain = 0.0;

        for (int b = 0; b < p; ++b)
        {
            if (XControlGraphID::C_graphTypeValueParam[v.type][0] != 0)
                gain = xroundedOf (v, 0, b);

            double f = juce::jlimit (20.0, 20000.0, xroundedOf (v, 1, b));
            double bandwidth = 2.0 * 3.0 / p;

            if (v.type == 0 || v.type == 1 || v.type == 2 || v.type == 4)
                bandwidth = juce::jlimit (0.01, 4.0, xroundedOf (v, 2, b));

            if (v.type == 7)
            {
                const auto& centres = XControlGraphID::C_GEQFreqValue;
                bandwidth = 0.33;
                f = centres[0];

                if (p == 31)       { f = centres[b]; }
                else if (p == 15)  { f = centres[2 * b + 1]; bandwidth = 0.66; }
                else if (p == 10)  { f = centres[3 * b + 2]; bandwidth = 1.0; }

                if (v.rounded != nullptr)
                    v.rounded[1][b] = f;
            }

            if (xrawOf (v, 5, b) == 1)
                continue;

            if (v.type == 0)
                sections[count++] = xparametricBandSection (xrawOf (v, 6, b), f, gain, bandwidth);
            else
                sections[count++] = xbandSection (v.type, f, gain, bandwidth, xroundedOf (v, 4, b));
        }
    }

    for (int i = 0; i < n; ++i)
    {
        double m = 0.0, ph = 0.0;

        if (count > 0)
            xaddSections (sections, count, frequencies[i] * w0, m, ph);

        write (i, m, ph);
    }
}

void XcombineGraphs (const bool present[10], const double* const magnitudes[10], const double* const phases[10],
                     int n, double maxGain, double minGain, double* finalMagnitude, double* finalPhase)
{
    if (n < 1 || finalMagnitude == nullptr || finalPhase == nullptr)
        return;

    std::fill (finalMagnitude, finalMagnitude + n, 0.0);
    std::fill (finalPhase, finalPhase + n, 0.0);

    for (int type = 0; type < 10; ++type)
    {
        if (! present[type])
            continue;

        for (int i = 0; i < n; ++i)
        {
            if (magnitudes[type] != nullptr) finalMagnitude[i] += magnitudes[type][i];
            if (phases[type] != nullptr)     finalPhase[i] += phases[type][i];
        }
    }

    for (int i = 0; i < n; ++i)
    {
        // Upper limit first: a range stored upside down in a file still gives numbers.
        finalMagnitude[i] = std::max (minGain, std::min (maxGain, finalMagnitude[i]));
        finalPhase[i] = std::max (-C_piSingle, std::min (C_piSingle, finalPhase[i]));
    }
}
}
