#include "DeviceIDTestSupport.h"

#include "foundation/XXMLUtility.h"
#include "model/identities/device/XDanteDeviceID.h"
#include "model/identities/device/XDeviceListFile.h"
#include "model/identities/device/XDeviceListReadAhead.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/support/XLogCapture.h"
#include "support/TestEnvironment.h"

namespace
{
    /** One record of each family, every one away from its defaults. */
    std::vector<std::unique_ptr<XDeviceID>> xoneOfEachFamily()
    {
        std::vector<std::unique_ptr<XDeviceID>> records;

        auto virentol = std::make_unique<XVirentolDeviceID>();
        virentol->deviceID = 101;
        virentol->name = "Touch & Go";
        virentol->timeZone = "CET";
        virentol->localPassword = "pw";
        records.push_back (std::move (virentol));

        auto devozi = std::make_unique<XDevoziDeviceID>();
        devozi->deviceID = 202;
        devozi->remote = true;
        devozi->slotCardDefinitions[2] = 310000;
        devozi->XsetCardVersion (1, "2.0");
        records.push_back (std::move (devozi));

        auto dante = std::make_unique<XDanteDeviceID>();
        dante->deviceID = 303;
        dante->numInterfaces = 1;
        dante->interfaceIP[0][0] = 169;
        dante->availableSamplingRates = { 48000, 96000 };
        records.push_back (std::move (dante));

        auto zu232 = std::make_unique<XIP232DeviceID>();
        zu232->deviceID = 404;
        zu232->baudRate = 9600;
        records.push_back (std::move (zu232));

        auto marvessa = std::make_unique<XMarvessaDeviceID>();
        marvessa->deviceID = 505;
        marvessa->danteInterfaces[0].ip[0] = 10;
        records.push_back (std::move (marvessa));

        return records;
    }

    /** "Devices.xml" as the device registry writes it. */
    std::string xdeviceListText (std::vector<std::unique_ptr<XDeviceID>>& records)
    {
        juce::MemoryOutputStream out;
        EXPECT_TRUE (XXMLUtility::XwriteXMLHeader (&out, QueltaXMLTypeProject));
        EXPECT_TRUE (XXMLUtility::XappendText (&out, "\n<DEVICES>"));

        for (auto& record : records)
            EXPECT_TRUE (record->XupdateDeviceIDXML (&out));

        EXPECT_TRUE (XXMLUtility::XappendText (&out, "\n</DEVICES>\n"));
        EXPECT_TRUE (XXMLUtility::XwriteXMLFooter (&out));
        return HVTest::XwrittenBytes (out);
    }

    juce::File xwriteFile (const juce::File& folder, const std::string& bytes)
    {
        auto file = folder.getChildFile ("Devices.xml");
        file.replaceWithData (bytes.data(), bytes.size());
        return file;
    }
}

TEST (DeviceListFile, OneEntryPerFamilyRoundTrips)
{
    HVTest::XScopedSecretStore secrets;
    auto folder = HVTest::XmakeScratchFolder ("devicelist");
    auto records = xoneOfEachFamily();
    const auto file = xwriteFile (folder, xdeviceListText (records));

    auto read = XDeviceListFile::XreadDeviceList (file);
    ASSERT_EQ (read.size(), records.size());

    for (size_t i = 0; i < records.size(); ++i)
    {
        EXPECT_TRUE (read[i]->XisTheSameID (records[i].get())) << i;
        const auto& readRecord = *read[i];
        const auto& writtenRecord = *records[i];
        EXPECT_EQ (typeid (readRecord), typeid (writtenRecord));
    }

    EXPECT_EQ (dynamic_cast<XVirentolDeviceID&> (*read[0]).localPassword, "pw");
    EXPECT_EQ (dynamic_cast<XDanteDeviceID&> (*read[2]).availableSamplingRates.size(), 2);
    EXPECT_EQ (dynamic_cast<XMarvessaDeviceID&> (*read[4]).danteInterfaces[0].ip[0], 10);

    // Written again, the list is the same to the byte.
    EXPECT_EQ (xdeviceListText (read), HVTest::XreadBytes (file));
}

