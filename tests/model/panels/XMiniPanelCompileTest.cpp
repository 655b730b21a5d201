#include "XPanelTestSupport.h"

#include "model/devices/QueltaResultStatus.h"
#include "model/identities/panel/XVirentolMiniPanelConfig.h"
#include "model/panels/XControlPanelMiniContainer.h"

using namespace HVTest;

namespace
{
    std::unique_ptr<XControlPanelMiniContainer> xmini (const juce::String& components)
    {
        auto panel = XmakePanelObject<XControlPanelMiniContainer> (130004);
        auto element = juce::parseXML ("<MINI_PANEL NAME=\"M\">" + components + "</MINI_PANEL>");
        EXPECT_TRUE (panel->XloadXML (element.get()));
        return panel;
    }

    juce::uint32 xbig (const juce::uint8* at, int bytes)
    {
        juce::uint32 value = 0;

        for (int n = 0; n < bytes; ++n)
            value = (value << 8) | at[n];

        return value;
    }
}

TEST (MiniPanelCompile, RecordsFollowTheControlsAndTheirBindings)
{
    auto panel = xmini ("<COMPONENT DEF_ID=\"113000\" CONTROLLER_ID=\"7\" REVERSE=\"1\" MAX=\"100\" MIN=\"-5\" VALUE=\"3\">"
                        "<DSP_CONTROL MN=\"LONGNAME12\" MID=\"258\" MT=\"4\" C=\"1\" A=\"2\" P=\"9\"/>"
                        "<DSP_CONTROL MN=\"EQ\" MID=\"1\" MT=\"1\" C=\"0\" A=\"0\" P=\"1\"/></COMPONENT>"
                        "<COMPONENT DEF_ID=\"113001\" CONTROLLER_ID=\"2\"/>");
    XVirentolMiniPanelConfig::Ptr config = new XVirentolMiniPanelConfig();
    juce::HashMap<int, juce::int64> devices, dspDevices;
    juce::HashMap<int, XDeviceGenericParameterID*> generic;
    juce::HashMap<int, int> types;
    auto status = QueltaResultStatusOkay;
    juce::String message;

    ASSERT_TRUE (panel->XcompileMiniPanel (devices, dspDevices, generic, types, config.get(), status, message));
    EXPECT_EQ (config->writePosition, 192);
    EXPECT_EQ (config->length, 192);

    const auto* first = config->image;
    EXPECT_EQ (xbig (first + 8, 2), 258u);
    EXPECT_EQ (first[10], 4);
    EXPECT_EQ (juce::String::fromUTF8 (reinterpret_cast<const char*> (first + 11), 8), "LONGNAME");
    EXPECT_EQ (first[19], 1);
    EXPECT_EQ (first[20], 2);
    EXPECT_EQ (first[21], 9);
    EXPECT_EQ ((juce::int32) xbig (first + 22, 4), 100);
    EXPECT_EQ ((juce::int32) xbig (first + 26, 4), -5);
    EXPECT_EQ ((juce::int32) xbig (first + 34, 4), 3);
    EXPECT_EQ (first[38], 7);
    EXPECT_EQ (first[39], 1);
    EXPECT_EQ (first[40], 0xFF);

    // "EQ" is zero-padded; the unbound dial's record and the rest of the table stay 0xFF.
    EXPECT_EQ (config->image[64 + 13], 0);
    EXPECT_EQ (config->image[64 + 18], 0);

    for (int n = 128; n < XVirentolMiniPanelConfig::C_imageSize; ++n)
        ASSERT_EQ (config->image[n], 0xFF) << n;
}

TEST (MiniPanelCompile, NoConfigurationIsAnInternalError)
{
    auto panel = xmini ("");
    juce::HashMap<int, juce::int64> devices, dspDevices;
    juce::HashMap<int, XDeviceGenericParameterID*> generic;
    juce::HashMap<int, int> types;
    auto status = QueltaResultStatusWarning;
    juce::String message;
    EXPECT_FALSE (panel->XcompileMiniPanel (devices, dspDevices, generic, types, nullptr, status, message));
    EXPECT_EQ (status, QueltaResultStatusError);
    EXPECT_EQ (message, "Internal Error. Code=MINI0001\n");
}

TEST (MiniPanelCompile, TheTableHoldsAtMostTwoHundredFortyRecords)
{
    juce::String controls;

    for (int n = 0; n < 250; ++n)
        controls << "<COMPONENT DEF_ID=\"113001\" CONTROLLER_ID=\"1\"><DSP_CONTROL MN=\"G\" P=\"1\"/></COMPONENT>";

    auto panel = xmini (controls);
    XVirentolMiniPanelConfig::Ptr config = new XVirentolMiniPanelConfig();
    juce::HashMap<int, juce::int64> devices, dspDevices;
    juce::HashMap<int, XDeviceGenericParameterID*> generic;
    juce::HashMap<int, int> types;
    auto status = QueltaResultStatusOkay;
    juce::String message;
    ASSERT_TRUE (panel->XcompileMiniPanel (devices, dspDevices, generic, types, config.get(), status, message));
    EXPECT_EQ (config->writePosition, XVirentolMiniPanelConfig::C_imageSize);
    EXPECT_EQ (status, QueltaResultStatusOkay);
}

TEST (MiniPanelCompile, ToAllDevicesWritesOneRoundPerDSPDevice)
{
    struct Case { std::vector<juce::int64> dspIDs; int records; };
    const Case cases[] { { { 0x0F0000000A000001, 0x0F0000000A000002, 0x0F0000000A000003 }, 3 }, { {}, 0 } };

    for (const auto& c : cases)
    {
        auto panel = xmini ("<COMPONENT DEF_ID=\"113001\" TO_ALL_DEVICES=\"TRUE\"><DSP_CONTROL MN=\"G\" P=\"1\"/></COMPONENT>");
        XVirentolMiniPanelConfig::Ptr config = new XVirentolMiniPanelConfig();
        juce::HashMap<int, juce::int64> devices, dspDevices;
        juce::HashMap<int, XDeviceGenericParameterID*> generic;
        juce::HashMap<int, int> types;

        for (size_t n = 0; n < c.dspIDs.size(); ++n)
            dspDevices.set ((int) n + 1, c.dspIDs[n]);

        auto status = QueltaResultStatusOkay;
        juce::String message;
        ASSERT_TRUE (panel->XcompileMiniPanel (devices, dspDevices, generic, types, config.get(), status, message));
        ASSERT_EQ (config->writePosition, c.records * 64);

        std::vector<juce::int64> written;

        for (int r = 0; r < c.records; ++r)
            written.push_back ((juce::int64) ((juce::uint64) xbig (config->image + r * 64, 4) << 32 | xbig (config->image + r * 64 + 4, 4)));

        std::sort (written.begin(), written.end());
        EXPECT_EQ (written, c.dspIDs);
    }
}
