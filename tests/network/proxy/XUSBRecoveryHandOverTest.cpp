// The USB recovery of the physical devices: which files reach the proxy's serial load, what a
// refusal says, and that nothing that cannot be sent whole is handed over.

#include "network/proxy/XProxyTestSupport.h"

#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "model/physical/XDevoziPhysicalDevice.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "model/firmware/XDevoziRecoveryFirmware.h"
#include "support/TestEnvironment.h"
#include "support/XFirmwareFixtures.h"

#include <mutex>
#include <type_traits>

using namespace HVFirmwareFixtures;

namespace
{
    /** A proxy that keeps the firmware images of command 24 instead of running the serial load. */
    template <typename P>
    class XUSBRecording : public P
    {
    public:
        using P::P;

        bool XperformRemoteCommand (XProxyCommandType command, juce::var a1) override
        {
            if (command == XProxyCommandLoadUSBFirmware)
            {
                const std::lock_guard<std::mutex> guard (mutex);
                images.add (dynamic_cast<XQueltaFirmware*> (a1.getObject()));
                return true;
            }

            return P::XperformRemoteCommand (command, a1);
        }

        using P::XperformRemoteCommand;

        XQueltaFirmware::Ptr XwaitForImage()
        {
            const auto end = juce::Time::getMillisecondCounter() + HVTest::C_hangMilliseconds;

            while (juce::Time::getMillisecondCounter() < end)
            {
                {
                    const std::lock_guard<std::mutex> guard (mutex);

                    if (! images.isEmpty())
                        return images.getFirst();
                }

                juce::Thread::sleep (5);
            }

            return nullptr;
        }

    private:
        std::mutex mutex;
        juce::ReferenceCountedArray<XQueltaFirmware> images;
    };

    struct USBRecoveryHandOver : HVTest::XProxyFixture
    {
        void SetUp() override
        {
            XProxyFixture::SetUp();
            folder = HVTest::XmakeScratchFolder ("usb-recovery");
        }

        template <typename P>
        XUSBRecording<P>* xproxy (juce::uint16 bootID)
        {
            XDeviceID* identity = nullptr;

            if constexpr (std::is_base_of_v<XDevoziDeviceProxy, P>)
                identity = XmakeDevozi (0x020000000161ull).release();
            else
                identity = XmakeVirentol (0x020000000162ull).release();

            auto* proxy = new XUSBRecording<P> (identity);
            auto definition = std::make_unique<XDevoziDeviceDefinition>();
            definition->modelID = bootID;
            proxy->XsetDeviceDefinitionCache (definition.get());
            definitions.push_back (std::move (definition));
            proxies.add (proxy);
            return proxy;
        }

        juce::File xwrite (const juce::String& name, const juce::MemoryBlock& bytes)
        {
            auto file = folder.getChildFile (name);
            EXPECT_TRUE (XwriteFile (file, bytes));
            return file;
        }

        // A Virentol USB image: blocks of 18 hex characters, then count, size and the boot text
        // and sub-type the trailer checks read.
        static juce::MemoryBlock xusbImage (int blocks, const char* countText, const char* bootText)
        {
            juce::MemoryOutputStream out;

            for (int k = 0; k < blocks; ++k)
                out << "0123456789ABCDEF00";

            out << countText << "0012" << bootText << "00";
            return out.getMemoryBlock();
        }

        juce::File folder;
        std::vector<std::unique_ptr<XDevoziDeviceDefinition>> definitions;
        juce::ReferenceCountedArray<XBaseProxy> proxies;
    };

    juce::String xmessage (int id)   { return XLiteral::XgetText (id); }
}

TEST_F (USBRecoveryHandOver, VirentolRecoveryAndDiagnosticImages)
{
    juce::String error;

    {
        auto* proxy = xproxy<XVirentolDeviceProxy> (0x4001);
        XVirentolPhysicalDevice device (proxy);
        auto file = xwrite ("ok.img", xusbImage (2, "0002", "4001"));
        ASSERT_TRUE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeVirentolUSB, "/dev/ttySIM", file, error));
        auto image = proxy->XwaitForImage();
        ASSERT_NE (image, nullptr);
        EXPECT_EQ (image->XgetFirmwareType(), QueltaFirmwareTypeVirentolImg);
        EXPECT_EQ (image->XgetSerialPortName(), juce::String ("/dev/ttySIM"));
        EXPECT_EQ (image->XgetDataLength(), 2u * 18u + 14u);
        EXPECT_EQ (image.get(), device.XgetFirmwareImage()) << "the device's own image goes, not a copy";
    }

    {
        // A diagnostic image built for 0x4040 goes to a 0x4001 device with its trailer rewritten.
        auto* proxy = xproxy<XVirentolDeviceProxy> (0x4001);
        XVirentolPhysicalDevice device (proxy);
        auto file = xwrite ("diag.img", xusbImage (1, "0001", "4040"));
        ASSERT_TRUE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeVirentolDiagnostic, "/dev/ttySIM", file, error));
        auto image = proxy->XwaitForImage();
        ASSERT_NE (image, nullptr);
        EXPECT_EQ (juce::String ((const char*) image->XgetData() + image->XgetDataLength() - 6, 6), juce::String ("400100"));

        // The same image as a recovery is refused with the boot IDs.
        XVirentolPhysicalDevice other (xproxy<XVirentolDeviceProxy> (0x4001));
        EXPECT_FALSE (other.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeVirentolUSB, "/dev/ttySIM", file, error));
        EXPECT_EQ (error, xmessage (213) + "0x4040->4001");
    }

    XVirentolPhysicalDevice device (xproxy<XVirentolDeviceProxy> (0x4001));
    error = "unchanged";
    auto file = xwrite ("two.img", xusbImage (1, "0001", "4001"));
    EXPECT_FALSE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeDevoziMainBoard, "/dev/ttySIM", file, error));
    EXPECT_EQ (error, juce::String ("unchanged"));

    // A trailer that promises more blocks than the image holds never reaches the port.
    auto promising = xwrite ("short.img", xusbImage (1, "0003", "4001"));
    EXPECT_FALSE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeVirentolUSB, "/dev/ttySIM", promising, error));
    EXPECT_EQ (error, xmessage (214));
    EXPECT_EQ (device.XgetFirmwareImage(), nullptr);
}