TEST (DeviceListFile, ReadAheadGivesWhatADirectReadGivesOnce)
{
    // Read on its own thread, the list gives the same records, the local password from the
    // keyring included; it is handed over once.
    HVTest::XScopedSecretStore secrets;
    auto folder = HVTest::XmakeScratchFolder ("devicelist-ahead");
    auto records = xoneOfEachFamily();
    const auto file = xwriteFile (folder, xdeviceListText (records));

    XDeviceListReadAhead ahead (file);
    EXPECT_EQ (ahead.XgetFile(), file);
    auto taken = ahead.Xtake();
    ASSERT_EQ (taken.records.size(), records.size());

    for (size_t i = 0; i < records.size(); ++i)
        EXPECT_TRUE (taken.records[i]->XisTheSameID (records[i].get())) << i;

    EXPECT_EQ (dynamic_cast<XVirentolDeviceID&> (*taken.records[0]).localPassword, "pw");
    EXPECT_EQ (xdeviceListText (taken.records), HVTest::XreadBytes (file));
    EXPECT_TRUE (taken.unread.empty());

    const auto again = ahead.Xtake();
    EXPECT_TRUE (again.records.empty());
    EXPECT_TRUE (again.unread.empty());
}

TEST (DeviceListFile, ReadAheadOfAMissingListIsEmptyAndOneNeverTakenIsWaitedFor)
{
    const auto folder = HVTest::XmakeScratchFolder ("devicelist-ahead-missing");
    XDeviceListReadAhead missing (folder.getChildFile ("Devices.xml"));
    const auto taken = missing.Xtake();
    EXPECT_TRUE (taken.records.empty());
    EXPECT_TRUE (taken.unread.empty());

    // Deleted while its read may still run: the destructor waits for it.
    auto records = xoneOfEachFamily();
    const auto file = xwriteFile (folder, xdeviceListText (records));
    for (int i = 0; i < 20; ++i)
        XDeviceListReadAhead dropped (file);
}

TEST (DeviceListFile, FamiliesAreFoundByElementNameIgnoringCase)
{
    const std::pair<const char*, bool> cases[] =
    {
        { "device_virentol", true }, { "DEVICE_DEVOZI", true }, { "Device_Dante", true }, { "DEVICE_ZU232", true },
        { "DEVICE_MARVESSA", true }, { "DEVICE", false }, { "DEVICE_OTHER", false }, { "", false },
    };

    for (const auto& c : cases)
        EXPECT_EQ (XDeviceListFile::XcreateDeviceIDForElement (c.first) != nullptr, c.second) << c.first;

    EXPECT_NE (dynamic_cast<XIP232DeviceID*> (XDeviceListFile::XcreateDeviceIDForElement ("device_zu232").get()), nullptr);
}

TEST (DeviceListFile, ATruncatedListLoadsItsCompleteEntries)
{
    HVTest::XScopedSecretStore secrets;
    auto folder = HVTest::XmakeScratchFolder ("devicelisttruncated");
    auto records = xoneOfEachFamily();
    const auto full = xdeviceListText (records);

    for (size_t cut = 0; cut <= full.size(); cut += 3)
    {
        const auto text = full.substr (0, cut);
        const auto file = xwriteFile (folder, text);

        // Every entry whose closing tag lies wholly before the cut is read; one whose start tag
        // (which holds all its values) is complete may be read as well.
        auto count = [&text] (const char* start)
        {
            size_t found = 0;

            for (auto at = text.find (start); at != std::string::npos; at = text.find (start, at + 1))
                if (text.find ('>', at) != std::string::npos)
                    ++found;

            return found;
        };

        auto read = XDeviceListFile::XreadDeviceList (file);
        EXPECT_GE (read.size(), count ("</DEVICE_")) << "cut at " << cut;
        EXPECT_LE (read.size(), count ("<DEVICE_")) << "cut at " << cut;

        for (size_t i = 0; i < read.size(); ++i)
            EXPECT_TRUE (read[i]->XisTheSameID (records[i].get())) << "cut at " << cut;
    }
}

