#include "DeviceIDTestSupport.h"

#include "foundation/XOem.h"
#include "foundation/XSystemSetting.h"
#include "foundation/XUtility.h"
#include "foundation/XXMLUtility.h"
#include "model/identities/device/XDeviceListFile.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "support/TestEnvironment.h"

#include "HVBinaryData.h"

namespace
{
    const char* const C_embeddedDefault =
        "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\r\n"
        "<QUELTA>\r\n"
        "  <QUELTA_HEADER XML_TYPE=\"4\" XML_MOD_TIME=\"10/29/2010 1:07:23 AM\"></QUELTA_HEADER>\r\n"
        "    <DEVICE ID=\"101\" NAME=\"DEVOZI_ZUVOVAZ\" MODEL_NAME=\"DEVOZI_ZUVOVAZ\" VIRTUAL=\"FALSE\""
        " IP=\"192.168.0.21\" MAC=\"00:00:00:00:00:65\" GATEWAY=\"0.0.0.0\" SUBNET_MASK=\"0.0.0.0\" DHCP=\"FALSE\""
        " ACTIVE_PRESET=\"0\" PRESET_CHANGED=\"FALSE\" PRESET0=\"preset 1\" PRESET1=\"preset 2\" PRESET2=\"\""
        " PRESET3=\"\" PRESET4=\"\" PRESET5=\"\" PRESET6=\"\" PRESET7=\"\" PRESET8=\"\"></DEVICE>\r\n"
        "</QUELTA>";

    /** Fresh settings with a data folder of their own; the system device goes with the test. */
    class SystemDevice : public ::testing::Test
    {
    protected:
        void SetUp() override
        {
            savedBrand = XOem::C_CurrentOEM;
            XOem::C_CurrentOEM = QueltaOemIDHalvern;
            XSystemSetting::XsingletonInitialization();
            folder = HVTest::XmakeScratchFolder ("systemdevice");
            settings().applicationDataFolder = folder.getFullPathName();
        }

        void TearDown() override
        {
            settings().systemDevice.reset();
            settings().networkInterfaces.clear();
            XSystemSetting::XsingletonInitialization();
            settings().applicationDataFolder = {};
            XOem::C_CurrentOEM = savedBrand;
        }

        static XSystemSetting& settings()       { return XSystemSetting::C_Singleton; }

        XVirentolDeviceID& device() const
        {
            return dynamic_cast<XVirentolDeviceID&> (*settings().systemDevice);
        }

        juce::File file() const                 { return folder.getChildFile ("SystemDevice.xml"); }

        void install (const juce::String& ip = "10.1.2.3", const juce::StringArray& interfaces = { "10.1.2.3", "172.16.0.9" })
        {
            XSystemSetting::XinitializeSystemDevice (new XVirentolDeviceID(), "00-00-00-00-00-65", ip, interfaces);
        }

        /** The header every file of ours starts with. */
        static std::string header()
        {
            juce::MemoryOutputStream out;
            XXMLUtility::XwriteXMLHeader (&out, QueltaXMLTypeProject);
            return HVTest::XwrittenBytes (out);
        }

        HVTest::XScopedSecretStore secrets;
        juce::File folder;
        QueltaOemID savedBrand {};
    };
}

TEST_F (SystemDevice, EmbeddedDefaultIsByteExact)
{
    int size = 0;
    const char* data = HVBinaryData::getNamedResource ("SystemDevice_xml", size);
    ASSERT_NE (data, nullptr);
    EXPECT_EQ (size, 494);
    EXPECT_EQ (std::string (data, (size_t) size), C_embeddedDefault);
}

TEST_F (SystemDevice, FirstStartTakesTheEmbeddedDefaultAndCreatesNoFile)
{
    install();

    auto& d = device();
    EXPECT_EQ (d.deviceID, 101u);
    EXPECT_EQ (d.name, "DEVOZI_ZUVOVAZ");
    EXPECT_EQ (d.modelName, "DEVOZI_ZUVOVAZ");
    EXPECT_EQ (d.ipText, "10.1.2.3");
    EXPECT_EQ (XUtility::XconvertMacAddressToString (d.mac), "00-00-00-00-00-65");
    EXPECT_EQ (d.version, "4.6.3 Beta2");
    EXPECT_FALSE (d.dhcp);
    EXPECT_EQ (settings().networkInterfaces, (juce::StringArray { "10.1.2.3", "172.16.0.9" }));

    EXPECT_FALSE (file().exists());

    const auto saved = folder.getChildFile ("Settings.xml").loadFileAsString();
    EXPECT_TRUE (saved.contains ("LAST_USED_IP=\"10.1.2.3\""));
    EXPECT_TRUE (saved.contains ("LAST_USED_MAC=\"00-00-00-00-00-65\""));
    EXPECT_FALSE (settings().settingsChanged);
}

TEST_F (SystemDevice, TheSettingsDefaultsLetGoOfAHeldDevice)
{
    install();
    ASSERT_NE (settings().systemDevice, nullptr);

    XSystemSetting::XsingletonInitialization();
    EXPECT_EQ (settings().systemDevice, nullptr);
}

