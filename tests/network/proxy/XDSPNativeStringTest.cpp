#include "XProxyTestSupport.h"

#include "model/identities/device/XMarvessaDeviceID.h"
#include "model/identities/parameter/XDSPMarvessaParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/virentol/XVirentolMessage.h"

// The native command strings a proxy gives the native control string dialog: which kinds build
// one, which leave the caller's text alone, and which log an error. Nothing is sent.

using namespace HVTest;

namespace
{
    constexpr juce::uint64 C_knownDevice = 0x0200AB000011ull, C_unknownDevice = 0x0200AB000099ull;
    constexpr juce::uint8 C_mac[6] = { 0x02, 0x00, 0xAB, 0x00, 0x00, 0x11 };

    class DSPNativeString : public XProxyFixture
    {
    protected:
        void SetUp() override
        {
            XProxyFixture::SetUp();
            std::memcpy (virentol.mac, C_mac, 6);
            virentol.deviceID = C_knownDevice;
            marvessa.deviceID = C_knownDevice;
            registry = std::make_unique<XDSPProxyManager>();
            registry->XsetDeviceLookup ([this] (juce::uint64 id) -> XDeviceID* { return id == C_knownDevice ? deviceToFind : nullptr; });
        }

        void TearDown() override
        {
            registry.reset();
            XProxyFixture::TearDown();
        }

        static std::unique_ptr<XDSPQueltaParameterID> xquelta (juce::uint64 device, QueltaDSPType type)
        {
            auto id = std::make_unique<XDSPQueltaParameterID>();
            id->XsetDSPType (type);
            id->XsetDevicePhysicalID (device);
            id->XsetModulePermID (3);
            id->XsetDSPChannelID (1);
            id->XsetDSPParamID (2);
            id->XregenerateProxyKey();
            return id;
        }

        static std::unique_ptr<XDSPMarvessaParameterID> xmarvessa (juce::uint64 device)
        {
            auto id = std::make_unique<XDSPMarvessaParameterID>();
            id->instance = 1;
            id->handle = "Gain";
            id->XsetDevicePhysicalID (device);
            id->XsetAWModuleName ("Mixer");
            id->XregenerateProxyKey();
            return id;
        }

        XVirentolDeviceID virentol;
        XMarvessaDeviceID marvessa;
        XDeviceID* deviceToFind = nullptr;
        std::unique_ptr<XDSPProxyManager> registry;
    };
}

TEST_F (DSPNativeString, AVirentolFrameIsAddressedToTheDeviceAndStampedLikeTheSentOne)
{
    deviceToFind = &virentol;
    auto id = xquelta (C_knownDevice, QueltaDSPTypeVirentol);
    auto proxy = registry->XgetOrCreateProxy (C_knownDevice, id.get());
    ASSERT_NE (proxy, nullptr);

    juce::String write, read;
    proxy->XobtainDSPWriteCommandString (juce::var (258), write);
    proxy->XobtainDSPReadCommandString (read);

    for (const auto& text : { write, read })
    {
        juce::MemoryBlock frame;
        frame.loadFromHexString (text);
        const auto* bytes = static_cast<const juce::uint8*> (frame.getData());
        ASSERT_GT (frame.getSize(), XVirentolMessage::C_headerSize) << text;
        EXPECT_EQ (text, text.toLowerCase());
        EXPECT_EQ ((size_t) text.length(), frame.getSize() * 2) << "no separators";
        EXPECT_EQ (bytes[0], XVirentolMessage::C_startByte);
        EXPECT_EQ (frame.getSize(), (size_t) (((bytes[1] << 8) | bytes[2]) + 2)) << "the length field plus 2 bytes";
        EXPECT_EQ (bytes[frame.getSize() - 1], XVirentolMessage::C_endByte);
        EXPECT_EQ (bytes[4], XVirentolMessage::C_transportTCP);
        EXPECT_EQ (juce::MemoryBlock (bytes + 11, 6), juce::MemoryBlock (C_mac, 6)) << "the device's MAC as destination";
        EXPECT_TRUE (XVirentolMessage::XvalidateFrameCRC (bytes, (juce::uint32) frame.getSize()));
    }

    EXPECT_TRUE (write.contains ("00000102")) << "258 as a big-endian 32-bit value: " << write;
    EXPECT_NE (write, read);
    EXPECT_EQ (log->Xcount ("ERROR"), 0) << log->XgetText();
}

TEST_F (DSPNativeString, KindsWithoutANativeCommandKeepTheTextAndAMissingDeviceEmptiesItWithAnError)
{
    auto otherKind = xquelta (C_knownDevice, (QueltaDSPType) 7);
    auto marvessaKnown = xmarvessa (C_knownDevice);
    auto virentolUnknown = xquelta (C_unknownDevice, QueltaDSPTypeVirentol);
    auto marvessaUnknown = xmarvessa (C_unknownDevice);

    // parameter, device the registry finds, text afterwards, error line ("" none)
    struct Case { XDSPParameterID* id; XDeviceID* device; const char* after; const char* error; };
    const Case cases[] = {
        { otherKind.get(), &virentol, "kept", "" },
        { marvessaKnown.get(), &marvessa, "kept", "" },
        { virentolUnknown.get(), nullptr, "", "XDSPQueltaProxy->XobtainDSPWriteCommandString: Null device ID object or Null parameter ID." },
        { marvessaUnknown.get(), nullptr, "", "XDSPMarvessaProxy->XobtainDSPWriteCommandString: Null device ID object or Null parameter ID." },
    };

    for (const auto& c : cases)
    {
        deviceToFind = c.device;
        const auto errorsBefore = log->Xcount ("ERROR");
        auto proxy = registry->XgetOrCreateProxy (c.id->XgetDevicePhysicalID(), c.id);
        ASSERT_NE (proxy, nullptr);

        juce::String write ("kept"), read ("kept");
        proxy->XobtainDSPWriteCommandString (juce::var (1), write);
        proxy->XobtainDSPReadCommandString (read);
        EXPECT_EQ (write, c.after) << c.error;
        EXPECT_EQ (read, c.after) << c.error;

        if (juce::String (c.error).isEmpty())
            EXPECT_EQ (log->Xcount ("ERROR"), errorsBefore) << log->XgetText();
        else
            EXPECT_TRUE (log->XcontainsLine (c.error));
    }
}
