#pragma once

#include "gui/dialogs/XControlDialogStandIn.h"

#include <memory>

class XControlBaseComponent;

/**
    Creates or changes the 3rd-party control configuration name of a control; ends with 0 when accepted.
    One instance, created on first use. Its screens are not in this version: the window says so
    and its button ends it with 1.

    Message thread only.
*/
class XZuvovaz3rdPartyControlConfigDialog : public XControlDialogStandIn
{
public:
    static XZuvovaz3rdPartyControlConfigDialog* XgetInstance();

    /** Deletes the instance (at shutdown). */
    static void XdeleteInstance();

    void XsetupDialog (XControlBaseComponent* control);

    XControlBaseComponent* controlObject = nullptr;

private:
    XZuvovaz3rdPartyControlConfigDialog();
    friend struct std::default_delete<XZuvovaz3rdPartyControlConfigDialog>;
    ~XZuvovaz3rdPartyControlConfigDialog() override = default;

    static std::unique_ptr<XZuvovaz3rdPartyControlConfigDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyControlConfigDialog)
};
