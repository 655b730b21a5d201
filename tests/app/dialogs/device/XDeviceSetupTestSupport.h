#pragma once

#include "app/dialogs/device/XWallDeviceSender.h"
#include "foundation/dialogs/XModalDialog.h"
#include "foundation/lookandfeel/XLookAndFeel.h"
#include "gui/support/XTileTestSupport.h"
#include "model/identities/device/XIP232DeviceID.h"
#include "model/physical/XDevoziKPLIOPhysicalDevice.h"
#include "model/physical/XIP232PhysicalDevice.h"
#include "network/proxy/XDevoziKPLIODeviceProxy.h"
#include "network/proxy/XIP232DeviceProxy.h"

#include <mutex>

namespace HVTest
{
    /** One remote command as a setup page asked for it. */
    struct XRecordedCommand
    {
        int command = -1;
        juce::Array<juce::var> arguments;
    };

    /** A proxy of the given family that records the commands it is asked to run (on any thread)
        and answers them with a set result instead of talking to a device. */
    template <typename Base>
    class XRecordingProxy : public Base
    {
    public:
        explicit XRecordingProxy (XDeviceID* identity) : Base (identity) {}

        bool XperformRemoteCommand (XProxyCommandType c) override                           { return record (c, {}); }
        bool XperformRemoteCommand (XProxyCommandType c, juce::var a) override              { return record (c, { a }); }
        bool XperformRemoteCommand (XProxyCommandType c, juce::var a, juce::var b) override { return record (c, { a, b }); }
        using Base::XperformRemoteCommand;

        juce::Array<XRecordedCommand> commands() const
        {
            const std::lock_guard<std::mutex> guard (lock);
            return recorded;
        }

        juce::Array<int> commandNumbers() const
        {
            juce::Array<int> numbers;

            for (const auto& c : commands())
                numbers.add (c.command);

            return numbers;
        }

        void clear()
        {
            const std::lock_guard<std::mutex> guard (lock);
            recorded.clear();
        }

        std::atomic<bool> result { true };

    private:
        bool record (XProxyCommandType command, juce::Array<juce::var> arguments)
        {
            const std::lock_guard<std::mutex> guard (lock);
            recorded.add ({ (int) command, std::move (arguments) });
            return result.load();
        }

        mutable std::mutex lock;
        juce::Array<XRecordedCommand> recorded;
    };

    /** A discovered device of a family with a recording proxy and a definition. */
    template <typename Proxy, typename Physical, typename Identity>
    struct XSetupDevice
    {
        explicit XSetupDevice (const juce::String& modelName, juce::uint64 id = 31)
        {
            identity = new Identity();
            identity->deviceID = id;
            identity->name = "Dev-" + juce::String (id);
            identity->modelName = modelName;
            const juce::uint8 ip[] = { 10, 77, 0, 20 }, mask[] = { 255, 255, 255, 0 }, gateway[] = { 10, 77, 0, 1 };
            std::memcpy (identity->ip, ip, 4);
            std::memcpy (identity->subnetMask, mask, 4);
            std::memcpy (identity->gateway, gateway, 4);
            proxy = new XRecordingProxy<Proxy> (identity);
            proxy->XobjectInitialize();
            definition.deviceModel = &model;
            definition.setNetwork = true;
            definition.networkTest = true;
            definition.setPassword = true;
            definition.remoteReset = true;
            proxy->XsetDeviceDefinitionCache (&definition);
            device = std::make_unique<Physical> (proxy.get());
            device->XobjectInitialize();
        }

        ~XSetupDevice()     { device.reset(); }

        void setOnline (bool online)    { proxy->XBaseProxy::XsetProxyOnlineStatus (online); }

        Identity* identity = nullptr;       // owned by the proxy
        XDeviceModelDefinition model;
        XDevoziDeviceDefinition definition;
        juce::ReferenceCountedObjectPtr<XRecordingProxy<Proxy>> proxy;
        std::unique_ptr<Physical> device;
    };

    using XVirentolSetupDevice = XSetupDevice<XVirentolDeviceProxy, XVirentolPhysicalDevice, XVirentolDeviceID>;
    using XDevoziSetupDevice = XSetupDevice<XDevoziDeviceProxy, XDevoziPhysicalDevice, XDevoziDeviceID>;
    using XWallSetupDevice = XSetupDevice<XDevoziKPLIODeviceProxy, XDevoziKPLIOPhysicalDevice, XDevoziDeviceID>;
    using XAdapterSetupDevice = XSetupDevice<XIP232DeviceProxy, XIP232PhysicalDevice, XIP232DeviceID>;

    /** Records the Devozi sets that the KPL I/O physical device sends (its transport, which
        every wall page's send goes through) instead of opening a connection. */
    struct XRecordedSets
    {
        XRecordedSets()
        {
            XDevoziKPLIOPhysicalDevice::XsetTransport ([this] (XDeviceID*, const juce::String& target, const juce::String& value, bool asText)
            {
                const std::lock_guard<std::mutex> guard (lock);
                sets.add (target + "=" + value + (asText ? " (text)" : ""));
                return answer.load();
            });
        }

        ~XRecordedSets()    { XDevoziKPLIOPhysicalDevice::XsetTransport ({}); }

        juce::StringArray all() const
        {
            const std::lock_guard<std::mutex> guard (lock);
            return sets;
        }

        std::atomic<bool> answer { true };
        mutable std::mutex lock;
        juce::StringArray sets;
    };

    /** Records the dialogs shown instead of opening windows. */
    struct XRecordedDialogs
    {
        XRecordedDialogs()
        {
            XModalDialog::XsetPresenter ([this] (juce::Component* content, const juce::String& title, bool, bool, int type)
            {
                shown.add (content);
                titles.add (title);
                types.add (type);
            });
        }

        ~XRecordedDialogs()     { XModalDialog::XsetPresenter (nullptr); }

        juce::Array<juce::Component*> shown;
        juce::StringArray titles;
        juce::Array<int> types;
    };

    /** Expects the button at least as wide as its text needs in the font its look-and-feel
        gives it (the width by which that look-and-feel reports a squeezed text). */
    inline void XexpectHoldsItsText (juce::TextButton& button)
    {
        EXPECT_GE (button.getWidth(), XLookAndFeel::XtextButtonWidth (button, button.getHeight(), 0)) << button.getButtonText();
    }
}
