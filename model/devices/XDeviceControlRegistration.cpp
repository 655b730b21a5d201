#include "model/devices/XDeviceControlRegistration.h"
#include "foundation/XLogger.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"
#include "model/definitions/protocol/XGenericProtocolDefinition.h"
#include "network/services/XGenericDSPService.h"

namespace
{
    class XSystemControlRegistration : public XDeviceControlRegistration
    {
    public:
        bool XregisterLuaDriver (juce::String& address, XLuaDeviceDriverDefinition* driver,
                                 XDeviceGenericParameterID* parameters, juce::String& message) override
        {
            return XLuaDeviceDriverManager::XgetInstance()->XregisterLuaDeviceDriverProcessing (address, driver, parameters, message);
        }

        bool XregisterProtocol (juce::String& address, XGenericProtocolDefinition* protocol,
                                XDeviceGenericParameterID* parameters, juce::String& message) override
        {
            auto* service = XGenericDSPService::XgetExistingInstance();

            if (service == nullptr)
            {
                XLogger::Xlog (XLogLevelError, "XDeviceControlRegistration::XregisterProtocol: the user-protocol service is not running");
                message << "Protocol control processing is not available.\n";
                return false;
            }

            if (protocol == nullptr)
                return false;

            juce::String error;

            if (service->XregisterGenericProtocolProcessing (address, &protocol->protocolDescription, parameters, error))
                return true;

            message << error << "\n";
            return false;
        }
    };

    XDeviceControlRegistration* C_installedRegistration = nullptr;
}

XDeviceControlRegistration& XDeviceControlRegistration::XgetInstance()
{
    static XSystemControlRegistration C_systemRegistration;
    return C_installedRegistration != nullptr ? *C_installedRegistration : C_systemRegistration;
}

void XDeviceControlRegistration::XsetInstance (XDeviceControlRegistration* registration)
{
    C_installedRegistration = registration;
}
