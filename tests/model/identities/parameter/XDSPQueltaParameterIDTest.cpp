#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"

#include <memory>

using namespace HVParamTest;

namespace
{
    struct Fields
    {
        QueltaDSPType dspType = QueltaDSPTypeVirentol;
        XDevoziProcessType processType = XDevoziProcessTypeDSP;
        juce::String name;
        int permID = 0, type = 0, channel = 0, aux = 0, parameter = 0;
        juce::uint64 device = 0;
        int devicePermID = 0;
    };

    /** Builds an identity the way every builder does. */
    std::unique_ptr<XDSPQueltaParameterID> xmake (const Fields& f)
    {
        auto id = std::make_unique<XDSPQueltaParameterID>();
        id->XsetDSPType (f.dspType);
        id->XsetDevoziProcessType (f.processType);
        id->XsetModuleDefinitionName (f.name);
        id->XsetModulePermID ((juce::uint16) f.permID);
        id->XsetDeviceProjectPermID ((juce::uint16) f.devicePermID);
        id->XsetDSPModType ((juce::uint8) f.type);
        id->XsetDSPChannelID ((juce::uint8) f.channel);
        id->XsetDSPAuxID ((juce::uint8) f.aux);
        id->XsetDSPParamID ((juce::uint8) f.parameter);
        id->XsetDevicePhysicalID (f.device);
        id->XupdateQueltaControlString();
        id->XregenerateParamKey();
        id->XregenerateProxyKey();
        return id;
    }

    std::string xstateOf (XDSPQueltaParameterID& id)
    {
        return (juce::String ((int) id.XgetDevoziProcessType()) + "|" + id.XgetModuleDefinitionName() + "|"
                + juce::String (id.XgetModulePermID()) + "|" + juce::String (id.XgetDSPModType()) + "|"
                + juce::String (id.XgetDSPChannelID()) + "|" + juce::String (id.XgetDSPAuxID()) + "|"
                + juce::String (id.XgetDSPParamID()) + "|" + id.XgetControlString()).toStdString();
    }
}

//==============================================================================
// Element
//==============================================================================

TEST (QueltaParameterID, ElementGoldenWithAllAttributes)
{
    auto id = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSPBinary, "GEQ31", 12, 5, 0, 3, 2, 1234, 3 });
    id->XsetParameterDescriptionName ("Main gain");

    EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return id->XupdateDSPParamXML (s); }),
               "\n<DSP_CONTROL COR_PROC_T=\"2\" DSP_TYPE=\"1\" MN=\"GEQ31\" MID=\"12\" DEVICE_PHYSICAL_ID=\"1234\""
               " DEVICE_PERM_ID=\"3\" MT=\"5\" C=\"0\" A=\"3\" P=\"2\" DESC_NAME=\"Main gain\">\n</DSP_CONTROL>");
}

TEST (QueltaParameterID, ZeroNumbersAndProcessTypeAreLeftOut)
{
    auto id = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "PEQ", 0, 5, 0, 3, 2, 0, 0 });

    EXPECT_EQ (XwrittenText ([&] (juce::OutputStream* s) { return id->XupdateDSPParamXML (s); }),
               "\n<DSP_CONTROL DSP_TYPE=\"0\" MN=\"PEQ\" MT=\"5\" C=\"0\" A=\"3\" P=\"2\">\n</DSP_CONTROL>");
}

TEST (QueltaParameterID, WrittenElementReadsBackWithItsControlString)
{
    auto written = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeCTL, "AND", 7, 9, 255, 0, 1, 99, 4 });
    written->XsetParameterDescriptionName ("Gate");
    auto element = XparseElement (XwrittenText ([&] (juce::OutputStream* s) { return written->XupdateDSPParamXML (s); }));
    ASSERT_NE (element, nullptr);

    XDSPQueltaParameterID read;
    EXPECT_TRUE (read.XloadDSPParamXML (element.get()));
    EXPECT_TRUE (read.XisTheSame (written.get()));
    EXPECT_EQ (read.XgetControlString(), "/CTL/AND/7/9/255/0/1");
    EXPECT_EQ (read.XgetParameterDescriptionName(), "Gate");
    EXPECT_EQ (read.XgetCachedProxyKey(), -1);   // loading leaves the keys to the holder
}

