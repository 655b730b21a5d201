#pragma once

#include "foundation/XUtility.h"
#include "model/devices/XDanteConnectionDetailDevice.h"
#include "model/physical/XPhysicalDevice.h"

#include <array>

namespace HVTest
{
    /** A Dante device whose getters answer what the test sets and whose Dante requests are
        recorded as text, in order. */
    class XFakeDantePhysicalDevice : public XPhysicalDevice
    {
    public:
        XFakeDantePhysicalDevice()
        {
            for (int i = 0; i < C_numDanteChannels; ++i)
            {
                txNames[(size_t) i] = juce::String (i + 1).paddedLeft ('0', 2);
                rxNames[(size_t) i] = "In " + juce::String (i + 1);
            }
        }

        bool XisDantePhysicalDevice() const override            { return true; }
        bool XcanSendDanteRequests() const override             { return control; }

        juce::String XgetDanteDeviceName() const override       { return danteName; }
        juce::String XgetDanteDeviceVendor() const override     { return "Sim Audio"; }
        juce::uint32 XgetDanteDeviceCapability() const override { return capability; }
        juce::uint64 XgetDanteDeviceSRate() const override      { return rate; }
        juce::Array<juce::uint64> XgetDanteDeviceAvailableSRate() const override  { return rates; }
        juce::uint64 XgetDanteDeviceEnc() const override        { return encoding; }
        juce::Array<juce::uint64> XgetDanteDeviceAvailabeEnc() const override     { return encodings; }
        juce::uint64 XgetDanteDeviceUnicastLatency() const override { return latency; }
        juce::uint64 XgetDanteDeviceLatencyFPP() const override { return 16; }
        juce::uint64 XgetDanteDeviceLatencyMin() const override { return minimumLatency; }
        int XgetDanteDeviceClockState (int i) const override    { return clockStates[(size_t) juce::jlimit (0, 1, i)]; }
        int XgetDanteDeviceClockServoState() const override     { return servoState; }
        juce::String XgetDanteDeviceClockStateName (int i) const override { return i == 0 ? "Locked" : "Unlocked"; }
        juce::String XgetDanteDeviceClockServoStateName() const override  { return "Servo " + juce::String (servoState); }
        bool XgetDanteDeviceClockPreferredMaster() const override { return preferredMaster; }
        int XgetDanteNumOfInterface() const override            { return interfaces; }
        const juce::uint8* XgetDanteDeviceIp (int i) const override         { return ip[(size_t) i].data(); }
        const juce::uint8* XgetDanteDeviceSubnetMask (int i) const override { return mask[(size_t) i].data(); }
        const juce::uint8* XgetDanteDeviceGateway (int i) const override    { return gateway[(size_t) i].data(); }
        bool XgetDanteDeviceDHCP (int i) const override         { return dhcp[(size_t) i]; }
        const juce::uint8* XgetDanteDeviceMac (int i) const override        { return mac[(size_t) i].data(); }
        juce::uint32 XgetDanteInterfaceTxUtil (int) const override  { return txUtil; }
        juce::uint32 XgetDanteInterfaceTxError (int) const override { return 3; }
        juce::uint32 XgetDanteInterfaceRxUtil (int) const override  { return rxUtil; }
        juce::uint32 XgetDanteInterfaceRxError (int) const override { return 4; }
        int XgetDanteNumOfInput() const override                { return inputs; }
        int XgetDanteNumOfOutput() const override               { return outputs; }
        const juce::String* XgetDanteTransmitChannelNames() const override  { return txNames.data(); }
        const juce::String* XgetDanteTransmitChannelLabels() const override { return txLabels.data(); }
        const bool* XgetDanteTransmitChannelMuteStates() const override     { return txMutes.data(); }
        const juce::String* XgetDanteReceiveChannelNames() const override   { return rxNames.data(); }
        juce::String XgetDanteTransmitChannelName (int c) const override    { return txNames[(size_t) c]; }
        juce::String XgetDanteTransmitChannelLabel (int c) const override   { return txLabels[(size_t) c]; }
        bool XgetDanteTransmitChannelMuteState (int c) const override       { return txMutes[(size_t) c]; }
        juce::String XgetDanteReceiveChannelName (int c) const override     { return rxNames[(size_t) c]; }

