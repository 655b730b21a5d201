#include "network/proxy/XDSPQueltaProxy.h"
#include "network/proxy/XDSPProxyManager.h"
#include "network/devozi/XDevoziNumericMessage.h"
#include "network/services/XDevoziService.h"
#include "network/services/XVirentolService.h"
#include "model/identities/device/XDeviceID.h"
#include "model/identities/parameter/XDSPQueltaParameterID.h"
#include "foundation/XLogger.h"

XDSPQueltaProxy::XDSPQueltaProxy() = default;
XDSPQueltaProxy::~XDSPQueltaProxy() = default;

XDSPQueltaParameterID* XDSPQueltaProxy::XgetQueltaParameter() const noexcept
{
    return static_cast<XDSPQueltaParameterID*> (parameterID.get());
}

void XDSPQueltaProxy::XinitializeDSPProxyObject (XDSPParameterID* id)
{
    XDSPProxy::XinitializeDSPProxyObject (id);

    if (auto* own = dynamic_cast<XDSPQueltaParameterID*> (id))
    {
        auto copy = std::make_unique<XDSPQueltaParameterID>();
        copy->XcopyFromIDObject (own);
        parameterID = std::move (copy);
        XgetDeviceIDCache();
    }
    else
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaProxy->XinitializeDSPProxyObject: Invalid DSP Parameter.");

        if (id == nullptr)
            return;
    }

    if (registry != nullptr)
        valueDataType = registry->XgetParamDataType (id->XgetModuleDefinitionName() + juce::String ((int) id->XgetDSPParamID()));
}

XDeviceID* XDSPQueltaProxy::XgetDeviceIDCache() const
{
    if (auto* cached = deviceIDCache.load())
        return cached;

    auto* parameter = XgetQueltaParameter();

    if (parameter == nullptr || registry == nullptr)
        return nullptr;

    auto* found = registry->XfindDeviceIdentity (parameter->XgetDevicePhysicalID());
    deviceIDCache = found;
    return found;
}

juce::var XDSPQueltaProxy::XconvertValueText (const juce::String& text) const
{
    juce::var converted;
    XUtility::XconvertStringToVarDataValue (converted, valueDataType, text);
    return converted;
}

bool XDSPQueltaProxy::xresolve (const char* operation, XDSPQueltaParameterID*& parameter, XDeviceID*& device) const
{
    parameter = XgetQueltaParameter();
    device = parameter != nullptr ? XgetDeviceIDCache() : nullptr;

    if (parameter != nullptr && device != nullptr)
        return true;

    XLogger::Xlog (XLogLevelError, juce::String ("XDSPQueltaProxy->") + operation + ": Null device ID object or Null parameter ID.");
    return false;
}

//==============================================================================
bool XDSPQueltaProxy::xsendValue (const juce::var& value)
{
    XDSPQueltaParameterID* parameter = nullptr;
    XDeviceID* device = nullptr;

    if (! xresolve ("xDSPWrite", parameter, device))
        return false;

    if (parameter->XgetDSPType() == QueltaDSPTypeDevozi)
    {
        const auto& target = parameter->XgetControlString();
        const char* failure = nullptr;
        bool sent = false;

        switch (parameter->XgetDevoziProcessType())
        {
            case XDevoziProcessTypeDSP:
                sent = XDevoziService::XsendDSPWrite (device, target, (juce::int32) (int) value);
                failure = "XDSPQueltaProxy->xDSPWrite: Error sending Devozi DSP write command";
                break;

            case XDevoziProcessTypeCTL:
                sent = XDevoziService::XsendTCPStringCommand (device, QueltaDevoziCommandSetStr, target,
                                                              XUtility::XconvertVarDataValueToString (value, valueDataType));
                failure = "XDSPQueltaProxy->xDSPWrite: Error sending Devozi CLT write command";
                break;

            case XDevoziProcessTypeDSPBinary:
                sent = XDevoziService::XsendTCPStringCommand (device, QueltaDevoziCommandSetStr, target,
                                                              XUtility::XconvertVarDataValueToString (value, valueDataType));
                failure = "XDSPQueltaProxy->xDSPWrite: Error sending Devozi DSP_BIN write command";
                break;

            default:
                failure = "XDSPQueltaProxy->xDSPWrite: Invalid processor type. Operation aborted!";
                break;
        }

        if (! sent)
            XLogger::Xlog (XLogLevelError, failure);

        return sent;
    }

    if (parameter->XgetDSPType() == QueltaDSPTypeVirentol)
    {
        auto* service = registry != nullptr ? registry->XgetVirentolService() : nullptr;

        if (service == nullptr || ! service->XsendDSPWriteCommand (device, parameter, (int) value))
        {
            if (service == nullptr)
                XLogger::Xlog (XLogLevelError, "XVirentolService->XsendDSPWriteCommand: Error sending DSP write command. Send Aborted!");

            XLogger::Xlog (XLogLevelError, "XDSPQueltaProxy->xDSPWrite: Error sending Virentol DSP write command");
            return false;
        }

        return true;
    }

    return true;    // another DSP type has nothing to send
}