TEST (QueltaParameterID, ElementWithoutTypesGivesVirentolAndNoControlString)
{
    auto element = XparseElement ("<DSP_CONTROL MN=\"GEQ31\" MID=\"12\" MT=\"5\" C=\"0\" A=\"3\" P=\"2\"/>");
    XDSPQueltaParameterID id;
    id.XloadDSPParamXML (element.get());
    EXPECT_EQ (id.XgetDSPType(), QueltaDSPTypeVirentol);
    EXPECT_EQ (id.XgetDevoziProcessType(), XDevoziProcessTypeDSP);
    EXPECT_TRUE (id.XgetControlString().isEmpty());
}

TEST (QueltaParameterID, WritingStopsAtTheFirstFailedWrite)
{
    auto id = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSPBinary, "GEQ31", 12, 5, 0, 3, 2, 1234, 3 });
    id->XsetParameterDescriptionName ("Main gain");
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { return id->XupdateDSPParamXML (s); });
}

TEST (QueltaParameterID, ModuleNamesAreEscapedAndKeptEvenWhenTheyCannotTravel)
{
    // A name with a delimiter is kept through save and load, but builds no control string.
    const juce::String name ("A/B&\"C\"");
    auto written = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSP, name, 1, 2, 3, 4, 5 });
    EXPECT_TRUE (written->XgetControlString().isEmpty());
    EXPECT_EQ (written->XgetCachedProxyKey(), 0);

    const auto text = XwrittenText ([&] (juce::OutputStream* s) { return written->XupdateDSPParamXML (s); });
    EXPECT_TRUE (text.contains ("MN=\"A/B&amp;&quot;C&quot;\""));

    auto element = XparseElement (text);
    ASSERT_NE (element, nullptr);
    XDSPQueltaParameterID read;
    read.XloadDSPParamXML (element.get());
    EXPECT_EQ (read.XgetModuleDefinitionName(), name);
    EXPECT_TRUE (read.XgetControlString().isEmpty());
}

//==============================================================================
// Keys
//==============================================================================

TEST (QueltaParameterID, VirentolProxyKeyGoldens)
{
    auto id = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "A", 1, 2, 1, 0, 3 });
    EXPECT_EQ (id->XgenerateParamKey(), 0x02010003);
    EXPECT_EQ (id->XgenerateProxyKey(), (juce::int64) 0x000019D602010003LL);
    EXPECT_EQ (id->XgenerateProxyKey(), 28406947315715LL);
    EXPECT_TRUE (id->XgetControlString().isEmpty());

    auto negative = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "A", 1, 200, 1, 0, 3 });
    EXPECT_EQ (negative->XgenerateParamKey(), -939458557);
    EXPECT_EQ (negative->XgenerateProxyKey(), (juce::int64) 0x000019D5C8010003LL);
}

TEST (QueltaParameterID, DevoziProxyKeyIsTheHashOfTheControlString)
{
    auto id = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSP, "A", 1, 2, 1, 0, 3 });
    EXPECT_EQ (id->XgetControlString(), "/DSP/A/1/2/1/0/3");
    EXPECT_EQ ((juce::uint64) id->XgenerateProxyKey(), 0x66674A15F41FC030ull);
}

TEST (QueltaParameterID, UnknownDSPTypeKeepsItsControlStringAndHashesIt)
{
    auto id = xmake ({ (QueltaDSPType) 2, XDevoziProcessTypeDSP, "A", 1, 2, 1, 0, 3 });
    EXPECT_TRUE (id->XgetControlString().isEmpty());
    EXPECT_EQ (id->XgenerateProxyKey(), 0);
}

