#include <gtest/gtest.h>

#include "gui/controls/graph/XFilterResponse.h"
#include "model/support/XLogCapture.h"

#include <cmath>

using namespace HVTest;
using namespace XFilterResponse;

namespace
{
    /** The values of one graph type as the graph control keeps them. */
    struct XType
    {
        explicit XType (int type, int bands = 1)
        {
            values.type = type;
            values.bandCount = bands;
            values.rounded = rounded;
            values.raw = raw;
            values.customFIR = &custom;
        }

        XType& band (int b, double gain, double frequency, double bandwidth)
        {
            rounded[0][b] = gain;
            rounded[1][b] = frequency;
            rounded[2][b] = bandwidth;
            return *this;
        }

        /** High-pass or low-pass: frequency, slope value and family. */
        XType& pass (double frequency, int slope, int family, int bypass = 0)
        {
            rounded[1][0] = frequency;
            raw[3][0] = slope;
            raw[6][0] = family;
            raw[5][0] = bypass;
            return *this;
        }

        std::vector<double> magnitudeAt (const std::vector<double>& f)
        {
            std::vector<double> m (f.size()), p (f.size());
            XcomputeGraphType (values, scratch, f.data(), (int) f.size(), m.data(), p.data());
            lastPhase = p;
            return m;
        }

        double rounded[12][32] {};
        juce::int32 raw[12][32] {};
        juce::MemoryBlock custom;
        XGraphTypeValues values;
        XScratch scratch;
        std::vector<double> lastPhase;
    };

    std::vector<double> xgrid (int n = 450)
    {
        std::vector<double> f ((size_t) n);
        XfillFrequencyGrid (f.data(), n);
        return f;
    }

    juce::MemoryBlock xbigEndianFloats (const std::vector<float>& values)
    {
        juce::MemoryBlock block;

        for (float v : values)
        {
            juce::uint32 bits;
            std::memcpy (&bits, &v, 4);
            const auto be = juce::ByteOrder::swapIfLittleEndian (bits);
            block.append (&be, 4);
        }

        return block;
    }

    void xexpectSame (const std::vector<double>& a, const std::vector<double>& b, double tolerance, const char* what)
    {
        ASSERT_EQ (a.size(), b.size());

        for (size_t i = 0; i < a.size(); ++i)
            ASSERT_NEAR (a[i], b[i], tolerance) << what << " at point " << i;
    }
}

TEST (FilterResponse, PeakingBandPeaksAtItsGainAndZeroGainIsFlat)
{
    XType eq (0);
    eq.band (0, 12.0, 1000.0, 1.0);
    EXPECT_NEAR (eq.magnitudeAt ({ 1000.0 })[0], 12.0, 0.05);
    EXPECT_LT (eq.magnitudeAt ({ 100.0 })[0], 1.0);

    eq.band (0, 0.0, 1000.0, 1.0);

    for (double m : eq.magnitudeAt (xgrid()))
        EXPECT_NEAR (m, 0.0, 1e-9);
}

