#include "ParameterIDTestSupport.h"

#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

using namespace HVParamTest;

namespace
{
    juce::String xelementOf (XDSPMarvessaParameterID& id)
    {
        return XwrittenText ([&] (juce::OutputStream* s) { return id.XupdateDSPParamXML (s); });
    }

    std::unique_ptr<XDSPMarvessaParameterID> xmake (int instance, const juce::String& module, const juce::String& handle,
                                                    int offset, const juce::String& definition = "AWDSP")
    {
        auto id = std::make_unique<XDSPMarvessaParameterID>();
        id->instance = instance;
        id->XsetAWModuleName (module);
        id->handle = handle;
        id->offset = offset;
        id->XgetModuleDescription().moduleDefinitionName = definition;
        id->XgetModuleDescription().modulePermID = 2;
        id->XsetDevicePhysicalID (77);
        id->XsetDeviceProjectPermID (5);
        id->XregenerateProxyKey();
        return id;
    }
}

TEST (MarvessaParameterID, TargetTextGoldens)
{
    EXPECT_EQ (XDSPMarvessaParameterID::XgenerateProtocolTargetString (0, "Gain1", "gain", 0), "/dspcName/0/Gain1/gain/0/1");
    EXPECT_EQ (XDSPMarvessaParameterID::XgenerateProtocolTargetString (2, "EQ", "b1freq", -1), "/dspcName/2/EQ/b1freq/-1/1");
    EXPECT_EQ (XDSPMarvessaParameterID::XgenerateProtocolTargetString (0, "", "", 0), "/dspcName/0///0/1");
    EXPECT_EQ (XDSPMarvessaParameterID::XgenerateProtocolTargetString (-3, "Mix/2 a", juce::String::fromUTF8 ("g?x#\xc3\xbc"), 4),
               "/dspcName/-3/Mix%2F2%20a/g%3Fx%23%C3%BC/4/1");
}

TEST (MarvessaParameterID, KeysAreTheHashesOfTheTargetText)
{
    auto id = xmake (0, "Gain1", "gain", 0);
    EXPECT_EQ (id->XgetProtocolTargetText(), "/dspcName/0/Gain1/gain/0/1");
    EXPECT_EQ ((juce::uint64) id->XgenerateProxyKey(), 0x2294B236E37CF0BDull);
    EXPECT_EQ ((juce::uint32) id->XgenerateParamKey(), 0xAECA1051u);
    EXPECT_EQ (id->XregenerateParamKey(), id->XgenerateParamKey());
}

TEST (MarvessaParameterID, ElementGoldenAndReadBack)
{
    auto id = xmake (-2, "EQ<1>", "b&1", -1);
    id->XsetParameterDescriptionName ("Band 1");

    EXPECT_EQ (xelementOf (*id),
               "\n<MARVESSA_CONTROL INST=\"-2\" MOD=\"EQ&lt;1&gt;\" HANDLE=\"b&amp;1\" OFFSET=\"-1\" MN=\"AWDSP\" MID=\"2\""
               " DEVICE_PHYSICAL_ID=\"77\" DEVICE_PERM_ID=\"5\" DESC_NAME=\"Band 1\">\n</MARVESSA_CONTROL>");

    auto element = XparseElement (xelementOf (*id));
    XDSPMarvessaParameterID read;
    EXPECT_TRUE (read.XloadDSPParamXML (element.get()));
    EXPECT_EQ (read.instance, -2);
    EXPECT_EQ (read.XgetAWModuleName(), "EQ<1>");
    EXPECT_EQ (read.handle, "b&1");
    EXPECT_EQ (read.offset, -1);
    EXPECT_TRUE (read.XisTheSame (id.get()));

    // Loading builds no text: the parameter key is that of the empty text until a proxy key is made.
    EXPECT_TRUE (read.XgetProtocolTargetText().isEmpty());
    EXPECT_EQ (read.XgenerateParamKey(), 0);
    read.XgenerateProxyKey();
    EXPECT_EQ (read.XgetProtocolTargetText(), id->XgetProtocolTargetText());
}