TEST (QueltaParameterID, GenerateServesTheCacheAndRegenerateRecomputes)
{
    auto id = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "A", 1, 2, 1, 0, 3 });
    const auto oldParamKey = id->XgenerateParamKey();
    const auto oldProxyKey = id->XgenerateProxyKey();

    id->XsetDSPChannelID (9);
    EXPECT_EQ (id->XgenerateParamKey(), oldParamKey);
    EXPECT_EQ (id->XgenerateProxyKey(), oldProxyKey);
    EXPECT_EQ (id->XregenerateParamKey(), 0x02090003);
    EXPECT_NE (id->XregenerateProxyKey(), oldProxyKey);

    XDSPQueltaParameterID fresh;
    EXPECT_EQ (fresh.XgetCachedProxyKey(), -1);
    fresh.XsetModuleDefinitionName (juce::String ("A"));
    fresh.XsetModulePermID (1);
    fresh.XsetDSPModType (2);
    fresh.XsetDSPChannelID (1);
    fresh.XsetDSPParamID (3);
    EXPECT_EQ (fresh.XgenerateProxyKey(), (juce::int64) 0x000019D602010003LL);   // computes the parameter key on the way
    EXPECT_EQ (fresh.XgenerateParamKey(), 0x02010003);
}

TEST (QueltaParameterID, CopyNeverCarriesTheKeys)
{
    auto source = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSP, "A", 1, 2, 1, 0, 3, 55, 2 });
    source->XsetParameterDescriptionName ("src");

    XDSPQueltaParameterID fresh;
    fresh.XcopyFromIDObject (source.get());
    EXPECT_EQ (fresh.XgetCachedProxyKey(), -1);
    EXPECT_EQ (fresh.XgenerateProxyKey(), source->XgenerateProxyKey());   // computed from the copied fields
    EXPECT_EQ (fresh.XgetControlString(), "/DSP/A/1/2/1/0/3");
    EXPECT_EQ (fresh.XgetDevicePhysicalID(), 55u);
    EXPECT_EQ (fresh.XgetParameterDescriptionName(), "src");

    auto target = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "B", 9, 9, 9, 9, 9 });
    const auto targetKey = target->XgenerateProxyKey();
    target->XcopyFromIDObject (source.get());
    EXPECT_EQ (target->XgenerateProxyKey(), targetKey);
    EXPECT_EQ (target->XregenerateProxyKey(), source->XgenerateProxyKey());

    XDSPMarvessaParameterID other;
    target->XcopyFromIDObject (&other);   // another family: only the description name
    EXPECT_EQ (target->XgetModuleDefinitionName(), "A");
}

//==============================================================================
// Comparisons and flags
//==============================================================================

TEST (QueltaParameterID, ComparisonTable)
{
    const Fields base { QueltaDSPTypeDevozi, XDevoziProcessTypeDSP, "PEQ", 4, 5, 1, 2, 3, 100, 7 };
    auto a = xmake (base);

    struct Case { const char* what; Fields fields; bool same, similarType, device, perm, similarParam, channel, aux, param; };
    auto with = [&base] (auto change) { auto f = base; change (f); return f; };

    const Case cases[] =
    {
        { "identical",      base,                                                   true,  true,  true,  true,  true,  true,  true,  true },
        { "dsp type",       with ([] (Fields& f) { f.dspType = QueltaDSPTypeVirentol; }), false, true, true, true, true, true, true, true },
        { "process type",   with ([] (Fields& f) { f.processType = XDevoziProcessTypeCTL; }), false, true, true, true, true, true, true, true },
        { "name",           with ([] (Fields& f) { f.name = "GEQ"; }),              false, false, true,  true,  false, true,  true,  true },
        { "device",         with ([] (Fields& f) { f.device = 101; }),              false, true,  false, true,  true,  true,  true,  true },
        { "device perm",    with ([] (Fields& f) { f.devicePermID = 8; }),          false, true,  false, true,  true,  true,  true,  true },
        { "module perm",    with ([] (Fields& f) { f.permID = 5; }),                false, true,  true,  false, true,  true,  true,  true },
        { "module type",    with ([] (Fields& f) { f.type = 6; }),                  false, true,  true,  true,  false, true,  true,  true },
        { "channel",        with ([] (Fields& f) { f.channel = 2; }),               false, true,  true,  true,  true,  false, true,  true },
        { "aux",            with ([] (Fields& f) { f.aux = 3; }),                   false, true,  true,  true,  true,  true,  false, true },
        { "parameter",      with ([] (Fields& f) { f.parameter = 4; }),             false, true,  true,  true,  false, true,  true,  false },
    };

    for (const auto& c : cases)
    {
        auto b = xmake (c.fields);
        b->XsetParameterDescriptionName ("description never counts");
        EXPECT_EQ (a->XisTheSame (b.get()), c.same) << c.what;
        EXPECT_EQ (a->XisSimilarModuleType (b.get()), c.similarType) << c.what;
        EXPECT_EQ (a->XisTheSameDevice (b.get()), c.device) << c.what;
        EXPECT_EQ (a->XisTheSameModulePermID (b.get()), c.perm) << c.what;
        EXPECT_EQ (a->XisSimilarModuleParamType (b.get()), c.similarParam) << c.what;
        EXPECT_EQ (a->XisTheSameChannel (b.get()), c.channel) << c.what;
        EXPECT_EQ (a->XisTheSameAux (b.get()), c.aux) << c.what;
        EXPECT_EQ (a->XisTheSameParamID (b.get()), c.param) << c.what;
    }

    XDSPMarvessaParameterID otherFamily;
    EXPECT_FALSE (a->XisTheSameChannel (&otherFamily));
    EXPECT_FALSE (a->XisTheSame (nullptr));
}

