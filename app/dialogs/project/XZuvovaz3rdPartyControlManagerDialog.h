#pragma once

#include "app/dialogs/project/XScrolledScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XProjectContainer;
class XZuvovaz3rdPartyControlManagerScreen;

/**
    "Device 3rd Party Control Manager": the table of the project's 3rd-party control names in a
    scrolling window over "Ok". One instance, created on first use and deleted at shutdown.
    Message thread only.

    @see XZuvovaz3rdPartyControlManagerScreen
*/
class XZuvovaz3rdPartyControlManagerDialog : public XScrolledScreenDialog
{
public:
    static XZuvovaz3rdPartyControlManagerDialog* XgetInstance();
    static void XdeleteInstance();

    /** Rebuilds the table from the project (null empties it). */
    static void XsetupDialog (XProjectContainer* project);

    static constexpr int C_dialogType = 8;
    static constexpr int C_titleLabel = 545;

    static XZuvovaz3rdPartyControlManagerDialog* C_Singleton;
    static XZuvovaz3rdPartyControlManagerScreen* C_3rdPartyScreen;

private:
    XZuvovaz3rdPartyControlManagerDialog();
    ~XZuvovaz3rdPartyControlManagerDialog() override;
    void xokPressed() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovaz3rdPartyControlManagerDialog)
};