TEST (FilterResponse, ParametricBandsTakeTheShapeTheirTypeSays)
{
    // Band at 1 kHz, +6 dB, one octave; the response far below (30 Hz), at the band and far
    // above (15 kHz) for every filter type the parametric EQ offers. The pass and notch shapes
    // ignore the gain.
    struct Case { int shape; const char* name; double below, at, above, tolerance; };
    const Case cases[] = {
        { 0, "bell",       0.0,   6.0,  0.0,  0.3 },
        { 1, "low shelf",  6.0,   3.0,  0.0,  0.5 },
        { 2, "high shelf", 0.0,   3.0,  6.0,  0.5 },
        { 3, "notch",      0.0, -60.0,  0.0, 60.0 },
        { 4, "low pass",   0.0,   3.0, -50.0, 10.0 },
        { 5, "high pass", -50.0,  3.0,  0.0, 10.0 },
        { 9, "unknown (bell)", 0.0, 6.0, 0.0, 0.3 },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.name);
        XType eq (0);
        eq.band (0, 6.0, 1000.0, 1.0);
        eq.raw[6][0] = c.shape;
        const auto m = eq.magnitudeAt ({ 30.0, 1000.0, 15000.0 });

        if (c.shape == 3)
        {
            EXPECT_LT (m[1], -20.0);
            EXPECT_NEAR (m[0], 0.0, 0.3);
            EXPECT_NEAR (m[2], 0.0, 0.3);
            continue;
        }

        if (c.shape == 4 || c.shape == 5)
        {
            EXPECT_NEAR (m[c.shape == 4 ? 0 : 2], 0.0, 0.3);
            // At the corner a second-order section stands at its quality: +3 dB for one octave.
            EXPECT_NEAR (m[1], 3.0, 0.3);
            EXPECT_LT (m[c.shape == 4 ? 2 : 0], -40.0);
            continue;
        }

        EXPECT_NEAR (m[0], c.below, c.tolerance);
        EXPECT_NEAR (m[1], c.at, c.tolerance);
        EXPECT_NEAR (m[2], c.above, c.tolerance);
    }

    // Two bands, each its own shape: a low shelf and a low pass add up.
    XType two (0, 2);
    two.band (0, 6.0, 200.0, 1.0).band (1, 0.0, 5000.0, 1.0);
    two.raw[6][0] = 1;
    two.raw[6][1] = 4;
    const auto m = two.magnitudeAt ({ 25.0, 1000.0, 18000.0 });
    EXPECT_NEAR (m[0], 6.0, 0.5);
    EXPECT_NEAR (m[1], 0.0, 0.5);
    EXPECT_LT (m[2], -15.0);
}

TEST (FilterResponse, FrequencyAndBandwidthAreHeldToTheirRanges)
{
    const auto f = xgrid();
    struct Case { double frequency, bandwidth, sameFrequency, sameBandwidth; };

    for (auto c : { Case { 10.0, 1.0, 20.0, 1.0 }, Case { 30000.0, 1.0, 20000.0, 1.0 },
                    Case { 1000.0, 0.0, 1000.0, 0.01 }, Case { 1000.0, 10.0, 1000.0, 4.0 } })
    {
        XType a (0), b (0);
        a.band (0, 6.0, c.frequency, c.bandwidth);
        b.band (0, 6.0, c.sameFrequency, c.sameBandwidth);
        xexpectSame (a.magnitudeAt (f), b.magnitudeAt (f), 1e-12, "limited band");
    }
}

TEST (FilterResponse, GraphicEQCentresFollowTheBandCount)
{
    struct Case { int bands; double first, last; double gapOctaves; };

    for (auto c : { Case { 15, 25.0, 16000.0, 2.0 / 3.0 }, Case { 10, 31.5, 16000.0, 1.0 }, Case { 31, 20.0, 20000.0, 1.0 / 3.0 } })
    {
        XType geq (7, c.bands);
        geq.magnitudeAt (xgrid());
        EXPECT_EQ (geq.rounded[1][0], c.first) << c.bands;
        EXPECT_EQ (geq.rounded[1][c.bands - 1], c.last) << c.bands;
        EXPECT_NEAR (std::log2 (geq.rounded[1][1] / geq.rounded[1][0]), c.gapOctaves, 0.05) << c.bands;
    }

    XType twelve (7, 12);
    twelve.magnitudeAt (xgrid());

    for (int b = 0; b < 12; ++b)
        EXPECT_EQ (twelve.rounded[1][b], 20.0);
}

TEST (FilterResponse, PassFiltersOffOrBypassedAreFlatAndLinkwitzRileyIsTwoButterworths)
{
    const auto f = xgrid();
    const std::vector<double> flat (f.size(), 0.0);

    XType off (5);
    off.pass (1000.0, 3, 0);
    xexpectSame (off.magnitudeAt (f), flat, 0.0, "family 0");

    XType bypassed (6);
    bypassed.pass (1000.0, 3, 1, 1);
    xexpectSame (bypassed.magnitudeAt (f), flat, 0.0, "bypassed");

    for (int type : { 5, 6 })
    {
        XType lr3 (type), lr2 (type), butterworth2 (type);
        lr3.pass (1000.0, 3, 2);
        lr2.pass (1000.0, 2, 2);
        butterworth2.pass (1000.0, 1, 1);
        auto twice = butterworth2.magnitudeAt (f);

        for (auto& m : twice)
            m *= 2.0;

        const auto lr = lr3.magnitudeAt (f);
        xexpectSame (lr, twice, 1e-9, "Linkwitz-Riley order 4");
        xexpectSame (lr2.magnitudeAt (f), lr, 1e-12, "slope 2 as slope 3");

        // -6 dB at the crossover, the Linkwitz-Riley mark.
        EXPECT_NEAR (lr3.magnitudeAt ({ 1000.0 })[0], -6.0, 0.3) << type;
    }

    XType butterworth (6);
    butterworth.pass (1000.0, 1, 1);
    EXPECT_NEAR (butterworth.magnitudeAt ({ 1000.0 })[0], -3.0, 0.2);
    EXPECT_LT (butterworth.magnitudeAt ({ 8000.0 })[0], -30.0);
}

