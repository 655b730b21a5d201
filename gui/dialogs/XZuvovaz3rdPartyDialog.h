#pragma once

#include "gui/dialogs/XControlDialogStandIn.h"
#include "gui/dialogs/XZuvovaz3rdPartyScreen.h"

#include <memory>

/**
    The 3rd-party command dialog of a control, hosting one screen (C_3rdPartyScreen) that the
    widgets prepare before showing it; ends with 0 when accepted. One instance, created on first
    use. Its screens are not in this version: the window says so and its button ends it with 1.

    Message thread only.
*/
class XZuvovaz3rdPartyDialog : public XControlDialogStandIn
{
public:
    static XZuvovaz3rdPartyDialog* XgetInstance();

    /** Deletes the instance and its screen (at shutdown). */
    static void XdeleteInstance();

    void XsetControlObject (XControlBaseComponent* control);
    void XsetParameterObject (XDSP3rdPartyParameterID* parameter);

    XControlBaseComponent* controlObject = nullptr;
    XDSP3rdPartyParameterID* parameterObject = nullptr;

    /** The screen (created with the dialog). */
    static XZuvovaz3rdPartyScreen* C_3rdPartyScreen;

private:
    XZuvovaz3rdPartyDialog();
    friend struct std::default_delete<XZuvovaz3rdPartyDialog>;
    ~XZuvovaz3rdPartyDialog() override;

    std::unique_ptr<XZuvovaz3rdPartyScreen> screen;
    static std::unique_ptr<XZuvovaz3rdPartyDialog> C_Singleton;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyDialog)
};
