#pragma once

#include "foundation/XMessageBox.h"
#include "foundation/XSystemSetting.h"
#include "foundation/text/XLabelText.h"
#include "foundation/text/XLiteral.h"
#include "foundation/text/XTooltips.h"
#include "gui/base/XGUIConstant.h"
#include "gui/networkview/tiles/XNVDeviceGUIComponent.h"
#include "model/definitions/XDeviceModelDefinition.h"
#include "model/definitions/XDevoziDeviceDefinition.h"
#include "model/identities/device/XDevoziDeviceID.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XPhysicalDevice.h"
#include "network/proxy/XDevoziDeviceProxy.h"
#include "network/proxy/XVirentolDeviceProxy.h"

#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <mutex>

namespace HVTest
{
    /** One discovered device as the tiles see it: a proxy of either family with its identity
        and definition (the network-view ID picks the tile class), wrapped in a physical device.
        Nothing here opens a socket: online is set on the proxy's flag only. */
    struct XTileDevice
    {
        /** makeProxy, when given, makes the Virentol-family proxy around the identity (a test
            proxy that records its commands, say). */
        XTileDevice (int networkViewID, bool devozi, juce::uint64 id = 21,
                     std::function<XVirentolDeviceProxy* (XDeviceID*)> makeProxy = {})
        {
            XDeviceID* identity = devozi ? static_cast<XDeviceID*> (devoziIdentity = new XDevoziDeviceID())
                                         : static_cast<XDeviceID*> (virentolIdentity = new XVirentolDeviceID());
            identity->deviceID = id;
            identity->name = "Dev-" + juce::String (id);
            identity->modelName = "MODEL-" + juce::String (networkViewID);
            identity->ip[0] = 192; identity->ip[1] = 168; identity->ip[2] = 1; identity->ip[3] = 20;
            identity->subnetMask[0] = 255; identity->subnetMask[1] = 255; identity->subnetMask[2] = 255;

            if (makeProxy != nullptr)
                proxy = makeProxy (identity);
            else if (devozi)
                proxy = new XDevoziDeviceProxy (identity);
            else
                proxy = new XVirentolDeviceProxy (identity);

            proxy->XobjectInitialize();
            model.networkViewObjectID = networkViewID;
            definition.deviceModel = &model;
            proxy->XsetDeviceDefinitionCache (&definition);
            device = std::make_unique<XPhysicalDevice> (proxy.get());
            device->XobjectInitialize();
        }

        ~XTileDevice()
        {
            device.reset();
        }

        XDeviceID& identity() const             { return *proxy->XgetDeviceID(); }
        void setOnline (bool online)            { proxy->XBaseProxy::XsetProxyOnlineStatus (online); }
        void setPassword (const juce::String& device, const juce::String& local)
        {
            if (devoziIdentity != nullptr)
            {
                devoziIdentity->devicePassword = device;
                devoziIdentity->localPassword = local;
            }
            else
            {
                virentolIdentity->devicePassword = device;
                virentolIdentity->localPassword = local;
            }
        }

        XVirentolDeviceID* virentolIdentity = nullptr;     // owned by the proxy
        XDevoziDeviceID* devoziIdentity = nullptr;
        XDeviceModelDefinition model;
        XDevoziDeviceDefinition definition;
        juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> proxy;
        std::unique_ptr<XPhysicalDevice> device;
    };

    /** A proxy of either family (Base) that records the commands the processor pool hands it,
        as "command" or "command argument" (booleans as on/off), sending nothing. A command
        without arguments can be made slow (recorded when its round trip of 300 ms ends, as a
        device takes it) or made to fail (answers false). */
    template <typename Base>
    class XCommandRecordingProxy : public Base
    {
    public:
        using Base::Base;
        using Base::XperformRemoteCommand;

        bool XperformRemoteCommand (XProxyCommandType command) override
        {
            if ((int) command == slowCommand.load())
                juce::Thread::sleep (300);

            xrecord (juce::String ((int) command));
            return (int) command != failingCommand.load();
        }