TEST (MarvessaParameterID, EmptyIdentityWritesOnlyTheModuleDescription)
{
    XDSPMarvessaParameterID id;
    EXPECT_EQ (xelementOf (id), "\n<MARVESSA_CONTROL MN=\"\">\n</MARVESSA_CONTROL>");
    XexpectStopsAtFirstFailedWrite ([&] (juce::OutputStream* s) { auto full = xmake (1, "M", "h", 1); full->XsetParameterDescriptionName ("d"); return full->XupdateDSPParamXML (s); });
}

TEST (MarvessaParameterID, CopyTakesTheTextButNotTheInstanceOrKey)
{
    auto source = xmake (1, "Gain1", "gain", 0);
    auto target = xmake (7, "Other", "x", 3);
    const auto targetKey = target->XgenerateProxyKey();

    target->XcopyFromIDObject (source.get());
    EXPECT_EQ (target->instance, 7);
    EXPECT_EQ (target->XgetProtocolTargetText(), "/dspcName/1/Gain1/gain/0/1");
    EXPECT_EQ (target->XgenerateProxyKey(), targetKey);

    target->XregenerateProxyKey();
    EXPECT_EQ (target->XgetProtocolTargetText(), "/dspcName/7/Gain1/gain/0/1");
}

TEST (MarvessaParameterID, SameModuleNameDoesNotRebuildTheText)
{
    auto id = xmake (0, "Gain1", "gain", 0);
    id->offset = 5;
    id->XsetAWModuleName ("Gain1");
    EXPECT_EQ (id->XgetProtocolTargetText(), "/dspcName/0/Gain1/gain/0/1");

    const auto key = id->XgenerateProxyKey();
    id->XsetAWModuleName ("Gain2");
    EXPECT_EQ (id->XgetProtocolTargetText(), "/dspcName/0/Gain2/gain/5/1");
    EXPECT_EQ (id->XgenerateProxyKey(), key);   // the cached key waits for a regeneration
}

TEST (MarvessaParameterID, Comparisons)
{
    auto a = xmake (0, "M", "h", 1);
    auto sameButInstance = xmake (9, "M", "h", 1);
    auto otherHandle = xmake (0, "M", "g", 1);
    auto noDefinition = xmake (0, "M", "h", 1, "");
    auto noDefinition2 = xmake (0, "M", "h", 1, "");

    EXPECT_TRUE (a->XisTheSame (sameButInstance.get()));
    EXPECT_FALSE (a->XisTheSame (otherHandle.get()));
    EXPECT_FALSE (noDefinition->XisTheSame (noDefinition2.get()));
    EXPECT_TRUE (a->XisTheSameDevice (otherHandle.get()));

    // Operations the family leaves to the root answer its defaults even for identical identities.
    EXPECT_FALSE (a->XisTheSameChannel (sameButInstance.get()));
    EXPECT_FALSE (a->XisSimilarModuleType (sameButInstance.get()));
    EXPECT_FALSE (a->XisPeriodicBroadcastFromNetwork());
    EXPECT_TRUE (a->XneedPeriodicQueryFromNetwork());
    EXPECT_EQ (a->XgetModulePermID(), 0);
    EXPECT_EQ (a->XgetModuleDefinitionName(), "AWDSP");
    EXPECT_EQ (a->XgetDevicePhysicalID(), 77u);

    XDSPQueltaParameterID other;
    EXPECT_FALSE (a->XisTheSame (&other));
    EXPECT_FALSE (a->XisTheSameDevice (nullptr));
}

TEST (MarvessaParameterID, RequestURLNeedsADottedIPv4Address)
{
    XLogCapture log ("marvessa-url");
    const juce::String target ("/dspcName/0/Gain1/gain/0/1");

    EXPECT_EQ (XDSPMarvessaParameterID::XgenerateRequestURL ("http://", "192.168.1.20", ":8000", target),
               "http://192.168.1.20:8000/dspcName/0/Gain1/gain/0/1");

    for (const char* ip : { "evil.example/x?", "1.2.3.4@evil", "", "192.168.1.300", " 192.168.1.2" })
        EXPECT_TRUE (XDSPMarvessaParameterID::XgenerateRequestURL ("http://", ip, ":8000", target).isEmpty()) << ip;

    EXPECT_TRUE (log.XgetLog().contains ("XDSPMarvessaParameterID::XgenerateRequestURL: Device address is not an IPv4 address"));
}
