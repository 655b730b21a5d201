#pragma once

#include "model/core/connectivity/XConnectivityComponent.h"
#include "model/devices/XBaseDevice.h"
#include "model/identities/device/XVirentolDeviceID.h"
#include "model/physical/XVirentolPhysicalDevice.h"
#include "network/proxy/XVirentolDeviceProxy.h"

#include <functional>

namespace HVTest
{
    /** A physical device of the Virentol protocol without sockets: a proxy with its identity,
        online, with a Dante sampling rate of the test's choice. */
    struct XFakeOnlinePhysicalDevice
    {
        struct Physical : public XVirentolPhysicalDevice
        {
            using XVirentolPhysicalDevice::XVirentolPhysicalDevice;
            juce::uint64 XgetDanteDeviceSRate() const override  { return rate; }
            juce::uint64 rate = 0;
        };

        explicit XFakeOnlinePhysicalDevice (const juce::String& name, juce::uint64 id = 90)
        {
            identity = new XVirentolDeviceID();
            identity->deviceID = id;
            identity->name = name;
            proxy = new XVirentolDeviceProxy (identity);
            proxy->XobjectInitialize();
            device = std::make_unique<Physical> (proxy.get());
            device->XobjectInitialize();
            device->proxyOnline = true;
        }

        XVirentolDeviceID* identity = nullptr;      // owned by the proxy
        juce::ReferenceCountedObjectPtr<XVirentolDeviceProxy> proxy;
        std::unique_ptr<Physical> device;
    };

    /** A project device whose compile, push, read-back and online state the test sets. */
    struct XFakeOnlineDevice : public XConnectivityComponent,
                               public XBaseDevice
    {
        bool XcompileDevice (XDeviceIDMap&, XDeviceIDMap&, XDeviceParameterMap&, XDSPTypeMap&, bool& hasTarget,
                             juce::String& targetName, bool& targetOnline, QueltaDSPNetlistModifiedType& modifiedType,
                             juce::String& message, QueltaResultStatus& status) override
        {
            if (whileCompiling != nullptr)
                whileCompiling();

            hasTarget = mapped;
            targetName = "Target of " + name;
            targetOnline = online;
            modifiedType = kind;

            if (! compiles)
            {
                message << "\n" << name << " does not compile";
                status = QueltaResultStatusError;
            }

            return compiles;
        }

        bool XpushProjectToPhysicalDevice (juce::Array<XPhysicalDevice*>& watchList, bool loadDesign, bool skipDante,
                                           juce::String& message) override
        {
            pushes.add (juce::String (loadDesign ? "design" : "values") + (skipDante ? " skip" : ""));

            if (startsLoading != nullptr)
                watchList.add (startsLoading);

            if (! pushSucceeds)
                message << "\n" << name << " refused the push";

            return pushSucceeds;
        }

        bool XretreveDataFromPhysicalDevice (QueltaResultStatus&, juce::String& message) override
        {
            ++readBacks;

            if (! readBackSucceeds)
                message << "\n" << name << " read-back failed";

            return readBackSucceeds;
        }

        bool XpushProjectPostProcessing (QueltaResultStatus&, juce::String&) override
        {
            ++postProcessed;
            return postProcessingSucceeds;
        }

        bool XisOnline() override                       { return online; }

        juce::String name { "fake" };
        bool mapped = true, online = true, compiles = true, pushSucceeds = true, readBackSucceeds = true;
        bool postProcessingSucceeds = true;
        QueltaDSPNetlistModifiedType kind = QueltaDSPNetlistModifiedTypeNotCompared;
        XPhysicalDevice* startsLoading = nullptr;
        std::function<void()> whileCompiling;       // what the compile changes in the design
        juce::StringArray pushes;
        int readBacks = 0, postProcessed = 0;
    };
}