TEST (DeviceListFile, DamagedListsLoadWhatTheyCan)
{
    HVTest::XScopedSecretStore secrets;
    HVTest::XLogCapture log ("devicelistdamaged");
    auto folder = HVTest::XmakeScratchFolder ("devicelistdamaged");

    const std::pair<std::string, size_t> cases[] =
    {
        { "", 0 },
        { "not xml at all <<<", 0 },
        { "<QUELTA><OTHER/></QUELTA>", 0 },
        { "<QUELTA><DEVICES><DEVICE_VIRENTOL ID=\"abc\" IP=\"x\" NTP=\"7\"/><UNKNOWN/>text"
          "<DEVICE_DANTE DANTE_NUM_INTERFACE=\"999999999999\" DANTE_AVAIL_SRATE=\"a b  c\"/></DEVICES></QUELTA>", 2 },
        { "<devices><device_devozi ID=\"-1\" CARD_1=\"99999999999999999999\" CARDTYPE_1=\"x\"/></devices>", 1 },
        { "<QUELTA><DEVICES><DEVICE_ZU232 ID=\"1\"/><DEVICE_ZU232 ID=\"2\"", 1 },
        { std::string ("<QUELTA><DEVICES><DEVICE_MARVESSA ID=\"1\"></DEVICE_MARVESSA>\0\xff\xfe garbage", 63), 1 },
    };

    for (const auto& c : cases)
    {
        const auto file = xwriteFile (folder, c.first);
        auto read = XDeviceListFile::XreadDeviceList (file);
        EXPECT_EQ (read.size(), c.second) << c.first;
    }

    EXPECT_TRUE (XDeviceListFile::XreadDeviceList (folder.getChildFile ("missing.xml")).empty());
    EXPECT_TRUE (log.XcontainsLine ("XDeviceListFile::XreadDeviceList: Skipping element UNKNOWN"));

    // What the damaged entries gave: defaults where the values made no sense.
    xwriteFile (folder, cases[3].first);
    auto read = XDeviceListFile::XreadDeviceList (folder.getChildFile ("Devices.xml"));
    ASSERT_EQ (read.size(), 2u);
    EXPECT_EQ (read[0]->deviceID, 0u);
    EXPECT_EQ (read[0]->ipText, "0.0.0.0");
    auto& dante = dynamic_cast<XDanteDeviceID&> (*read[1]);
    EXPECT_EQ (dante.XgetNumInterfaces(), 2);
    EXPECT_EQ (dante.availableSamplingRates, (juce::Array<juce::uint64> { 0, 0, 0, 0 }));
}

TEST (DeviceListFile, AnIdentityTextIsRepairedAfterItsLastCompleteTag)
{
    EXPECT_EQ (XDeviceListFile::XparseIdentityText ({}), nullptr);
    // A record whose start tag is cut holds nothing to keep.
    auto cutTag = XDeviceListFile::XparseIdentityText ("<QUELTA><DEVICE ID=\"1\"");
    EXPECT_TRUE (cutTag == nullptr || cutTag->getNumChildElements() == 0);

    // A record whose start tag is complete is kept, closed where the text ends.
    auto openRecord = XDeviceListFile::XparseIdentityText ("<QUELTA><DEVICE ID=\"1\"></DEVICE><DEVICE ID=\"2\" NAME=\"b\">\n</DEV");
    ASSERT_NE (openRecord, nullptr);
    ASSERT_EQ (openRecord->getNumChildElements(), 2);
    EXPECT_EQ (openRecord->getChildElement (1)->getStringAttribute ("NAME"), "b");

    auto repaired = XDeviceListFile::XparseIdentityText ("<QUELTA a=\"x>y\"><!-- c --><DEVICE ID=\"1\">\n</DEVICE><DEVICE ID=\"2\"");
    ASSERT_NE (repaired, nullptr);
    EXPECT_EQ (repaired->getNumChildElements(), 1);
    EXPECT_EQ (repaired->getChildElement (0)->getStringAttribute ("ID"), "1");
}

