#pragma once

#include "gui/dialogs/XControlDialogStandIn.h"

#include <memory>

class XControlBaseComponent;

/**
    Shows the native control string of a control.
    One instance, created on first use. Its screens are not in this version: the window says so
    and its button ends it with 1.

    Message thread only.
*/
class XZuvovazNativeControlStringDialog : public XControlDialogStandIn
{
public:
    static XZuvovazNativeControlStringDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    void XsetupDialog (XControlBaseComponent* control);

    XControlBaseComponent* controlObject = nullptr;

private:
    XZuvovazNativeControlStringDialog();
    friend struct std::default_delete<XZuvovazNativeControlStringDialog>;
    ~XZuvovazNativeControlStringDialog() override = default;

    static std::unique_ptr<XZuvovazNativeControlStringDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazNativeControlStringDialog)
};
