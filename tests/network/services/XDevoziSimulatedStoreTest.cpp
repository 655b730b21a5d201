#include "HVBinaryData.h"
#include "foundation/XUtility.h"
#include "model/compiler/XDSPDevoziNetlist.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "network/services/XDevoziService.h"
#include "network/support/XNetworkTestSupport.h"
#include "network/support/XSimulatedDevoziDevice.h"
#include "network/support/XSimulatedDevoziLink.h"
#include "network/transport/XTCPDevoziClient.h"

#include <gtest/gtest.h>

namespace
{
    using Fault = XSimulatedDevoziStore::XFault;

    /** The service's own requests against a simulated device's store. */
    struct XDevoziStoreFixture : ::testing::Test
    {
        void SetUp() override
        {
            HV_REQUIRE_ISOLATED_NETWORK();
            // A service of its own: what earlier tests of the run left in the shared one (its
            // transfers, listeners and clients) is no part of these requests.
            XDevoziService::XresetForTesting();
            ASSERT_NO_FATAL_FAILURE (link.XstartLink ("10.77.0.141", 30000, 3000, 10));
            link.XfillIdentity (identity, 0x0200DE000141ull);
            device = link.device.get();
        }

        void TearDown() override
        {
            link.XstopLink();
            XDevoziService::XresetForTesting();
        }

        XSimulatedDevoziStore& store()   { return link.store(); }

        HVTest::XSimulatedDevoziLink link;
        XSimulatedDevoziDevice* device = nullptr;
        XDevoziDeviceID identity;
    };

    juce::MemoryBlock xbytes (size_t size, int seed)
    {
        juce::MemoryBlock block (size);
        for (size_t i = 0; i < size; ++i)
            static_cast<juce::uint8*> (block.getData())[i] = (juce::uint8) (i * 31 + (size_t) seed);
        return block;
    }
}

TEST_F (XDevoziStoreFixture, FilesRoundTripWithSizeAndHash)
{
    const auto file = xbytes (1500000, 3);      // two chunks
    ASSERT_TRUE (XDevoziService::XloadDeviceFile (&identity, "/root/data/scheduler.conf", static_cast<const juce::uint8*> (file.getData()),
                                                  (juce::uint32) file.getSize()));
    EXPECT_EQ (store().XgetFile ("/root/data/scheduler.conf"), file);

    juce::uint32 size = 0;
    juce::String hash;
    ASSERT_TRUE (XDevoziService::XreadDeviceFileInfo (&identity, "/root/data/scheduler.conf", size, hash));
    EXPECT_EQ (size, (juce::uint32) file.getSize());
    EXPECT_EQ (hash, XSimulatedDevoziStore::Xmd5 (file));
    EXPECT_FALSE (XDevoziService::XreadDeviceFileInfo (&identity, "/root/report", size, hash));

    // The failed look-up above cleared size: the read asks for the file's own length, into a
    // zeroed block (reused memory could otherwise hold the file's bytes already).
    juce::MemoryBlock back (file.getSize(), true);
    ASSERT_TRUE (XDevoziService::XreadDeviceFile (&identity, "/root/data/scheduler.conf", static_cast<juce::uint8*> (back.getData()),
                                                  (juce::uint32) file.getSize()));
    EXPECT_EQ (back, file);

    ASSERT_TRUE (XDevoziService::XdeleteDeviceFile (&identity, "/root/data/scheduler.conf"));
    EXPECT_FALSE (store().XhasFile ("/root/data/scheduler.conf"));
}