//==============================================================================
// Hostile device lists: refused or read, never a crash or a hang. The limits below only catch a
// hang (a quadratic repair of the cut-short list takes minutes); the speed is BM_DeviceListHostile's.

TEST (DeviceListHostile, DeepNestingAndLongCutShortListsAreHandledQuickly)
{
    const auto folder = HVTest::XmakeScratchFolder ("devices-hostile");
    const auto time = [] (auto&& f)
    {
        const auto start = juce::Time::getMillisecondCounterHiRes();
        f();
        return (juce::Time::getMillisecondCounterHiRes() - start) / 1000.0;
    };

    // A million open elements: too deep for the reader and for the repair of a cut-short file.
    const auto deep = folder.getChildFile ("deep.xml");
    {
        juce::FileOutputStream out (deep);

        for (int i = 0; i < 1000000; ++i)
            out << "<DEVICES>";
    }
    EXPECT_LT (time ([&] { EXPECT_TRUE (XDeviceListFile::XreadDeviceList (deep).empty()); }), 60.0);

    // 50,000 complete entries, then the file ends: the repair keeps them, in linear time.
    const auto cut = folder.getChildFile ("cut.xml");
    {
        juce::FileOutputStream out (cut);
        out << "<QUELTA><DEVICES>";

        for (int i = 0; i < 50000; ++i)
            out << "<DEVICE_DEVOZI ID=\"" << (i + 1) << "\" NAME=\"D & " << i << "\"/>";

        out << "<DEVICE_DEVOZI ID=\"9\" NAME=\"cu";
    }
    std::vector<std::unique_ptr<XDeviceID>> records;
    EXPECT_LT (time ([&] { records = XDeviceListFile::XreadDeviceList (cut); }), 60.0);
    ASSERT_EQ ((int) records.size(), XDeviceListFile::C_maxDevices);
    EXPECT_EQ (records[0]->name, "D & 0");
}

TEST (DeviceListFile, EachFamilyIsBoundedByItselfAndTheRestIsHandedBackUnread)
{
    // A list whose Devozi family is beyond the bound, followed by Virentol records: a full
    // family keeps no other from being read, and what is not read is handed back as it stands.
    const auto folder = HVTest::XmakeScratchFolder ("devices-per-family");
    const auto file = folder.getChildFile ("Devices.xml");
    {
        juce::FileOutputStream out (file);
        out << "<QUELTA><DEVICES>";
        for (int i = 0; i < XDeviceListFile::C_maxDevices + 2; ++i)
            out << "<DEVICE_DEVOZI ID=\"" << (i + 1) << "\" NAME=\"D" << i << "\"/>";
        for (int i = 0; i < 3; ++i)
            out << "<DEVICE_VIRENTOL ID=\"" << (900000 + i) << "\" NAME=\"V" << i << "\"/>";
        out << "</DEVICES></QUELTA>";
    }

    HVTest::XLogCapture log ("devices-per-family");
    std::vector<std::unique_ptr<juce::XmlElement>> unread;
    const auto read = XDeviceListFile::XreadDeviceList (file, &unread);

    int devozi = 0, virentol = 0;
    for (const auto& record : read)
    {
        devozi += dynamic_cast<XDevoziDeviceID*> (record.get()) != nullptr ? 1 : 0;
        virentol += dynamic_cast<XVirentolDeviceID*> (record.get()) != nullptr ? 1 : 0;
    }
    EXPECT_EQ (devozi, XDeviceListFile::C_maxDevices);
    EXPECT_EQ (virentol, 3);
    ASSERT_EQ (unread.size(), 2u);
    EXPECT_EQ (unread[0]->getStringAttribute ("NAME"), "D" + juce::String (XDeviceListFile::C_maxDevices));
    EXPECT_EQ (log.Xcount ("devices of DEVICE_DEVOZI, the rest is not read"), 1);
}
