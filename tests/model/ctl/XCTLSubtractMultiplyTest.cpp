#include "XCTLTestSupport.h"
#include "XCTLTestEngine.h"

#include "model/ctl/runtime/XCTLProcessStep.h"

using namespace HVTest;

namespace HVCTLSubtractMultiply
{
    constexpr int C_subtract = 800305;
    constexpr int C_multiply = 800306;

    juce::String xtarget (const char* name, XCTLCompilableComponent* block, int channel, int parameter)
    {
        return "/CTL/" + juce::String (name) + "/" + juce::String ((int) block->componentID) + "/9/" + juce::String (channel)
               + "/0/" + juce::String (parameter);
    }

    juce::String xreport (const char* name, XCTLCompilableComponent* block, int channel, int parameter, double value)
    {
        return xtarget (name, block, channel, parameter) + "=" + XCTLProcessStep::XvalueText (juce::var (value));
    }

using CTLSubtractAndMultiply = XCTLFixture;

// Inputs 10 (the minuend), 11, 12 (the subtrahends); the result goes to 100.
TEST_F (CTLSubtractAndMultiply, SubtractTakesEverySubtrahendFromTheMinuendOnceAllArePresent)
{
    auto* block = xwired (C_subtract, 2);
    XCTLTestEngine engine ({ block });

    // The minuend and one subtrahend: nothing written, however often they change.
    engine.Xset (10, 10.0);
    engine.Xset (11, 3.0);
    engine.Xrun();
    engine.Xset (10, 11.0);
    engine.Xrun();
    EXPECT_FALSE (engine.XisPresent (100));

    engine.Xset (12, 2.0);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 6.0);

    struct Case { int buffer; double value, result; };
    const Case cases[] = { { 10, 20.0, 15.0 }, { 11, -4.0, 22.0 }, { 12, 0.5, 23.5 } };

    for (const auto& c : cases)
    {
        engine.Xset (c.buffer, c.value);
        engine.Xrun();
        EXPECT_EQ ((double) engine.Xget (100), c.result) << c.buffer << " = " << c.value;
    }
}

TEST_F (CTLSubtractAndMultiply, SubtractReportsChangedInputsAndEveryResult)
{
    auto* block = xwired (C_subtract, 1);
    XCTLTestEngine engine ({ block });
    engine.Xset (10, 9.0);
    engine.Xset (11, 4.0);
    engine.Xrun();

    EXPECT_EQ (xlines (engine.reports), xlines ({ xreport ("NSUB___C", block, 255, 0, 9.0), xreport ("NSUB___C", block, 0, 1, 4.0),
                                                    xreport ("NSUB___C", block, 255, 2, 5.0) }));

    // The same subtrahend again: written anew, but the input is not reported again.
    engine.reports.clear();
    engine.Xset (11, 4.0);
    engine.Xrun();
    EXPECT_TRUE (engine.XwasUpdated (100));
    EXPECT_EQ (xlines (engine.reports), xlines ({ xreport ("NSUB___C", block, 255, 2, 5.0) }));
}

TEST_F (CTLSubtractAndMultiply, MultiplyStartsFromOneAndWaitsForEveryFactor)
{
    struct Case { std::vector<double> factors; double product; };
    const Case cases[] = { { { 2.0, 3.0, 4.0 }, 24.0 }, { { -1.5, 2.0, 1.0 }, -3.0 }, { { 7.0, 0.0, 9.0 }, 0.0 } };

    for (const auto& c : cases)
    {
        schematic->XclearContainer();
        auto* block = xwired (C_multiply, 3);
        XCTLTestEngine engine ({ block });

        engine.Xset (10, c.factors[0]);
        engine.Xset (11, c.factors[1]);
        engine.Xrun (3);
        EXPECT_FALSE (engine.XisPresent (100)) << c.product;

        engine.Xset (12, c.factors[2]);
        engine.Xrun();
        EXPECT_EQ ((double) engine.Xget (100), c.product);
        EXPECT_EQ (engine.reports.strings.getLast(), xreport ("NMULT__C", block, 255, 1, c.product));
        EXPECT_EQ (engine.reports.joinIntoString ("\n").indexOf (xtarget ("NMULT__C", block, 255, 1)),
                   engine.reports.joinIntoString ("\n").lastIndexOf (xtarget ("NMULT__C", block, 255, 1)))
            << "one result only: " << engine.reports.joinIntoString ("\n");
    }

    // A single factor is its own product.
    schematic->XclearContainer();
    auto* single = xwired (C_multiply, 1);
    XCTLTestEngine engine ({ single });
    engine.Xset (10, 6.5);
    engine.Xrun();
    EXPECT_EQ ((double) engine.Xget (100), 6.5);
}

} // namespace HVCTLSubtractMultiply
