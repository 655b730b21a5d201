#pragma once

#include "app/dialogs/project/XScrolledScreenDialog.h"

#include <juce_gui_basics/juce_gui_basics.h>

class XProjectContainer;
class XZuvovazBOMScreen;

/**
    "Project Bill Of Material": the bill-of-material table in a scrolling window over "Ok".
    One instance, created on first use and deleted at shutdown. Message thread only.

    @see XZuvovazBOMScreen
*/
class XZuvovazBOMDialog : public XScrolledScreenDialog
{
public:
    static XZuvovazBOMDialog* XgetInstance();
    static void XdeleteInstance();

    /** Rebuilds the list from the project (null empties it). */
    static void XsetupDialog (XProjectContainer* project);

    static constexpr int C_dialogType = 9;
    static constexpr int C_titleLabel = 554;

    static XZuvovazBOMDialog* C_Singleton;
    static XZuvovazBOMScreen* C_BOMScreen;

private:
    XZuvovazBOMDialog();
    ~XZuvovazBOMDialog() override;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (XZuvovazBOMDialog)
};