        std::atomic<int> slowCommand { -1 }, failingCommand { -1 };

        bool XperformRemoteCommand (XProxyCommandType command, juce::var argument) override
        {
            xrecord (juce::String ((int) command) + (argument.isBool() ? ((bool) argument ? " on" : " off") : " " + argument.toString()));
            return true;
        }

        /** What was sent once count commands arrived (or after about 5 s), and a little later,
            so that one that should not come is seen. */
        juce::String xsentAfter (int count)
        {
            const auto deadline = juce::Time::getMillisecondCounter() + 5000;

            while (xsent().size() < count && juce::Time::getMillisecondCounter() < deadline)
                juce::Thread::sleep (5);

            juce::Thread::sleep (50);
            return xsent().joinIntoString (",");
        }

        juce::StringArray xsent()
        {
            const std::lock_guard<std::mutex> guard (mutex);
            return sent;
        }

    private:
        void xrecord (const juce::String& text)
        {
            const std::lock_guard<std::mutex> guard (mutex);
            sent.add (text);
        }

        std::mutex mutex;
        juce::StringArray sent;
    };

    /** A tile built by the factory for the device, as the display builds it. */
    inline std::unique_ptr<XNVDeviceGUIComponent> XmakeTile (XPhysicalDevice& device)
    {
        std::unique_ptr<XBaseObject> created (XBaseObject::XcreateObject ((QueltaObjectID) device.XgetNetworkViewGUIObjectID(),
                                                                          nullptr, &device));
        auto* tile = dynamic_cast<XNVDeviceGUIComponent*> (created.get());

        if (tile == nullptr)
            return {};

        created.release();
        std::unique_ptr<XNVDeviceGUIComponent> owned (tile);
        owned->XsetComponentSize (XNVDeviceGUIComponent::C_tileWidth, XNVDeviceGUIComponent::C_tileHeight);
        owned->XobtainDataFromModel();
        return owned;
    }

    /** The tile's menu as text: item IDs in order, "-" after a disabled one, "|" a separator. */
    inline juce::String XmenuText (XNVDeviceGUIComponent& tile)
    {
        juce::PopupMenu menu;
        tile.XpreparePopup (&menu);
        juce::StringArray parts;

        for (juce::PopupMenu::MenuItemIterator it (menu); it.next();)
        {
            const auto& item = it.getItem();
            parts.add (item.isSeparator ? juce::String ("|") : juce::String (item.itemID) + (item.isEnabled ? "" : "-"));
        }

        return parts.joinIntoString (" ");
    }

    /** Answers every box with a fixed choice and records the messages. */
    class XScriptedMessageBoxes : public XMessageBoxPresenter
    {
    public:
        XScriptedMessageBoxes()     { previous = XMessageBox::XsetPresenter (this); }
        ~XScriptedMessageBoxes() override { XMessageBox::XsetPresenter (previous); }

        bool answer = true;
        juce::String input;
        juce::StringArray messages;
        // Each two-button box as "icon|title" (0 question, 1 information, 2 warning).
        juce::StringArray boxKinds;

        bool XpresentOkCancelBox (juce::MessageBoxIconType icon, const juce::String& title, const juce::String& message,
                                  const juce::String&, const juce::String&) override
        {
            messages.add (message);
            boxKinds.add (juce::String ((int) icon) + "|" + title);
            return answer;
        }

        void XpresentInfoBox (const juce::String&, const juce::String& message, const juce::String&) override
        {
            messages.add (message);
        }

        bool XpresentTextInput (const juce::String&, const juce::String& message, juce::String& value, bool,
                                const juce::String&, const juce::String&) override
        {
            messages.add (message);

            if (answer)
                value = input;

            return answer;
        }

    private:
        XMessageBoxPresenter* previous = nullptr;
    };

    struct XTileFixture : public ::testing::Test
    {
        void SetUp() override
        {
            XGUIConstant::XinitializeConstant();
            XSystemSetting::C_Singleton.advancedManagement = false;
            XSystemSetting::C_Singleton.networkInterfaces = { "192.168.1.5" };
        }
    };
}