TEST (QueltaParameterID, EmptyNamesNeverMatch)
{
    auto a = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "", 1, 2, 3, 4, 5 });
    auto b = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "", 1, 2, 3, 4, 5 });
    EXPECT_FALSE (a->XisTheSame (b.get()));
    EXPECT_FALSE (a->XisSimilarModuleType (b.get()));
    EXPECT_FALSE (a->XisSimilarModuleParamType (b.get()));
    EXPECT_TRUE (a->XisTheSameChannel (b.get()));
}

TEST (QueltaParameterID, PeriodicFlagsFollowModuleTypeOneAndAreOpposite)
{
    for (int type : { 0, 1, 2, 255 })
    {
        XDSPQueltaParameterID id;
        id.XsetDSPModType ((juce::uint8) type);
        EXPECT_EQ (id.XisPeriodicBroadcastFromNetwork(), type == 1);
        EXPECT_NE (id.XisPeriodicBroadcastFromNetwork(), id.XneedPeriodicQueryFromNetwork());
    }
}

TEST (QueltaParameterID, NameFromFixedFieldReadsAtMostEightBytes)
{
    const auto ff = juce::String::charToString ((juce::juce_wchar) 0xFF);
    struct Case { std::vector<char> bytes; juce::String expected; };
    const Case cases[] =
    {
        { { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 0 }, "ABCDEFGH" },
        { { 'A', 'B', 'C', (char) 0xFF, 'D', 'E', 'F', 'G', 'H', 'I' }, "ABC" },
        { { 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 0 }, "ABCDEFGH" },
        { { 'G', 'E', 'Q', 0, 'X', 'X', 'X', 'X' }, "GEQ" },
        { { (char) 0xE9, 'Q', 0 }, juce::String::charToString ((juce::juce_wchar) 0xE9) + "Q" },
        // Shorter than 9 bytes: taken whole, 0xFF included.
        { { 'A', 'B', (char) 0xFF, 'C', 0 }, "AB" + ff + "C" },
        { { 'A', 'B', 'C', 'D', 'E', 'F', 'G', (char) 0xFF, 0 }, "ABCDEFG" + ff },
        // Nine bytes or more: the first eight, cut at 0xFF.
        { { 'A', 'B', 'C', 'D', 'E', 'F', 'G', (char) 0xFF, 'X' }, "ABCDEFG" },
        { { (char) 0xFF, 0 }, ff },
    };

    for (const auto& c : cases)
    {
        // Exactly the case's bytes on the heap: a read past them (more than the 9 bytes a name
        // may look at) is caught by the address sanitizer.
        std::unique_ptr<char[]> field (new char[c.bytes.size()]);
        std::copy (c.bytes.begin(), c.bytes.end(), field.get());

        XDSPQueltaParameterID id;
        id.XsetModuleDefinitionName (field.get());
        EXPECT_EQ (id.XgetModuleDefinitionName(), c.expected);
    }

    XDSPQueltaParameterID id;
    id.XsetModuleDefinitionName (juce::String ("old"));
    id.XsetModuleDefinitionName ((const char*) nullptr);
    EXPECT_TRUE (id.XgetModuleDefinitionName().isEmpty());
}