bool XDSPQueltaProxy::xreadValue (juce::var& value)
{
    XDSPQueltaParameterID* parameter = nullptr;
    XDeviceID* device = nullptr;

    if (! xresolve ("xDSPRead", parameter, device))
        return false;

    if (parameter->XgetDSPType() == QueltaDSPTypeDevozi)
    {
        const auto& target = parameter->XgetControlString();
        const auto key = parameter->XgenerateProxyKey();

        switch (parameter->XgetDevoziProcessType())
        {
            case XDevoziProcessTypeDSP:
            {
                juce::int32 read = 0;

                if (! XDevoziService::XsendDSPRead (device, target, key, read))
                {
                    XLogger::Xlog (XLogLevelError, "XDSPQueltaProxy->xDSPRead: Error sending Devozi DSP read command");
                    return false;
                }

                value = juce::var ((int) read);
                return true;
            }

            case XDevoziProcessTypeCTL:
            case XDevoziProcessTypeDSPBinary:
            {
                juce::String text;

                if (! XDevoziService::XsendCTLRead (device, target, key, text))
                {
                    XLogger::Xlog (XLogLevelError, parameter->XgetDevoziProcessType() == XDevoziProcessTypeCTL
                                                       ? "XDSPQueltaProxy->xDSPRead: Error sending Devozi CLT read command"
                                                       : "XDSPQueltaProxy->xDSPRead: Error sending Devozi DSP_BIN read command");
                    return false;
                }

                value = XconvertValueText (text);
                return true;
            }

            default:
                XLogger::Xlog (XLogLevelError, "XDSPQueltaProxy->xDSPRead: Invalid processor type. Operation aborted!");
                return false;
        }
    }

    if (parameter->XgetDSPType() == QueltaDSPTypeVirentol)
    {
        auto* service = registry != nullptr ? registry->XgetVirentolService() : nullptr;
        int read = 0;

        if (service == nullptr || ! service->XsendDSPReadCommand (device, parameter, &read))
        {
            if (service == nullptr)
                XLogger::Xlog (XLogLevelError, "XVirentolService->XsendDSPReadCommand: Error sending DSP read command. Send Aborted!");

            XLogger::Xlog (XLogLevelError, "XDSPQueltaProxy->xDSPRead: Error sending Virentol DSP read command");
            return false;
        }

        // The value read goes to the service's listeners (the registry among them) before the
        // proxy takes it itself.
        service->XreportDSPValue (device->deviceID, parameter, read);
        value = juce::var (read);
        return true;
    }

    value = juce::var();
    return true;
}

//==============================================================================
void XDSPQueltaProxy::XobtainDSPWriteCommandString (juce::var value, juce::String& out)
{
    auto* parameter = XgetQueltaParameter();

    if (parameter == nullptr || XgetDeviceIDCache() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaProxy->XobtainDSPWriteCommandString: Null device ID object or Null parameter ID.");
        out = {};
        return;
    }

    if (parameter->XgetDSPType() == QueltaDSPTypeVirentol)
    {
        out = XVirentolService::XgetDSPWriteFrameText (XgetDeviceIDCache(), parameter, (int) value);
        return;
    }

    // Other processor kinds have no native command to show: out stays as the caller had it.
    if (parameter->XgetDSPType() != QueltaDSPTypeDevozi)
        return;

    XDevoziNumericMessage message;
    message.XinitializeMessage (QueltaDevoziCommandSet, 0);
    message.XaddSegment (QueltaDevoziCommandSet, parameter->XgetControlString(), juce::String ((juce::int32) (int) value));
    const auto length = message.XgetMessageLength();
    out = length < 3 ? juce::String() : juce::String::fromUTF8 ((const char*) message.XgetMessageBuffer() + 1, (int) length - 2);
}

void XDSPQueltaProxy::XobtainDSPReadCommandString (juce::String& out)
{
    auto* parameter = XgetQueltaParameter();

    if (parameter == nullptr || XgetDeviceIDCache() == nullptr)
    {
        XLogger::Xlog (XLogLevelError, "XDSPQueltaProxy->XobtainDSPReadCommandString: Null device ID object or Null parameter ID.");
        out = {};
        return;
    }

    if (parameter->XgetDSPType() == QueltaDSPTypeVirentol)
    {
        out = XVirentolService::XgetDSPReadFrameText (XgetDeviceIDCache(), parameter);
        return;
    }

    if (parameter->XgetDSPType() != QueltaDSPTypeDevozi)
        return;

    XDevoziNumericMessage message;
    message.XinitializeMessage (QueltaDevoziCommandGet, 0);
    message.XaddSegment (QueltaDevoziCommandGet, parameter->XgetControlString(), juce::String());
    const auto length = message.XgetMessageLength();
    out = length < 3 ? juce::String() : juce::String::fromUTF8 ((const char*) message.XgetMessageBuffer() + 1, (int) length - 2);
}
