#include <gtest/gtest.h>

#include "model/registry/XModelClassRegistry.h"
#include "model/identities/XUniqueName.h"
#include "model/project/XProjectThirdPartyControlContainer.h"
#include "model/support/XModelTestSupport.h"

namespace
{
    void xsetParameter (XDSPQueltaParameterID& parameter, juce::uint16 device, juce::uint16 module, juce::uint8 number,
                        juce::uint8 moduleType = 5)
    {
        parameter.XsetDeviceProjectPermID (device);
        parameter.XsetModulePermID (module);
        parameter.XsetModuleDefinitionName (juce::String ("GEQ31"));
        parameter.XsetDSPModType (moduleType);
        parameter.XsetDSPParamID (number);
    }

    class XThirdPartyList : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            list.objectID = (QueltaObjectID) 130016;
            list.XobjectInitialize();
            list.XsetNameRegistry (std::make_unique<XUniqueName>());
        }

        XProjectThirdPartyControlComponent* xadd (const juce::String& name, juce::uint16 device, juce::uint8 number)
        {
            auto* entry = new XProjectThirdPartyControlComponent();
            entry->objectID = (QueltaObjectID) 78105;
            entry->parent = &list;
            entry->XobjectInitialize();
            entry->XsetName (name);
            xsetParameter (entry->parameter, device, 7, number);
            entry->precision = 2;
            list.XaddChild (entry);
            return entry;
        }

        XProjectThirdPartyControlContainer list;
    };
}

TEST_F (XThirdPartyList, AddingChecksTheModuleTypeAndDuplicates)
{
    juce::String message;
    XDSPQueltaParameterID meter;
    xsetParameter (meter, 1, 7, 1, 1);
    EXPECT_FALSE (list.XaddControlParameterOkay (meter, message));
    EXPECT_EQ (message, "Control parameter not supported by 3rd party control protocol.");

    XDSPQueltaParameterID gain;
    xsetParameter (gain, 1, 7, 3);
    message = {};
    EXPECT_TRUE (list.XaddControlParameterOkay (gain, message));
    EXPECT_TRUE (message.isEmpty());

    xadd ("Gain", 1, 3);
    EXPECT_FALSE (list.XaddControlParameterOkay (gain, message));
    EXPECT_EQ (message, "Control parameter already exists.");
}

TEST_F (XThirdPartyList, RenamingRulesTable)
{
    auto* gain = xadd ("Gain", 1, 3);
    xadd ("Mute", 1, 4);

    XDSPQueltaParameterID gainParameter, unknown;
    xsetParameter (gainParameter, 1, 7, 3);
    xsetParameter (unknown, 9, 7, 3);

    struct Case { XDSPQueltaParameterID* parameter; const char* name; bool result; const char* message; const char* after; };
    const Case cases[] = {
        { &gainParameter, "Gain",  true,  "",                                                                 "Gain" },
        { &gainParameter, "gain",  false, "Control object name has already been used. Please select a different name.", "Gain" },
        { &gainParameter, "MUTE",  false, "Control object name has already been used. Please select a different name.", "Gain" },
        { &gainParameter, "",      false, "Control object name cannot be empty. Please retry.",              "Gain" },
        { &unknown,       "Level", false, "Cannot rename control object. Object NOT found.",                 "Gain" },
        { &gainParameter, "Level", true,  "",                                                                 "Level" },
    };

    for (const auto& c : cases)
    {
        juce::String message;
        EXPECT_EQ (list.XrenameControlObjectName (*c.parameter, c.name, message), c.result) << c.name;
        EXPECT_EQ (message, c.message) << c.name;
        EXPECT_EQ (gain->name, c.after) << c.name;
    }

    EXPECT_FALSE (list.XgetNameRegistry()->XisNameUsed ("Gain")) << "the old name is free again";
}

TEST_F (XThirdPartyList, PrecisionIsAlwaysWrittenAndSurvivesCloneAndReload)
{
    auto* entry = xadd ("Gain", 1, 3);

    juce::MemoryOutputStream stream;
    ASSERT_TRUE (list.XupdateXML (&stream, false, false, false));
    const auto text = HVTest::XwrittenBytes (stream);
    EXPECT_EQ (text.rfind ("\n<THIRD_PARTY_CONTROL DEF_ID=\"130016\"", 0), 0u);
    EXPECT_NE (text.find ("\n<THIRD_PARTY_CONTROL_OBJECT DEF_ID=\"78105\""), std::string::npos);
    EXPECT_NE (text.find (" NAME=\"Gain\" PRECISION=\"2\""), std::string::npos);

    XProjectThirdPartyControlComponent copy;
    copy.XobjectInitialize();
    entry->XobjectClone (&copy, true);
    EXPECT_EQ (copy.precision, 2);
    EXPECT_TRUE (copy.parameter.XisTheSame (&entry->parameter));

    XregisterModelClasses();
    XProjectThirdPartyControlContainer reloaded;
    reloaded.objectID = (QueltaObjectID) 130016;
    reloaded.XobjectInitialize();
    auto element = HVTest::XparseElement (text);
    ASSERT_TRUE (reloaded.XloadXML (element.get()));
    ASSERT_EQ (reloaded.XgetChildren().size(), 1);
    auto* loaded = dynamic_cast<XProjectThirdPartyControlComponent*> (reloaded.XgetChildren()[0]);
    EXPECT_TRUE (loaded->parameter.XisTheSame (&entry->parameter));

    juce::MemoryOutputStream again;
    ASSERT_TRUE (reloaded.XupdateXML (&again, false, false, false));
    EXPECT_EQ (HVTest::XwrittenBytes (again), text);

    auto withoutPrecision = juce::parseXML ("<THIRD_PARTY_CONTROL_OBJECT DEF_ID=\"78105\" NAME=\"X\"/>");
    XProjectThirdPartyControlComponent bare;
    bare.XobjectInitialize();
    bare.precision = 9;
    bare.XloadXML (withoutPrecision.get());
    EXPECT_EQ (bare.precision, 0);
}

TEST_F (XThirdPartyList, SortingByNameOrDevice)
{
    auto* b = xadd ("b", 3, 1);
    auto* a = xadd ("a", 5, 2);
    auto* c = xadd ("c", 1, 3);

    juce::Array<XProjectThirdPartyControlComponent*> byName, byDevice;
    list.Xfill3rdPartyControlList (byName, true);
    list.Xfill3rdPartyControlList (byDevice, false);
    EXPECT_EQ (byName, (juce::Array<XProjectThirdPartyControlComponent*> { a, b, c }));
    EXPECT_EQ (byDevice, (juce::Array<XProjectThirdPartyControlComponent*> { c, b, a }));
}