TEST (QueltaParameterID, TypeSettersMarkTheControlStringStaleOnlyOnChange)
{
    auto id = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSP, "A", 1, 2, 1, 0, 3 });
    id->XsetDevoziProcessType (XDevoziProcessTypeDSPBinary);
    id->XupdateQueltaControlString();
    EXPECT_EQ (id->XgetControlString(), "/D_B/A/1/2/1/0/3");

    id->XsetModulePermID (8);   // plain setter: seen through the built-from copy
    id->XupdateQueltaControlString();
    EXPECT_EQ (id->XgetControlString(), "/D_B/A/8/2/1/0/3");

    id->XsetDSPType (QueltaDSPTypeVirentol);
    id->XsetModulePermID (9);
    id->XupdateQueltaControlString();
    EXPECT_EQ (id->XgetControlString(), "/D_B/A/8/2/1/0/3");   // Virentol never builds
}

//==============================================================================
// Control strings
//==============================================================================

TEST (ControlString, BuildTable)
{
    struct Case { int process; const char* name; int perm, type, channel, aux, parameter; const char* expected; };
    const Case cases[] =
    {
        { 0, "GEQ31", 12, 5, 0, 3, 2, "/DSP/GEQ31/12/5/0/3/2" },
        { 1, "AND", 7, 9, 255, 0, 1, "/CTL/AND/7/9/255/0/1" },
        { 2, "MIX8", 3, 40, 1, 0, 17, "/D_B/MIX8/3/40/1/0/17" },
        { 5, "A", 1, 2, 1, 0, 3, "/DSP/A/1/2/1/0/3" },
        { 0, "", 0, 0, 0, 0, 0, "/DSP//0/0/0/0/0" },
        { 0, "X", 65535, 255, 255, 255, 255, "/DSP/X/65535/255/255/255/255" },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XDSPQueltaParameterID::XgenerateProtocolTargetString ((XDevoziProcessType) c.process, c.name,
                                                                        (juce::uint16) c.perm, (juce::uint8) c.type,
                                                                        (juce::uint8) c.channel, (juce::uint8) c.aux,
                                                                        (juce::uint8) c.parameter),
                   c.expected);
}

TEST (ControlString, BuilderRefusesNamesWithProtocolDelimiters)
{
    XLogCapture log ("controlstring");

    for (const char* name : { "A/B", "A;B", "A:B", "A\rB", "A\nB" })
    {
        EXPECT_TRUE (XDSPQueltaParameterID::XgenerateProtocolTargetString (XDevoziProcessTypeDSP, name, 1, 2, 3, 4, 5).isEmpty()) << name;
        EXPECT_FALSE (XDSPQueltaParameterID::XisValidControlStringName (name));
    }

    EXPECT_TRUE (XDSPQueltaParameterID::XisValidControlStringName (juce::String::fromUTF8 ("GEQ 31-\xc3\xbc")));
    EXPECT_TRUE (log.XgetLog().contains ("XDSPQueltaParameterID::XgenerateProtocolTargetString: Module name holds a control string delimiter"));
}

