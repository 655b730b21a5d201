#include "XDSPTestSupport.h"

#include "model/core/components/XDSPComponentEditingAttributes.h"
#include "model/identities/XUniqueName.h"

using namespace HVTest;

namespace
{
    std::string xsaveDocument (XTestDocument& document)
    {
        juce::MemoryOutputStream stream;
        EXPECT_TRUE (document.XupdateContainerXML (&stream, true, false, false));
        return XwrittenBytes (stream);
    }
}

class DSPModuleRoundTrip : public XDSPFixture
{
protected:
    void SetUp() override
    {
        XDSPFixture::SetUp();
        XaddModule (5, "Eq", Xparameter (1, "CHANNEL_AUX", "VT=\"2\" DEFAULT=\"0.5\"") + Xparameter (2, "MODULE", "VT=\"1\" DEFAULT=\"0\"")
                             + Xparameter (3, "MODULE", "VT=\"3\" DEFAULT=\"abc\"") + Xparameter (4, "MODULE", "VT=\"4\" DEFAULT=\"0aff\"")
                             + "<DSP_FREQUENCY FRQ_3=\"TRUE\" FRQ_5=\"TRUE\"/>",
                    "IS_MULTI_FREQUENCY=\"TRUE\" IS_USE_AUX=\"TRUE\"");
        XaddModule (65517, "DEVOZI_CPU", Xparameter (7, "CHANNEL", {}, 7) + Xparameter (8, "CHANNEL", "DEFAULT=\"-1\"", 7));
    }

    void xdecorate (XDSPCompilableComponent* module, int seed)
    {
        juce::var two (2);
        module->XupdatePropertyAttributes (QueltaPropertyIDNumInputGroups, two);
        module->XsetCurrentValue (3, 1, 0, 1, juce::var (seed + 0.25));
        module->XsetCurrentValue (7, 1, 0, 8, juce::var (seed));
        module->XsetCurrentValueToPreset (0);
        module->XsetCurrentValue (3, 255, 0, 3, juce::var ("name \"" + juce::String (seed) + "\" & <more>"));
        module->XsetCurrentValueToPreset (17);
        module->XsetCurrentValueToPreset (199);
        module->coreNumber = 1;
        module->mipsShare = 12.5 + seed;
        module->memoryUse[3] = 0.125;

        auto* attributes = dynamic_cast<XDSPComponentEditingAttributes*> (module->XcreateEditingAttributes());
        attributes->editorX = 20;
        attributes->graphMaximum = 12;
        attributes->showMagnitude = 2;

        XUniqueName names;
        juce::uint32 count = 0;
        juce::String a ("cfg " + juce::String (seed)), b ("x&y " + juce::String (seed));
        module->Xset3rdPartyConfig (XModuleValue::XpackKey (3, 1, 0, 1), a, names, count);
        module->Xset3rdPartyConfig (XModuleValue::XpackKey (3, 255, 0, 2), b, names, count);
    }
};

TEST_F (DSPModuleRoundTrip, SavedReopenedAndSavedAgainGivesTheSameBytes)
{
    auto* eq = Xcreate (5, "Eq 1");
    auto* cpu = Xcreate (65517, "CPU");
    xdecorate (eq, 1);
    xdecorate (cpu, 2);
    eq->valid = false;

    auto* wire = eq->XgetOutputPoint (0)->XcreateNewOutputLink (eq->componentID, 0, cpu->componentID, 0);
    ASSERT_NE (wire, nullptr);

    const auto first = xsaveDocument (*document);
    EXPECT_NE (first.find ("<PRESET DEF_ID=\"230000\" ID=\"199\">"), std::string::npos);
    EXPECT_NE (first.find ("<DSP_3RDPARTY_LIST"), std::string::npos);
    EXPECT_NE (first.find ("<LA_LNK"), std::string::npos);

    auto element = XparseElement ("<DOC>" + first + "</DOC>");
    ASSERT_NE (element, nullptr);
    XTestDocument reopened;
    ASSERT_TRUE (reopened.XloadContainerXML (element.get()));
    ASSERT_EQ (reopened.XgetChildren().size(), 2);
    EXPECT_NE (dynamic_cast<XDSPActionTriggerCompilableComponent*> (reopened.XgetChildren()[1]), nullptr);

    EXPECT_EQ (xsaveDocument (reopened), first);
}