TEST_F (USBRecoveryHandOver, DevoziRecoveryFilesAreCheckedWholeBeforeThePortOpens)
{
    juce::String error;
    auto* proxy = xproxy<XDevoziDeviceProxy> (0x5020);
    XDevoziPhysicalDevice device (proxy);

    // Boot IDs compared for the CPU board, device first.
    auto other = xwrite ("other.rcv", XmakeCPURecoveryFile (0x5021, XmakePayload (64), XmakePayload (8), XmakePayload (8)));
    EXPECT_FALSE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeDevoziCPUBoard, "/dev/ttySIM", other, error));
    EXPECT_EQ (error, xmessage (213) + "5020->5021");

    // A damaged file (CRC) is refused.
    auto damagedBytes = XmakeRecoveryFile (0x5020, XmakePayload (256 + 4096));
    static_cast<char*> (damagedBytes.getData())[100] ^= 0x01;
    auto damaged = xwrite ("damaged.rcv", damagedBytes);
    EXPECT_FALSE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeDevoziMainBoard, "/dev/ttySIM", damaged, error));
    EXPECT_EQ (error, xmessage (214));

    // A main-board image too short for one record.
    auto shortImage = xwrite ("short.rcv", XmakeRecoveryFile (0x5020, XmakePayload (256 + 4095)));
    EXPECT_FALSE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeDevoziMainBoard, "/dev/ttySIM", shortImage, error));
    EXPECT_EQ (error, xmessage (214));

    // The CPU board's file: program and flash image travel, the boot-ID bytes in file order.
    auto cpu = xwrite ("cpu.rcv", XmakeCPURecoveryFile (0x5020, XmakePayload (64), XmakePayload (8), XmakePayload (8)));
    ASSERT_TRUE (device.XperformDeviceUSBFirmwareRecovery (QueltaDevoziRecoveryTypeDevoziCPUBoard, "/dev/ttySIM", cpu, error));
    auto* image = dynamic_cast<XDevoziRecoveryFirmware*> (proxy->XwaitForImage().get());
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (image->XgetFirmwareType(), QueltaFirmwareTypeDevoziXfw);
    EXPECT_EQ (image->XgetSerialPortName(), juce::String ("/dev/ttySIM"));
    EXPECT_EQ ((int) image->XgetRecoveryType(), 3);
    EXPECT_EQ (juce::MemoryBlock (image->XgetPartData (1), image->XgetPartLength (1)), XmakePayload (64));
    EXPECT_EQ (image->XgetPartLength (2), (juce::uint32) XDevoziDeviceProxy::C_flashImageSize);
    EXPECT_EQ (image->XgetBootIDHigh(), 0x50);
    EXPECT_EQ (image->XgetBootIDLow(), 0x20);
}

TEST_F (USBRecoveryHandOver, PanelImagesOfAnyBootIDGoWhenTheyFillTheFlash)
{
    juce::String error;
    auto* proxy = xproxy<XDevoziDeviceProxy> (0x6121);
    XDevoziPhysicalDevice device (proxy);

    auto small = xwrite ("small.rcv", XmakeRecoveryFile (0x1234, XmakePayload (300000)));
    EXPECT_FALSE (device.XperformDeviceUSBFirmwareRecovery ((QueltaDevoziRecoveryType) 10, "/dev/ttySIM", small, error));
    EXPECT_EQ (error, xmessage (214));

    auto full = xwrite ("full.rcv", XmakeRecoveryFile (0x1234, XmakePayload (XDevoziDeviceProxy::C_flashImageSize)));
    ASSERT_TRUE (device.XperformDeviceUSBFirmwareRecovery ((QueltaDevoziRecoveryType) 10, "/dev/ttySIM", full, error));
    auto* image = dynamic_cast<XDevoziRecoveryFirmware*> (proxy->XwaitForImage().get());
    ASSERT_NE (image, nullptr);
    EXPECT_EQ (image->XgetPartLength (1), (juce::uint32) XDevoziDeviceProxy::C_flashImageSize);
}
