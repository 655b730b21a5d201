#pragma once

#include "../dsp/XDSPTestSupport.h"

#include "model/controls/XControlBaseComponent.h"
#include "network/proxy/XControlDSPProxy.h"
#include "network/proxy/XControlDSPProxyRegistry.h"
#include "model/controls/proxy/XControlProcessorLinks.h"
#include "model/definitions/XParameterDefinition.h"
#include "model/identities/parameter/XDSP3rdPartyParameterID.h"
#include "model/identities/parameter/XDSPGenericParameterID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"

#include <map>
#include <vector>

namespace HVTest
{
    /** A proxy that records every write and delivers its change messages at once. */
    class XFakeDSPProxy : public XControlDSPProxy
    {
    public:
        struct Write
        {
            juce::var value;
            bool force;
            int interval;
        };

        bool XupdateNetwork (juce::var& value, bool force, int interval) override
        {
            writes.push_back ({ value, force, interval });
            return true;
        }

        void XreadProxyDSPValueFromNetwork() override      { ++reads; }
        bool XisOnline() const override                     { return online; }
        bool XisSynchronized() const override               { return synchronized; }
        XDSPParameterID* XgetParameterID() const override   { return parameter.get(); }
        juce::var XgetCurrentValue() const override         { return value; }
        void XwaitForPendingUpdate() const override         { ++lockTaken; }
        bool XisQueltaProxy() const override                { return quelta; }
        XDeviceID* XgetDeviceIDCache() const override       { return device; }

        /** The device reports a value: the proxy holds it, counts as synchronised and tells its
            listeners at once. */
        void Xreport (const juce::var& newValue)
        {
            value = newValue;
            online = synchronized = true;
            sendSynchronousChangeMessage();
        }

        void XsetState (bool isOnline, bool isSynchronized)
        {
            online = isOnline;
            synchronized = isSynchronized;
            sendSynchronousChangeMessage();
        }

        std::vector<Write> writes;
        int reads = 0;
        mutable int lockTaken = 0;
        bool online = false;
        bool synchronized = false;
        bool quelta = false;
        XDeviceID* device = nullptr;
        juce::var value { 0 };
        std::unique_ptr<XDSPParameterID> parameter;
    };

    /** A registry of fake proxies keyed by device and proxy key, made on first use. */
    class XFakeProxyRegistry : public XControlDSPProxyRegistry
    {
    public:
        XFakeProxyRegistry()   { XControlDSPProxyRegistry::XsetInstance (this); }
        ~XFakeProxyRegistry() override   { XControlDSPProxyRegistry::XsetInstance (nullptr); }

        XControlDSPProxy* XgetDSPProxyObject (juce::int64 physicalID, XDSPParameterID* parameter) override
        {
            ++lookUps;

            if (refuse || parameter == nullptr)
                return nullptr;

            auto& slot = proxies[{ physicalID, parameter->XgenerateProxyKey() }];

            if (slot == nullptr)
            {
                slot = std::make_unique<XFakeDSPProxy>();
                slot->online = onlineByDefault;
                slot->synchronized = onlineByDefault;
                slot->quelta = dynamic_cast<XDSPQueltaParameterID*> (parameter) != nullptr;

                if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (parameter))
                {
                    auto copy = std::make_unique<XDSPQueltaParameterID>();
                    copy->XcopyFromIDObject (own);
                    slot->parameter = std::move (copy);
                }
            }

            return slot.get();
        }

        XFakeDSPProxy* Xget (juce::int64 physicalID, XDSPParameterID& parameter)
        {
            auto it = proxies.find ({ physicalID, parameter.XgenerateProxyKey() });
            return it == proxies.end() ? nullptr : it->second.get();
        }

