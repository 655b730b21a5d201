#pragma once

#include <juce_core/juce_core.h>

class XBaseObject;
class XControlBaseComponent;
class XDeviceGenericParameterID;
class XGUIControlComponent;

/**
    What a panel's editor and its run-time display do to a control when the panel changes mode:
    design mode (showing its module's value, or 0 without one), online against its own bindings, online against one device,
    back offline with its module's values, and the Devozi meter subscription of the online views.

    Message thread only.
*/
struct XPanelControlModes
{
    /** Cut off from its proxies; a control of the maker's own parameters shows its module's
        current value (the module its binding names when it was never attached), any other
        control, or one whose module is not found, shows the value 0. */
    static void XshowDesignValue (XControlBaseComponent& control);

    /** Re-attached to the proxies of its bound parameters; listeners told its online state. */
    static void XgoOnline (XControlBaseComponent& control, XGUIControlComponent& view);

    /** Bound to the device with that physical ID (online), or back to its module (ID 0). */
    static void XbindToDevice (XControlBaseComponent& control, XGUIControlComponent& view, juce::int64 deviceID,
                               XDeviceGenericParameterID* deviceParameter);

    /** Every online control view among the twins counts itself in or out of its meter proxies. */
    static void XsubscribeOnlineControls (const juce::OwnedArray<XBaseObject>& twins, bool subscribe);

    /** Tells the control's listeners, the last registered first, whether it is online. */
    static void XnotifyOnlineStatus (XControlBaseComponent& control, bool online);
};
