#pragma once

#include <juce_core/juce_core.h>

class XDeviceID;

/**
    "SystemDevice.xml": the computer's own device identity, held by the settings singleton.

    The settings sit in the foundation and know the identity record only by its forward
    declaration; these are the operations they run on it (XSystemSetting::XinitializeSystemDevice,
    XSystemSetting::XsaveSystemDeviceXML and the record's deletion), installed into the settings
    by XinstallSystemDeviceOperations as the model registers its classes.

    @see XSystemSetting, XDeviceListFile
*/
class XSystemDeviceFile
{
public:
    /** Hands the operations below to the settings singleton. Calling it again is harmless. */
    static void XinstallSystemDeviceOperations() noexcept;

    /** What XSystemSetting::XinitializeSystemDevice does (see there). */
    static void XinitializeSystemDevice (XDeviceID* device, const juce::String& macText,
                                         const juce::String& ipText, const juce::StringArray& interfaces);

    /** What XSystemSetting::XsaveSystemDeviceXML does (see there). */
    static bool XsaveSystemDeviceXML();
};