TEST (FilterResponse, CrossoverFIRFlatWhenOffAndSilentWithAnEmptyPassBand)
{
    const auto f = xgrid (60);
    XType off (8, 1);

    for (double m : off.magnitudeAt (f))
        EXPECT_NEAR (m, 0.0, 1e-6);

    XType empty (8, 10);
    empty.raw[7][0] = empty.raw[8][0] = 1;
    empty.rounded[9][0] = 5000.0;
    empty.rounded[10][0] = 1000.0;

    for (double m : empty.magnitudeAt (f))
        EXPECT_EQ (m, -80.0);

    XType lowPass (8, 10);
    lowPass.raw[8][0] = 1;
    lowPass.rounded[10][0] = 1000.0;
    EXPECT_NEAR (lowPass.magnitudeAt ({ 200.0 })[0], 0.0, 0.1);
    EXPECT_NEAR (lowPass.magnitudeAt ({ 1000.0 })[0], -6.0, 0.5);
    EXPECT_LT (lowPass.magnitudeAt ({ 3000.0 })[0], -60.0);
}

TEST (FilterResponse, TwiddleRecurrenceAgreesWithTheDirectSum)
{
    std::vector<float> h (4096);
    juce::Random random (43);

    for (auto& v : h)
        v = random.nextFloat() - 0.5f;

    for (double f : { 20.0, 997.0, 19999.0 })
    {
        double magnitude = 0.0, phase = 0.0;
        XevaluateFIR (h.data(), (int) h.size(), f, magnitude, phase);

        const double w = std::trunc (f) * 6.2831854820251465 / 48000.0;
        double re = 0.0, im = 0.0;

        for (size_t k = 0; k < h.size(); ++k)
        {
            re += h[k] * std::cos (w * (double) k);
            im -= h[k] * std::sin (w * (double) k);
        }

        EXPECT_NEAR (magnitude, 10.0 * std::log10 (re * re + im * im), 1e-4) << f;
        EXPECT_NEAR (phase, -std::atan2 (im, re), 1e-5) << f;
    }
}

TEST (FilterResponse, CustomFIRReadsBigEndianFloatsAndLimitsHostileBlocks)
{
    const auto f = xgrid (30);
    XType unity (9, 1);
    unity.custom = xbigEndianFloats ({ 0.5f });

    for (double m : unity.magnitudeAt (f))
        EXPECT_NEAR (m, 20.0 * std::log10 (0.5), 1e-5);

    XLogCapture log ("graph-hostile-fir");

    // 10,000 coefficients: only the register's 4,102 are read.
    XType huge (9, 10);
    huge.custom = xbigEndianFloats (std::vector<float> (10000, 0.001f));
    huge.magnitudeAt (f);
    huge.magnitudeAt (f);
    EXPECT_EQ (log.Xcount ("Custom FIR data of 10000 coefficients limited to 4102"), 1);

    // 3 bytes: no whole coefficient.
    XType scrap (9, 1);
    scrap.custom = juce::MemoryBlock ("abc", 3);

    for (double m : scrap.magnitudeAt (f))
        EXPECT_EQ (m, -80.0);

    scrap.magnitudeAt (f);
    EXPECT_EQ (log.Xcount ("Custom FIR data of 3 bytes is not a whole number of coefficients"), 1);
}

