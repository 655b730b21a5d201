#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XDSPModuleDescription.h"
#include "model/identities/parameter/XDSPParameterDescription.h"
#include "model/identities/parameter/XDSPParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"

using namespace HVParamTest;

//==============================================================================
// Root
//==============================================================================

TEST (ParameterIDRoot, AnswersTheNeutralDefaultForEveryOperation)
{
    XDSPParameterID a, b;
    a.XsetDevicePhysicalID (7);
    a.XsetModulePermID (3);
    a.XsetDSPChannelID (2);
    a.XsetModuleDefinitionName (juce::String ("GEQ31"));

    EXPECT_FALSE (a.XisTheSame (&b));
    EXPECT_FALSE (a.XisTheSame (&a));
    EXPECT_FALSE (a.XisSimilarModuleType (&a));
    EXPECT_FALSE (a.XisTheSameDevice (&a));
    EXPECT_FALSE (a.XisTheSameModulePermID (&a));
    EXPECT_FALSE (a.XisSimilarModuleParamType (&a));
    EXPECT_FALSE (a.XisTheSameChannel (&a));
    EXPECT_FALSE (a.XisTheSameAux (&a));
    EXPECT_FALSE (a.XisTheSameParamID (&a));
    EXPECT_FALSE (a.XisPeriodicBroadcastFromNetwork());
    EXPECT_TRUE (a.XneedPeriodicQueryFromNetwork());

    EXPECT_EQ (a.XgetDevicePhysicalID(), 0u);
    EXPECT_EQ (a.XgetModulePermID(), 0);
    EXPECT_EQ (a.XgetDSPChannelID(), 0);
    EXPECT_TRUE (a.XgetModuleDefinitionName().isEmpty());

    EXPECT_EQ (a.XgenerateProxyKey(), -1);
    EXPECT_EQ (a.XregenerateProxyKey(), -1);
    EXPECT_EQ (a.XgenerateParamKey(), 0);
    EXPECT_EQ (a.XregenerateParamKey(), 0);
}

TEST (ParameterIDRoot, DescriptionNameIsEscapedOnWriteAndReadsBackUnchanged)
{
    const juce::String name ("Gain & \"main\" <L> 'x'");
    XDSPQueltaParameterID written;
    written.XsetParameterDescriptionName (name);

    const auto text = XwrittenText ([&] (juce::OutputStream* s) { return written.XupdateDSPParamXML (s); });
    EXPECT_TRUE (text.contains (" DESC_NAME=\"Gain &amp; &quot;main&quot; &lt;L&gt; &apos;x&apos;\">"));

    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr);
    XDSPQueltaParameterID read;
    EXPECT_TRUE (read.XloadDSPParamXML (element.get()));
    EXPECT_EQ (read.XgetParameterDescriptionName(), name);
}

TEST (ParameterIDRoot, EmptyDescriptionWritesNoAttributeAndAbsentReadsEmpty)
{
    XDSPParameterID root;
    EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return root.XupdateDSPParamXML (s); }), ">");

    root.XsetParameterDescriptionName ("old");
    juce::XmlElement element ("DSP_CONTROL");
    EXPECT_TRUE (root.XloadDSPParamXML (&element));
    EXPECT_TRUE (root.XgetParameterDescriptionName().isEmpty());
}

TEST (ParameterIDRoot, WritingStopsAtTheFirstFailedWrite)
{
    XDSPParameterID root;
    root.XsetParameterDescriptionName ("Main");
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return root.XupdateDSPParamXML (s); });

    XLimitedStream refusing (0);
    EXPECT_FALSE (root.XupdateDSPParamXML (&refusing));
    EXPECT_EQ (refusing.attempts, 1);
    EXPECT_FALSE (root.XupdateDSPParamXML (nullptr));
}

TEST (ParameterIDRoot, CopyTakesTheDescriptionFromAnyFamilyAndIgnoresNull)
{
    XDSPMarvessaParameterID source;
    source.XsetParameterDescriptionName ("Delay");

    XDSPQueltaParameterID target;
    target.XsetParameterDescriptionName ("kept");
    target.XcopyFromIDObject (nullptr);
    EXPECT_EQ (target.XgetParameterDescriptionName(), "kept");

    target.XcopyFromIDObject (&source);
    EXPECT_EQ (target.XgetParameterDescriptionName(), "Delay");
}

//==============================================================================
// Module and parameter descriptions
//==============================================================================