        std::map<std::pair<juce::int64, juce::int64>, std::unique_ptr<XFakeDSPProxy>> proxies;
        bool refuse = false;
        bool onlineByDefault = true;
        int lookUps = 0;
    };

    /** Counts what a view of a control is told. */
    struct XRecordingControlView : public XControlComponentListener
    {
        void XcontrolComponentOnlineStatusChangedHandler (XBaseObject*, bool enabled) override
        {
            statusCalls.add (enabled);
        }

        void XcontrolComponentValueChangedHandler (XBaseObject*) override   { ++valueCalls; }

        juce::Array<bool> statusCalls;
        int valueCalls = 0;
    };

    /** A control of the base class made as the factory makes one: constructed, then initialised. */
    inline std::unique_ptr<XControlBaseComponent> XmakeControl (int controlType = 1)
    {
        auto control = std::make_unique<XControlBaseComponent>();
        control->XobjectInitialize();
        control->controlType = controlType;
        return control;
    }

    /** An own-DSP identity of parameter number p of module definition name, module type 3,
        channel 255 and aux 0 (a "MODULE" parameter). */
    inline XDSPQueltaParameterID* XmakeOwnParameter (const juce::String& moduleName, int p, juce::uint64 device = 0,
                                                     juce::uint8 channel = 255, juce::uint8 aux = 0)
    {
        auto* id = new XDSPQueltaParameterID();
        id->XsetModuleDefinitionName (moduleName);
        id->XsetModulePermID (7);
        id->XsetDSPModType (3);
        id->XsetDSPChannelID (channel);
        id->XsetDSPAuxID (aux);
        id->XsetDSPParamID ((juce::uint8) p);
        id->XsetDevicePhysicalID (device);
        id->XregenerateProxyKey();
        id->XregenerateParamKey();
        return id;
    }

    /** A 3rd-party identity with a device range and decimals. */
    inline XDSP3rdPartyParameterID* XmakeThirdParty (int dspMin, int dspMax, int decimals = 0,
                                                     const juce::String& unit = {})
    {
        auto* id = new XDSP3rdPartyParameterID();
        id->dspMin = dspMin;
        id->dspMax = dspMax;
        id->numOfDecimals = decimals;
        id->displayUnit = unit;
        id->deviceIP = "10.77.0.9";
        return id;
    }

    /**
        The small module library of the control tests: module "Gains" (ID 20) with
            0 gain  -100..100 step 5, precision 1, unit "dB", default 0
            1 level 0..255 step 1, default 10
            2 mode  0..2 with value names, default 1
            3 meter 0..100 not a current value
            4 wide  0..100000 precision 4
            5 coarse -1000..1000 step 10, precision 1 (no display decimal left)
    */
    class XControlFixture : public XDSPFixture
    {
    protected:
        void SetUp() override
        {
            XDSPFixture::SetUp();
            XControlDSPProxy::C_needDSPProxyCleanup = false;
            definition = XaddModule (20, "Gains",
                Xparameter (0, "MODULE", "D_MIN=\"-100\" D_MAX=\"100\" D_STEP=\"5\" PRECISION=\"1\" UNIT=\"dB\" DEFAULT=\"0\"")
                + Xparameter (1, "MODULE", "D_MIN=\"0\" D_MAX=\"255\" DEFAULT=\"10\"")
                + Xparameter (2, "MODULE", "D_MIN=\"0\" D_MAX=\"2\" DEFAULT=\"1\" MAP_STR=\"TRUE\" STR_0=\"Off\" STR_1=\"Low\" STR_2=\"High\"")
                + Xparameter (3, "MODULE", "D_MIN=\"0\" D_MAX=\"100\" NON_CURRENT_VALUE_PARAM=\"TRUE\"")
                + Xparameter (4, "MODULE", "D_MIN=\"0\" D_MAX=\"100000\" PRECISION=\"4\"")
                + Xparameter (5, "MODULE", "D_MIN=\"-1000\" D_MAX=\"1000\" D_STEP=\"10\" PRECISION=\"1\""));
        }

        XDSPModuleDefinition* definition = nullptr;
    };
}