TEST (FilterResponse, HostileCountsAreLimitedAndLoggedOnce)
{
    XLogCapture log ("graph-hostile-counts");
    const auto f = xgrid();

    XType eq (0, 255);
    for (int b = 0; b < 32; ++b)
        eq.band (b, 3.0, 1000.0, 1.0);

    const auto m = eq.magnitudeAt (f);
    eq.magnitudeAt (f);
    EXPECT_EQ (log.Xcount ("Band count 255 of graph type 0 limited to 8"), 1);
    EXPECT_NEAR (*std::max_element (m.begin(), m.end()), 24.0, 0.1);   // 8 bands of 3 dB, not 32

    XType steep (5);
    steep.pass (1000.0, 9, 1);
    XType steepest (5);
    steepest.pass (1000.0, 7, 1);
    xexpectSame (steep.magnitudeAt (f), steepest.magnitudeAt (f), 0.0, "slope 9 as slope 7");
    steep.magnitudeAt (f);
    EXPECT_EQ (log.Xcount ("Slope 9 of graph type 5 limited to 0 ... 7"), 1);

    XType fir (8, 200);
    fir.raw[8][0] = 1;
    fir.magnitudeAt (xgrid (10));
    EXPECT_EQ (log.Xcount ("Band count 200 of graph type 8 limited to 10"), 1);
}

TEST (FilterResponse, FinalCurvesAddTypesAndHoldToTheRange)
{
    const int n = 4;
    const double a[n] = { 10.0, 30.0, -50.0, 0.0 }, b[n] = { 5.0, 15.0, -10.0, 0.0 };
    const double pa[n] = { 2.0, 2.0, -2.0, 0.0 }, pb[n] = { 0.5, 2.0, -2.0, 0.0 };
    bool present[10] = { true, false, true };
    const double* mags[10] = { a, nullptr, b };
    const double* phs[10] = { pa, nullptr, pb };
    double m[n], p[n];

    XcombineGraphs (present, mags, phs, n, 40.0, -40.0, m, p);
    EXPECT_EQ (m[0], 15.0);
    EXPECT_EQ (m[1], 40.0);
    EXPECT_EQ (m[2], -40.0);
    EXPECT_EQ (p[0], 2.5);
    EXPECT_NEAR (p[1], 3.1416, 1e-6);
    EXPECT_NEAR (p[2], -3.1416, 1e-6);

    // A present type without arrays (not yet allocated) is left out, never read.
    present[1] = true;
    XcombineGraphs (present, mags, phs, n, 40.0, -40.0, m, p);
    EXPECT_EQ (m[0], 15.0);
}

TEST (FilterResponse, FrequencyGridRunsFromTwentyHertzByDecadesOfAThird)
{
    const auto f = xgrid (450);
    EXPECT_EQ (f[0], 20.0);
    EXPECT_NEAR (f[150], 200.0, 1e-9);
    EXPECT_NEAR (f[449], 20.0 * std::pow (10.0, 449.0 / 150.0), 1e-6);

    // Widths of 1 or 2 points: no division by zero.
    double tiny[2];
    XfillFrequencyGrid (tiny, 2);
    EXPECT_TRUE (std::isfinite (tiny[1]));
}

TEST (FilterResponse, SectionPhasesAreLagsWithoutFullTurnJumps)
{
    // An order-4 Butterworth low-pass at 1 kHz: 180 degrees of lag at the cut-off, rising
    // smoothly; the sum of its sections never jumps by a turn from one column to the next.
    XType lowPass (6);
    lowPass.pass (1000.0, 3, 1);
    lowPass.magnitudeAt ({ 1000.0 });
    EXPECT_NEAR (std::abs (lowPass.lastPhase[0]), juce::MathConstants<double>::pi, 0.05);

    XType gentle (6);
    gentle.pass (1000.0, 1, 1);
    const auto f = xgrid();
    gentle.magnitudeAt (f);

    for (size_t i = 1; i < f.size(); ++i)
        ASSERT_LT (std::abs (gentle.lastPhase[i] - gentle.lastPhase[i - 1]), 1.0) << "at point " << i;

    gentle.magnitudeAt ({ 1000.0 });
    EXPECT_NEAR (gentle.lastPhase[0], juce::MathConstants<double>::pi / 2.0, 0.05);
}