TEST (ModuleDescription, WritesOnlyTheNonZeroNumbersInFixedOrder)
{
    XDSPModuleDescription zero;
    EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return zero.XupdateDSPModuleDescriptionXMLAttribute (s); }),
               " MN=\"\"");

    XDSPModuleDescription full;
    full.moduleDefinitionName = "GEQ31";
    full.modulePermID = 12;
    full.devicePhysicalID = 1234;
    full.deviceProjectPermID = 3;
    EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return full.XupdateDSPModuleDescriptionXMLAttribute (s); }),
               " MN=\"GEQ31\" MID=\"12\" DEVICE_PHYSICAL_ID=\"1234\" DEVICE_PERM_ID=\"3\"");
}

TEST (ModuleDescription, WrittenDescriptionReadsBackEqualIncludingEscapedNamesAndHighIDs)
{
    XDSPModuleDescription written;
    written.moduleDefinitionName = "A&B \"x\"";
    written.modulePermID = 65535;
    written.devicePhysicalID = 0xC0A8013200000FA1ull;   // top bit set: must not saturate on reading
    written.deviceProjectPermID = 0;

    const auto text = "<E" + XwrittenText ([&] (juce::OutputStream* s) { return written.XupdateDSPModuleDescriptionXMLAttribute (s); }) + "/>";
    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr) << text;

    XDSPModuleDescription read;
    read.deviceProjectPermID = 9;
    read.XloadDSPModuleDescriptionXMLAttribute (element.get());
    EXPECT_EQ (read.moduleDefinitionName, written.moduleDefinitionName);
    EXPECT_EQ (read.modulePermID, 65535);
    EXPECT_EQ (read.devicePhysicalID, written.devicePhysicalID);
    EXPECT_EQ (read.deviceProjectPermID, 0);
}

TEST (ModuleDescription, LongFormIsChosenOnlyByANonEmptyModDefName)
{
    auto longForm = XparseElement ("<C MOD_DEF_NAME=\"PEQ\" MOD_ID=\"70000\" DEV_ID=\"5\" DEVICE_PHYSICAL_ID=\"99\" MN=\"X\"/>");
    XDSPModuleDescription a;
    a.XloadDSPModuleDescriptionXMLAttribute (longForm.get());
    EXPECT_EQ (a.moduleDefinitionName, "PEQ");
    EXPECT_EQ (a.modulePermID, 4464);        // 70000 keeps its low 16 bits
    EXPECT_EQ (a.deviceProjectPermID, 5);
    EXPECT_EQ (a.devicePhysicalID, 0u);      // the long form never carries the device

    auto emptyLong = XparseElement ("<C MOD_DEF_NAME=\"\" MN=\"X\" MID=\"4\" DEVICE_PHYSICAL_ID=\"99\"/>");
    XDSPModuleDescription b;
    b.XloadDSPModuleDescriptionXMLAttribute (emptyLong.get());
    EXPECT_EQ (b.moduleDefinitionName, "X");
    EXPECT_EQ (b.modulePermID, 4);
    EXPECT_EQ (b.devicePhysicalID, 99u);
}

TEST (ParameterDescription, AlwaysWritesAllFourAndTruncatesOnReading)
{
    XDSPParameterDescription zero;
    EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return zero.XupdateDSPParamDescriptionXMLAttribute (s); }),
               " MT=\"0\" C=\"0\" A=\"0\" P=\"0\"");

    struct Case { const char* xml; int type, channel, aux, parameter; };
    const Case cases[] =
    {
        { "<E MT=\"5\" C=\"1\" A=\"3\" P=\"300\"/>", 5, 1, 3, 44 },
        { "<E MOD_DEF_NAME=\"N\" MOD_TYPE=\"9\" CHNL_ID=\"255\" AUX_ID=\"2\" PARAM_ID=\"7\" MT=\"1\"/>", 9, 255, 2, 7 },
        { "<E P=\"-1\" C=\" +12x\"/>", 0, 12, 0, 255 },
        { "<E/>", 0, 0, 0, 0 },
    };

    for (const auto& c : cases)
    {
        XDSPParameterDescription d;
        d.channel = 77;
        auto element = XparseElement (c.xml);
        d.XloadDSPParamDescriptionXMLAttribute (element.get());
        EXPECT_EQ (d.moduleType, c.type) << c.xml;
        EXPECT_EQ (d.channel, c.channel) << c.xml;
        EXPECT_EQ (d.aux, c.aux) << c.xml;
        EXPECT_EQ (d.parameterNumber, c.parameter) << c.xml;
    }
}
