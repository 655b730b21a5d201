#pragma once

#include "gui/dialogs/XControlDialogStandIn.h"

#include <memory>

class XControlBaseComponent;
class XDSPGenericParameterID;

/**
    Binds a control to a message of a user-described protocol; ends with 0 when accepted.
    One instance, created on first use. Its screens are not in this version: the window says so
    and its button ends it with 1.

    Message thread only.
*/
class XZuvovazGenericControlDialog : public XControlDialogStandIn
{
public:
    static XZuvovazGenericControlDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    void XsetupDialog (XControlBaseComponent* control, XDSPGenericParameterID* parameter);

    XControlBaseComponent* controlObject = nullptr;
    XDSPGenericParameterID* parameterObject = nullptr;

private:
    XZuvovazGenericControlDialog();
    friend struct std::default_delete<XZuvovazGenericControlDialog>;
    ~XZuvovazGenericControlDialog() override = default;

    static std::unique_ptr<XZuvovazGenericControlDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazGenericControlDialog)
};