TEST_F (XDevoziStoreFixture, ProjectImagesConfigurationAndClearData)
{
    const auto netlist = xbytes (40000, 1);
    ASSERT_TRUE (XDevoziService::XloadDeviceNetlist (&identity, static_cast<const juce::uint8*> (netlist.getData()), 40000));
    ASSERT_TRUE (XDevoziService::XsetDeviceConfigInfo (&identity, "P1", "abc", 40000, "def", 12));
    juce::String project, netlistHash, schematicHash;
    juce::uint32 netlistSize = 0, schematicSize = 0;
    ASSERT_TRUE (XDevoziService::XreadDeviceConfigInfo (&identity, project, netlistHash, netlistSize, schematicHash, schematicSize));
    EXPECT_EQ (project, "P1");
    EXPECT_EQ (netlistSize, 40000u);
    EXPECT_EQ (schematicHash, "def");

    juce::MemoryBlock back (65536);
    ASSERT_TRUE (XDevoziService::XreadDeviceNetlist (&identity, static_cast<juce::uint8*> (back.getData()), 65536));
    EXPECT_EQ (std::memcmp (back.getData(), netlist.getData(), 40000), 0);

    // Preset 4 as a bank would send it: header (number, size, flag, name, hash) and text.
    juce::MemoryBlock preset (80 + 10, true);
    auto* p = static_cast<juce::uint8*> (preset.getData());
    p[5] = 10;
    std::memcpy (p + 7, "Night", 5);
    std::memcpy (p + 39, "0123456789abcdef0123456789abcdef", 32);
    ASSERT_TRUE (XDevoziService::XsendTCPBinaryCommand (&identity, QueltaDevoziCommandUpload, "/Dev/Preset/5", p, 90));
    juce::uint8 present[200];
    juce::int32 sizes[200];
    juce::String names[200], hashes[200];
    ASSERT_TRUE (XDevoziService::XreadDevicePresetInfo (&identity, present, sizes, names, hashes));
    EXPECT_EQ (present[4], 0);
    EXPECT_EQ (sizes[4], 10);
    EXPECT_EQ (names[4], "Night");
    EXPECT_EQ (hashes[4], "0123456789abcdef0123456789abcdef");
    EXPECT_EQ (present[5], 255);

    ASSERT_TRUE (XDevoziService::XremoveDevicePreset (&identity, { 4 }));
    EXPECT_EQ (store().XgetNumPresets(), 0);

    store().XsetFile ("/root/data/TactraConfig.xml", xbytes (10, 2));
    store().XsetFile ("/root/tmp/quelta_runtime.log", xbytes (10, 2));
    ASSERT_TRUE (XDevoziService::XsendTCPStringCommand (&identity, QueltaDevoziCommandRun, "/Dev/ClearData", "1"));
    EXPECT_EQ (store().XgetImage ("/Dev/Netlist").getSize(), 0u);
    EXPECT_TRUE (store().XgetConfig ("/Dev/Netlist/Hash").isEmpty());
    EXPECT_FALSE (store().XhasFile ("/root/data/TactraConfig.xml"));
    EXPECT_TRUE (store().XhasFile ("/root/tmp/quelta_runtime.log"));
}

TEST_F (XDevoziStoreFixture, InjectedFaults)
{
    store().XsetImage ("/Dev/Netlist", xbytes (1000, 9));
    juce::MemoryBlock back (4096);

    // Busy twice, then answered: the client asks again.
    store().XaddFault (Fault::busy, QueltaDevoziCommandDownload, "/Dev/Netlist", 1, 2);
    ASSERT_TRUE (XDevoziService::XreadDeviceNetlist (&identity, static_cast<juce::uint8*> (back.getData()), 4096));
    EXPECT_EQ (std::memcmp (back.getData(), store().XgetImage ("/Dev/Netlist").getData(), 1000), 0);

    // One wrong byte in the next read.
    store().XclearFaults();
    store().XaddFault (Fault::corrupt, QueltaDevoziCommandDownload, "/Dev/Netlist", 1, 1);
    ASSERT_TRUE (XDevoziService::XreadDeviceNetlist (&identity, static_cast<juce::uint8*> (back.getData()), 4096));
    EXPECT_NE (std::memcmp (back.getData(), store().XgetImage ("/Dev/Netlist").getData(), 1000), 0);

    // A reported size wins over the stored one; a failing command answers "Error".
    store().XreportConfig ("/Dev/Netlist/Size", "4294967295");
    juce::String project, netlistHash, schematicHash;
    juce::uint32 netlistSize = 0, schematicSize = 0;
    ASSERT_TRUE (XDevoziService::XreadDeviceConfigInfo (&identity, project, netlistHash, netlistSize, schematicHash, schematicSize));
    EXPECT_EQ (netlistSize, 0xFFFFFFFFu);
    store().XaddFault (Fault::fail, QueltaDevoziCommandRun, "/Dev/NetlistRun");
    EXPECT_FALSE (XDevoziService::XsendTCPStringCommand (&identity, QueltaDevoziCommandRun, "/Dev/NetlistRun", "1"));
    EXPECT_FALSE (store().XisNetlistRunning());

    // A dropped connection fails the request.
    store().XclearFaults();
    store().XaddFault (Fault::drop, QueltaDevoziCommandDownload, "/Dev/Netlist", 1, 1);
    EXPECT_FALSE (XDevoziService::XreadDeviceNetlist (&identity, static_cast<juce::uint8*> (back.getData()), 4096));
}