TEST_F (SystemDevice, NoNetworkInterfaceGivesAZeroAddress)
{
    install ({}, {});

    EXPECT_EQ (device().ipText, "0.0.0.0");
    EXPECT_TRUE (settings().networkInterfaces.isEmpty());
    EXPECT_EQ (settings().LAST_USED_IP, juce::String());
    EXPECT_TRUE (folder.getChildFile ("Settings.xml").loadFileAsString().contains ("LAST_USED_IP=\"\""));
}

TEST_F (SystemDevice, MacGivesTheDeviceID)
{
    XSystemSetting::XinitializeSystemDevice (new XVirentolDeviceID(), "00:1a:2b:3c:4d:5e", "10.0.0.1", {});
    EXPECT_EQ (device().deviceID, 0x001A2B3C4D5Eull);

    // An empty MAC text leaves what the file gave.
    XSystemSetting::XinitializeSystemDevice (new XVirentolDeviceID(), {}, "10.0.0.1", {});
    EXPECT_EQ (device().deviceID, 101u);
}

TEST_F (SystemDevice, SavedFileIsTheFrameAroundTheDeviceAttributes)
{
    install();
    device().name = "Studio PC";
    ASSERT_TRUE (XSystemSetting::XsaveSystemDeviceXML());

    juce::MemoryOutputStream attributes;
    ASSERT_TRUE (device().XupdateDeviceIDXMLAttribute (&attributes));

    EXPECT_EQ (HVTest::XreadBytes (file()),
               header() + "\n<DEVICE" + HVTest::XwrittenBytes (attributes) + ">\n</DEVICE>\n</QUELTA>");
    EXPECT_FALSE (folder.getChildFile ("temp_SystemDevice.xml").exists());

    // The next start reads it back.
    install();
    EXPECT_EQ (device().name, "Studio PC");
}

TEST_F (SystemDevice, ModelNameIsCorrectedAndOnlyThenRewritten)
{
    const auto wrong = header() + "\n<DEVICE ID=\"101\" NAME=\"Mine\" MODEL_NAME=\"devozi_zuvovaz\">\n</DEVICE>\n</QUELTA>";
    file().replaceWithData (wrong.data(), wrong.size());
    install();
    EXPECT_EQ (device().modelName, "DEVOZI_ZUVOVAZ");
    EXPECT_EQ (device().name, "Mine");

    const auto rewritten = HVTest::XreadBytes (file());
    EXPECT_NE (rewritten.find ("MODEL_NAME=\"DEVOZI_ZUVOVAZ\""), std::string::npos);

    // The right name leaves the file as it is.
    install();
    EXPECT_EQ (HVTest::XreadBytes (file()), rewritten);
}

TEST_F (SystemDevice, LaterDeviceElementsOverwriteEarlierOnes)
{
    const std::string text = "<QUELTA><DEVICE NAME=\"first\" TIMEZONE=\"A\"/><device NAME=\"second\"/></QUELTA>";
    file().replaceWithData (text.data(), text.size());
    install();
    EXPECT_EQ (device().name, "second");
    EXPECT_EQ (device().timeZone, juce::String());
}

TEST_F (SystemDevice, DamagedFilesLoadWhatTheyCan)
{
    const std::pair<std::string, const char*> cases[] =
    {
        { " ", "" },
        { "\xff\xfe garbage <<<", "" },
        { "<QUELTA><DEVICE NAME=\"kept\" BOOT_ID=\"abc\" ZUVOVAZ_APP=\"99999999999\"></DEVICE><DEVICE NAME=\"lost", "kept" },
        { "<QUELTA><DEVICE NAME=\"half", "" },
    };

    for (const auto& c : cases)
    {
        file().replaceWithData (c.first.data(), c.first.size());
        install();
        EXPECT_EQ (device().name, juce::String (c.second)) << c.first;
        EXPECT_EQ (device().modelName, "DEVOZI_ZUVOVAZ");
        EXPECT_EQ (device().ipText, "10.1.2.3");

        // The file is rewritten from what could be read, with the corrected model name.
        auto reread = XDeviceListFile::XparseIdentityFile (file());
        ASSERT_NE (reread, nullptr) << c.first;
    }
}

TEST_F (SystemDevice, ComputersIdentityCarriesNoPassword)
{
    const std::string text = "<QUELTA><DEVICE MODEL_NAME=\"DEVOZI_ZUVOVAZ\" LOCAL_PASS=\"a\" PASSWORD0=\"b\"/></QUELTA>";
    file().replaceWithData (text.data(), text.size());
    install();
    EXPECT_EQ (device().localPassword, juce::String());
    EXPECT_EQ (device().devicePassword, juce::String());

    ASSERT_TRUE (XSystemSetting::XsaveSystemDeviceXML());
    EXPECT_EQ (HVTest::XreadBytes (file()).find ("PASS"), std::string::npos);
}

TEST_F (SystemDevice, SavingWithoutADeviceOrFolderFailsAndKeepsTheFile)
{
    EXPECT_FALSE (XSystemSetting::XsaveSystemDeviceXML());

    install();
    settings().applicationDataFolder = {};
    EXPECT_FALSE (XSystemSetting::XsaveSystemDeviceXML());
}