TEST (ControlString, DecodeTable)
{
    struct Case { const char* text; bool ok; int process; const char* name; int perm, type, channel, aux, parameter; const char* rebuilt; };
    const Case cases[] =
    {
        { "/DSP/GEQ31/12/5/0/3/2",    true, 0, "GEQ31", 12, 5, 0, 3, 2, "/DSP/GEQ31/12/5/0/3/2" },
        { "/D_B/MIX8/003/40/1/0/17",  true, 2, "MIX8", 3, 40, 1, 0, 17, "/D_B/MIX8/3/40/1/0/17" },
        { "/DSP/GEQ31/12/5/0/3/2/9",  true, 0, "GEQ31", 12, 5, 0, 3, 2, "/DSP/GEQ31/12/5/0/3/2" },
        { "/DSP/GEQ31/300/5/0/3/256", true, 0, "GEQ31", 300, 5, 0, 3, 0, "/DSP/GEQ31/300/5/0/3/0" },
        { "/CTL/AND/ +7/9/255/0/1",   true, 1, "AND", 7, 9, 255, 0, 1, "/CTL/AND/7/9/255/0/1" },
        { "/DSP//0/x/0/0/0",          true, 0, "", 0, 0, 0, 0, 0, "/DSP//0/0/0/0/0" },
    };

    for (const auto& c : cases)
    {
        XDSPQueltaParameterID id;
        id.XsetDSPType (QueltaDSPTypeDevozi);
        ASSERT_EQ (id.XdecodeParameterFromControlString (c.text), c.ok) << c.text;
        EXPECT_EQ ((int) id.XgetDevoziProcessType(), c.process) << c.text;
        EXPECT_EQ (id.XgetModuleDefinitionName(), c.name) << c.text;
        EXPECT_EQ (id.XgetModulePermID(), c.perm) << c.text;
        EXPECT_EQ (id.XgetDSPModType(), c.type) << c.text;
        EXPECT_EQ (id.XgetDSPChannelID(), c.channel) << c.text;
        EXPECT_EQ (id.XgetDSPAuxID(), c.aux) << c.text;
        EXPECT_EQ (id.XgetDSPParamID(), c.parameter) << c.text;
        EXPECT_EQ (id.XgetControlString(), c.rebuilt) << c.text;
    }
}

TEST (ControlString, FailedDecodeLeavesTheIdentityUnchanged)
{
    const char* failing[] =
    {
        "/dsp/GEQ31/12/5/0/3/2", "/DSP/GEQ31/12/5/0/3", "/DSP/GEQ31/12/5/0/3/", "/CTL/", "/DSP/", "/DSP/GEQ31",
        "/DSP/GEQ31/", "/DSP/A;B/1/2/3/4/5", "/DSP/A:B/1/2/3/4/5", "", "DSP/A/1/2/3/4/5",
    };

    for (const char* text : failing)
    {
        auto id = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSPBinary, "KEEP", 9, 8, 7, 6, 5 });
        const auto before = xstateOf (*id);
        EXPECT_FALSE (id->XdecodeParameterFromControlString (text)) << text;
        EXPECT_EQ (xstateOf (*id), before) << text;
    }

    auto virentol = xmake ({ QueltaDSPTypeVirentol, XDevoziProcessTypeDSP, "KEEP", 9, 8, 7, 6, 5 });
    EXPECT_FALSE (virentol->XdecodeParameterFromControlString ("/DSP/GEQ31/12/5/0/3/2"));
    EXPECT_EQ (virentol->XgetModuleDefinitionName(), "KEEP");
}

TEST (ControlString, DecoderLeavesDeviceDescriptionAndKeysAlone)
{
    auto id = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSP, "A", 1, 2, 1, 0, 3, 42, 6 });
    id->XsetParameterDescriptionName ("desc");
    const auto key = id->XgenerateProxyKey();

    ASSERT_TRUE (id->XdecodeParameterFromControlString ("/DSP/B/2/2/1/0/3"));
    EXPECT_EQ (id->XgetDevicePhysicalID(), 42u);
    EXPECT_EQ (id->XgetDeviceProjectPermID(), 6);
    EXPECT_EQ (id->XgetParameterDescriptionName(), "desc");
    EXPECT_EQ (id->XgenerateProxyKey(), key);
    EXPECT_EQ (id->XregenerateProxyKey(), juce::String ("/DSP/B/2/2/1/0/3").hashCode64());
}

TEST (ControlString, NamesRoundTripByCharactersAndSlashNamesDoNot)
{
    const auto name = juce::String::fromUTF8 ("\xc3\x9c" "ber\xe2\x82\xac");
    auto id = xmake ({ QueltaDSPTypeDevozi, XDevoziProcessTypeDSP, name, 1, 2, 3, 4, 5 });
    const auto text = id->XgetControlString();
    EXPECT_EQ (text, "/DSP/" + name + "/1/2/3/4/5");

    XDSPQueltaParameterID decoded;
    decoded.XsetDSPType (QueltaDSPTypeDevozi);
    ASSERT_TRUE (decoded.XdecodeParameterFromControlString (text));
    EXPECT_EQ (decoded.XgetModuleDefinitionName(), name);
    EXPECT_EQ (decoded.XgetDSPParamID(), 5);
}
