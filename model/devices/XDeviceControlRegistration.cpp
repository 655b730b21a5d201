#include "model/devices/XDeviceControlRegistration.h"
#include "foundation/XLogger.h"
#include "model/definitions/lua/XLuaDeviceDriverManager.h"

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

        bool XregisterProtocol (juce::String&, XGenericProtocolDefinition*, XDeviceGenericParameterID*,
                                juce::String& message) override
        {
            // The protocol processing service does not take registrations yet: say so rather
            // than let the push believe the device is under control.
            XLogger::Xlog (XLogLevelError, "XDeviceControlRegistration::XregisterProtocol: protocol control processing is not available");
            message << "Protocol control processing is not available.\n";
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