TEST_F (XDevoziStoreFixture, CurrentValuesComeFromTheLiveValuesAndCanBeCut)
{
    device->XsetValue ("/D_1/Gain", "12");
    device->XsetValue ("/CTL_5/Text", "a;b", true);
    const auto whole = device->XbuildCurrentValues();
    const std::string text (static_cast<const char*> (whole.getData()), whole.getSize());
    EXPECT_EQ (text, std::string ("/CTL_5/Text:a;b\0;/D_1/Gain:12\r", 30));

    juce::MemoryBlock back (4096);
    juce::uint32 length = 4096;
    ASSERT_TRUE (XDevoziService::XreadDeviceCurrentDSPValue (&identity, static_cast<juce::uint8*> (back.getData()), length));
    EXPECT_EQ (length, (juce::uint32) whole.getSize());

    store().XcutCurrentValues (7);
    length = 4096;
    ASSERT_TRUE (XDevoziService::XreadDeviceCurrentDSPValue (&identity, static_cast<juce::uint8*> (back.getData()), length));
    EXPECT_EQ (length, 7u);
}

// A device that holds a netlist but no values of its own (a wall panel given its model's
// netlist) reports the netlist's parameter records, which the program's reader takes whole; an
// image without whole records gives an empty answer, which the read refuses.
TEST_F (XDevoziStoreFixture, CurrentValuesOfADeviceWithoutLiveValuesAreItsNetlistsParameterRecords)
{
    int size = 0;
    const auto* panel = HVBinaryData::getNamedResource ("KemoBT_Netlist_dat", size);
    ASSERT_NE (panel, nullptr);

    XDSPDevoziNetlist twoCores;
    twoCores.XinitializeNetlistHeader (0x0200DE000141ull, 2);
    ASSERT_TRUE (twoCores.XwriteParameterTarget ("/CTL_3/Text", "Lobby"));
    ASSERT_TRUE (twoCores.XwriteParameterTarget ("/D_B_7/Name", "Desk"));
    twoCores.XupdateNetlistSize();

    juce::MemoryBlock cut (panel, (size_t) size - 1);       // the closing CR lost
    juce::MemoryBlock program (9000, true);                 // no parameter section at all

    struct Case { const char* what; juce::MemoryBlock image; int records; const char* firstTarget; };
    const Case cases[] = {
        { "the panel's own netlist", juce::MemoryBlock (panel, (size_t) size), -1, "/DSP/KMOBT__0/2/0/0/0/0" },
        { "two cores, text records", juce::MemoryBlock (twoCores.XgetBuffer(), twoCores.netlistSize), 2, "/CTL_3/Text" },
        { "records without their CR", cut, 0, nullptr },
        { "a program without records", program, 0, nullptr },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.what);
        store().XsetImage ("/Dev/Netlist", c.image);
        juce::HeapBlock<juce::uint8> back (1 << 20);
        juce::uint32 length = 1 << 20;
        const bool read = XDevoziService::XreadDeviceCurrentDSPValue (&identity, back.get(), length);

        if (c.records == 0)
        {
            EXPECT_FALSE (read);
            continue;
        }

        ASSERT_TRUE (read);
        ASSERT_GT (length, 0u);
        EXPECT_EQ (back[length - 1], '\r');
        int position = 0, count = 0, targetLength = 0, dataLength = 0;
        const juce::uint8 *target = nullptr, *data = nullptr;
        juce::String first;
        while (XUtility::XobtainNextTargetDataPairFromBuffer (back.get(), (int) length, position, target, targetLength, data, dataLength))
        {
            if (count++ == 0)
                first = juce::String::fromUTF8 ((const char*) target, targetLength);
        }
        EXPECT_EQ (position, (int) length - 1) << "every record read, up to the closing CR";
        EXPECT_EQ (first, c.firstTarget);
        if (c.records > 0)
            EXPECT_EQ (count, c.records);
        else
            EXPECT_GT (count, 10);
    }

    // Values of its own win over the netlist's.
    device->XsetValue ("/D_1/Gain", "12");
    juce::HeapBlock<juce::uint8> back (4096);
    juce::uint32 length = 4096;
    ASSERT_TRUE (XDevoziService::XreadDeviceCurrentDSPValue (&identity, back.get(), length));
    EXPECT_EQ (std::string ((const char*) back.get(), length), "/D_1/Gain:12\r");
}