        void XenableDanteIfstatPeriodicQuery (bool on) override     { record ("ifstat-query " + juce::String (on ? "on" : "off")); }
        void XsendDeviceSoftReset() override                        { record ("soft-reset"); }
        void XsendDeviceIdentify() override                         { record ("identify"); }
        void XsendDeviceIfstatClearError() override                 { record ("clear-errors"); }
        void XconfigDeviceClockingPerferredMaster (bool on) override { record ("preferred-master " + juce::String (on ? "on" : "off")); }
        void XconfigDeviceSamplingRate (juce::uint64 r) override    { record ("rate " + juce::String (r)); }
        void XconfigDeviceEncodingFormat (juce::uint64 e) override  { record ("encoding " + juce::String (e)); }
        void XconfigDeviceInterfaceDynamic (int i) override         { record ("dhcp " + juce::String (i)); }
        void XconfigDeviceInterfaceStatic (int i, int a, int m, int z, int g) override
        {
            record ("static " + juce::String (i) + " " + juce::String ((juce::uint32) a) + " " + juce::String ((juce::uint32) m)
                    + " " + juce::String (z) + " " + juce::String ((juce::uint32) g));
        }
        void XconfigDeviceUnicastPerformance (juce::uint64 l, juce::uint64 f) override { record ("latency " + juce::String (l) + " " + juce::String (f)); }
        void XconfigSetDeviceReceiveChannelName (int c, const juce::String& t) override   { record ("rx-name " + juce::String (c) + " '" + t + "'"); }
        void XconfigSetDeviceTransmitChannelLabel (int c, const juce::String& t) override { record ("tx-label " + juce::String (c) + " '" + t + "'"); }
        void XconfigSetDeviceTransmitChannelMute (int c, bool m) override { record ("tx-mute " + juce::String (c) + (m ? " on" : " off")); }
        void XconfigSetDeviceName (const juce::String& n) override  { record ("name '" + n + "'"); }

        void setAddress (int i, const char* address, const char* subnet, const char* router)
        {
            juce::uint8 parsed[4] {};
            XUtility::XconvertStringToIPAddress (address, parsed);
            std::memcpy (ip[(size_t) i].data(), parsed, 4);
            XUtility::XconvertStringToIPAddress (subnet, parsed);
            std::memcpy (mask[(size_t) i].data(), parsed, 4);
            XUtility::XconvertStringToIPAddress (router, parsed);
            std::memcpy (gateway[(size_t) i].data(), parsed, 4);
        }

        /** The requests other than the statistics query, joined by ", ". */
        juce::String sent() const
        {
            juce::StringArray shown;

            for (auto& r : requests)
                if (! r.startsWith ("ifstat-query"))
                    shown.add (r);

            return shown.joinIntoString (", ");
        }

        bool control = true;
        juce::String danteName = "B";
        juce::uint32 capability = 2;
        juce::uint64 rate = 48000, encoding = 24, latency = 1000, minimumLatency = 250;
        juce::Array<juce::uint64> rates { 44100, 48000, 96000 }, encodings { 24, 4864 };
        std::array<int, 2> clockStates { 0, 0 };
        int servoState = 0;
        bool preferredMaster = false;
        int interfaces = 1, inputs = 8, outputs = 16;
        std::array<std::array<juce::uint8, 4>, 2> ip {}, mask {}, gateway {};
        std::array<std::array<juce::uint8, 6>, 2> mac { { { 2, 0, 0, 0, 0x12, 1 }, { 2, 0, 0, 0, 0x12, 2 } } };
        std::array<bool, 2> dhcp { false, false };
        juce::uint32 txUtil = 999, rxUtil = 1999;
        std::array<juce::String, C_numDanteChannels> txNames, txLabels, rxNames;
        std::array<bool, C_numDanteChannels> txMutes {};
        juce::StringArray requests;

    private:
        void record (const juce::String& request)  { requests.add (request); }
    };

    /** A detail device around a physical device, made as the dialogs make it (mapped as a
        discovered device is). */
    inline std::unique_ptr<XDanteConnectionDetailDevice> XmakeDetailDevice (XPhysicalDevice* physical)
    {
        auto detail = std::make_unique<XDanteConnectionDetailDevice> (physical);

        // A discovered device has its registry ID; the fakes have no proxy to give one.
        if (physical != nullptr)
            detail->mappedDeviceID = 2002;

        detail->objectID = (QueltaObjectID) 702000;
        detail->XobjectInitialize();
        detail->guiObjectID = (QueltaObjectID) 420001;
        return detail;
    }

    /** Notes when a component goes. */
    struct XDestroyedWatch : public XComponentDestroyedListener
    {
        explicit XDestroyedWatch (XComponent& c) : component (&c)    { c.XaddComponentDestroyedListener (this); }
        ~XDestroyedWatch() override
        {
            if (! destroyed)
                component->XremoveComponentDestroyedListener (this);
        }

        void XcomponentDestroyedHandler (XComponent*) override  { destroyed = true; }
        XComponent* component;
        bool destroyed = false;
    };
}
